// Checked allocation and file opening: their only failure is a fatal error,
// so callers never test for a null result.
#ifndef UVO_COMMON_MEM_H
#define UVO_COMMON_MEM_H

#include <cstddef>
#include <cstdio>

void *must_malloc(size_t size);
void *must_calloc(size_t count, size_t size);
void *must_realloc(void *block, size_t size);
FILE *must_fopen(const char *name, const char *mode);

#endif
