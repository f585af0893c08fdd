#include "code.h"

#include <cstdarg>
#include <cstring>

#include "diag.h"

FILE *code_file;
FILE *out_file;
uint16_t data_offset;

static uint16_t label_counter = 1;

// A line is gathered here and written to its stream in one piece.
const size_t LINE_SIZE = 256;
// Digits of the longest long and its sign.
const size_t NUMBER_SIZE = 21;

struct line_buffer {
  FILE *stream;
  size_t fill;
  char text[LINE_SIZE];
};

static void flush_line(line_buffer *b) {
  fwrite_unlocked(b->text, 1, b->fill, b->stream);
  b->fill = 0;
}

static void put_text(line_buffer *b, const char *text, size_t n) {
  if (n > LINE_SIZE - b->fill) {
    flush_line(b);
    if (n > LINE_SIZE) {
      fwrite_unlocked(text, 1, n, b->stream);
      return;
    }
  }
  memcpy(b->text + b->fill, text, n);
  b->fill += n;
}

static void put_number(line_buffer *b, long value) {
  char digits[NUMBER_SIZE];
  char *p = digits + sizeof digits;
  // Negated as unsigned, so that the most negative value has its digits too.
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  put_text(b, p, static_cast<size_t>(digits + sizeof digits - p));
}

// The writer of every assembly line.  The lines are many and their formats
// use %d, %ld, %c and %s without flags or widths, so those are converted
// here and each line goes to the stream's buffer at once (the compiler is
// single-threaded: no locking).  At any other conversion the rest of the
// format, with the arguments not yet taken, goes to vfprintf.
static void put_line(FILE *stream, const char *fmt, va_list args) {
  line_buffer b;
  b.stream = stream;
  b.fill = 0;
  for (const char *p = fmt; *p; ++p) {
    if (*p != '%') {
      if (b.fill == LINE_SIZE) flush_line(&b);
      b.text[b.fill++] = *p;
    } else if (p[1] == 'd') {
      put_number(&b, va_arg(args, int));
      ++p;
    } else if (p[1] == 'l' && p[2] == 'd') {
      put_number(&b, va_arg(args, long));
      p += 2;
    } else if (p[1] == 's') {
      const char *text = va_arg(args, const char *);
      if (!text) text = "(null)";  // as printf shows it
      put_text(&b, text, strlen(text));
      ++p;
    } else if (p[1] == 'c') {
      char c = static_cast<char>(va_arg(args, int));
      put_text(&b, &c, 1);
      ++p;
    } else {
      flush_line(&b);
      vfprintf(stream, p, args);
      return;
    }
  }
  flush_line(&b);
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
