// Type letters and the implicit conversion between char and int.
#include "diag.h"
#include "misc.h"
#include "pool.h"
#include "types.h"

char type_optype(type_ref t) {
  if (t == type_int) return 'I';
  if (t == type_char) return 'C';
  if (t == type_void) return 'V';
  if (is_pointer(t)) return 'A';
  if (is_struct(t)) return 'S';
  dump_type(t);
  internal_error("type_optype", "misc", MISC_REVISION, 179);
}

int has_letter(type_ref t) {
  return t == type_int || t == type_char || t == type_void || is_pointer(t) || is_struct(t);
}

type_ref optype_type(char letter) {
  switch (letter) {
    case 'C':
      return type_char;
    case 'I':
      return type_int;
    case 'V':
      return type_void;
    default:
      internal_error("optype_type", "misc", MISC_REVISION, 189);
  }
}

// Nodes whose letter follows their operands' and which can therefore be
// widened by widening the operands instead of converting the result.
static int widens_operands(int op) {
  switch (op) {
    case OP_ADD:
    case OP_AND:
    case OP_DIV:
    case OP_ANDAND:
    case OP_OROR:
    case OP_MOD:
    case OP_MUL:
    case OP_OR:
    case OP_SHL:
    case OP_SHR:
    case OP_SUB:
    case OP_XOR:
      return 2;
    case OP_COMPL:
    case OP_NEG:
      return 1;
    default:
      return 0;
  }
}

static expr_node *relabel_int(expr_node *node) {
  node->letter = 'I';
  node->type = type_int;
  return node;
}

static expr_node *coerce_to_int(expr_node *node) {
  switch (node->letter) {
    case 'I':
      return node;
    case 'C':
      break;
    default:
      // A void call or a structure used where a number is needed: the
      // source is at fault, not the compiler, so the run goes on.
      error_msg("operand must be numeric type");
      return node;
  }
  if (node->op == OP_COND) {
    node->right = coerce(node->right, 'I');
    node->third = coerce(node->third, 'I');
    return relabel_int(node);
  }
  int operands = widens_operands(node->op);
  if (operands == 0) return new_node1(OP_CTOI, 'I', type_int, node);
  node->left = coerce(node->left, 'I');
  if (operands == 2) node->right = coerce(node->right, 'I');
  return relabel_int(node);
}

expr_node *coerce(expr_node *node, char target) {
  if (node == nullptr) return nullptr;
  if (target == 'I') return coerce_to_int(node);
  if (target != 'C') internal_error("coerce4", "misc", MISC_REVISION, 310);
  if (node->letter == 'C') return node;
  if (node->letter == 'I') return new_node1(OP_ITOC, 'C', type_char, node);
  internal_error("coerce1", "misc", MISC_REVISION, 244);
}

char arith_letter(char left, char right) {
  (void)left;
  (void)right;
  return 'I';
}
