/*
 * Turns the values of one shot into text columns through ZahlFormatieren and cuts the hundredths
 * out of a shot time. The direction letter goes through DruckBytes instead and becomes an arrow
 * code.
 */
#include "print/SchussFelder.h"

#include "config/SchussDaten.h"
#include "platform/CodePage.h"
#include "platform/vb.h"
#include "print/DruckText.h"
#include "print/ZahlFormatieren.h"

#include <cmath>
#include <cstdint>

namespace rux {

namespace {

QByteArray ZahlFeld(float wert, int breite, int stellen, double teiler)
{
    return platform::ToAnsi(ZahlFormatieren(wert, breite, stellen, teiler));
}

} // namespace

// The index is used unchecked, so the caller must make sure that shot i exists, as DruckLogZeile
// does.
SchussFelder SchussFelderBilden(const SchussDaten& d, int i)
{
    SchussFelder f;
    f.Nr = ZahlFeld(d.SchussNr[i], 3, 0, 0);
    f.Wert = ZahlFeld(d.Ringwert[i], 4, 1, 0);
    f.Lage = DruckBytes(d.Lage[i], 2);
    f.X = ZahlFeld(d.X_Pos[i], 7, 2, 100);
    f.Y = ZahlFeld(d.Y_Pos[i], 7, 2, 100);
    f.R = ZahlFeld(d.R_Pos[i], 7, 2, 100);
    f.Phi = ZahlFeld(d.Phi_Pos[i], 3, -1, 0);
    return f;
}

QString Hundertstel(float RelativeZeit)
{
    // Single arithmetic as the record holds it: 12.33 x 100 is 1233, not 1232.99.
    const float mal100 = RelativeZeit * 100.0f;
    const QString text = vb::CStr(static_cast<int64_t>(std::trunc(mal100)));
    // For 12.33 the text is "1233" and its last two digits, "33", are returned.
    return text.size() < 2 ? text : text.right(2);
}

} // namespace rux
