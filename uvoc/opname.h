// The names of operators: the printable text of an operator code and the
// encoded names of operator functions.
#ifndef UVOC_OPNAME_H
#define UVOC_OPNAME_H

#include "uvoc.h"

// The printable text of an operator code ("+", "<<=", "unary minus"),
// "???" for a code the table of names lacks.
const char *operator_name(int code);

// The operator code of a compound assignment, by the character that word
// 0 of its assignop token holds ('+' for "+=", '<' for "<<=", ...).  '^'
// has no code and keeps its character, which names no operator.
int assign_operator_code(int ch);

// The encoded name of an operator function: "_op_", the operator text, "_"
// and the letters of the parameters of head.  The text lives until the next
// call; a name of FUNC_NAME_SIZE bytes or more (limits.h) is refused.
const char *make_func_name(const char *op_text, proto_entry *head);

#endif
