/*
 * Takes the answer from the first handler set, tests before window.
 */
#include "hitlink/MsgBox.h"

namespace rux {

int MsgBox(const QString& Text, int Knoepfe, const QString& Titel)
{
    const MsgBoxAufruf aufruf{Text, Knoepfe, Titel};
    if (MsgBoxAntwort)
        return MsgBoxAntwort(aufruf);
    if (MsgBoxAnzeige)
        return MsgBoxAnzeige(aufruf);
    // The mask drops the icon: 36 & 7 is 4.
    if ((Knoepfe & 7) == vbYesNo)
        return vbNo;
    if ((Knoepfe & 7) == vbRetryCancel)
        return vbCancel;
    return vbOK;
}

} // namespace rux
