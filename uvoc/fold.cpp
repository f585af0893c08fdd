// Constant folding in the target's 32-bit two's complement arithmetic.
#include "misc.h"

int32_t fold_unary(int op, int32_t v) {
  (void)op;
  return v;
}

int32_t fold_binary(int op, int32_t a, int32_t b) {
  (void)op;
  (void)b;
  return a;
}

int fold_refused(int op, int32_t a, int32_t b) {
  (void)op;
  (void)a;
  (void)b;
  return 0;
}
