// The run-time routines that csp reaches: the call of a routine by its
// number, its arguments, and the checks every routine makes of the memory
// it reads and writes.  The routines themselves live by concern in
// recvl.cpp, io.cpp (with format.cpp), strings.cpp, heap.cpp, numbers.cpp
// and chartype.cpp.
#include "runtime.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "isa.h"
#include "machine.h"

const char *current_routine;
static uint32_t current_args_end;

// ---- arguments ----

// A routine's arguments are the words between the top of the stack and
// the call's mark.
[[noreturn]] static void too_few_arguments(void) {
  machine_fault("%s given too few arguments", current_routine);
}

uint32_t arg(int i) {
  uint32_t addr = sp + 4 * (uint32_t)i;
  if ((uint64_t)addr + 4 > current_args_end) too_few_arguments();
  return read_word(addr);
}

uint32_t address_arg(int i) {
  uint32_t addr = arg(i);
  if (addr == 0) machine_fault("%s given the null address", current_routine);
  return addr;
}

// ---- memory ----

// Names the first address outside memory that the access would touch.
[[noreturn]] static void bad_address(uint32_t addr) {
  machine_fault("%s reached the bad address %u", current_routine,
                addr < MEMORY_SIZE ? MEMORY_SIZE : addr);
}

void check_range(uint32_t addr, uint32_t size) {
  if ((uint64_t)addr + size > MEMORY_SIZE) bad_address(addr);
}

int byte_at(uint32_t addr) {
  if (addr >= MEMORY_SIZE) bad_address(addr);
  return memory[addr];
}

uint32_t string_length_within(uint32_t addr, uint32_t limit) {
  if (addr >= MEMORY_SIZE) bad_address(addr);
  uint32_t room = MEMORY_SIZE - addr;
  const void *end = memchr(memory + addr, 0, limit < room ? limit : room);
  if (end) return (uint32_t)((const uint8_t *)end - (memory + addr));
  if (limit > room) bad_address(MEMORY_SIZE);
  return limit;
}

uint32_t string_length(uint32_t addr) { return string_length_within(addr, UINT32_MAX); }

std::string read_string(uint32_t addr) {
  uint32_t size = string_length(addr);
  return std::string((const char *)memory + addr, size);
}

void check_apart(area a, area b) {
  if (!a.size || !b.size) return;
  if ((uint64_t)a.start < (uint64_t)b.start + b.size &&
      (uint64_t)b.start < (uint64_t)a.start + a.size) {
    machine_fault("%s given overlapping areas at %u and %u", current_routine, a.start, b.start);
  }
}

// ---- the call ----

static uint32_t rt_exit(void) { machine_exit(arg(0)); }

// Every routine by its number; routine_table (isa.cpp) gives the names.
static const struct {
  int number;
  uint32_t (*run)(void);
} handlers[] = {
    {RT_RECVL, rt_recvl},     {RT_PUTCHAR, rt_putchar}, {RT_GETCHAR, rt_getchar},
    {RT_PUTS, rt_puts},       {RT_PRINTF, rt_printf},   {RT_EXIT, rt_exit},
    {RT_SPRINTF, rt_sprintf}, {RT_STRLEN, rt_strlen},   {RT_STRCPY, rt_strcpy},
    {RT_STRNCPY, rt_strncpy}, {RT_STRCAT, rt_strcat},   {RT_STRNCAT, rt_strncat},
    {RT_STRCMP, rt_strcmp},   {RT_STRNCMP, rt_strncmp}, {RT_STRCHR, rt_strchr},
    {RT_STRRCHR, rt_strrchr}, {RT_STRSTR, rt_strstr},   {RT_MEMSET, rt_memset},
    {RT_MEMCPY, rt_memcpy},   {RT_MEMMOVE, rt_memmove}, {RT_MEMCMP, rt_memcmp},
    {RT_MALLOC, rt_malloc},   {RT_CALLOC, rt_calloc},   {RT_REALLOC, rt_realloc},
    {RT_FREE, rt_free},       {RT_ATOI, rt_atoi},       {RT_ABS, rt_abs},
    {RT_RAND, rt_rand},       {RT_SRAND, rt_srand},     {RT_ISDIGIT, rt_isdigit},
    {RT_ISALPHA, rt_isalpha}, {RT_ISALNUM, rt_isalnum}, {RT_ISSPACE, rt_isspace},
    {RT_ISUPPER, rt_isupper}, {RT_ISLOWER, rt_islower}, {RT_TOUPPER, rt_toupper},
    {RT_TOLOWER, rt_tolower},
};

uint32_t run_routine(int number, uint32_t args_end) {
  const routine_info *row = routine_row(number);
  if (row) {
    for (const auto &h : handlers) {
      if (h.number != number) continue;
      current_routine = row->name;
      current_args_end = args_end;
      if (args_end - sp < 4 * (uint32_t)row->args) too_few_arguments();
      return h.run();
    }
  }
  machine_fault("no run-time routine %d", number);
}
