// Built only by the test "ruxkern_grenze", with ruxkern's include root: the first header is
// the core's and must be found, the second is a window's and must not be.
#include "config/Definitionen.h"
#include "config/fenster/Fenster.h"
