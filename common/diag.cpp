/*
 * Formats diagnostics and counts errors and warnings. Errors, warnings and fatal errors share one
 * path that prints the source position and then the text on standard output; the first two return
 * to the caller, the last exits with status 1. Internal errors write their text to standard error
 * and exit with 255.
 */
#include "diag.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int error_count;
int warning_count;

static char empty_name[1];
char *src_file_name = empty_name;
int src_line = 1;

void set_src_file_name(const char *name) {
  size_t n = strlen(name);
  char *copy = static_cast<char *>(malloc(n + 1));
  if (!copy) fatal_msg("out of memory");
  memcpy(copy, name, n + 1);
  // The copy is complete before the old name is freed, so name may be src_file_name itself. The
  // initial static buffer did not come from malloc and must not be freed.
  if (src_file_name != empty_name) free(src_file_name);
  src_file_name = copy;
}

void print_position(void) {
  if (src_line != 0) printf("%s(%d) : ", src_file_name, src_line);
}

// Prints word + fmt + "\n" as one format with the caller's arguments.  The
// caller's format is always a literal of the program, so composing it into
// a format is safe.
static void report(const char *word, const char *fmt, va_list args) {
  std::string composed = word;
  composed += fmt;
  composed += '\n';
  print_position();
  vprintf(composed.c_str(), args);
}

void error_msg(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  report("error : ", fmt, args);
  va_end(args);
  ++error_count;
}

void warning_msg(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  report("warning : ", fmt, args);
  va_end(args);
  ++warning_count;
}

void fatal_msg(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  report("fatal error : ", fmt, args);
  va_end(args);
  exit(1);
}

const char *revision_number(const char *revision) {
  static char number[64];
  const char *p = revision;
  while (*p && !(*p >= '0' && *p <= '9')) ++p;
  size_t n = 0;
  // Leaves room for the NUL, so at most 63 characters are kept.
  while (n + 1 < sizeof number && ((p[n] >= '0' && p[n] <= '9') || p[n] == '.')) {
    number[n] = p[n];
    ++n;
  }
  number[n] = '\0';
  return number;
}

void internal_error(const char *routine, const char *module, const char *revision, int line) {
  print_position();
  // The position may still sit in stdout's buffer; flushing puts it out before the stderr text.
  fflush(stdout);
  fprintf(stderr, "Internal Error at '%s'\n\t\t(source file '%s:%s', line %d)\n", routine, module,
          revision_number(revision), line);
  exit(255);
}
