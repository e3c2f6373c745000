#include "shots/NeueScheibe.h"

namespace rux {

void NeueScheibeStarten()
{
    ++NeueScheibeStartenAufrufe;
}

} // namespace rux
