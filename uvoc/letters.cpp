// Type letters and the implicit conversion between char and int.
#include "misc.h"

char type_optype(type_ref t) {
  (void)t;
  return 'I';
}

int has_letter(type_ref t) {
  (void)t;
  return 1;
}

type_ref optype_type(char letter) {
  (void)letter;
  return type_int;
}

expr_node *coerce(expr_node *node, char target) {
  (void)target;
  return node;
}

char arith_letter(char left, char right) {
  (void)left;
  (void)right;
  return 'I';
}
