// Code for variables, expressions and conditions: one recursive walk of a
// checked expression tree, writing stack-machine lines as it goes.
//
// Files: var.cpp (variables), genexp.cpp (values), cond.cpp (conditions).
#ifndef UVOC_GEN_H
#define UVOC_GEN_H

#include <cstdint>

#include "uvoc.h"

// The label taken k calls of new_label after label l: consecutive calls
// give consecutive numbers, which wrap as 16-bit values do.
inline int label_after(int l, int k) { return static_cast<int16_t>(l + k); }

// Direct variables: an OP_IND whose left is an OP_VAR.
void gen_address(expr_node *v);  // v: an OP_VAR
void gen_load(expr_node *n);     // n: a direct variable
void gen_store(expr_node *n);    // n: a direct variable; the value stays

// Leaves the node's value on the stack (nothing for a void node or none).
void genexp(expr_node *node);
// The arguments of a call, the last one first.
void gen_args(pool_list *cell);
// An expression whose value is dropped; writes nothing once an error counted.
void gen_expr_statement(expr_node *node);

// Jumps to t when the condition holds, to f when it does not; a label of 0
// means "fall through" in that case.
void genbranch(expr_node *node, int t, int f);
// One comparison (a comparison code: OP_EQ, OP_NE, OP_LT, OP_GT, OP_LE or
// OP_GE) and its jumps.
void gencond(int code, int letter, int t, int f);

#endif
