/* A folder given with -I is searched before the library's headers. */
intern int puts(char *s);
#define GREETING "the program's own stdio.h"
