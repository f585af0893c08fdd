// The command line's switches: set by the driver, read by the stages.
#ifndef UVOC_OPTIONS_H
#define UVOC_OPTIONS_H

extern int d_flag;  // -d: dumps of the prototype checks
extern int p_flag;  // -p: accepted, changes nothing
extern int s_flag;  // -s: the symbol listing after the run

#endif
