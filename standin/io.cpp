// The routines of stdio.h: bytes and formatted text on the standard
// streams (getchar reads the file of uvm -i when there is one), and
// sprintf, which formats into the program's memory.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "machine.h"
#include "runtime.h"

uint32_t rt_putchar(void) {
  uint32_t c = arg(0) & 0xFF;
  putchar((int)c);
  return c;
}

uint32_t rt_getchar(void) {
  int c = fgetc(program_input);
  return c == EOF ? (uint32_t)-1 : (uint32_t)c;
}

uint32_t rt_puts(void) {
  uint32_t s = address_arg(0);
  fwrite(memory + s, 1, string_length(s), stdout);
  putchar('\n');
  return 0;
}

static void to_stdout(const char *text, size_t size) { fwrite(text, 1, size, stdout); }

uint32_t rt_printf(void) { return format_text(0, to_stdout, nullptr); }

static std::string sprintf_text;
static uint32_t sprintf_buffer;
// A text that can no longer fit in memory stops the run at once, before
// the host holds more of it than the machine could.
static void to_sprintf_text(const char *text, size_t size) {
  if (sprintf_text.size() + size >= MEMORY_SIZE) check_range(sprintf_buffer, MEMORY_SIZE);
  sprintf_text.append(text, size);
}

// sprintf(buffer, format, ...): the text and a zero byte into buffer.  The
// whole text is made before a byte is written, and the area it takes must
// lie in memory and share no byte with the format or a %s string.
uint32_t rt_sprintf(void) {
  uint32_t buffer = address_arg(0);
  std::vector<area> read;
  sprintf_buffer = buffer;
  sprintf_text.clear();
  uint32_t made = format_text(1, to_sprintf_text, &read);
  area written = {buffer, made + 1};
  check_range(written.start, written.size);
  for (const area &a : read) check_apart(written, a);
  memcpy(memory + buffer, sprintf_text.data(), made);
  memory[buffer + made] = 0;
  return made;
}
