// TEMPORARY seams while the stages are being built; each stage's own file
// replaces its weak definition here.  This file goes away once all exist.
#include <cstdio>

#include "data.h"
#include "decl.h"
#include "lex.h"
#include "parse.h"
#include "pool.h"

__attribute__((weak)) FILE *src_stream;
__attribute__((weak)) void pool_init(void) {}
__attribute__((weak)) void init_tables(void) {}
__attribute__((weak)) void put_externs(void) {}
__attribute__((weak)) void list_symbols(void) {}
__attribute__((weak)) int parse_unit(void) {
  while (getc(src_stream) != EOF) {
  }
  return 0;
}
__attribute__((weak)) int error_status;
