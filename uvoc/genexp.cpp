// Expression code: one recursive walk that leaves each node's value on the
// stack, left operand before right, so a binary instruction finds its right
// operand on top.
#include "code.h"
#include "diag.h"
#include "expr.h"
#include "gen.h"
#include "misc.h"
#include "names.h"
#include "types.h"

namespace {

const int genexp1_line = 449;
const int genexp2_line = 641;

bool is_direct(const expr_node *n) { return n->op == OP_IND && n->left->op == OP_VAR; }

// Instructions by operator code or character, as switches: the compiler
// makes each a table, so a node finds its instruction at once.  A code
// without an instruction gives NO_MNEMONIC.

// Binary integer operators.
mnemonic binary_name(int code) {
  switch (code) {
    case OP_ADD:
      return mnemonic_of("add");
    case OP_AND:
      return mnemonic_of("and");
    case OP_DIV:
      return mnemonic_of("div");
    case OP_MOD:
      return mnemonic_of("mod");
    case OP_MUL:
      return mnemonic_of("mul");
    case OP_OR:
      return mnemonic_of("ior");
    case OP_SHL:
      return mnemonic_of("shl");
    case OP_SHR:
      return mnemonic_of("shr");
    case OP_SUB:
      return mnemonic_of("subI");
    case OP_XOR:
      return mnemonic_of("xor");
    default:
      return NO_MNEMONIC;
  }
}

// Conversions, written with the operand's letter; those to void drop it.
mnemonic conversion_name(int code) {
  switch (code) {
    case OP_PTOC:
    case OP_ITOC:
      return mnemonic_of("chr");
    case OP_PTOI:
    case OP_CTOI:
      return mnemonic_of("ord");
    case OP_CTOP:
    case OP_ITOP:
      return mnemonic_of("adr");
    case OP_PTOV:
    case OP_CTOV:
    case OP_ITOV:
      return mnemonic_of("pur");
    default:
      return NO_MNEMONIC;
  }
}

// Compound assignments, by the operator character.
mnemonic assignop_name(int ch) {
  switch (ch) {
    case '|':
      return mnemonic_of("ior");
    case '^':
      return mnemonic_of("xor");
    case '<':
      return mnemonic_of("shl");
    case '>':
      return mnemonic_of("shr");
    case '%':
      return mnemonic_of("mod");
    case '&':
      return mnemonic_of("and");
    case '*':
      return mnemonic_of("mul");
    case '+':
      return mnemonic_of("add");
    case '-':
      return mnemonic_of("subI");
    case '/':
      return mnemonic_of("div");
    default:
      return NO_MNEMONIC;
  }
}

// The size of what a pointer node points to: the scale of its arithmetic.
int pointee_size(const expr_node *p) { return calc_size(p->type->father); }

// Pushes the old value of the l-value l of a compound assignment; an
// indirect one keeps its address below the value for the store.
void gen_old_value(expr_node *l, char letter) {
  if (is_direct(l)) {
    gen_load(l);
  } else {
    genexp(l->left);
    emit_op("dupA");
    emit_typed_op_operand("ind", letter, 0);
  }
}

void gen_new_value(expr_node *l, char letter) {
  if (is_direct(l))
    gen_store(l);
  else
    emit_typed_op("sto", letter);
}

void gen_assignop(expr_node *node) {
  expr_node *l = node->left;
  expr_node *r = node->right;
  gen_old_value(l, node->letter);
  if (node->aux == '+' && r->op == OP_CONST) {
    emit_typed_op_operand("inc", l->letter, r->value);
  } else if (node->aux == '-' && r->op == OP_CONST) {
    emit_typed_op_operand("dec", l->letter, r->value);
  } else {
    mnemonic name = assignop_name(node->aux);
    if (!name.text) internal_error("genexp1", "code", CODE_REVISION, genexp1_line);
    genexp(r);
    emit_op(name);
  }
  gen_new_value(l, node->letter);
}

void gen_passignop(expr_node *node) {
  expr_node *l = node->left;
  expr_node *r = node->right;
  int size = pointee_size(l);
  gen_old_value(l, node->letter);
  if (r->op == OP_CONST) {
    // The scaled step wraps in 32 bits, as the target computes it.
    int32_t step =
        static_cast<int32_t>(static_cast<uint32_t>(size) * static_cast<uint32_t>(r->value));
    emit_typed_op_operand(node->aux == '-' ? "dec" : "inc", l->letter, step);
  } else {
    genexp(r);
    if (node->aux == '-') emit_op("ngi");
    emit_op_operand("ixa", size);
  }
  gen_new_value(l, node->letter);
}

void gen_incdec(expr_node *node) {
  expr_node *l = node->left;
  const char *name = node->op == OP_PREINC || node->op == OP_POSTINC ? "inc" : "dec";
  char a = l->letter;
  bool prefix = node->op == OP_PREINC || node->op == OP_PREDEC;
  if (is_direct(l)) {
    gen_load(l);
    if (!prefix) emit_typed_op("dup", a);
    emit_typed_op_operand(name, a, node->aux);
    gen_store(l);
  } else {
    if (!prefix) {
      // The old value first; the address expression is then written again.
      genexp(l->left);
      emit_typed_op_operand("ind", node->letter, 0);
    }
    genexp(l->left);
    emit_op("dupA");
    emit_typed_op_operand("ind", a, 0);
    emit_typed_op_operand(name, a, node->aux);
    emit_typed_op("sto", a);
  }
  if (!prefix) emit_typed_op("pur", a);
}

// The value 1 or 0 of "&&" (jumps to N when false) or "||" (jumps to N
// when true).
void gen_truth(expr_node *node, bool and_and) {
  int n = new_label();
  new_label();
  if (and_and) {
    genbranch(node, 0, n);
    emit_op_operand("ldcI", 1);
  } else {
    genbranch(node, n, 0);
    emit_op_operand("ldcI", 0);
  }
  emit_jump(label_after(n, 1));
  place_label(n);
  if (and_and)
    emit_op_operand("ldcI", 0);
  else
    emit_op_operand("ldcI", 1);
  place_label(label_after(n, 1));
}

// The code of a node that is neither a constant nor a direct variable.
void gen_operation(expr_node *node);

void turn_postfix_prefix(expr_node *node) {
  if (node->op == OP_POSTINC)
    node->op = OP_PREINC;
  else if (node->op == OP_POSTDEC)
    node->op = OP_PREDEC;
}

}  // namespace

void genexp(expr_node *node) {
  if (!node) return;
  // Constants, direct variables and addresses of variables, most of the
  // nodes, are written here, without the frame that the code of an
  // operation needs.
  if (node->op == OP_CONST) {
    emit_typed_op_operand("ldc", node->letter, node->value);
    return;
  }
  if (is_direct(node)) {
    gen_load(node);
    return;
  }
  if (node->op == OP_VAR) {
    gen_address(node);
    return;
  }
  gen_operation(node);
}

namespace {

void gen_operation(expr_node *node) {
  expr_node *l = node->left;
  expr_node *r = node->right;
  char c = node->letter;
  switch (node->op) {
    case OP_VAR:
      gen_address(node);
      break;
    case OP_REFVAR:
      emit_op_operand("lodA", static_cast<int16_t>(node->sym->offset + node->offset));
      break;
    case OP_STRING:
      emit_data_op("lao", static_cast<int16_t>(node->value), 0);
      break;
    case OP_IND:  // through an address computed at run time
      genexp(l);
      emit_typed_op_operand("ind", c, node->aux);
      break;
    case OP_MEMBER:
      genexp(l);
      if (node->aux != 0) emit_op_operand("incA", node->aux);
      break;
    case OP_PADD:
      genexp(l);
      genexp(r);
      emit_op_operand("ixa", pointee_size(l));
      break;
    case OP_PSUB:
      genexp(l);
      genexp(r);
      emit_op("ngi");
      emit_op_operand("ixa", pointee_size(l));
      break;
    case OP_PDIFF:
      genexp(l);
      genexp(r);
      emit_op_operand("subA", pointee_size(l));
      break;
    case OP_COMPL:
      genexp(coerce(l, 'I'));
      emit_op("not");
      break;
    case OP_NEG:
      genexp(exp_cast(type_int, l));
      emit_op("ngi");
      break;
    case OP_LNOT:
      genexp(exp_cast(type_int, l));
      emit_op_operand("ldcI", 0);
      emit_op("equI");
      break;
    case OP_COMPARE:
      genbranch(node, 0, 0);
      break;
    case OP_ANDAND:
      gen_truth(node, true);
      break;
    case OP_OROR:
      gen_truth(node, false);
      break;
    case OP_COND: {
      int n = new_label();
      new_label();
      genbranch(l, 0, n);
      genexp(r);
      emit_jump(label_after(n, 1));
      place_label(n);
      genexp(node->third);
      place_label(label_after(n, 1));
      break;
    }
    case OP_COMMA:
      turn_postfix_prefix(l);
      genexp(l);
      if (l->type != type_void) emit_typed_op("pur", l->letter);
      genexp(r);
      break;
    case OP_ASSIGN:
      if (is_direct(l))
        gen_address(l->left);
      else
        genexp(l->left);
      genexp(r);
      emit_typed_op("sto", c);
      break;
    case OP_ASSIGNOP:
      gen_assignop(node);
      break;
    case OP_PASSIGNOP:
      gen_passignop(node);
      break;
    case OP_PREINC:
    case OP_PREDEC:
    case OP_POSTINC:
    case OP_POSTDEC:
      gen_incdec(node);
      break;
    case OP_CALL:
      emit_op("mst");
      gen_args(node->args);
      if (l->op == OP_VAR) {
        if (l->sym->sclass == sc_intern)
          emit_typed_symbol_op("csp", c, name_text(l->sym->name), 0);
        else
          emit_typed_symbol_op("cup", c, name_text(l->sym->name), 0);
      } else {
        genexp(l);
        emit_typed_op("cui", c);
      }
      break;
    default:
      // The binary operators and the conversions, by their tables.
      mnemonic binary = binary_name(node->op);
      mnemonic conversion = conversion_name(node->op);
      if (binary.text) {
        genexp(l);
        genexp(r);
        emit_op(binary);
      } else if (conversion.text) {
        genexp(l);
        emit_typed_op(conversion, l->letter);
      } else {
        internal_error("genexp2", "code", CODE_REVISION, genexp2_line);
      }
  }
}

}  // namespace

void gen_args(pool_list *cell) {
  if (!cell) return;
  gen_args(static_cast<pool_list *>(cell->next));
  genexp(static_cast<expr_node *>(cell->item));
}

void gen_expr_statement(expr_node *node) {
  if (!node || error_count != 0) return;
  turn_postfix_prefix(node);  // the old value is not needed
  genexp(node);
  if (node->type != type_void) emit_typed_op("pur", node->letter);
}
