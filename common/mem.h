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

// Opens a file to be written from its start without emptying it first: an
// earlier version is written over in place, which spares the file system
// freeing its blocks only to take new ones.  cut_at_end drops what is left
// of the old text behind the new end; false when that fails.
FILE *must_fopen_over(const char *name);
bool cut_at_end(FILE *f);

#endif
