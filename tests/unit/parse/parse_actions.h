// The driver tests' stand-in for the grammar's actions (lalrgen's
// parse_actions.h): the driver, compiled with this folder first on its
// include path, hands every reduction to the logging action of script.cpp.
#ifndef TESTS_PARSE_PARSE_ACTIONS_H
#define TESTS_PARSE_PARSE_ACTIONS_H

#include "uvoc.h"

int script_action(int rule, sem_value *result, sem_value *rhs);

inline int rule_action(int rule, sem_value *result, sem_value *rhs) {
  return script_action(rule, result, rhs);
}

#endif
