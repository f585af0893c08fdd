// The switches live in the library, so that the unit tests, which do not
// link the driver, see them as the driver leaves them: all off.
#include "options.h"

int d_flag;
int p_flag;
int s_flag;
