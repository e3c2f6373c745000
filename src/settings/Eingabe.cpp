/*
 * Checks a keypad text by kind: lane, stand and print values are pulled to the nearer limit, while
 * code, rotation and offset fall back to "0".
 */
#include "settings/Eingabe.h"

#include "platform/vb.h"

namespace rux {

namespace {

// A text within the limits keeps its typed form. One that counts as 0 becomes 1 where the lower
// limit is 1.
QString grenzen(QString t, double unten, double oben)
{
    if (vb::Val(t) > oben)
        t = vb::CStrPoint(oben);
    if (vb::Val(t) < unten)
        t = vb::CStrPoint(unten);
    return t;
}

} // namespace

QString EingabePruefen(int Art, const QString& Text)
{
    switch (Art) {
    case EingabeLinieOderSlots:
        return grenzen(Text, 1, 9999);
    case EingabeStand:
        return grenzen(Text, 1, 99);
    case EingabeCode: {
        const double n = vb::Val(Text);
        return n > 999999 || n < -999999 ? QStringLiteral("0") : Text;
    }
    case EingabeDrehung: {
        // A whole number beyond 32 bits is out of range as well.
        const std::optional<int32_t> ganz = vb::CLng(vb::Val(Text));
        if (!ganz)
            return QStringLiteral("0");
        // Rotation returns the converted whole number, not the typed text; 360 becomes 0.
        QString t = QString::number(*ganz);
        if (vb::Val(t) > 359)
            t = QStringLiteral("0");
        if (vb::Val(t) < 0)
            t = QStringLiteral("0");
        return t;
    }
    case EingabeOffset: {
        const std::optional<int32_t> ganz = vb::CLng(vb::Val(Text));
        // The whole number serves only the test; a passing text is returned as typed.
        return !ganz || *ganz > 99999999 || *ganz < -99999999 ? QStringLiteral("0") : Text;
    }
    case EingabeDruck:
        return grenzen(Text, 0, 9999);
    default:
        return Text;
    }
}

} // namespace rux
