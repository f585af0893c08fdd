// diag_probe WHAT: calls one message routine with a fixed position so the
// golden cases can check its whole output and exit status.
#include <cstdio>
#include <cstring>

#include "diag.h"
#include "mem.h"

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  set_src_file_name("prog.u");
  src_line = 5;
  const char *what = argv[1];
  if (!strcmp(what, "fatal")) fatal_msg("compiler limit : label stack overflow\n");
  if (!strcmp(what, "internal")) internal_error("glo_decl", "decl", "$Revision: 1.17 $", 123);
  if (!strcmp(what, "open")) must_fopen("no/such/file", "r");
  if (!strcmp(what, "opendir")) must_fopen(".", "r");
  if (!strcmp(what, "line0")) {
    src_line = 0;
    fatal_msg("unexpected EOF");
  }
  return 2;
}
