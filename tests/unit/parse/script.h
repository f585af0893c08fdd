// A scripted token source and logging rule actions for the driver tests:
// the driver is linked alone, with these in place of the scanner and the
// real actions (parse_actions.h beside this file hands the reductions
// here).
#ifndef TESTS_PARSE_SCRIPT_H
#define TESTS_PARSE_SCRIPT_H

#include <string>
#include <vector>

#include "parse.h"
#include "parse_tables.h"
#include "uvoc.h"

// Token i of the script carries the value code 1000 + i.
const int SCRIPT_VALUE_BASE = 1000;

struct script_result {
  int status;           // what parse_unit returned
  std::string events;   // " tN" for each token code N read, " [label]" for each
                        // reduction by the rule of that label
  std::string printed;  // the messages
  int errors;           // error_count afterwards
};

// Called at each reduction before the logging action gives the result the
// rule's number (rule::label) as its code.
typedef void (*reduce_hook)(int rule, const sem_value *result, const sem_value *rhs);

// Runs parse_unit over the tokens; the action of rule fail_rule, when not
// 0, ends the parse.  Rules are named by their labels: rule::label.
script_result run_script(const std::vector<int> &tokens, reduce_hook hook = nullptr,
                         int fail_rule = 0);

// The tokens of f() { (((...x...))); } with depth parentheses, in the uvo
// grammar's codes.
std::vector<int> nested_parentheses(int depth);

#endif
