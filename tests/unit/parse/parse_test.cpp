// The parse driver over the uvo grammar's tables.  Every expected event
// sequence is worked out from the grammar's automaton by hand: tN is a
// token read, [label] a reduction by the rule of that label.  The pass
// rules have no action: their reductions leave no event.
#include <gtest/gtest.h>

#include <utility>

#include "script.h"

namespace {

const int IDENTIFIER = 258, CONSTANT = 259, INT = 284;

std::vector<int> tokens(std::initializer_list<int> list) { return std::vector<int>(list); }

// f() { ... }: a function without specifiers around the body tokens.
std::vector<int> in_function(std::initializer_list<int> body) {
  std::vector<int> t = {IDENTIFIER, '(', ')', '{'};
  t.insert(t.end(), body);
  t.push_back('}');
  return t;
}

TEST(ParseDriver, EmptySourceIsAccepted) {
  script_result r = run_script({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events, " t0");
  EXPECT_EQ(r.printed, "");
}

TEST(ParseDriver, DeclarationReducesWithoutLookaheadWhereItCan) {
  // The name is reduced ([declarator_name]) before ';' is read.
  script_result r = run_script(tokens({INT, IDENTIFIER, ';'}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events,
            " t284 [specifier_int] [specifiers_type] t258 [declarator_name] t59"
            " [init_declarator_plain] [init_declarators_first] [declaration]"
            " [file_declaration] [unit_declaration] t0");
  EXPECT_EQ(r.errors, 0);
}

sem_value mark_left[2];
sem_value name_value;

void watch_values(int rule, const sem_value *result, const sem_value *rhs) {
  // The result is built in $1's own cell.
  if (rule == rule::declarator_name || rule == rule::specifiers_type ||
      rule == rule::init_declarator_plain) {
    EXPECT_EQ(result, &rhs[0]) << rule;
  }
  if (rule == rule::declarator_name) name_value = rhs[0];
  if (rule == rule::function_head) {
    mark_left[0] = rhs[-2];
    mark_left[1] = rhs[-1];
  }
}

TEST(ParseDriver, FunctionDefinitionValuesAndMarks) {
  script_result r = run_script(tokens({INT, IDENTIFIER, '(', ')', '{', '}'}), watch_values);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events,
            " t284 [specifier_int] [specifiers_type] t258 [declarator_name] t40 t41"
            " [parameters_none] [declarator_function] t123 [function_head] t125"
            " [body_statements] [function_definition] [unit_declaration] t0");
  EXPECT_EQ(name_value.code, SCRIPT_VALUE_BASE + 1);  // the IDENTIFIER token's value
  // function_head_mark sees declaration_specifiers and declarator before it
  // (declarator : direct_declarator, a pass rule, keeps the value of
  // [declarator_function]).
  EXPECT_EQ(mark_left[0].code, rule::specifiers_type);
  EXPECT_EQ(mark_left[1].code, rule::declarator_function);
}

std::vector<std::pair<int, int>> statuses;

void watch_status(int rule, const sem_value *, const sem_value *) {
  if (rule == rule::name || rule == rule::constant) statuses.push_back({rule, error_status});
}

TEST(ParseDriver, MissingSemicolonGivesOneErrorAndParsingGoesOn) {
  // x = 1 y = 2; z;  The error shifts in front of y, y = 2 joins the first
  // expression by [expression_error_more], and error_status counts down on
  // y, '=' and 2.
  statuses.clear();
  script_result r = run_script(
      in_function({IDENTIFIER, '=', CONSTANT, IDENTIFIER, '=', CONSTANT, ';', IDENTIFIER, ';'}),
      watch_status);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "error : syntax error\n");
  EXPECT_EQ(r.errors, 1);
  EXPECT_NE(r.events.find(" [expression_error_more]"), std::string::npos);
  const int name = rule::name, constant = rule::constant;
  EXPECT_EQ(statuses, (std::vector<std::pair<int, int>>{
                          {name, 0}, {constant, 0}, {name, 2}, {constant, 0}, {name, 0}}));
}

TEST(ParseDriver, ErrorsWithinThreeTokensGiveOneMessage) {
  // x = = = 1;  The second and third '=' are discarded, each after one
  // more shift of error in the statement list ([statements_error]).
  script_result r = run_script(in_function({IDENTIFIER, '=', '=', '=', CONSTANT, ';'}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "error : syntax error\n");
  EXPECT_EQ(r.errors, 1);
  EXPECT_NE(r.events.find(" [statements_error] t61 [statements_error] t259"), std::string::npos)
      << r.events;
}

TEST(ParseDriver, ErrorsFartherApartGiveOneMessageEach) {
  script_result r = run_script(
      in_function({IDENTIFIER, '=', '=', CONSTANT, ';', IDENTIFIER, '=', '=', CONSTANT, ';'}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "error : syntax error\nerror : syntax error\n");
  EXPECT_EQ(r.errors, 2);
}

TEST(ParseDriver, SemicolonEndsRecoveryAsItIsShifted) {
  // x y ; = ;  After the error at y, y and ';' are shifted: the ';' ends
  // the recovery at once (the count alone would still stand at 1), so the
  // '=' that cannot start a statement is a new error with its own message.
  script_result r = run_script(in_function({IDENTIFIER, IDENTIFIER, ';', '=', ';'}), watch_status);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "error : syntax error\nerror : syntax error\n");
  EXPECT_EQ(r.errors, 2);
}

TEST(ParseDriver, ErrorAtEndOfInputAbandons) {
  // f() {  The end of input is an error; after local_declaration_list :
  // local_declaration_list error (a pass rule) it is one again.
  script_result r = run_script(tokens({IDENTIFIER, '(', ')', '{'}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.printed, "error : syntax error\n");
  EXPECT_EQ(r.events,
            " t258 [declarator_name] t40 t41 [parameters_none] [declarator_function] t123"
            " [implicit_function_head] t0");
}

TEST(ParseDriver, CodesThatAreNoTokensAreSyntaxErrors) {
  // At file level: the error shifts, [unit_error] reduces, the code is
  // discarded and error shifts again; [unit_error] reduces on the end of
  // input, which then accepts.
  const int codes[] = {'@', '!', 256, 257, 299, 1000};
  for (int code : codes) {
    script_result r = run_script(tokens({code}));
    EXPECT_EQ(r.status, 0) << code;
    EXPECT_EQ(r.printed, "error : syntax error\n") << code;
    EXPECT_EQ(r.events, " t" + std::to_string(code) + " [unit_error] t0 [unit_error]") << code;
  }
}

TEST(ParseDriver, NegativeCodeIsTheEndOfInput) {
  script_result r = run_script(tokens({-1}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events, " t-1");
  EXPECT_EQ(r.printed, "");
}

TEST(ParseDriver, ActionEndsTheParseAtOnce) {
  script_result r = run_script(tokens({INT, IDENTIFIER, ';', INT, IDENTIFIER, ';'}), nullptr,
                               rule::specifier_int);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.events, " t284 [specifier_int]");
}

int outer_paren_value;

void watch_paren(int rule, const sem_value *, const sem_value *rhs) {
  if (rule == rule::parenthesized) outer_paren_value = rhs[0].code;
}

// f() { (((...x...))); } with depth parentheses: eight entries lie below
// the first '(' (state 0, translation_unit, declarator, the mark, '{', the
// declarations, the mark, the statement list); the deepest stack holds the
// parentheses, x's expression and the first ')': depth + 10 entries.
TEST(ParseDriver, DeepStackGrowsAndKeepsItsValues) {
  // 9999 entries fit in the 10000 of the largest stack.
  script_result r = run_script(nested_parentheses(9989), watch_paren);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "");
  EXPECT_EQ(outer_paren_value, SCRIPT_VALUE_BASE + 4);  // copied through every growth
}

TEST(ParseDriver, StackOverflowAbandons) {
  script_result r = run_script(nested_parentheses(9990));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.printed, "error : yacc stack overflow\n");
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.events.find(" [parenthesized]"), std::string::npos);
}

}  // namespace
