// Built only by the test "ruxkern_grenze", as a source of the core: the window header sits
// next to it, where the quote form finds it first; the build must refuse both includes.
#include "config/Definitionen.h"
#include "fenster/GrenzFenster.h"
#include "../grenze/fenster/GrenzFenster.h"
