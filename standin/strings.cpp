// The routines of string.h.  Sizes are taken as unsigned 32-bit counts, so
// a negative size is a huge one and runs off the end of memory.  Bytes
// compare as unsigned values (0 to 255), and a comparison returns the
// difference of the first two bytes that differ.  A copy between areas
// that share a byte is refused (memmove alone allows it).
#include <cstdint>
#include <cstring>

#include "machine.h"
#include "runtime.h"

// Copies size bytes between two areas that must not overlap.
static void copy_apart(uint32_t to, uint32_t from, uint32_t size) {
  check_range(to, size);
  check_range(from, size);
  check_apart({to, size}, {from, size});
  memcpy(memory + to, memory + from, size);
}

uint32_t rt_strlen(void) { return string_length(address_arg(0)); }

// strcpy(to, from): from with its zero byte; returns to.
uint32_t rt_strcpy(void) {
  uint32_t to = address_arg(0), from = address_arg(1);
  copy_apart(to, from, string_length(from) + 1);
  return to;
}

// strncpy(to, from, n): exactly n bytes: from's first n bytes, padded
// with zero bytes when from is shorter; no zero byte is added when from
// has n bytes or more.  Returns to.
uint32_t rt_strncpy(void) {
  uint32_t to = address_arg(0), from = address_arg(1), n = arg(2);
  uint32_t size = string_length_within(from, n);
  check_range(to, n);
  check_apart({to, n}, {from, size < n ? size + 1 : n});
  memcpy(memory + to, memory + from, size);
  memset(memory + to + size, 0, n - size);
  return to;
}

// Appends size bytes from from and a zero byte to the string at to; the
// whole of to's string, old and new, must not overlap the read bytes of
// from.
static void append(uint32_t to, uint32_t from, uint32_t size, uint32_t read) {
  uint32_t end = to + string_length(to);
  check_range(end, size + 1);
  check_apart({to, end - to + size + 1}, {from, read});
  memcpy(memory + end, memory + from, size);
  memory[end + size] = 0;
}

// strcat(to, from): from appended to the string at to; returns to.
uint32_t rt_strcat(void) {
  uint32_t to = address_arg(0), from = address_arg(1);
  uint32_t size = string_length(from);
  append(to, from, size, size + 1);
  return to;
}

// strncat(to, from, n): at most n bytes of from, then a zero byte.
uint32_t rt_strncat(void) {
  uint32_t to = address_arg(0), from = address_arg(1), n = arg(2);
  uint32_t size = string_length_within(from, n);
  append(to, from, size, size < n ? size + 1 : n);
  return to;
}

// Compares at most limit bytes of two strings; reads no further than the
// first difference or the end of the shorter one.
static uint32_t compare_strings(uint32_t a, uint32_t b, uint32_t limit) {
  for (uint32_t i = 0; i < limit; ++i) {
    int ca = byte_at(a + i), cb = byte_at(b + i);
    if (ca != cb || !ca) return (uint32_t)(ca - cb);
  }
  return 0;
}

uint32_t rt_strcmp(void) { return compare_strings(address_arg(0), address_arg(1), UINT32_MAX); }

uint32_t rt_strncmp(void) { return compare_strings(address_arg(0), address_arg(1), arg(2)); }

// strchr(s, c): the address of the first byte c (its low byte) in s, or
// null; the zero byte that ends s is found for c = 0.
uint32_t rt_strchr(void) {
  uint32_t s = address_arg(0);
  int c = arg(1) & 0xFF;
  for (;; ++s) {
    int b = byte_at(s);
    if (b == c) return s;
    if (!b) return 0;
  }
}

// strrchr(s, c): the same for the last such byte.
uint32_t rt_strrchr(void) {
  uint32_t s = address_arg(0);
  int c = arg(1) & 0xFF;
  for (uint32_t i = string_length(s) + 1; i-- > 0;) {
    if (memory[s + i] == c) return s + i;
  }
  return 0;
}

// strstr(text, word): the address of the first place where word occurs in
// text, text itself for an empty word, or null.
uint32_t rt_strstr(void) {
  uint32_t text = address_arg(0), word = address_arg(1);
  uint32_t text_size = string_length(text), word_size = string_length(word);
  for (uint32_t i = 0; i + word_size <= text_size; ++i) {
    if (memcmp(memory + text + i, memory + word, word_size) == 0) return text + i;
  }
  return 0;
}

// memset(p, c, n): n bytes of c's low byte; returns p.
uint32_t rt_memset(void) {
  uint32_t p = address_arg(0), n = arg(2);
  check_range(p, n);
  memset(memory + p, arg(1) & 0xFF, n);
  return p;
}

uint32_t rt_memcpy(void) {
  uint32_t to = address_arg(0), from = address_arg(1);
  copy_apart(to, from, arg(2));
  return to;
}

// memmove(to, from, n): as memcpy, and the areas may overlap.
uint32_t rt_memmove(void) {
  uint32_t to = address_arg(0), from = address_arg(1), n = arg(2);
  check_range(to, n);
  check_range(from, n);
  memmove(memory + to, memory + from, n);
  return to;
}

uint32_t rt_memcmp(void) {
  uint32_t a = address_arg(0), b = address_arg(1), n = arg(2);
  check_range(a, n);
  check_range(b, n);
  for (uint32_t i = 0; i < n; ++i) {
    int ca = memory[a + i], cb = memory[b + i];
    if (ca != cb) return (uint32_t)(ca - cb);
  }
  return 0;
}
