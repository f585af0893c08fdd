// The number routines of stdlib.h: atoi, abs, and rand with srand.
// Arithmetic wraps in 32 bits as the machine's does: atoi of a number too
// large for an int keeps its low 32 bits, and abs of the most negative int
// gives that int back.
#include <cstdint>

#include "machine.h"
#include "runtime.h"

// atoi(s): skips the blanks of isspace, takes one optional '+' or '-' and
// then the decimal digits up to the first other byte; 0 when there is no
// digit.
uint32_t rt_atoi(void) {
  uint32_t p = address_arg(0);
  while (is_space(byte_at(p))) ++p;
  bool negative = byte_at(p) == '-';
  if (negative || byte_at(p) == '+') ++p;
  uint32_t value = 0;
  for (int c; (c = byte_at(p)) >= '0' && c <= '9'; ++p) value = value * 10 + (uint32_t)(c - '0');
  return negative ? 0 - value : value;
}

uint32_t rt_abs(void) {
  uint32_t n = arg(0);
  return (int32_t)n < 0 ? 0 - n : n;
}

// rand: the linear congruential generator state = state * 1103515245 +
// 12345 (mod 2^32), whose result is bits 16 to 30 of the new state (0 to
// RAND_MAX = 32767).  The state starts at 1; srand(seed) sets it to seed.
// The first results after the start are 16838, 5758 and 10113.
constexpr uint32_t RAND_MULTIPLIER = 1103515245;
constexpr uint32_t RAND_INCREMENT = 12345;
constexpr uint32_t RAND_MAX_VALUE = 32767;
static uint32_t rand_state = 1;

uint32_t rt_rand(void) {
  rand_state = rand_state * RAND_MULTIPLIER + RAND_INCREMENT;
  return (rand_state >> 16) & RAND_MAX_VALUE;
}

uint32_t rt_srand(void) {
  rand_state = arg(0);
  return 0;
}
