// The reduction actions of the grammar's rules.
#include "parse.h"

int rule_action(int rule, sem_value *result, sem_value *rhs) {
  (void)result;
  (void)rhs;
  switch (rule) {
    case 213:  // close_brace : '}'
    case 214:  // close_paren : ')'
    case 215:  // semicolon : ';'
      error_status = 0;
      break;
    default:
      break;
  }
  return 0;
}
