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
// final state comes after the folded states, a reduction by a %pass rule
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
    "1 E : E '+' T\n"
    "2 E : T\n"
    "3 T : T '*' F\n"
    "4 T : F\n"
    "5 F : '(' E ')'\n"
    "6 F : id\n";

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
      "1 S : A B\n"
      "2 A : a\n"
      "3 B : b\n");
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
      "1 S : L '=' R\n2 S : R\n3 L : '*' R\n4 L : id\n5 R : L\n");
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
      "1 S : a A d\n2 S : b B d\n3 S : a B e\n4 S : b A e\n5 A : c\n6 B : c\n");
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

// The dangling else, declaring its conflict against the given rule.
std::string with_rule(int rule) {
  return "%token i 300\n%token e 301\n%token x 302\n%shift e " + std::to_string(rule) +
         "\n%%\n1 S : i S\n2 S : i S e S\n3 S : x\n";
}

TEST(Lalrgen, DeclaredConflictIsResolvedByShifting) {
  std::string text = with_rule(1);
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
      build("%token i 300\n%token e 301\n%token x 302\n%%\n1 S : i S\n2 S : i S e S\n3 S : x\n");
  bool ok;
  EXPECT_EQ(conflict_text(&b, &ok),
            "test.grammar: state 4: shift/reduce conflict on e between a shift and rule 1\n"
            "    1 S : i S .\n"
            "    2 S : i S . e S\n");
  EXPECT_FALSE(ok);

  std::string text = with_rule(2);
  built wrong = build(text.c_str());
  EXPECT_EQ(conflict_text(&wrong, &ok),
            "test.grammar: state 4: shift/reduce conflict on e between a shift and rule 1\n"
            "    1 S : i S .\n"
            "    2 S : i S . e S\n"
            "test.grammar:4: the shift of e over rule 2 is expected in one state, found in 0\n");
  EXPECT_FALSE(ok);
}

TEST(Lalrgen, StateThatShiftsErrorHasNoDefault) {
  built with_error = build("%token x 300\n%%\n1 S : A\n2 S : A error\n3 A : x\n");
  int s = state_with(with_error, {{1, 1}, {2, 1}});
  ASSERT_GE(s, 0);
  EXPECT_EQ(with_error.a.default_rule[s], 0);
  EXPECT_EQ(table_action(with_error, s, SYM_END), -1);
  EXPECT_EQ(table_action(with_error, s, 3), 0);  // x: a syntax error is seen here
  expect_tables_agree(with_error);

  built plain = build("%token x 300\n%token y 301\n%%\n1 S : A\n2 S : A y\n3 A : x\n");
  s = state_with(plain, {{1, 1}, {2, 1}});
  ASSERT_GE(s, 0);
  EXPECT_EQ(plain.a.default_rule[s], 1);
  EXPECT_EQ(table_action(plain, s, 3), -1);  // x: covered by the default
}

TEST(Lalrgen, DefaultIsTheReductionWithMostLookaheads) {
  built b = build(
      "%token x 300\n%token y 301\n%token z 302\n%token c 303\n%%\n"
      "1 S : A x\n2 S : B y\n3 S : B z\n4 A : c\n5 B : c\n");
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
      "1 S : A x\n2 S : B y\n3 A : c\n4 B : c\n");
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
      {"%token x 300\n%%\n2 S : x\n", "test.grammar:3: rule 2 out of order: expected rule 1"},
      {"%token x 300\n%%\n1 S : x ';'\n", "test.grammar:3: rule 1: undeclared token ';'"},
      {"%token x 300\n%%\n1 S : x T\n", "test.grammar:3: T has no rule"},
      {"%token x 300\n%%\n1 S : x\n2 T : x\n", "test.grammar:4: T is never used"},
      {"%token x 300\n%%\n1 S : S x\n", "test.grammar:3: S derives no string of tokens"},
      {"%token x 300\n%token y 300\n", "test.grammar:2: token code 300 used twice"},
      {"%token x 256\n", "test.grammar:1: token code 256 is not available"},
      {"%token x\n", "test.grammar:1: token x needs a code"},
      {"%token x 300\n%shift y 1\n%%\n1 S : x\n", "test.grammar:2: y is no token"},
      {"%token x 300\n%shift x 2\n%%\n1 S : x\n", "test.grammar:2: no rule 2"},
      {"%token x 300\n1 S : x\n", "test.grammar:2: unknown line '1'"},
      {"%token x 300\n%%\n1 x : x\n", "test.grammar:3: rule 1: token x on the left side"},
      {"%token x 300\n", "test.grammar:1: no %% line in front of the rules"},
      {"%token x 300\n%%\n1 S : x x %errok\n",
       "test.grammar:3: rule 1: %errok takes one token on the right side"},
      {"%token x 300\n%%\n1 S : T\n2 T : x\n3 U : T %errok\n",
       "test.grammar:5: rule 3: %errok takes one token on the right side"},
      {"%token x 300\n%%\n1 S : %errok\n",
       "test.grammar:3: rule 1: %errok takes one token on the right side"},
  };
  for (const auto &c : cases) {
    lg_grammar g;
    std::string err;
    EXPECT_FALSE(read_grammar(c.text, "test.grammar", &g, &err)) << c.text;
    EXPECT_EQ(err, c.message) << c.text;
  }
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

  // The three conflicts, where the grammar says they are.
  std::vector<std::vector<std::pair<int, int>>> kernels = {
      {{34, 1}, {35, 1}}, {{102, 2}, {104, 2}}, {{13, 2}, {15, 1}, {16, 1}}};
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
  const int name_rules[][2] = {{34, 2}, {49, 1}, {182, 3}, {183, 3}};
  for (const auto &r : name_rules) {
    int s = state_with(b, {{r[0], r[1]}});
    ASSERT_GE(s, 0) << r[0];
    EXPECT_EQ(no_lookahead_action(b, s), -r[0]) << r[0];
  }
  int label = state_with(b, {{97, 1}, {185, 1}});
  ASSERT_GE(label, 0);
  EXPECT_EQ(b.a.default_rule[label], 185);
  for (int sym = 0; sym < b.g.token_count; ++sym)
    EXPECT_EQ(b.a.actions[label][sym], sym == 42 ? -96 : 0) << sym;  // 42 is ':'

  struct {
    int code, symbol;
  } codes[] = {{0, 0},    {258, 3},  {287, 32}, {';', 33}, {'.', 47}, {288, 48}, {296, 56},
               {'=', 57}, {297, 58}, {298, 59}, {'@', 2},  {256, 2},  {257, 2},  {'!', 2}};
  for (const auto &k : codes) EXPECT_EQ(b.t.translate[k.code], k.symbol) << k.code;
  EXPECT_EQ(b.t.translate.size(), 299u);
  EXPECT_EQ(b.t.rule_length[13], 5);
  EXPECT_EQ(b.t.rule_length[1], 0);
  EXPECT_EQ(b.g.symbols[b.t.rule_left[215]].name, "semicolon");
  // close_brace, close_paren and semicolon end recovery as their tokens
  // are shifted; their states do nothing else.
  for (int rule = 1; rule < (int)b.g.rules.size(); ++rule)
    EXPECT_EQ(b.g.rules[rule].errok, rule >= 213) << rule;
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
      "1 S : E ';'\n2 E : E '+' T\n3 E : T %pass\n4 T : a\n");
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
      "%token a 300\n%token b 301\n%token c 302\n%token e 303\n%shift b 2\n%%\n"
      "1 S : T N c\n2 E : T %pass\n3 S : E N c\n4 S : E e\n5 N : b\n6 T : a\n");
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
      "1 S : E ';'\n2 E : E '+' T\n3 E : T %pass\n4 T : T '*' F\n5 T : F %pass\n"
      "6 F : a\n");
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
      "1 S : L\n2 L : L a semi\n3 L :\n4 semi : ';' %errok\n");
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
  // Its own state reduces in place, like a %pass rule's.
  EXPECT_EQ(no_lookahead_action(b, own), b.t.in_place - 4);
  EXPECT_EQ(b.t.rule_pass[4], 0);
  expect_tables_agree(b);
}

// After ';' the state may reduce by the %errok rule or shift a: the shift
// into it may not end error recovery, and the grammar is refused.
TEST(LalrgenErrok, StateThatDoesMoreIsRefused) {
  built b = build("%token a 300\n%token ';'\n%%\n1 S : semi\n2 S : ';' a\n3 semi : ';' %errok\n");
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

// The program itself: a conflict fails the run and leaves no tables.
TEST(Lalrgen, ProgramFailsOnConflictAndWritesNothing) {
  std::string dir = testing::TempDir();
  std::string grammar = dir + "else.grammar", tables = dir + "else.h", err = dir + "else.err";
  write_all(grammar,
            "%token i 300\n%token e 301\n%token x 302\n%%\n1 S : i S\n2 S : i S e S\n3 S : x\n");
  remove(tables.c_str());
  std::string cmd = std::string(LALRGEN) + " " + grammar + " " + tables + " 2>" + err;
  int status = system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_EQ(read_all(err),
            "else.grammar: state 4: shift/reduce conflict on e between a shift and rule 1\n"
            "    1 S : i S .\n"
            "    2 S : i S . e S\n");
  EXPECT_EQ(fopen(tables.c_str(), "r"), nullptr);

  write_all(grammar, with_rule(1));
  std::string out = dir + "else.out";
  cmd = std::string(LALRGEN) + " " + grammar + " " + tables + " >" + out;
  status = system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_all(out).rfind("else.grammar: 3 rules, 7 symbols, 8 states, "
                                "1 shift/reduce conflicts as declared, ",
                                0),
            0u);
  EXPECT_NE(read_all(tables).find("const int PARSE_STATES = 8;"), std::string::npos);
}

}  // namespace
