// Reading text files written on DOS the way DOS text mode reads them: a CR
// standing before a LF is dropped and a Ctrl-Z (0x1A) ends the input.
#ifndef UVO_COMMON_TEXTIO_H
#define UVO_COMMON_TEXTIO_H

#include <cstdio>

// Next character of a text stream, or EOF.  After a Ctrl-Z every call
// returns EOF.
int text_getc(FILE *f);

// Reads at most size - 1 characters up to and including a newline, as
// fgets does on a text stream.  Returns null at the end of the input.
char *text_gets(char *buf, int size, FILE *f);

#endif
