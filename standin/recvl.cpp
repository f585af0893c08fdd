// recvl, the routine every wait statement calls, with its results taken
// from a script (uvm -r): the machine has nothing to wait for, so a test
// says what each call returns and what it must have been given.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "machine.h"
#include "runtime.h"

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

// recvl(value, case address..., null address): the script's next result.
uint32_t rt_recvl(void) {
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
