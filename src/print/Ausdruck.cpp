/*
 * Passes the print action's call on to PlatzhalterGerufen under its own name.
 */
#include "print/Ausdruck.h"

namespace rux {

void AusdruckStarten()
{
    PlatzhalterGerufen("AusdruckStarten");
}

} // namespace rux
