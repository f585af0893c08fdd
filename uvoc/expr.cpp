// Operator checking (stub bodies until the checks are written).
#include "expr.h"

expr_node *exp_const(int kind, int32_t value) {
  (void)kind;
  (void)value;
  return nullptr;
}

expr_node *exp_ident(const char *name) {
  (void)name;
  return nullptr;
}

expr_node *exp_subscript(expr_node *a, expr_node *b) {
  (void)a;
  (void)b;
  return nullptr;
}

expr_node *exp_call(expr_node *callee, pool_list *args) {
  (void)callee;
  (void)args;
  return nullptr;
}

expr_node *exp_member(expr_node *node, const char *name) {
  (void)node;
  (void)name;
  return nullptr;
}

expr_node *exp_incdec(int op, expr_node *node) {
  (void)op;
  (void)node;
  return nullptr;
}

expr_node *exp_indir(expr_node *node) {
  (void)node;
  return nullptr;
}

expr_node *exp_addr(expr_node *node) {
  (void)node;
  return nullptr;
}

expr_node *exp_unary(int op, expr_node *node) {
  (void)op;
  (void)node;
  return nullptr;
}

expr_node *exp_sizeof_expr(expr_node *node) {
  (void)node;
  return nullptr;
}

expr_node *exp_sizeof_type(type_ref type) {
  (void)type;
  return nullptr;
}

expr_node *exp_cast(type_ref type, expr_node *node) {
  (void)type;
  (void)node;
  return nullptr;
}

expr_node *exp_arith(int op, expr_node *l, expr_node *r) {
  (void)op;
  (void)l;
  (void)r;
  return nullptr;
}

expr_node *exp_additive(int op, expr_node *l, expr_node *r) {
  (void)op;
  (void)l;
  (void)r;
  return nullptr;
}

expr_node *exp_shift(int op, expr_node *l, expr_node *r) {
  (void)op;
  (void)l;
  (void)r;
  return nullptr;
}

expr_node *exp_compare(int op, expr_node *l, expr_node *r) {
  (void)op;
  (void)l;
  (void)r;
  return nullptr;
}

expr_node *exp_logical(int op, expr_node *l, expr_node *r) {
  (void)op;
  (void)l;
  (void)r;
  return nullptr;
}

expr_node *exp_cond(expr_node *c, expr_node *a, expr_node *b) {
  (void)c;
  (void)a;
  (void)b;
  return nullptr;
}

expr_node *exp_assign(expr_node *l, expr_node *r) {
  (void)l;
  (void)r;
  return nullptr;
}

expr_node *exp_assignop(int ch, expr_node *l, expr_node *r) {
  (void)ch;
  (void)l;
  (void)r;
  return nullptr;
}

expr_node *exp_comma(expr_node *l, expr_node *r) {
  (void)l;
  (void)r;
  return nullptr;
}

expr_node *exp_ptr_add(int op, expr_node *p, expr_node *i) {
  (void)op;
  (void)p;
  (void)i;
  return nullptr;
}

expr_node *exp_ptr_diff(expr_node *l, expr_node *r) {
  (void)l;
  (void)r;
  return nullptr;
}
