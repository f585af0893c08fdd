// Condition code: conditions are written as jumps, passing the labels down
// "&&" and "||" so that evaluation stops as soon as the outcome is known.
#include "code.h"
#include "diag.h"
#include "gen.h"
#include "misc.h"

namespace {

const int gencond_line = 319;

// Comparison instructions by comparison code; NO_MNEMONIC for any other code.
mnemonic compare_name(int code) {
  switch (code) {
    case OP_EQ:
      return mnemonic_of("equ");
    case OP_NE:
      return mnemonic_of("neq");
    case OP_GT:
      return mnemonic_of("grt");
    case OP_LE:
      return mnemonic_of("leq");
    case OP_GE:
      return mnemonic_of("geq");
    case OP_LT:
      return mnemonic_of("les");
    default:
      return NO_MNEMONIC;
  }
}

// The jumps after a truth value: to t when true, else to f; 0 falls through.
void gen_jumps(int t, int f) {
  if (t != 0) {
    emit_true_jump(t);
    if (f != 0) emit_jump(f);
  } else if (f != 0) {
    emit_false_jump(f);
  }
}

}  // namespace

void genbranch(expr_node *node, int t, int f) {
  if (!node) return;
  expr_node *l = node->left;
  expr_node *r = node->right;
  switch (node->op) {
    case OP_OROR:
      if (t != 0) {
        genbranch(l, t, 0);
        genbranch(r, t, f);
      } else {
        int n = new_label();
        genbranch(l, n, 0);
        genbranch(r, 0, f);
        place_label(n);
      }
      return;
    case OP_ANDAND:
      if (f != 0) {
        genbranch(l, 0, f);
        genbranch(r, t, f);
      } else {
        int n = new_label();
        genbranch(l, 0, n);
        genbranch(r, t, 0);
        place_label(n);
      }
      return;
    case OP_COMPARE:
      genexp(l);
      genexp(r);
      gencond(node->aux, l->letter, t, f);
      return;
    default:
      break;
  }
  if (node->letter == 'A') {
    genexp(node);
    emit_op_operand("ldcA", 0);
    emit_op("neqA");
  } else {
    // A void or structure condition has no conversion: coerce reports it.
    genexp(coerce(node, 'I'));
  }
  gen_jumps(t, f);
}

void gencond(int code, int letter, int t, int f) {
  mnemonic name = compare_name(code);
  if (!name.text) internal_error("gencond", "code", CODE_REVISION, gencond_line);
  emit_typed_op(name, letter);
  gen_jumps(t, f);
}
