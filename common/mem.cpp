/*
 * Wraps allocation and file opening so that a failure ends the run through fatal_msg, and turns
 * the result of closing an output into a counted error or a return value.
 */
#include "mem.h"

#include <sys/stat.h>

#include <cstdlib>

#include "diag.h"

void *must_malloc(size_t size) {
  // malloc(0) may return null without having failed; asking for one byte makes null mean failure
  // only.
  void *block = malloc(size ? size : 1);
  if (!block) fatal_msg("out of memory");
  return block;
}

void *must_calloc(size_t count, size_t size) {
  void *block = calloc(count ? count : 1, size ? size : 1);
  if (!block) fatal_msg("out of memory");
  return block;
}

void *must_realloc(void *block, size_t size) {
  void *moved = realloc(block, size ? size : 1);
  if (!moved) fatal_msg("out of memory");
  return moved;
}

FILE *must_fopen(const char *name, const char *mode) {
  FILE *f = fopen(name, mode);
  // A folder opens as a stream here but cannot be read or written as a file.
  struct stat st;
  if (f && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    fclose(f);
    f = nullptr;
  }
  if (!f) fatal_msg("can not open file '%s'\n", name);
  return f;
}

void must_open_output(output_file *o, const char *name, const char *mode, const char *temp_stem) {
  if (!open_output(o, name, mode, temp_stem)) fatal_msg("can not open file '%s'\n", name);
}

bool close_checked_output(output_file *o, out_fate fate) {
  out_result result = close_output(o, fate);
  // A failed rename still returns true; the caller can tell it only from error_count.
  if (result == OUT_RENAME_FAILED) error_msg("can not replace file '%s'", o->name);
  return result != OUT_WRITE_FAILED;
}
