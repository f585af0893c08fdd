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

// At each reduction the driver runs the rule's action, written beside the
// rule in uvoc.grammar, through rule_action(rule, result, rhs) of
// parse_actions.h, which lalrgen makes and the driver includes.  rhs points
// at the value of the rule's first right-side symbol, $1 (rhs[-1] is the
// symbol in front of the rule on the stack, as marks need).  result is rhs
// itself, $1's own cell: the action reads what it needs of $1 before it
// writes the result.  A nonzero return ends the parse at once.  The rules
// without an action (parse_rule_pass) are reduced without it: the result
// stays $1 and nothing else happens.  The rules marked %errok (close_brace,
// close_paren, semicolon) only end error recovery: the shift of their token
// sets error_status to 0 and goes on to the rule's goto, so they are never
// reduced.

#endif
