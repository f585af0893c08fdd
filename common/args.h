// Command-line helpers shared by the programs and the stand-ins.
#ifndef UVO_COMMON_ARGS_H
#define UVO_COMMON_ARGS_H

// The name given to an option letter such as 'o': the rest of the argument
// when text follows the letter (-oname), else the next argument, which is
// then consumed (*i advances).  Null when there is none.
const char *option_value(const char *letter, int *i, int argc, char **argv);

#endif
