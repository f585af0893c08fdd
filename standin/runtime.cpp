// The run-time routines that csp reaches: recvl with results from a script,
// and the few routines a program needs to print, read and stop.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "isa.h"
#include "machine.h"

// ---- recvl's script ----

struct recv_entry {
  int32_t result;
  bool check_value, check_count;
  int32_t value, count;
  int line;
};

constexpr int RECV_SCRIPT_LIMIT = 4096;
constexpr int RECV_LINE_LIMIT = 256;
constexpr int RECV_FIELDS = 3;  // result, wait value, count of cases
static recv_entry recv_script[RECV_SCRIPT_LIMIT];
static int recv_count, recv_next;

// Reads the numbers of one script line; false when it holds anything else.
static bool parse_recv_line(char *text, int line, recv_entry *e) {
  if (char *hash = strchr(text, '#')) *hash = 0;
  int64_t field[RECV_FIELDS];
  int n = 0;
  char *p = text;
  for (;;) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (!*p) break;
    if (n == RECV_FIELDS) return false;
    char *end;
    field[n] = strtoll(p, &end, 10);
    if (end == p || field[n] < INT32_MIN || field[n] > INT32_MAX) return false;
    ++n;
    p = end;
  }
  if (!n) return true;  // a blank or comment line
  if (recv_count >= RECV_SCRIPT_LIMIT) return false;
  *e = {(int32_t)field[0],
        n > 1,
        n > 2,
        n > 1 ? (int32_t)field[1] : 0,
        n > 2 ? (int32_t)field[2] : 0,
        line};
  ++recv_count;
  return true;
}

bool load_recv_script(const char *name) {
  FILE *f = fopen(name, "r");
  if (!f) {
    fprintf(stderr, "uvm: can not open recvl script '%s'\n", name);
    return false;
  }
  char text[RECV_LINE_LIMIT];
  int line = 0;
  bool ok = true;
  while (ok && fgets(text, sizeof text, f)) {
    ++line;
    size_t len = strlen(text);
    bool whole = len && (text[len - 1] == '\n' || feof(f));
    ok = whole && parse_recv_line(text, line, &recv_script[recv_count]);
  }
  fclose(f);
  if (!ok) fprintf(stderr, "uvm: %s(%d): bad recvl script line\n", name, line);
  return ok;
}

// ---- arguments ----

static const char *current_routine;
static uint32_t current_args_end;

// Argument i (0 = the first) of the routine being run.
static uint32_t arg(int i) {
  uint32_t addr = sp + 4 * (uint32_t)i;
  if ((uint64_t)addr + 4 > current_args_end) {
    machine_fault("%s given too few arguments", current_routine);
  }
  return read_word(addr);
}

static std::string read_string(uint32_t addr) {
  std::string s;
  for (int32_t c; (c = read_char(addr)) != 0; ++addr) s += (char)c;
  return s;
}

// ---- the routines ----

// recvl(value, case address..., null address): the script's next result.
static uint32_t recvl(void) {
  int32_t value = (int32_t)arg(0);
  int count = 0;
  while (arg(count + 1)) ++count;
  if (recv_next >= recv_count) machine_fault("recvl called with no scripted result left");
  const recv_entry *e = &recv_script[recv_next++];
  if (e->check_value && e->value != value) {
    machine_fault("recvl got wait value %d, script line %d expects %d", value, e->line, e->value);
  }
  if (e->check_count && e->count != count) {
    machine_fault("recvl got %d case addresses, script line %d expects %d", count, e->line,
                  e->count);
  }
  return (uint32_t)e->result;
}

// Widest field printf pads to; wider requests are cut to it.
constexpr int PRINTF_WIDTH_LIMIT = 255;

// printf(format, ...) with %d, %u, %x, %c, %s and %%, each with an
// optional '-' or '0' and a width.  Returns the count of bytes written.
static uint32_t print_formatted(void) {
  std::string format = read_string(arg(0));
  int next = 1;
  uint32_t written = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      putchar(format[i]);
      ++written;
      continue;
    }
    bool left = false, zero = false;
    for (++i; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i) {
      if (format[i] == '-') left = true;
      if (format[i] == '0') zero = true;
    }
    int width = 0;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
      width = width * 10 + (format[i] - '0');
      if (width > PRINTF_WIDTH_LIMIT) width = PRINTF_WIDTH_LIMIT;
    }
    char conv = i < format.size() ? format[i] : 0;
    char buf[16];
    std::string text;
    switch (conv) {
      case 'd':
        snprintf(buf, sizeof buf, "%d", (int32_t)arg(next++));
        text = buf;
        break;
      case 'u':
        snprintf(buf, sizeof buf, "%u", arg(next++));
        text = buf;
        break;
      case 'x':
        snprintf(buf, sizeof buf, "%x", arg(next++));
        text = buf;
        break;
      case 'c':
        text = std::string(1, (char)arg(next++));
        break;
      case 's':
        text = read_string(arg(next++));
        break;
      case '%':
        text = "%";
        break;
      default:
        machine_fault("printf given the bad conversion '%%%c'", conv ? conv : '?');
    }
    std::string pad(text.size() < (size_t)width ? width - text.size() : 0,
                    zero && !left && conv != 's' && conv != 'c' ? '0' : ' ');
    if (zero && !left && !pad.empty() && text[0] == '-') {
      text = "-" + pad + text.substr(1);  // the sign goes before the zeros
    } else {
      text = left ? text + pad : pad + text;
    }
    fwrite(text.data(), 1, text.size(), stdout);
    written += text.size();
  }
  return written;
}

uint32_t run_routine(int number, uint32_t args_end) {
  current_routine = routine_name(number);
  current_args_end = args_end;
  switch (number) {
    case RT_RECVL:
      return recvl();
    case RT_PUTCHAR: {
      uint32_t c = arg(0) & 0xFF;
      putchar((int)c);
      return c;
    }
    case RT_GETCHAR: {
      int c = fgetc(program_input);
      return c == EOF ? (uint32_t)-1 : (uint32_t)c;
    }
    case RT_PUTS: {
      std::string s = read_string(arg(0));
      fwrite(s.data(), 1, s.size(), stdout);
      putchar('\n');
      return 0;
    }
    case RT_PRINTF:
      return print_formatted();
    case RT_EXIT:
      machine_exit(arg(0));
  }
  machine_fault("no run-time routine %d", number);
}
