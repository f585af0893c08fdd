// The source reader (characters and line control) and the token scanner.
#ifndef UVOC_LEX_H
#define UVOC_LEX_H

#include <cstdio>

#include "parse.h"

extern FILE *src_stream;  // the source, opened by the driver

int get_token(void);
extern sem_value token_value;

// Writes the string literals collected since the last flush to the data
// stream, each behind its data label.
void flush_literals(void);

#endif
