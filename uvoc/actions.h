// What the rule actions of uvoc.grammar use beyond the stages' own
// operations: reading and making value cells, and the steps of more than a
// line.  lalrgen copies the actions into parse_actions.h, which the parse
// driver includes.
//
// Files: actions.cpp (the helpers of the declaration and expression rules),
// stmt_actions.cpp (those of the statement rules).
#ifndef UVOC_ACTIONS_H
#define UVOC_ACTIONS_H

#include <cstdint>

#include "uvoc.h"

// A cell read as what its symbol's value is.
inline void *ptr_of(const sem_value &v) { return v.ptr; }
inline expr_node *node_of(const sem_value &v) { return static_cast<expr_node *>(v.ptr); }
inline pool_list *list_of(const sem_value &v) { return static_cast<pool_list *>(v.ptr); }
inline pool_link *link_of(const sem_value &v) { return static_cast<pool_link *>(v.ptr); }
inline decl_node *dnode_of(const sem_value &v) { return static_cast<decl_node *>(v.ptr); }
inline type_ref type_of(const sem_value &v) { return static_cast<type_ref>(v.ptr); }
inline name_entry *name_of(const sem_value &v) { return static_cast<name_entry *>(v.ptr); }

// A cell that holds a reference, or a 16-bit number; its other words are 0.
inline sem_value sem_ptr(void *p) {
  sem_value v;
  v.code = 0;
  v.num = 0;
  v.ptr = p;
  return v;
}

inline sem_value sem_code(int code) {
  sem_value v;
  v.code = static_cast<int16_t>(code);
  v.num = 0;
  v.ptr = nullptr;
  return v;
}

// ------------------------------------------ declarations and expressions
// A one-item chain cell, and the same cell put behind a chain.
pool_list *single(void *item);
pool_list *append(pool_list *chain, void *item);

// The dimension of an array's brackets, 0 when they are empty; reports a
// size that is no constant.
int32_t dimension(expr_node *size);

// After a statement or a declaration: the node pool is emptied and its
// string literals are written to the data stream.
void clean_up(void);

// function_head_mark and implicit_function_head_mark: the function's head
// is declared and its statement tables (labels, switch and wait) start
// empty.
void function_head(decl_spec *spec, decl_node *declarator);

// The comparison code of compop's word 0: '<', '>', COMPOP_LE or COMPOP_GE.
int compare_code(int ch);

// ------------------------------------------------------------ statements
// A statement head's value: its first label in code; num tells the
// completion whether the head pushed the break and continue targets (the
// error forms of the heads push nothing, and their completions must not pop
// an enclosing statement's targets).
const int32_t HEAD_PUSHED = 1;
sem_value head_value(int label, int32_t pushed);

// The value of a head's error form, after the pool is emptied: no labels,
// nothing pushed.
sem_value error_head(void);

// The condition of if, while, do and for: null for a structure value,
// which is refused with its message.
expr_node *condition(expr_node *e);

// A loop's head takes `count` labels L, L+1, ... and saves the enclosing
// targets: break goes to the last label, continue to L, which it returns.
// The completion restores the targets.
int loop_head(int count);
void loop_end(const sem_value &head);

// label_mark: places the label named; nonzero when the name is placed
// already, which ends the parse.
int define_label(name_entry *name);

void return_statement(expr_node *value);

#endif
