// Diagnostics shared by the compiler and the loader: counted errors and
// warnings, fatal errors, internal errors, and the source position prefix.
#ifndef UVO_COMMON_DIAG_H
#define UVO_COMMON_DIAG_H

#include <cstdint>

// Counters: wider than the historical 16 bits so that 65536 errors can
// never wrap back to "no error" and keep a broken output.
extern int error_count;
extern int warning_count;

// The position shown in front of every message.  The compiler's source
// reader keeps them current; the loader leaves src_line at 0, so its
// messages carry no prefix.  The line is counted in 32 bits, so that a long
// source never shows negative line numbers.
extern char *src_file_name;  // always NUL-terminated, never null
extern int src_line;

// Replaces src_file_name with a copy of name (any length).
void set_src_file_name(const char *name);

void print_position(void);
void error_msg(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void warning_msg(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void fatal_msg(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void internal_error(const char *routine, const char *module, const char *revision,
                                 int line);

// The text of a revision string from its first digit up to the first
// character that is neither a digit nor '.': "$Revision: 1.17 $" gives "1.17".
// The result lives in a static buffer until the next call.
const char *revision_number(const char *revision);

#endif
