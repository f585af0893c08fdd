// Constant folding in the target's 32-bit two's complement arithmetic.
// The host computes in uint32_t wherever signed overflow or shifting a
// negative value would be undefined in C++.
#include <climits>

#include "diag.h"
#include "misc.h"
#include "opname.h"

// Shift counts are the low 8 bits of the right operand; from this many
// places on every bit of the value is shifted out.
const int SHIFT_COUNT_MASK = 0xFF;
const int INT_BITS = 32;

int32_t fold_unary(int op, int32_t v) {
  switch (op) {
    case OP_UPLUS:
      return v;
    case OP_COMPL:
      return ~v;
    case OP_LNOT:
      return v == 0;
    case OP_NEG:
      return (int32_t)(0u - (uint32_t)v);
    default:
      internal_error("fold_unary", "misc", MISC_REVISION, 352);
  }
}

static int32_t shift_left(int32_t a, int32_t b) {
  int n = b & SHIFT_COUNT_MASK;
  if (n >= INT_BITS) return 0;
  return (int32_t)((uint32_t)a << n);
}

static int32_t shift_right(int32_t a, int32_t b) {
  int n = b & SHIFT_COUNT_MASK;
  if (n >= INT_BITS) return a < 0 ? -1 : 0;
  // Arithmetic shift written out: the host's >> of a negative value is
  // implementation-defined before C++20.
  if (a >= 0) return a >> n;
  return ~(~a >> n);
}

int32_t fold_binary(int op, int32_t a, int32_t b) {
  uint32_t ua = (uint32_t)a, ub = (uint32_t)b;
  switch (op) {
    case OP_ADD:
      return (int32_t)(ua + ub);
    case OP_SUB:
      return (int32_t)(ua - ub);
    case OP_MUL:
      return (int32_t)(ua * ub);
    case OP_DIV:
      // fold_refused keeps these from being folded; answer without a trap.
      if (b == 0) return 0;
      if (b == -1) return (int32_t)(0u - ua);
      return a / b;
    case OP_MOD:
      if (b == 0 || b == -1) return 0;
      return a % b;
    case OP_AND:
      return a & b;
    case OP_OR:
      return a | b;
    case OP_XOR:
      return a ^ b;
    case OP_SHL:
      return shift_left(a, b);
    case OP_SHR:
      return shift_right(a, b);
    case OP_EQ:
      return a == b;
    case OP_NE:
      return a != b;
    case OP_GT:
      return a > b;
    case OP_LE:
      return a <= b;
    case OP_GE:
      return a >= b;
    case OP_LT:
      return a < b;
    default:
      internal_error("fold_binary", "misc", MISC_REVISION, 375);
  }
}

int fold_refused(int op, int32_t a, int32_t b) {
  if (op != OP_DIV && op != OP_MOD) return 0;
  if (b == 0) {
    error_msg("'%s' : division by zero", operator_name(op));
    return 1;
  }
  // The remainder of the most negative value by -1 is 0 and folds.
  if (op == OP_DIV && a == INT_MIN && b == -1) {
    error_msg("'/' : integer overflow");
    return 1;
  }
  return 0;
}
