#include "script.h"

#include <gtest/gtest.h>

#include "diag.h"
#include "lex.h"

sem_value token_value;

namespace {

const std::vector<int> *script;
size_t next_token;
std::string events;
reduce_hook hook;
int fail_rule;

}  // namespace

int get_token(void) {
  int code = 0;
  // Past the end each read logs and returns 0, and token_value keeps the value of the last real
  // token.
  if (next_token < script->size()) {
    code = (*script)[next_token];
    token_value.code = (int16_t)(SCRIPT_VALUE_BASE + next_token);
    ++next_token;
  }
  events += " t" + std::to_string(code);
  return code;
}

int script_action(int rule, sem_value *result, sem_value *rhs) {
  const char *label = parse_rule_label[rule];
  events += *label ? std::string(" [") + label + "]" : " r" + std::to_string(rule);
  if (hook) hook(rule, result, rhs);
  result->code = (int16_t)rule;
  return rule == fail_rule;
}

script_result run_script(const std::vector<int> &tokens, reduce_hook h, int fail) {
  script = &tokens;
  next_token = 0;
  events.clear();
  hook = h;
  fail_rule = fail;
  error_count = 0;
  src_line = 0;
  testing::internal::CaptureStdout();
  script_result r;
  r.status = parse_unit();
  r.printed = testing::internal::GetCapturedStdout();
  r.events = events;
  r.errors = error_count;
  return r;
}

std::vector<int> nested_parentheses(int depth) {
  const int IDENTIFIER = 258;
  std::vector<int> t = {IDENTIFIER, '(', ')', '{'};
  t.insert(t.end(), depth, '(');
  t.push_back(IDENTIFIER);
  t.insert(t.end(), depth, ')');
  t.push_back(';');
  t.push_back('}');
  return t;
}
