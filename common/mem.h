// Checked allocation and file opening: their only failure is a fatal error,
// so callers never test for a null result.
#ifndef UVO_COMMON_MEM_H
#define UVO_COMMON_MEM_H

#include <cstddef>
#include <cstdio>

#include "output.h"

void *must_malloc(size_t size);
void *must_calloc(size_t count, size_t size);
void *must_realloc(void *block, size_t size);
FILE *must_fopen(const char *name, const char *mode);

// The output of the compiler and the loader (output.h): a failed open is
// the fatal "can not open file '%s'\n", and a kept output that cannot take
// its name is the error "can not replace file '%s'".  close_checked_output
// is false when the output's stream reported a write error, which each
// program reports in its own way.
void must_open_output(output_file *o, const char *name, const char *mode, const char *temp_stem);
bool close_checked_output(output_file *o, out_fate fate);

#endif
