#pragma once
// The mouse convention of the four lane windows (target view, results panel, control
// panel, title bar): the right button is the Match action, the middle button starts a new
// target, and only the left button does the pressed control's own action. A double click
// counts as a second press.
class QWidget;

namespace rux {

// Makes window and every control in it, also those added later, follow the convention.
void MausKonventionInstallieren(QWidget* Fenster);

} // namespace rux
