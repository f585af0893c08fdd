// The routines of ctype.h, for the ASCII letters, digits and blanks.  Any
// int is taken: a value outside its class (EOF, a negative char, a byte of
// 128 or more) is in no class and is returned unchanged by toupper and
// tolower.  A class test returns 1 or 0.
#include <cstdint>

#include "runtime.h"

static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }
static bool is_upper(int32_t c) { return c >= 'A' && c <= 'Z'; }
static bool is_lower(int32_t c) { return c >= 'a' && c <= 'z'; }
static bool is_alpha(int32_t c) { return is_upper(c) || is_lower(c); }

// The blank, tab, newline, vertical tab, form feed and carriage return.
bool is_space(int32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

static int32_t int_arg(void) { return (int32_t)arg(0); }

uint32_t rt_isdigit(void) { return is_digit(int_arg()); }
uint32_t rt_isalpha(void) { return is_alpha(int_arg()); }
uint32_t rt_isalnum(void) { return is_alpha(int_arg()) || is_digit(int_arg()); }
uint32_t rt_isspace(void) { return is_space(int_arg()); }
uint32_t rt_isupper(void) { return is_upper(int_arg()); }
uint32_t rt_islower(void) { return is_lower(int_arg()); }

uint32_t rt_toupper(void) {
  int32_t c = int_arg();
  return (uint32_t)(is_lower(c) ? c - 'a' + 'A' : c);
}

uint32_t rt_tolower(void) {
  int32_t c = int_arg();
  return (uint32_t)(is_upper(c) ? c - 'A' + 'a' : c);
}
