// The compiler's command-line switches.
#ifndef UVOC_DRIVER_H
#define UVOC_DRIVER_H

extern int d_flag;  // -d: dumps of the prototype checks
extern int p_flag;  // -p: accepted, changes nothing
extern int s_flag;  // -s: the symbol listing after the run

#endif
