#include "print/Ausdruck.h"

namespace rux {

void AusdruckStarten()
{
    ++AusdruckStartenAufrufe;
}

} // namespace rux
