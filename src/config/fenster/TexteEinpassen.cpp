/*
 * Fits captions into controls of fixed size by shrinking the font, and restores the design font
 * once a caption fits it again. BeschriftungEinpassen takes the room and the visible text,
 * measures them with passt and keeps the design font in a dynamic property of the control. Each
 * call starts from that font and not from the current one, so repeated language changes do not
 * shrink a caption further and further.
 */
#include "config/fenster/TexteEinpassen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace rux {

namespace {

// The font the window's builder gave a control, kept the first time its caption is fitted.
constexpr const char* EntwurfsSchrift = "ruxEntwurfsSchrift";

// Asks the control's own style for the text area, so the check mark or the button border is
// already taken off.
QRect knopfFeld(QAbstractButton* k, QStyle::SubElement teil)
{
    QStyleOptionButton o;
    o.initFrom(k);
    o.text = k->text();
    return k->style()->subElementRect(teil, &o, k);
}

// Allows 2 pixels more than the room's height but none in width. When wrapping, 100000 is merely a
// height that does not limit the text.
bool passt(const QFont& schrift, const QString& text, const QRect& feld, bool umbrechen)
{
    const QFontMetrics fm(schrift);
    if (umbrechen) {
        // The longest word must fit a line; the wrapped lines the height.
        const QRect r = fm.boundingRect(QRect(0, 0, feld.width(), 100000), Qt::TextWordWrap, text);
        return r.width() <= feld.width() && r.height() <= feld.height() + 2;
    }
    // The pair stands first in the pattern so that it counts as one line break, not two.
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int breite = 0;
    for (const QString& z : zeilen)
        breite = std::max(breite, fm.horizontalAdvance(z));
    // Line spacing counts only between lines: with ascent 12, descent 3 and spacing 16, three
    // lines need 15 + 32 = 47 pixels and just pass in a room of 45.
    const int hoehe = fm.ascent() + fm.descent() + (static_cast<int>(zeilen.size()) - 1) * fm.lineSpacing();
    return breite <= feld.width() && hoehe <= feld.height() + 2;
}

bool umbricht(QWidget* w)
{
    const auto* l = qobject_cast<QLabel*>(w);
    return l && l->wordWrap();
}

} // namespace

QString SichtbareBeschriftung(QWidget* w)
{
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label with a buddy marks the buddy's shortcut letter as a button does.
        if (!l->buddy())
            return l->text();
        text = l->text();
    } else if (auto* k = qobject_cast<QAbstractButton*>(w)) {
        text = k->text();
    }
    if (!text.isEmpty()) {
        // The doubled sign is parked as \x01 while single ones are removed: "A && &B" ends as "A &
        // B".
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    return text;
}

QRect BeschriftungsRaum(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->textFormat() == Qt::RichText || !l->pixmap().isNull() || l->hasScaledContents())
            return {};
        const int m = l->margin();
        // An indent that is not set reads as -1 and counts as 0. A set one comes off both sides,
        // whatever the alignment.
        const int einzug = std::max(0, l->indent());
        return l->contentsRect().adjusted(m + einzug, m, -m - einzug, -m);
    }
    if (auto* k = qobject_cast<QCheckBox*>(w))
        return knopfFeld(k, QStyle::SE_CheckBoxContents);
    if (auto* k = qobject_cast<QRadioButton*>(w))
        return knopfFeld(k, QStyle::SE_RadioButtonContents);
    if (auto* k = qobject_cast<QPushButton*>(w)) {
        if (!k->icon().isNull())
            return {};
        return knopfFeld(k, QStyle::SE_PushButtonContents);
    }
    return {};
}

bool BeschriftungPasst(QWidget* w)
{
    const QRect feld = BeschriftungsRaum(w);
    const QString text = SichtbareBeschriftung(w);
    if (feld.isEmpty() || text.trimmed().isEmpty())
        return true;
    return passt(w->font(), text, feld, umbricht(w));
}

void BeschriftungEinpassen(QWidget* w)
{
    const QRect feld = BeschriftungsRaum(w);
    const QString text = SichtbareBeschriftung(w);
    const QVariant gemerkt = w->property(EntwurfsSchrift);
    if (feld.isEmpty() || text.trimmed().isEmpty()) {
        if (gemerkt.isValid() && w->font() != gemerkt.value<QFont>())
            w->setFont(gemerkt.value<QFont>());
        return;
    }
    const bool wrap = umbricht(w);
    // Without a remembered font the control has not been shrunk yet, so its current font is the
    // design font.
    const QFont entwurf = gemerkt.isValid() ? gemerkt.value<QFont>() : w->font();
    if (passt(entwurf, text, feld, wrap)) {
        if (gemerkt.isValid() && w->font() != entwurf)
            w->setFont(entwurf);
        return;
    }
    if (!gemerkt.isValid())
        w->setProperty(EntwurfsSchrift, entwurf);
    QFont f = entwurf;
    // A font given in points has no pixel size of its own, so the resolved one is used: 15.75
    // points are 21 pixels at 96 dpi, and the first size tried is 20. If nothing fits, the loop
    // ends with the smallest size.
    int px = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    while (px > KleinsteBeschriftungPixel) {
        f.setPixelSize(--px);
        if (passt(f, text, feld, wrap))
            break;
    }
    if (w->font() != f)
        w->setFont(f);
}

// Reaches controls nested in frames too, but not f itself.
void BeschriftungenEinpassen(QWidget& f)
{
    for (QWidget* w : f.findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))
            BeschriftungEinpassen(w);
}

} // namespace rux
