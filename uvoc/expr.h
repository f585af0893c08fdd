// Operator checking: one operation per expression rule of the grammar.
// Each checks its operands, converts them, folds constants and returns the
// node of the result, or null after an error.  An operation given a null
// operand returns null without a further message, so one fault is reported
// once.
#ifndef UVOC_EXPR_H
#define UVOC_EXPR_H

#include <cstdint>

#include "uvoc.h"

// Primary and postfix expressions.
// kind: CONST_CHAR, CONST_INT or CONST_STRING (lex.h), word 0 of the
// CONSTANT token; for a string, value is the literal's data label.
RULE_OPERATION expr_node *exp_const(int kind, int32_t value);
RULE_OPERATION expr_node *exp_ident(name_entry *name);
RULE_OPERATION expr_node *exp_subscript(expr_node *a, expr_node *b);
// args: chain of pool_list {0, expr_node, next} in source order, or null.
RULE_OPERATION expr_node *exp_call(expr_node *callee, pool_list *args);
// The arguments of a call against the parameter list head of the callee's
// type (under -d, after a dump of both).  May replace the expressions of
// the argument cells (by-reference arguments, casts to the parameter types).
void chkProtoType(pool_list *args, proto_entry *head);
// For '.'; the parser passes exp_indir(node) for "->".
RULE_OPERATION expr_node *exp_member(expr_node *node, name_entry *name);
// op: OP_POSTINC, OP_POSTDEC, OP_PREINC or OP_PREDEC.
RULE_OPERATION expr_node *exp_incdec(int op, expr_node *node);

// Unary expressions.
expr_node *exp_indir(expr_node *node);
RULE_OPERATION expr_node *exp_addr(expr_node *node);
// op: OP_UPLUS, OP_NEG, OP_LNOT or OP_COMPL.
RULE_OPERATION expr_node *exp_unary(int op, expr_node *node);
RULE_OPERATION expr_node *exp_sizeof_expr(expr_node *node);
RULE_OPERATION expr_node *exp_sizeof_type(type_ref type);
// Casts, and the conversions of calls, returns, conditions and comparisons.
expr_node *exp_cast(type_ref type, expr_node *node);

// Binary expressions.
// op: OP_MUL, OP_DIV, OP_MOD, OP_AND, OP_OR or OP_XOR.
RULE_OPERATION expr_node *exp_arith(int op, expr_node *l, expr_node *r);
// op: OP_ADD or OP_SUB.
RULE_OPERATION expr_node *exp_additive(int op, expr_node *l, expr_node *r);
// op: OP_SHL or OP_SHR.
RULE_OPERATION expr_node *exp_shift(int op, expr_node *l, expr_node *r);
// op: a comparison code, OP_EQ, OP_NE, OP_LT, OP_GT, OP_LE or OP_GE.
RULE_OPERATION expr_node *exp_compare(int op, expr_node *l, expr_node *r);
// op: OP_ANDAND or OP_OROR.
RULE_OPERATION expr_node *exp_logical(int op, expr_node *l, expr_node *r);
RULE_OPERATION expr_node *exp_cond(expr_node *c, expr_node *a, expr_node *b);
RULE_OPERATION expr_node *exp_assign(expr_node *l, expr_node *r);
// ch: the operator character of the assignop token ('+', '-', '*', '/',
// '%', '&', '|', '^', '<' for "<<=", '>' for ">>=").
RULE_OPERATION expr_node *exp_assignop(int ch, expr_node *l, expr_node *r);
RULE_OPERATION expr_node *exp_comma(expr_node *l, expr_node *r);

// Pointer arithmetic: p plus (op 0) or minus (any other op) i elements.
expr_node *exp_ptr_add(int op, expr_node *p, expr_node *i);
// Pointer minus pointer, in elements.
expr_node *exp_ptr_diff(expr_node *l, expr_node *r);

#endif
