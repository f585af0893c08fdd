// Type letters, the implicit char/int conversion, and constant folding.
//
// Files: letters.cpp (letters and conversion), fold.cpp (folding).
#ifndef UVOC_MISC_H
#define UVOC_MISC_H

#include <cstdint>

#include "uvoc.h"

// ------------------------------------------------------- type letters
// 'I' int, 'C' char, 'V' void, 'A' pointer, 'S' struct or union.  Any other
// type (array, function, reference) ends the run with an internal error.
char type_optype(type_ref t);
// 1 when type_optype gives t a letter, so callers facing types that come
// straight from the source can refuse the others with an ordinary error.
int has_letter(type_ref t);
// 'C' char, 'I' int, 'V' void; any other letter is an internal error.
type_ref optype_type(char letter);
// node converted to target ('C' or 'I'): the same node, relabelled in
// place, or a new conversion node above it.
expr_node *coerce(expr_node *node, char target);
// The letter of a binary arithmetic result: always 'I'.
char arith_letter(char left, char right);

// ---------------------------------------------------- constant folding
// 32-bit two's complement throughout; op is an operator code.
int32_t fold_unary(int op, int32_t v);
int32_t fold_binary(int op, int32_t a, int32_t b);
// 1 when fold_binary has no result for these operands (a constant division
// or remainder by 0, the quotient of the most negative value by -1), after
// reporting the error; 0 when the fold may go ahead.
int fold_refused(int op, int32_t a, int32_t b);

#endif
