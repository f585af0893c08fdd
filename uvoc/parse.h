// The parse driver and the semantic value cell of its value stack.
#ifndef UVOC_PARSE_H
#define UVOC_PARSE_H

#include <cstdint>

// The three-word value cell: word 0 (a 16-bit number: operator character,
// constant kind, label number, storage class, ...), words 1-2 (a constant's
// 32-bit value) and words 0-1 read as a reference (a name, a record, a node,
// a type_ref).  Always copied whole.
struct sem_value {
  int16_t code;
  int32_t num;
  void *ptr;
};

// 0 in normal operation, 3 right after a syntax error; a rule action that
// ends error recovery sets it to 0.
extern int error_status;

// The one report of a syntax error, also used by the declarations for a
// specifier that is neither tagged nor given a body.
void report_syntax_error(void);

// Parses the whole source: 0 when accepted, 1 when abandoned.
int parse_unit(void);

// The rules whose action does nothing are marked %pass in the grammar
// (parse_rule_pass in the tables): the result stays $1 and nothing else
// happens.  The driver reduces them without calling rule_action, which has
// no case for them either.  The rules marked %errok (close_brace,
// close_paren, semicolon) only end error recovery: the shift of their token
// sets error_status to 0 and goes on to the rule's goto, so they are never
// reduced.

// The reduction action of rule `rule` (1..212).  rhs points at the value of
// the rule's first right-side symbol (rhs[0] is $1, rhs[-1] the symbol in
// front of the rule on the stack, as marks need).  result is rhs itself,
// $1's own cell: the action reads what it needs of $1 before it writes
// the result.  A nonzero return ends the parse at once.
int rule_action(int rule, sem_value *result, sem_value *rhs);

#endif
