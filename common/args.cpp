/*
 * Takes an option's value from either place it may stand.
 */
#include "args.h"

const char *option_value(const char *letter, int *i, int argc, char **argv) {
  if (letter[1]) return letter + 1;
  if (*i + 1 < argc) return argv[++*i];
  return nullptr;
}
