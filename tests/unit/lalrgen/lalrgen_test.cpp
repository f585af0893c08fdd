// The generator on small grammars whose automata are known by hand, and on
// the uvo grammar itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "lalr.h"

namespace {

struct built {
  lg_grammar g;
  lg_automaton a;
  lg_tables t;
};

built build(const char *text) {
  built b;
  std::string err;
  EXPECT_TRUE(read_grammar(text, "test.grammar", &b.g, &err)) << err;
  build_automaton(&b.g, &b.a);
  make_tables(b.g, b.a, &b.t);
  return b;
}

// The state whose kernel is exactly these (rule, dot) items, or -1.
int state_with(const built &b, std::vector<std::pair<int, int>> kernel) {
  for (size_t s = 0; s < b.a.states.size(); ++s) {
    std::vector<std::pair<int, int>> items;
    for (int item : b.a.states[s].kernel)
      items.push_back({b.a.item_rule[item], b.a.item_dot[item]});
    if (items == kernel) return (int)s;
  }
  return -1;
}

// What the driver finds in the tables: a shift (state), a reduction
// (-rule, also through the default rule), an in-place reduction or 0 for a
// syntax error.
int table_action(const built &b, int s, int sym) {
  return b.t.action[(size_t)sym * b.t.states + s];
}

// The entry for no lookahead read yet: b.t.read, or what the state does
// without one.
int no_lookahead_action(const built &b, int s) { return table_action(b, s, b.g.token_count); }

int table_goto(const built &b, int s, int nt) {
  return b.t.goto_state[(size_t)b.t.goto_base[nt - b.g.token_count] + s];
}

// The %errok rule automaton state s reduces by, or 0.
int errok_rule_of(const built &b, int s) {
  for (int rule : b.a.states[s].reds)
    if (b.g.rules[rule].errok) return rule;
  return 0;
}

// The table entry of one of the automaton's decisions in state s: the
// final state comes after the folded states, a reduction by a pass rule
// of one symbol or by an %errok rule is made in place, and a shift into
// the state of an %errok rule goes on to the goto of its left side.
int entry_of(const built &b, int s, int act) {
  if (act == b.a.final_state) return b.t.final_state;
  if (act > 0 && errok_rule_of(b, act) != 0)
    return b.t.errok_shift + table_goto(b, s, b.g.rules[errok_rule_of(b, act)].lhs);
  if (act < 0 && reduced_in_place(b.g.rules[-act])) return b.t.in_place + act;
  return act;
}

bool is_folded(const built &b, int s) { return s >= b.t.first_folded && s < b.t.final_state; }

// Every decision read back from the tables is the automaton's own, and a
// state reads a lookahead exactly when it has an action of its own on one.
// A goto may lead to a folded state instead.
void expect_tables_agree(const built &b) {
  int folded = b.t.final_state - b.t.first_folded;
  ASSERT_EQ(b.t.first_folded, b.a.final_state);
  ASSERT_EQ(b.t.states, (int)b.a.states.size() + folded);
  ASSERT_EQ(b.t.action.size(), (size_t)(b.g.token_count + 1) * b.t.states);
  ASSERT_EQ(b.t.error_action.size(), (size_t)b.t.states);
  for (size_t s = 0; s < b.a.states.size(); ++s) {
    if ((int)s == b.a.final_state) continue;
    const lg_state &st = b.a.states[s];
    int by_default = b.a.default_rule[s] ? -b.a.default_rule[s] : 0;
    bool reads = false;
    for (int sym = 0; sym < b.g.token_count; ++sym) {
      int act = b.a.actions[s][sym];
      reads = reads || act != 0;
      int want = entry_of(b, (int)s, act ? act : by_default);
      EXPECT_EQ(table_action(b, (int)s, sym), want) << "state " << s << " symbol " << sym;
    }
    EXPECT_EQ(no_lookahead_action(b, (int)s), reads ? b.t.read : entry_of(b, (int)s, by_default))
        << "state " << s;
    EXPECT_EQ(b.t.error_action[s], b.a.actions[s][SYM_ERROR]) << "state " << s;
    for (size_t i = 0; i < st.trans_sym.size(); ++i) {
      if (b.g.symbols[st.trans_sym[i]].terminal) continue;
      int to = table_goto(b, (int)s, st.trans_sym[i]);
      if (!is_folded(b, to)) {
        EXPECT_EQ(to, st.trans_to[i]) << "state " << s;
      }
    }
  }
}

bool lookahead_has(const lg_state &st, int rule, int sym) {
  for (size_t i = 0; i < st.reds.size(); ++i)
    if (st.reds[i] == rule) return (st.lookahead[i][sym / 32] >> (sym % 32)) & 1;
  return false;
}

std::string read_all(const std::string &name) {
  std::string text;
  FILE *f = fopen(name.c_str(), "rb");
  if (!f) return text;
  int c;
  while ((c = getc(f)) != EOF) text += (char)c;
  fclose(f);
  return text;
}

// What write writes to a file.
template <typename F>
std::string written_by(F write) {
  FILE *f = tmpfile();
  write(f);
  rewind(f);
  std::string text;
  int c;
  while ((c = getc(f)) != EOF) text += (char)c;
  fclose(f);
  return text;
}

std::string conflict_text(built *b, bool *ok) {
  return written_by([&](FILE *f) { *ok = check_conflicts(&b->g, b->a, f); });
}

const char expression_grammar[] =
    "%token id 300\n"
    "%token '+'\n"
    "%token '*'\n"
    "%token '('\n"
    "%token ')'\n"
    "%%\n"
    "E : E '+' T {}\n"
    "E : T {}\n"
    "T : T '*' F {}\n"
    "T : F {}\n"
    "F : '(' E ')' {}\n"
    "F : id {}\n";

TEST(Lalrgen, ExpressionGrammarHasTwelveStatesAndTheFinalOne) {
  built b = build(expression_grammar);
  EXPECT_EQ(b.g.token_count, 8);
  EXPECT_EQ(b.g.symbol_count, 11);
  EXPECT_EQ(b.a.states.size(), 13u);
  EXPECT_EQ(b.a.final_state, 12);
  EXPECT_EQ(b.a.sr_count + b.a.rr_count, 0);
  bool ok;
  EXPECT_EQ(conflict_text(&b, &ok), "");
  EXPECT_TRUE(ok);

  // E : T .  and  T : T . '*' F: shift '*', reduce rule 2 on anything else.
  int s = state_with(b, {{2, 1}, {3, 1}});
  ASSERT_GE(s, 0);
  EXPECT_EQ(b.a.default_rule[s], 2);
  const int plus = 4, star = 5, close = 7;
  EXPECT_EQ(table_action(b, s, star), state_with(b, {{3, 2}}));
  EXPECT_EQ(table_action(b, s, plus), -2);
  EXPECT_EQ(table_action(b, s, close), -2);
  EXPECT_EQ(table_action(b, s, SYM_END), -2);
  EXPECT_EQ(no_lookahead_action(b, s), 13);  // read first: no state has number 13
  EXPECT_EQ(b.t.read, 13);

  // F : id .  reduces without looking at the next token.
  s = state_with(b, {{6, 1}});
  ASSERT_GE(s, 0);
  EXPECT_EQ(no_lookahead_action(b, s), -6);
  EXPECT_EQ(table_action(b, s, star), -6);

  // The accepting state shifts the end of input into the final state.
  s = state_with(b, {{0, 1}, {1, 1}});
  ASSERT_GE(s, 0);
  EXPECT_EQ(table_action(b, s, SYM_END), 12);
  EXPECT_EQ(table_action(b, s, close), 0);
  expect_tables_agree(b);
}

TEST(Lalrgen, GotoRowsOverlapWhereTheirStatesDiffer) {
  // S : A B,  A : a,  B : b.  Each nonterminal has one goto: S and A from
  // state 0, B from the state after A.  S's row goes first at 0; A's entry
  // for state 0 is another state, so its row starts at 1; B's state is
  // free in S's row, so B's row starts at 0 too.  The last row reaches
  // over every state.
  built b = build(
      "%token a 300\n"
      "%token b 301\n"
      "%%\n"
      "S : A B {}\n"
      "A : a {}\n"
      "B : b {}\n");
  int after_a = state_with(b, {{1, 1}});
  ASSERT_GT(after_a, 1);
  EXPECT_EQ(b.t.goto_base, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(b.t.goto_state.size(), 1 + b.a.states.size());
  const int S = 5, A = 6, B = 7;
  EXPECT_EQ(table_goto(b, 0, S), state_with(b, {{0, 1}}));
  EXPECT_EQ(table_goto(b, 0, A), after_a);
  EXPECT_EQ(table_goto(b, after_a, B), state_with(b, {{1, 2}}));
  expect_tables_agree(b);
}

TEST(Lalrgen, LookaheadsAreLalrNotSlr) {
  // S : L = R | R,  L : * R | id,  R : L.  SLR puts '=' behind R : L . in
  // the state after L and conflicts; LALR(1) has only the end of input there.
  built b = build(
      "%token id 300\n%token '='\n%token '*'\n%%\n"
      "S : L '=' R {}\nS : R {}\nL : '*' R {}\nL : id {}\nR : L {}\n");
  EXPECT_EQ(b.a.states.size(), 11u);
  EXPECT_EQ(b.a.sr_count + b.a.rr_count, 0);
  int s = state_with(b, {{1, 1}, {5, 1}});
  ASSERT_GE(s, 0);
  const int equals = 4;
  EXPECT_TRUE(lookahead_has(b.a.states[s], 5, SYM_END));
  EXPECT_FALSE(lookahead_has(b.a.states[s], 5, equals));
  EXPECT_EQ(b.a.default_rule[s], 5);
  EXPECT_EQ(table_action(b, s, equals), state_with(b, {{1, 2}}));
  // After '*', R : L . sees both '=' and the end of input.
  s = state_with(b, {{5, 1}});
  ASSERT_GE(s, 0);
  EXPECT_TRUE(lookahead_has(b.a.states[s], 5, equals));
  EXPECT_TRUE(lookahead_has(b.a.states[s], 5, SYM_END));
  expect_tables_agree(b);
}

TEST(Lalrgen, StatesAreMergedAsLalrMergesThem) {
  // LR(1) keeps two states after c (one per context) and has no conflict;
  // LALR(1) merges them into state 4 and conflicts on d and e.
  built b = build(
      "%token a 300\n%token b 301\n%token c 302\n%token d 303\n%token e 304\n%%\n"
      "S : a A d {}\nS : b B d {}\nS : a B e {}\nS : b A e {}\nA : c {}\nB : c {}\n");
  EXPECT_EQ(b.a.states.size(), 14u);
  EXPECT_EQ(state_with(b, {{5, 1}, {6, 1}}), 4);
  EXPECT_EQ(b.a.rr_count, 2);
  EXPECT_EQ(b.a.sr_count, 0);
  bool ok;
  EXPECT_EQ(conflict_text(&b, &ok),
            "test.grammar: state 4: reduce/reduce conflict on d between rule 5 and rule 6\n"
            "    5 A : c .\n"
            "    6 B : c .\n"
            "test.grammar: state 4: reduce/reduce conflict on e between rule 5 and rule 6\n"
            "    5 A : c .\n"
            "    6 B : c .\n");
  EXPECT_FALSE(ok);
  // The earlier rule keeps both tokens.
  const int d = 6, e = 7;
  EXPECT_EQ(b.a.actions[4][d] ? b.a.actions[4][d] : -b.a.default_rule[4], -5);
  EXPECT_EQ(b.a.actions[4][e] ? b.a.actions[4][e] : -b.a.default_rule[4], -5);
}

// The dangling else, declaring its conflict against the rule of the given
// label.
std::string with_rule(const char *label) {
  return std::string("%token i 300\n%token e 301\n%token x 302\n%shift e ") + label +
         "\n%%\nS : i S [if_then] {}\nS : i S e S [if_else] {}\nS : x {}\n";
}

TEST(Lalrgen, DeclaredConflictIsResolvedByShifting) {
  std::string text = with_rule("if_then");
  built b = build(text.c_str());
  EXPECT_EQ(b.a.states.size(), 8u);
  int s = state_with(b, {{1, 2}, {2, 2}});
  EXPECT_EQ(s, 4);
  EXPECT_EQ(b.a.sr_count, 1);
  const int e = 4;
  EXPECT_EQ(table_action(b, s, e), state_with(b, {{2, 3}}));
  EXPECT_EQ(table_action(b, s, SYM_END), -1);
  bool ok;
  EXPECT_EQ(conflict_text(&b, &ok), "");
  EXPECT_TRUE(ok);
  expect_tables_agree(b);
}

TEST(Lalrgen, UndeclaredOrMisdeclaredConflictFails) {
  built b =
      build("%token i 300\n%token e 301\n%token x 302\n%%\nS : i S {}\nS : i S e S {}\nS : x {}\n");
  bool ok;
  EXPECT_EQ(conflict_text(&b, &ok),
            "test.grammar: state 4: shift/reduce conflict on e between a shift and rule 1\n"
            "    1 S : i S .\n"
            "    2 S : i S . e S\n");
  EXPECT_FALSE(ok);

  std::string text = with_rule("if_else");
  built wrong = build(text.c_str());
  EXPECT_EQ(conflict_text(&wrong, &ok),
            "test.grammar: state 4: shift/reduce conflict on e between a shift and rule 1 "
            "[if_then]\n"
            "    1 S : i S .\n"
            "    2 S : i S . e S\n"
            "test.grammar:4: the shift of e over rule if_else is expected in one state, found in "
            "0\n");
  EXPECT_FALSE(ok);
}

TEST(Lalrgen, StateThatShiftsErrorHasNoDefault) {
  built with_error = build("%token x 300\n%%\nS : A {}\nS : A error {}\nA : x {}\n");
  int s = state_with(with_error, {{1, 1}, {2, 1}});
  ASSERT_GE(s, 0);
  EXPECT_EQ(with_error.a.default_rule[s], 0);
  EXPECT_EQ(table_action(with_error, s, SYM_END), -1);
  EXPECT_EQ(table_action(with_error, s, 3), 0);  // x: a syntax error is seen here
  expect_tables_agree(with_error);

  built plain = build("%token x 300\n%token y 301\n%%\nS : A {}\nS : A y {}\nA : x {}\n");
  s = state_with(plain, {{1, 1}, {2, 1}});
  ASSERT_GE(s, 0);
  EXPECT_EQ(plain.a.default_rule[s], 1);
  EXPECT_EQ(table_action(plain, s, 3), -1);  // x: covered by the default
}

TEST(Lalrgen, DefaultIsTheReductionWithMostLookaheads) {
  built b = build(
      "%token x 300\n%token y 301\n%token z 302\n%token c 303\n%%\n"
      "S : A x {}\nS : B y {}\nS : B z {}\nA : c {}\nB : c {}\n");
  int s = state_with(b, {{4, 1}, {5, 1}});
  ASSERT_GE(s, 0);
  EXPECT_EQ(b.a.default_rule[s], 5);
  EXPECT_EQ(table_action(b, s, 3), -4);
  EXPECT_EQ(table_action(b, s, 4), -5);
  EXPECT_EQ(table_action(b, s, 5), -5);
  expect_tables_agree(b);

  // A tie goes to the earlier rule.
  built tie = build(
      "%token x 300\n%token y 301\n%token c 303\n%%\n"
      "S : A x {}\nS : B y {}\nA : c {}\nB : c {}\n");
  s = state_with(tie, {{3, 1}, {4, 1}});
  ASSERT_GE(s, 0);
  EXPECT_EQ(tie.a.default_rule[s], 3);
  EXPECT_EQ(table_action(tie, s, 4), -4);
}

TEST(Lalrgen, BadGrammarsAreRefusedWithTheLine) {
  struct {
    const char *text;
    const char *message;
  } cases[] = {
      // The rules as they were once written, with their numbers.
      {"%token x 300\n%%\n1 S : x\n", "test.grammar:3: a rule starts with its left side and ':'"},
      {"%token x 300\n%%\nS : x ';' {}\n", "test.grammar:3: undeclared token ';'"},
      {"%token x 300\n%%\nS : x T {}\n", "test.grammar:3: T has no rule"},
      // A symbol's mistake is told where it is first written.
      {"%token x 300\n%%\nS : x T {}\nS : x\nS : T x\n", "test.grammar:3: T has no rule"},
      {"%token x 300\n%%\nS : x {}\nT : x {}\n", "test.grammar:4: T is never used"},
      {"%token x 300\n%%\nS : S x {}\n", "test.grammar:3: S derives no string of tokens"},
      {"%token x 300\n%token y 300\n", "test.grammar:2: token code 300 used twice"},
      {"%token x 256\n", "test.grammar:1: token code 256 is not available"},
      {"%token x\n", "test.grammar:1: token x needs a code"},
      {"%token x 300\n%shift y s\n%%\nS : x [s] {}\n", "test.grammar:2: y is no token"},
      {"%token x 300\n%shift x t\n%%\nS : x [s] {}\n", "test.grammar:2: no rule has the label t"},
      {"%token x 300\n%shift x 1\n%%\nS : x {}\n",
       "test.grammar:2: %shift takes a token and the label of a rule"},
      {"%token x 300\n1 S : x\n", "test.grammar:2: unknown line '1'"},
      {"%token x 300\n%%\nx : x {}\n", "test.grammar:3: token x on the left side"},
      {"%token x 300\n", "test.grammar:1: no %% line in front of the rules"},
      {"%token x 300\n%%\nS : x x %errok\n",
       "test.grammar:3: %errok takes one token on the right side"},
      {"%token x 300\n%%\nS : T {}\nT : x {}\nU : T %errok\n",
       "test.grammar:5: %errok takes one token on the right side"},
      {"%token x 300\n%%\nS : %errok\n",
       "test.grammar:3: %errok takes one token on the right side"},
      {"%token x 300\n%%\nS : x %errok { f(); }\n", "test.grammar:3: an %errok rule has no action"},
      // Actions: the line of an unclosed one is that of its '{'; a $ name
      // is told on its own line.
      {"%token x 300\n%%\nS : x {\n  f();\nS : x\n",
       "test.grammar:3: the '{' here is never closed"},
      {"%token x 300\n%%\nS : x { f(\"}\"); g('}'); /* } */ // }\n",
       "test.grammar:3: the '{' here is never closed"},
      {"%token x 300\n%%\nS : x { $$ = $2; }\n",
       "test.grammar:3: $2 in an action of a rule of 1 symbol"},
      {"%token x 300\n%%\nS : x x {\n  f($1);\n  g($3);\n}\n",
       "test.grammar:5: $3 in an action of a rule of 2 symbols"},
      {"%token x 300\n%%\nS : x { f($-12345); }\n", "test.grammar:3: $-12345 is too far away"},
      {"%token x 300\n%%\nS : x { $x = 1; }\n",
       "test.grammar:3: unknown '$x' in an action: write $$, $1 to $n, or $0, $-1, ..."},
      {"%token x 300\n%%\nS : x { f($ 1); }\n",
       "test.grammar:3: unknown '$' in an action: write $$, $1 to $n, or $0, $-1, ..."},
      {"%token x 300\n%%\n{ f(); }\nS : x {}\n",
       "test.grammar:3: an action without a rule in front of it"},
      {"%token x 300\n%%\nS : x {}\n{ f(); }\n",
       "test.grammar:4: an action without a rule in front of it"},
      {"%token x 300\n%%\nS : x\n  { f(); } g\n",
       "test.grammar:4: nothing may follow an action on its line"},
      {"%token x 300\n%%\nS : x { f(); } x\n", "test.grammar:3: nothing may follow the action"},
      // Labels.
      {"%token x 300\n%%\nS : x [a] {}\nS : x x [a] {}\n",
       "test.grammar:4: label a is used twice: its first rule is on line 3"},
      {"%token x 300\n%%\nS : x [1a] {}\n",
       "test.grammar:3: a label is a name in brackets, as [if_else]"},
      {"%token x 300\n%%\nS : x [a] [b] {}\n", "test.grammar:3: a rule has one label"},
      {"%token x 300\n%%\nS : [a] x {}\n", "test.grammar:3: nothing may follow the label"},
      {"%token x 300\n%%\nS : x {} [a]\n",
       "test.grammar:3: the label stands right after the right side"},
      // The head's blocks and names.
      {"%token x 300\n%include {}\n%include {}\n%%\nS : x\n", "test.grammar:3: one %include block"},
      {"%token x 300\n%include x\n%%\nS : x\n",
       "test.grammar:2: %include takes a block of code in braces"},
      {"%value 1\n", "test.grammar:1: %value takes the name of a type"},
      {"%token x 300\n{}\n", "test.grammar:2: a line of the head starts with a directive"},
  };
  for (const auto &c : cases) {
    lg_grammar g;
    std::string err;
    EXPECT_FALSE(read_grammar(c.text, "test.grammar", &g, &err)) << c.text;
    EXPECT_EQ(err, c.message) << c.text;
  }
}

// Rules numbered in their order, their labels, and their actions read on
// their line or the lines after, with the $ names in C++.  A brace in a
// comment, a string or a character literal neither opens nor closes, and
// a $ name there is left as it is.
const char actions_grammar[] =
    "%token x 300\n"                                          // 1
    "%value cell\n"                                           // 2
    "%include {\n"                                            // 3
    "#include \"cell.h\"\n"                                   // 4
    "}\n"                                                     // 5
    "%%\n"                                                    // 6
    "S : A A  [pair]  { $$ = join($1, $2); }  # a comment\n"  // 7
    "A : x  [one]\n"                                          // 8
    "    { $$.n = 1; }\n"                                     // 9
    "A : x x  [two]  {\n"                                     // 10
    "  f(\"}$1\", '}');  // a } and $2 in a comment\n"        // 11
    "  $$ = twice($0, $-1, $2);  /* $1 } */\n"                // 12
    "}\n"                                                     // 13
    "A :  [none]  { $$.n = 1; }\n"                            // 14
    "S : S x\n";                                              // 15

TEST(LalrgenActions, ActionsAreReadWithTheirRules) {
  lg_grammar g;
  std::string err;
  ASSERT_TRUE(read_grammar(actions_grammar, "test.grammar", &g, &err)) << err;
  ASSERT_EQ(g.rules.size(), 6u);
  EXPECT_EQ(g.value_type, "cell");
  EXPECT_EQ(g.include_code, "\n#include \"cell.h\"\n");
  EXPECT_EQ(g.include_line, 3);
  struct {
    const char *label;
    int line, action_line;
    const char *action;
    bool pass;
  } want[] = {
      {"pair", 7, 7, "{ (*result) = join(rhs[0], rhs[1]); }", false},
      {"one", 8, 9, "{ (*result).n = 1; }", false},
      {"two", 10, 10,
       "{\n  f(\"}$1\", '}');  // a } and $2 in a comment\n"
       "  (*result) = twice(rhs[-1], rhs[-2], rhs[1]);  /* $1 } */\n}",
       false},
      {"none", 14, 14, "{ (*result).n = 1; }", false},
      {"", 15, 0, "", true},
  };
  for (int r = 1; r <= 5; ++r) {
    const lg_rule &rule = g.rules[r];
    EXPECT_EQ(rule.label, want[r - 1].label) << r;
    EXPECT_EQ(rule.line, want[r - 1].line) << r;
    EXPECT_EQ(rule.action_line, want[r - 1].action_line) << r;
    EXPECT_EQ(rule.action, want[r - 1].action) << r;
    EXPECT_EQ(rule.pass, want[r - 1].pass) << r;
    EXPECT_FALSE(rule.errok) << r;
  }
}

// The actions as the driver includes them: after the %include code, one
// case per action, rules with the same action under one, each action
// behind a #line to the grammar and followed by one back to the file.
TEST(LalrgenActions, WrittenAsOneSwitch) {
  lg_grammar g;
  std::string err;
  ASSERT_TRUE(read_grammar(actions_grammar, "t.grammar", &g, &err)) << err;
  std::string text = written_by([&](FILE *f) { write_actions(g, "dir/t.grammar", "out/a.h", f); });
  // Each directive back to the file names the line that follows it.
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  const std::string back = "\"out/a.h\"";
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string &l = lines[i];
    if (l.rfind("#line ", 0) == 0 && l.size() > back.size() &&
        l.compare(l.size() - back.size(), back.size(), back) == 0) {
      EXPECT_EQ(l, "#line " + std::to_string(i + 2) + " " + back) << i;
      lines[i] = "#line @ " + back;
    }
  }
  std::string code;
  size_t first = 0;
  while (first < lines.size() && lines[first].rfind("#line", 0) != 0) ++first;
  ASSERT_LT(first, lines.size());
  for (size_t i = 0; i < first; ++i)  // the head comment
    EXPECT_TRUE(lines[i].empty() || lines[i].rfind("// ", 0) == 0 || lines[i] == "//") << i;
  for (size_t i = first; i < lines.size(); ++i) code += lines[i] + "\n";
  EXPECT_EQ(code,
            "#line 3 \"dir/t.grammar\"\n"
            "\n"
            "#include \"cell.h\"\n"
            "#line @ \"out/a.h\"\n"
            "\n"
            "inline __attribute__((always_inline)) int rule_action(int rule, [[maybe_unused]] cell "
            "*result, [[maybe_unused]] cell *rhs) {\n"
            "  switch (rule) {\n"
            "    case 1:  // S : A A  [pair]\n"
            "#line 7 \"dir/t.grammar\"\n"
            "      { (*result) = join(rhs[0], rhs[1]); }\n"
            "#line @ \"out/a.h\"\n"
            "      break;\n"
            "    case 2:  // A : x  [one]\n"
            "    case 4:  // A :  [none]\n"
            "#line 9 \"dir/t.grammar\"\n"
            "      { (*result).n = 1; }\n"
            "#line @ \"out/a.h\"\n"
            "      break;\n"
            "    case 3:  // A : x x  [two]\n"
            "#line 10 \"dir/t.grammar\"\n"
            "      {\n"
            "  f(\"}$1\", '}');  // a } and $2 in a comment\n"
            "  (*result) = twice(rhs[-1], rhs[-2], rhs[1]);  /* $1 } */\n"
            "}\n"
            "#line @ \"out/a.h\"\n"
            "      break;\n"
            "    default:\n"
            "      break;\n"
            "  }\n"
            "  return 0;\n"
            "}\n");
}

// The number of the rule with this label, or of the rule written as
// "left : right ..." when the name has a ':'; 0 when there is none.
int rule_of(const built &b, const std::string &name) {
  for (size_t r = 1; r < b.g.rules.size(); ++r) {
    const lg_rule &rule = b.g.rules[r];
    std::string text = b.g.symbols[rule.lhs].name + " :";
    for (int sym : rule.rhs) text += " " + b.g.symbols[sym].name;
    if (name == (name.find(':') != std::string::npos ? text : rule.label)) return (int)r;
  }
  ADD_FAILURE() << "no rule " << name;
  return 0;
}

TEST(Lalrgen, UvoGrammar) {
  std::string text = read_all(UVOC_GRAMMAR);
  ASSERT_FALSE(text.empty());
  built b = build(text.c_str());
  EXPECT_EQ(b.g.rules.size(), 216u);
  EXPECT_EQ(b.g.token_count, 60);
  EXPECT_EQ(b.g.symbol_count, 140);
  EXPECT_EQ(b.a.states.size(), 347u);
  EXPECT_EQ(b.a.final_state, 346);
  EXPECT_EQ(b.a.sr_count, 3);
  EXPECT_EQ(b.a.rr_count, 0);
  bool ok;
  EXPECT_EQ(conflict_text(&b, &ok), "");
  EXPECT_TRUE(ok);
  // Tests and %shift lines name the rules with actions by their labels.
  for (size_t r = 1; r < b.g.rules.size(); ++r)
    EXPECT_EQ(b.g.rules[r].action.empty(), b.g.rules[r].label.empty()) << r;

  // The three conflicts, where the grammar says they are.
  int body = rule_of(b,
                     "function_body : '{' local_declaration_list body_statements_mark "
                     "statement_list close_brace");
  int local_error = rule_of(b, "local_declaration_list : local_declaration_list error");
  std::vector<std::vector<std::pair<int, int>>> kernels = {
      {{rule_of(b, "struct_tagged"), 1}, {rule_of(b, "struct_untagged"), 1}},
      {{rule_of(b, "if_plain"), 2}, {rule_of(b, "if_else"), 2}},
      {{body, 2}, {rule_of(b, "local_declaration"), 1}, {local_error, 1}}};
  std::vector<int> tokens = {3, 7, SYM_ERROR};  // IDENTIFIER, ELSE, error
  for (size_t i = 0; i < kernels.size(); ++i) {
    int s = state_with(b, kernels[i]);
    ASSERT_GE(s, 0);
    bool found = false;
    for (const lg_conflict &k : b.a.conflicts)
      found = found || (k.state == s && k.token == tokens[i] && k.with_shift);
    EXPECT_TRUE(found) << "conflict " << i;
    EXPECT_GT(table_action(b, s, tokens[i]), 0);
  }
  // After '{' local_declaration_list the error shift leaves no default.
  EXPECT_EQ(b.a.default_rule[state_with(b, kernels[2])], 0);

  // A name's text lives only until the next name is scanned: the rules that
  // end in IDENTIFIER reduce without reading a token, and after a name at
  // the start of a statement only ':' (a label) is looked at apart from
  // the default.
  const struct {
    const char *label;
    int length;
  } name_rules[] = {
      {"struct_tagged", 2}, {"declarator_name", 1}, {"member", 3}, {"member_through_pointer", 3}};
  for (const auto &n : name_rules) {
    int rule = rule_of(b, n.label);
    int s = state_with(b, {{rule, n.length}});
    ASSERT_GE(s, 0) << n.label;
    EXPECT_EQ(no_lookahead_action(b, s), -rule) << n.label;
  }
  int name = rule_of(b, "name");
  int label = state_with(
      b, {{rule_of(b, "labeled_statement : IDENTIFIER label_mark ':' statement"), 1}, {name, 1}});
  ASSERT_GE(label, 0);
  EXPECT_EQ(b.a.default_rule[label], name);
  for (int sym = 0; sym < b.g.token_count; ++sym)  // 42 is ':'
    EXPECT_EQ(b.a.actions[label][sym], sym == 42 ? -rule_of(b, "named_label") : 0) << sym;

  struct {
    int code, symbol;
  } codes[] = {{0, 0},    {258, 3},  {287, 32}, {';', 33}, {'.', 47}, {288, 48}, {296, 56},
               {'=', 57}, {297, 58}, {298, 59}, {'@', 2},  {256, 2},  {257, 2},  {'!', 2}};
  for (const auto &k : codes) EXPECT_EQ(b.t.translate[k.code], k.symbol) << k.code;
  EXPECT_EQ(b.t.translate.size(), 299u);
  EXPECT_EQ(b.t.rule_length[body], 5);
  EXPECT_EQ(b.t.rule_length[rule_of(b, "translation_unit :")], 0);
  EXPECT_EQ(b.g.symbols[b.t.rule_left[rule_of(b, "semicolon : ';'")]].name, "semicolon");
  // close_brace, close_paren and semicolon end recovery as their tokens
  // are shifted; their states do nothing else.
  for (size_t r = 1; r < b.g.rules.size(); ++r) {
    const std::string &left = b.g.symbols[b.g.rules[r].lhs].name;
    EXPECT_EQ(b.g.rules[r].errok,
              left == "close_brace" || left == "close_paren" || left == "semicolon")
        << r;
  }
  ok = false;
  EXPECT_EQ(written_by([&](FILE *f) { ok = check_errok(b.g, b.a, f); }), "");
  EXPECT_TRUE(ok);
  expect_tables_agree(b);
}

// The pairs (state above, state stood for) of folded state f.
std::vector<std::pair<int, int>> stood_in_of(const built &b, int f) {
  std::vector<std::pair<int, int>> pairs;
  int fold = f - b.t.first_folded;
  for (int i = b.t.stood_in_base[fold]; i < b.t.stood_in_base[fold + 1]; ++i)
    pairs.push_back({b.t.stood_in[2 * i], b.t.stood_in[2 * i + 1]});
  return pairs;
}

// Where the folded states, the final state, the read code and the
// in-place entries lie, after the automaton's states.
void expect_layout(const built &b, size_t automaton_states, int folded, int in_place) {
  ASSERT_EQ(b.a.states.size(), automaton_states);
  int first = (int)automaton_states - 1;
  EXPECT_EQ(b.t.first_folded, first);
  EXPECT_EQ(b.t.final_state, first + folded);
  EXPECT_EQ(b.t.states, first + folded + 1);
  EXPECT_EQ(b.t.read, first + folded + 1);
  EXPECT_EQ(b.t.errok_shift, first + folded + 2);
  EXPECT_EQ(b.t.in_place, in_place);
}

// The row of state s: a column per terminal and the one for no lookahead.
std::vector<int> action_row(const built &b, int s) {
  std::vector<int> row;
  for (int sym = 0; sym <= b.g.token_count; ++sym) row.push_back(table_action(b, s, sym));
  return row;
}

TEST(LalrgenFold, RunEndsInTheGotoOfItsTarget) {
  // Symbols: a 3, '+' 4, ';' 5, S 6, E 7, T 8.  States: 0 start, 1 T : a .,
  // 2 accepting S, 3 S : E . ';' and E : E . '+' T (no default), 4 E : T .
  // (rule 3 in place by default), 5 E : E '+' . T, 6 S : E ';' ., 7 E : E
  // '+' T ., then the final state.  From state 0, T leads to 4, whose run
  // ends in 3 on every lookahead: the folded state 8 acts as 3 and is
  // state 3 below '+' (state 5), ';' (state 6) and at a syntax error.
  // From state 5 T leads to 7, which has no run.
  built b = build(
      "%token a 300\n%token '+'\n%token ';'\n%%\n"
      "S : E ';' {}\nE : E '+' T {}\nE : T\nT : a {}\n");
  expect_layout(b, 9, 1, -5);
  const int R = b.t.read;
  // Columns: $end, error, $illegal, a, '+', ';', no lookahead.
  EXPECT_EQ(action_row(b, 8), std::vector<int>({0, 0, 0, 0, 5, 6, R}));
  EXPECT_EQ(action_row(b, 4), std::vector<int>({-8, -8, -8, -8, -8, -8, -8}));
  EXPECT_EQ(action_row(b, 3), std::vector<int>({0, 0, 0, 0, 5, 6, R}));
  EXPECT_EQ(action_row(b, 2), std::vector<int>({9, 0, 0, 0, 0, 0, R}));
  EXPECT_EQ(table_goto(b, 0, 8), 8);
  EXPECT_EQ(table_goto(b, 0, 7), 3);
  EXPECT_EQ(table_goto(b, 5, 8), 7);
  EXPECT_EQ(stood_in_of(b, 8), (std::vector<std::pair<int, int>>{{-1, 3}, {5, 3}, {6, 3}}));
  EXPECT_EQ(b.t.rule_pass, std::vector<int>({0, 0, 0, 1, 0}));
  expect_tables_agree(b);
}

TEST(LalrgenFold, LookaheadWhoseRunEndClashesKeepsItsReduction) {
  // Symbols: a 3, b 4, c 5, e 6, S 7, T 8, N 9, E 10.  States: 0 start,
  // 1 T : a ., 2 accepting S, 3 S : T . N c and E : T . (shifts b, rule 2
  // in place by default), 4 S : E . N c and S : E . e, 5 N : b ., 6 S : T N
  // . c, 7 S : E e ., 8 S : E N . c, 9 and 10 the two S rules' ends, then
  // the final state.  The goto on T from 0 is folded: b is its own shift;
  // on $end, $illegal, a and c the run ends in a syntax error in state 4.
  // After the run on e, state 4 would be below its goto on N, where the
  // target 3 already is: e keeps the in-place reduction.
  built b = build(
      "%token a 300\n%token b 301\n%token c 302\n%token e 303\n%shift b e_t\n%%\n"
      "S : T N c {}\nE : T [e_t]\nS : E N c {}\nS : E e {}\nN : b {}\nT : a {}\n");
  bool ok;
  EXPECT_EQ(conflict_text(&b, &ok), "");
  EXPECT_TRUE(ok);
  expect_layout(b, 12, 1, -7);
  // Columns: $end, error, $illegal, a, b, c, e, no lookahead.
  EXPECT_EQ(action_row(b, 11), std::vector<int>({0, 0, 0, 0, 5, 0, -9, 13}));
  EXPECT_EQ(action_row(b, 3), std::vector<int>({-9, -9, -9, -9, 5, -9, -9, 13}));
  EXPECT_EQ(table_goto(b, 0, 8), 11);
  EXPECT_EQ(table_goto(b, 11, 9), 6);
  EXPECT_EQ(table_goto(b, 0, 10), 4);
  EXPECT_EQ(stood_in_of(b, 11), (std::vector<std::pair<int, int>>{{-1, 4}, {5, 3}, {6, 3}}));
  expect_tables_agree(b);
}

TEST(LalrgenFold, EqualFoldsAreOneState) {
  // Symbols: a 3, '+' 4, '*' 5, ';' 6, S 7, E 8, T 9, F 10.  States: 0
  // start, 1 F : a ., 2 accepting S, 3 S : E . ';' and E : E . '+' T,
  // 4 E : T . and T : T . '*' F (rule 3 in place by default), 5 T : F .
  // (rule 5 in place), 6 E : E '+' . T, 7 S : E ';' ., 8 T : T '*' . F,
  // 9 E : E '+' T . and T : T . '*' F, 10 T : T '*' F ., then the final
  // state.  From state 0 the runs from T and from F end alike (in 4 on '*',
  // in 3 otherwise): one folded state 11.  From state 6, F's run ends in 9,
  // which reduces by rule 2 but on '*': state 12.
  built b = build(
      "%token a 300\n%token '+'\n%token '*'\n%token ';'\n%%\n"
      "S : E ';' {}\nE : E '+' T {}\nE : T\nT : T '*' F {}\nT : F\n"
      "F : a {}\n");
  expect_layout(b, 12, 2, -7);
  // Columns: $end, error, $illegal, a, '+', '*', ';', no lookahead.
  EXPECT_EQ(action_row(b, 11), std::vector<int>({0, 0, 0, 0, 6, 8, 7, 14}));
  EXPECT_EQ(action_row(b, 12), std::vector<int>({-2, 0, -2, -2, -2, 8, -2, 14}));
  EXPECT_EQ(action_row(b, 4), std::vector<int>({-10, -10, -10, -10, -10, 8, -10, 14}));
  EXPECT_EQ(action_row(b, 5), std::vector<int>({-12, -12, -12, -12, -12, -12, -12, -12}));
  EXPECT_EQ(table_goto(b, 0, 9), 11);
  EXPECT_EQ(table_goto(b, 0, 10), 11);
  EXPECT_EQ(table_goto(b, 6, 9), 9);
  EXPECT_EQ(table_goto(b, 6, 10), 12);
  EXPECT_EQ(table_goto(b, 8, 10), 10);
  EXPECT_EQ(stood_in_of(b, 11),
            (std::vector<std::pair<int, int>>{{-1, 3}, {6, 3}, {7, 3}, {8, 4}}));
  EXPECT_EQ(stood_in_of(b, 12), (std::vector<std::pair<int, int>>{{8, 9}}));
  expect_tables_agree(b);
}

TEST(LalrgenFold, GrammarWithoutPassRulesHasNoFoldedState) {
  built b = build(expression_grammar);
  expect_layout(b, 13, 0, -7);
  EXPECT_EQ(b.t.stood_in_base, std::vector<int>({0}));
  EXPECT_TRUE(b.t.stood_in.empty());
}

// Symbols: a 3, ';' 4, S 5, L 6, semi 7.  States: 0 start, 1 accepting S,
// 2 S : L . and L : L . a semi, 3 L : L a . semi, 4 semi : ';' ., 5 L : L
// a semi ., then the final state.  The automaton shifts ';' from 3 into 4,
// which only reduces by the %errok rule; the tables shift it into 5, the
// goto of semi from 3, and 4 is never entered.
TEST(LalrgenErrok, ShiftGoesOnToTheGotoOfTheRule) {
  built b = build(
      "%token a 300\n%token ';'\n%%\n"
      "S : L {}\nL : L a semi {}\nL : {}\nsemi : ';' %errok\n");
  bool ok = false;
  EXPECT_EQ(written_by([&](FILE *f) { ok = check_errok(b.g, b.a, f); }), "");
  EXPECT_TRUE(ok);
  expect_layout(b, 7, 0, -5);
  const int SEMICOLON = 4, SEMI = 7;
  int after_a = 3, own = 4, after_semi = 5;
  EXPECT_EQ(state_with(b, {{2, 2}}), after_a);
  EXPECT_EQ(state_with(b, {{4, 1}}), own);
  EXPECT_EQ(state_with(b, {{2, 3}}), after_semi);
  EXPECT_EQ(b.a.actions[after_a][SEMICOLON], own);
  EXPECT_EQ(b.a.default_rule[own], 4);
  EXPECT_EQ(table_goto(b, after_a, SEMI), after_semi);
  EXPECT_EQ(table_action(b, after_a, SEMICOLON), b.t.errok_shift + after_semi);
  for (size_t i = 0; i < b.t.action.size(); ++i) EXPECT_NE(b.t.action[i], own) << i;
  // Its own state reduces in place, like a pass rule's.
  EXPECT_EQ(no_lookahead_action(b, own), b.t.in_place - 4);
  EXPECT_EQ(b.t.rule_pass[4], 0);
  expect_tables_agree(b);
}

// After ';' the state may reduce by the %errok rule or shift a: the shift
// into it may not end error recovery, and the grammar is refused.
TEST(LalrgenErrok, StateThatDoesMoreIsRefused) {
  built b = build("%token a 300\n%token ';'\n%%\nS : semi {}\nS : ';' a {}\nsemi : ';' %errok\n");
  int s = state_with(b, {{2, 1}, {3, 1}});
  ASSERT_GE(s, 0);
  bool ok = true;
  EXPECT_EQ(written_by([&](FILE *f) { ok = check_errok(b.g, b.a, f); }),
            "test.grammar:6: rule 3 is %errok, but state " + std::to_string(s) +
                " does more than reduce by it\n"
                "    2 S : ';' . a\n"
                "    3 semi : ';' .\n");
  EXPECT_FALSE(ok);
}

void write_all(const std::string &name, const std::string &text) {
  FILE *f = fopen(name.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs(text.c_str(), f);
  fclose(f);
}

bool exists(const std::string &name) {
  FILE *f = fopen(name.c_str(), "r");
  if (f) fclose(f);
  return f != nullptr;
}

// The program itself: a conflict fails the run and leaves no tables and no
// actions, not even those of an earlier run.
TEST(Lalrgen, ProgramFailsOnConflictAndWritesNothing) {
  std::string dir = testing::TempDir();
  std::string grammar = dir + "else.grammar", tables = dir + "else.h", err = dir + "else.err";
  std::string actions = dir + "else_actions.h";
  write_all(grammar,
            "%token i 300\n%token e 301\n%token x 302\n%value int\n%%\n"
            "S : i S {}\nS : i S e S {}\nS : x {}\n");
  write_all(tables, "old");
  write_all(actions, "old");
  std::string cmd =
      std::string(LALRGEN) + " " + grammar + " " + tables + " -a " + actions + " 2>" + err;
  int status = system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_EQ(read_all(err),
            "else.grammar: state 4: shift/reduce conflict on e between a shift and rule 1\n"
            "    1 S : i S .\n"
            "    2 S : i S . e S\n");
  EXPECT_FALSE(exists(tables));
  EXPECT_FALSE(exists(actions));

  // Without %value the actions have no type to work on.
  write_all(grammar, with_rule("if_then"));
  write_all(tables, "old");
  write_all(actions, "old");
  status = system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_EQ(read_all(err), "else.grammar: the actions need %value, the type of the value cells\n");
  EXPECT_FALSE(exists(tables));
  EXPECT_FALSE(exists(actions));

  std::string out = dir + "else.out";
  cmd = std::string(LALRGEN) + " " + grammar + " " + tables + " >" + out;
  status = system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_all(out).rfind("else.grammar: 3 rules, 7 symbols, 8 states, "
                                "1 shift/reduce conflicts as declared, ",
                                0),
            0u);
  std::string t = read_all(tables);
  EXPECT_NE(t.find("const int PARSE_STATES = 8;"), std::string::npos);
  EXPECT_NE(t.find("namespace rule {\nenum : int {\n  if_then = 1,\n  if_else = 2,\n};"),
            std::string::npos);
  EXPECT_NE(t.find("parse_rule_label[4] = {\n    \"\",\n    \"if_then\",\n    \"if_else\",\n"
                   "    \"\",\n};"),
            std::string::npos);
  // The driver's switch gives each rule listed here a case of its own.
  EXPECT_NE(t.find("#define PARSE_EACH_RULE(X) \\\n  X(1) X(2) X(3)\n"), std::string::npos);

  // With %value the actions are written beside the tables.
  write_all(grammar, "%value int\n" + with_rule("if_then"));
  cmd = std::string(LALRGEN) + " " + grammar + " " + tables + " -a " + actions + " >" + out;
  status = system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(read_all(actions).find("int rule_action(int rule, [[maybe_unused]] int *result"),
            std::string::npos);
}

}  // namespace
