/*
 * Gives the window its size and its caption from the language texts, then centres it.
 */
#include "print/Druckmenu.h"

#include "lang/Sprache.h"

namespace rux {

DruckmenuForm::DruckmenuForm()
    : Form(QString::fromLatin1(FormName))
{
    FensterBauer b(this);
    b.Groesse(4800, 3600);
    setWindowTitle(Sprache.Druckmenu.Form_Caption);
    ImArbeitsbereichZentrieren();
}

} // namespace rux
