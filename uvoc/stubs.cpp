// TEMPORARY seams while the stages are being built; each stage's own file
// replaces its weak definition here.  This file goes away once all exist.
#include <cstdio>

#include "data.h"
#include "decl.h"
#include "lex.h"
#include "parse.h"
#include "pool.h"
#include "select.h"
#include "stmt.h"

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
__attribute__((weak)) void flush_literals(void) {}
__attribute__((weak)) void emit_data(sym_entry *, pool_list *) {}
__attribute__((weak)) const char *make_func_name(const char *op_text, proto_entry *) {
  return op_text;
}
__attribute__((weak)) int stmt_action(int, sem_value *, sem_value *) { return 0; }
