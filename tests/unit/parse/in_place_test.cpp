// The parse driver over the uvo grammar's tables in the runs of pass rules
// (rules without an action) of one symbol, most of all the levels of the
// expression precedence chain: those rules only replace the top state, and
// the tables fold most runs into one state.  The events are worked out from
// the grammar's automaton by hand; the pass rules leave none.
#include <gtest/gtest.h>

#include "script.h"

namespace {

const int IDENTIFIER = 258;

int statement_left = 0, statement_right = 0;

void watch_statement(int rule, const sem_value *, const sem_value *rhs) {
  if (rule == rule::expression_statement) {
    statement_left = rhs[0].code;
    statement_right = rhs[1].code;
  }
}

TEST(ParseInPlace, ChainRulesAreNotCalledAndKeepTheirValue) {
  // f() { x; }  After x and its ';' are read, [name] makes the primary
  // expression and the sixteen chain rules up to expression go by without
  // an event; statement : expression semicolon sees [name]'s result.
  script_result r = run_script({IDENTIFIER, '(', ')', '{', IDENTIFIER, ';', '}'}, watch_statement);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events,
            " t258 [declarator_name] t40 t41 [parameters_none] [declarator_function] t123"
            " [implicit_function_head] t258 [body_statements] t59 [name] [expression_statement]"
            " [statements_more] t125 [implicit_function_definition] [unit_declaration] t0");
  EXPECT_EQ(statement_left, rule::name);
  EXPECT_EQ(statement_right, SCRIPT_VALUE_BASE + 5);  // the ';' itself: semicolon has no action
  EXPECT_EQ(r.printed, "");
}

TEST(ParseInPlace, ARepeatedChainEndsAsTheFirst) {
  // f() { x; x; }  The second x goes up the chain over the same state,
  // on the same ';', as the first: the same reductions follow it.
  script_result r = run_script({IDENTIFIER, '(', ')', '{', IDENTIFIER, ';', IDENTIFIER, ';', '}'},
                               watch_statement);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events,
            " t258 [declarator_name] t40 t41 [parameters_none] [declarator_function] t123"
            " [implicit_function_head] t258 [body_statements] t59 [name] [expression_statement]"
            " [statements_more] t258 t59 [name] [expression_statement] [statements_more] t125"
            " [implicit_function_definition] [unit_declaration] t0");
  EXPECT_EQ(statement_left, rule::name);
  EXPECT_EQ(r.printed, "");
}

// The chain under each parenthesis changes no stack depth: the stack
// overflows at the same depth as with every action called.
TEST(ParseInPlace, StackLimitIsTheSame) {
  script_result r = run_script(nested_parentheses(9989));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "");
  r = run_script(nested_parentheses(9990));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.printed, "error : yacc stack overflow\n");
}

TEST(ParseInPlace, ErrorAfterTheChainRecovers) {
  // f() { x y; }  y is a syntax error once the chain has made x an
  // expression.  The error is shifted behind it, and y starts the
  // assignment expression of [expression_error_more], through the chain
  // again.
  script_result r =
      run_script({IDENTIFIER, '(', ')', '{', IDENTIFIER, IDENTIFIER, ';', '}'}, watch_statement);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "error : syntax error\n");
  EXPECT_EQ(r.events,
            " t258 [declarator_name] t40 t41 [parameters_none] [declarator_function] t123"
            " [implicit_function_head] t258 [body_statements] t258 [name] [name] t59"
            " [expression_error_more] [expression_statement] [statements_more] t125"
            " [implicit_function_definition] [unit_declaration] t0");
  EXPECT_EQ(statement_left, rule::expression_error_more);
}

TEST(ParseInPlace, RecoveryPassesTheStateAChainEndedIn) {
  // f() { x + ; }  The chain from x ends in the additive expression's
  // state, which shifts '+'; ';' is a syntax error after it.  Recovery
  // pops the '+' and that state (it has no error action) and shifts error
  // in the statement list: [statements_error], then ';' as a statement of
  // its own.
  script_result r = run_script({IDENTIFIER, '(', ')', '{', IDENTIFIER, 288, ';', '}'});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "error : syntax error\n");
  EXPECT_EQ(r.events,
            " t258 [declarator_name] t40 t41 [parameters_none] [declarator_function] t123"
            " [implicit_function_head] t258 [body_statements] t288 [name] t59 [statements_error]"
            " [statements_more] t125 [implicit_function_definition] [unit_declaration] t0");
}

TEST(ParseInPlace, ErrorAfterTheChainInParenthesesRecoversThere) {
  // f() { (x y); }  After the chain from x the folded state on top has no
  // action on y.  Recovery turns it into the state the chain ended in,
  // "( expression ." with its error rules, and shifts error there: y is the
  // assignment expression of [expression_error_more] and the parentheses
  // close as usual.  Taken for the state under the chain, "( ." itself,
  // the error would have been shifted by [parenthesized_error] instead.
  script_result r = run_script(
      {IDENTIFIER, '(', ')', '{', '(', IDENTIFIER, IDENTIFIER, ')', ';', '}'}, watch_statement);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "error : syntax error\n");
  EXPECT_EQ(r.events,
            " t258 [declarator_name] t40 t41 [parameters_none] [declarator_function] t123"
            " [implicit_function_head] t40 [body_statements] t258 [name] t258 [name] t41"
            " [expression_error_more] [parenthesized] t59 [expression_statement] [statements_more]"
            " t125 [implicit_function_definition] [unit_declaration] t0");
  EXPECT_EQ(statement_left, rule::parenthesized);
}

// What a rule without an action leaves is the value of its first symbol,
// whatever the rule's length, and the next rule with an action is handed
// it: a token's own value, an action's result.
int specifier_value = 0, declarator_value = 0, statement_value = 0;

void watch_values(int rule, const sem_value *, const sem_value *rhs) {
  if (rule == rule::specifiers_type) specifier_value = rhs[0].code;
  if (rule == rule::init_declarator_plain) declarator_value = rhs[0].code;
  if (rule == rule::statements_more) statement_value = rhs[1].code;
}

TEST(ParseInPlace, PassRulesHandOnTheValueOfTheirFirstSymbol) {
  // T x;  f() { { } }  type_specifier : TYPEDEF_NAME hands [specifiers_type]
  // the token's value, declarator : direct_declarator hands
  // [init_declarator_plain] what [declarator_name] made, and the block,
  // compound_statement : '{' block_mark statement_list close_brace, then
  // statement : compound_statement hand [statements_more] its '{'.
  const int TYPEDEF_NAME = 260;
  script_result r = run_script(
      {TYPEDEF_NAME, IDENTIFIER, ';', IDENTIFIER, '(', ')', '{', '{', '}', '}'}, watch_values);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.printed, "");
  EXPECT_EQ(specifier_value, SCRIPT_VALUE_BASE + 0);
  EXPECT_EQ(declarator_value, rule::declarator_name);
  EXPECT_EQ(statement_value, SCRIPT_VALUE_BASE + 7);
}

}  // namespace
