// The parse driver: the table-driven LALR(1) parse of the whole source, its
// error recovery, and the rule actions it runs at each reduction.
#ifndef UVOC_PARSE_H
#define UVOC_PARSE_H

// 0 in normal operation; 3 right after a syntax error, one less after each
// token shifted, so that no second error is reported until three tokens
// have gone by.  A rule action that ends error recovery sets it to 0.
extern int error_status;

// The one report of a syntax error; the action of a struct or union
// specifier that has neither tag nor body gives it too.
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
