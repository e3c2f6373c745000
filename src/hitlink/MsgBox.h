#pragma once
// The platform's message boxes (input errors and questions) as the lane's logic asks them:
// MsgBox(Text, Knoepfe, Titel) returns the answer. The box itself is the window side's
// (hitlink/fenster/frmMain.h), which answers through MsgBoxAnzeige once it is connected at
// start-up; tests answer through MsgBoxAntwort instead of a modal box.
#include <QString>
#include <functional>

namespace rux {

// Buttons and icons (added together) and answers, with the values the system uses.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbYesNo = 4;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbRetry = 4;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

struct MsgBoxAufruf {
    QString Text;  // line breaks as "\r"
    int Knoepfe = 0;
    QString Titel;
};

// When set, MsgBox hands every box to it and returns its answer; nothing is shown.
inline std::function<int(const MsgBoxAufruf&)> MsgBoxAntwort;
// The window side's box, set at start-up.
inline std::function<int(const MsgBoxAufruf&)> MsgBoxAnzeige;

// The answer to a box: MsgBoxAntwort's when set, else the shown box's (a box with only an
// OK button does not wait and answers vbOK at once; a question waits). Without a window
// side a question answers No, Retry/Cancel answers Cancel, any other box OK.
int MsgBox(const QString& Text, int Knoepfe, const QString& Titel);

} // namespace rux
