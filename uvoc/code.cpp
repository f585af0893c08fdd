#include "code.h"

#include <cstdarg>

#include "diag.h"

FILE *code_file;
FILE *out_file;
uint16_t data_offset;

static uint16_t label_counter = 1;

// Digits of the longest long and its sign.
const size_t NUMBER_SIZE = 21;

static void put_number(FILE *stream, long value) {
  char digits[NUMBER_SIZE];
  char *p = digits + sizeof digits;
  // Negated as unsigned, so that the most negative value has its digits too.
  unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  for (; p < digits + sizeof digits; ++p) putc_unlocked(*p, stream);
}

// The writer of every assembly line.  The lines are many and their formats
// use %d, %ld, %c and %s without flags or widths, so those are converted
// here, character by character into the stream's buffer (the compiler is
// single-threaded: no locking).  At any other conversion the rest of the
// format, with the arguments not yet taken, goes to vfprintf.
static void put_line(FILE *stream, const char *fmt, va_list args) {
  for (const char *p = fmt; *p; ++p) {
    if (*p != '%') {
      putc_unlocked(*p, stream);
    } else if (p[1] == 'd') {
      put_number(stream, va_arg(args, int));
      ++p;
    } else if (p[1] == 'l' && p[2] == 'd') {
      put_number(stream, va_arg(args, long));
      p += 2;
    } else if (p[1] == 's') {
      const char *text = va_arg(args, const char *);
      if (!text) text = "(null)";  // as printf shows it
      for (; *text; ++text) putc_unlocked(*text, stream);
      ++p;
    } else if (p[1] == 'c') {
      putc_unlocked(va_arg(args, int), stream);
      ++p;
    } else {
      vfprintf(stream, p, args);
      return;
    }
  }
}

void out_code(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  put_line(code_file, fmt, args);
  va_end(args);
}

void out_data(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  put_line(out_file, fmt, args);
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
