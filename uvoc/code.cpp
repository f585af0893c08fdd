#include "code.h"

#include <cstdarg>

#include "diag.h"

FILE *code_file;
FILE *out_file;
uint16_t data_offset;

static uint16_t label_counter = 1;

void out_code(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vfprintf(code_file, fmt, args);
  va_end(args);
}

void out_data(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vfprintf(out_file, fmt, args);
  va_end(args);
}

int new_label(void) {
  // Past 65535 the counter would give 0, which means "no label", and then
  // numbers already placed.
  if (label_counter == 0) fatal_msg("compiler limit : code label overflow\n");
  return static_cast<int16_t>(label_counter++);
}

void place_label(int label) { out_code("l\t@%d\n", label); }

void emit_jump(int label) { out_code("\tujp\t@%d\n", label); }

void emit_line_comment(void) { out_code("; Line %d\n", src_line); }
