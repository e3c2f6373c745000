#pragma once
// Captions a language makes longer than their control: the control keeps its place and
// size, its font shrinks until the caption is whole.
#include <QRect>
#include <QString>

class QWidget;

namespace rux {

// The smallest pixel size a caption is shrunk to: below it a caption stays cut rather than
// become unreadable.
constexpr int KleinsteBeschriftungPixel = 7;

// The text control w shows: a button drops the "&" that marks its shortcut letter and
// shows "&&" as one "&". Empty for a control that shows no measured caption.
QString SichtbareBeschriftung(QWidget* w);

// Where control w draws its caption (pixels, in w): a label's contents less its margin, a
// button's, check box's or option button's text room; empty for a control whose caption
// is not measured (rich text, a picture, a button with an icon, other controls).
QRect BeschriftungsRaum(QWidget* w);

// True when the caption of w fits its room in w's current font: every line as wide as the
// room at most, all lines as high as the room (a word-wrapped label by its wrapped lines).
bool BeschriftungPasst(QWidget* w);

// Every label, button, check box and option button inside f whose caption does not fit
// its room gets the largest smaller pixel size of its design font at which the caption is
// whole, down to KleinsteBeschriftungPixel; a control whose caption fits its design font
// (another language, a shorter value) gets that font back.
void BeschriftungenEinpassen(QWidget& f);
// The same for one control.
void BeschriftungEinpassen(QWidget* w);

} // namespace rux
