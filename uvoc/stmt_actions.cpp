// The actions of the statement rules.
#include "stmt.h"

int stmt_action(int rule, sem_value *result, sem_value *rhs) {
  (void)rule;
  (void)result;
  (void)rhs;
  return 0;
}
