// The driver looks up the parse tables without bounds tests: every lookup
// with any state or symbol must stay inside them, every entry it finds must
// lead only to lookups inside them, and each must still give the
// automaton's own decision.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "lalr.h"

namespace {

struct built {
  lg_grammar g;
  lg_automaton a;
  lg_tables t;
};

void build(const std::string &text, built *b) {
  std::string err;
  ASSERT_TRUE(read_grammar(text.c_str(), "test.grammar", &b->g, &err)) << err;
  build_automaton(&b->g, &b->a);
  make_tables(b->g, b->a, &b->t);
}

// An action entry the driver can act on: a shift to a state other than
// state 0 (also one that ends error recovery, into any state but the
// final one), a reduction by a rule the rule tables have, an in-place one
// by a pass rule (no action) of one symbol or an %errok rule, or 0.
bool is_action(const built &b, int act) {
  int nrules = (int)b.t.rule_length.size();
  if (act <= b.t.in_place) {
    int rule = b.t.in_place - act;
    return rule > 0 && rule < nrules && reduced_in_place(b.g.rules[rule]) &&
           b.t.rule_length[rule] == 1;
  }
  if (act >= b.t.errok_shift) return act - b.t.errok_shift < b.t.final_state;
  return (act > 0 && act < b.t.states) || (act < 0 && -act < nrules) || act == 0;
}

// The table entry of one of the automaton's decisions in state s.  A shift
// into a state that only reduces by an %errok rule goes on to the goto of
// the rule's left side from s.
int entry_of(const built &b, int s, int act) {
  if (act == b.a.final_state) return b.t.final_state;
  if (act > 0) {
    for (int rule : b.a.states[act].reds) {
      if (!b.g.rules[rule].errok) continue;
      int left = b.g.rules[rule].lhs - b.g.token_count;
      return b.t.errok_shift + b.t.goto_state[(size_t)b.t.goto_base[left] + s];
    }
    return act;
  }
  if (act < 0 && reduced_in_place(b.g.rules[-act])) return b.t.in_place + act;
  return act;
}

// The pairs of folded state f: the state it stands for by the state above.
std::map<int, int> stand_ins(const built &b, int f) {
  std::map<int, int> pairs;
  int fold = f - b.t.first_folded;
  for (int i = b.t.stood_in_base[fold]; i < b.t.stood_in_base[fold + 1]; ++i)
    pairs[b.t.stood_in[2 * i]] = b.t.stood_in[2 * i + 1];
  return pairs;
}

// The lookups as the driver makes them, each index and entry checked here.
void expect_lookups_inside_and_right(const built &b) {
  int nstates = b.t.states;
  int ntokens = b.g.token_count;
  int nrules = (int)b.t.rule_length.size();
  ASSERT_EQ(nrules, (int)b.g.rules.size());
  ASSERT_EQ(b.t.rule_left.size(), b.t.rule_length.size());

  // The read code and the accept lie above every other state; the folded
  // states come after the automaton's.
  ASSERT_EQ(b.t.final_state, nstates - 1);
  ASSERT_EQ(b.t.read, nstates);
  ASSERT_EQ(b.t.errok_shift, nstates + 1);
  ASSERT_EQ(b.t.first_folded, b.a.final_state);
  ASSERT_EQ(b.t.in_place, -nrules);

  // parse_translate gives a row of parse_action for a lookahead, never the
  // error symbol's nor the one for no lookahead.
  ASSERT_EQ(b.t.translate.size(), (size_t)b.g.max_code + 1);
  for (size_t code = 0; code < b.t.translate.size(); ++code) {
    int sym = b.t.translate[code];
    EXPECT_TRUE(sym >= 0 && sym < ntokens && sym != SYM_ERROR) << "code " << code;
  }

  // parse_action: a row per symbol and one for no lookahead, a column per
  // state.  The read code stands only in the last row.
  ASSERT_EQ(b.t.action.size(), (size_t)(ntokens + 1) * nstates);
  for (int sym = 0; sym <= ntokens; ++sym) {
    for (int s = 0; s < nstates; ++s) {
      int act = b.t.action[(size_t)sym * nstates + s];
      bool read = sym == ntokens && act == b.t.read;
      EXPECT_TRUE(is_action(b, act) || read) << "state " << s << " symbol " << sym;
      // The final state is never decided, a folded state below.
      if (s >= b.t.first_folded || sym == ntokens) continue;
      int want = b.a.actions[s][sym] ? b.a.actions[s][sym] : -b.a.default_rule[s];
      EXPECT_EQ(act, entry_of(b, s, want)) << "state " << s << " symbol " << sym;
    }
  }

  // The end of input is shifted only into the final state, so a shift of
  // any other state consumes a lookahead that is a token.
  for (int s = 0; s < nstates; ++s) {
    int act = b.t.action[(size_t)SYM_END * nstates + s];
    if (act > 0) {
      EXPECT_EQ(act, b.t.final_state) << "state " << s;
    }
  }

  // A folded state's stand-in pairs lie inside the table, ascending, and
  // name the automaton's states.  Below a folded state g above it, it has
  // the same pair for each state g stands for: recovery may have put that
  // state there.  (The driver's recovery through folded states is shown by
  // the parse tests.)
  ASSERT_EQ(b.t.stood_in_base.size(), (size_t)(b.t.final_state - b.t.first_folded + 1));
  for (int f = b.t.first_folded; f < b.t.final_state; ++f) {
    int first = b.t.stood_in_base[f - b.t.first_folded];
    int end = b.t.stood_in_base[f - b.t.first_folded + 1];
    ASSERT_TRUE(first <= end && (size_t)end * 2 <= b.t.stood_in.size()) << "state " << f;
    for (int i = first; i < end; ++i) {
      int above = b.t.stood_in[2 * i], state = b.t.stood_in[2 * i + 1];
      EXPECT_TRUE(above >= ERROR_TOP && above < nstates) << "state " << f;
      EXPECT_TRUE(state >= 0 && state < b.t.first_folded) << "state " << f;
      EXPECT_TRUE(i == first || b.t.stood_in[2 * i - 2] < above) << "state " << f;
      if (above < b.t.first_folded || above >= b.t.final_state) continue;
      std::map<int, int> own = stand_ins(b, f);
      for (const auto &g : stand_ins(b, above)) {
        auto found = own.find(g.second);
        ASSERT_NE(found, own.end()) << "state " << f << " below " << above;
        EXPECT_EQ(found->second, state) << "state " << f << " below " << above;
      }
    }
  }

  ASSERT_EQ(b.t.error_action.size(), (size_t)nstates);
  for (int s = 0; s < nstates; ++s) {
    EXPECT_TRUE(is_action(b, b.t.error_action[s])) << "state " << s;
    int want = s < b.t.first_folded ? b.a.actions[s][SYM_ERROR] : 0;
    EXPECT_EQ(b.t.error_action[s], want) << "state " << s;
  }

  // A reduction's row in parse_goto is its left side's; every entry there
  // is a state, and so a column of parse_action.
  for (int r = 1; r < nrules; ++r) {
    int left = b.t.rule_left[r];
    EXPECT_TRUE(left >= ntokens && left < b.g.symbol_count) << "rule " << r;
    EXPECT_TRUE(b.t.rule_length[r] >= 0 && b.t.rule_length[r] <= MAX_RULE_LENGTH) << "rule " << r;
  }
  // The rows of parse_goto overlap, but each reaches over every state.
  int nnonterm = b.g.symbol_count - ntokens;
  ASSERT_EQ(b.t.goto_base.size(), (size_t)nnonterm);
  for (int nt = 0; nt < nnonterm; ++nt) {
    int base = b.t.goto_base[nt];
    ASSERT_TRUE(base >= 0 && (size_t)base + nstates <= b.t.goto_state.size())
        << "nonterminal " << nt + ntokens;
    for (int s = 0; s < nstates; ++s) {
      int to = b.t.goto_state[(size_t)base + s];
      EXPECT_TRUE(to >= 0 && to < nstates) << "nonterminal " << nt + ntokens << " state " << s;
    }
  }
  for (int s = 0; s < b.t.first_folded; ++s) {
    const lg_state &st = b.a.states[s];
    for (size_t k = 0; k < st.trans_sym.size(); ++k) {
      int sym = st.trans_sym[k];
      if (b.g.symbols[sym].terminal) continue;
      int to = b.t.goto_state[(size_t)b.t.goto_base[sym - ntokens] + s];
      if (to < b.t.first_folded) {
        EXPECT_EQ(to, st.trans_to[k]) << "nonterminal " << sym << " state " << s;
      }
    }
  }
}

std::string read_all(const char *name) {
  std::string text;
  FILE *f = fopen(name, "rb");
  if (!f) return text;
  int c;
  while ((c = getc(f)) != EOF) text += (char)c;
  fclose(f);
  return text;
}

TEST(ParseTables, UvoGrammarLookupsStayInside) {
  std::string text = read_all(UVOC_GRAMMAR);
  ASSERT_FALSE(text.empty());
  built b;
  build(text, &b);
  expect_lookups_inside_and_right(b);
}

// Here a nonterminal has no goto but from the start state (S), and the
// error symbol is shifted in one state.
const char small_grammar[] =
    "%token id 300\n"
    "%token '+'\n"
    "%token '('\n"
    "%token ')'\n"
    "%%\n"
    "S : E {}\n"
    "E : E '+' F {}\n"
    "E : F {}\n"
    "F : '(' E ')' {}\n"
    "F : id {}\n"
    "F : '(' error ')' {}\n";

TEST(ParseTables, SmallGrammarLookupsStayInside) {
  built b;
  build(small_grammar, &b);
  expect_lookups_inside_and_right(b);
}

// The same with both closing parentheses through an %errok rule and E : F
// made a pass rule: shifts that end recovery, folded states and in-place
// entries together.
TEST(ParseTables, SmallGrammarWithErrokLookupsStayInside) {
  std::string text = small_grammar;
  auto replace = [&](const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("E : F {}\n", "E : F\n");
  replace("F : '(' E ')' {}\n", "F : '(' E close {}\n");
  replace("F : '(' error ')' {}\n", "F : '(' error close {}\nclose : ')' %errok\n");
  built b;
  build(text, &b);
  // The state that reduces by rule 7 is never entered: every shift of ')'
  // goes on to the goto of close.
  int own = -1;
  for (size_t s = 0; s < b.a.states.size(); ++s)
    if (b.a.states[s].reds == std::vector<int>{7}) own = (int)s;
  ASSERT_GE(own, 0);
  int shifts = 0;
  for (int act : b.t.action) {
    EXPECT_NE(act, own);
    shifts += act >= b.t.errok_shift;
  }
  EXPECT_GE(shifts, 2);  // after '(' E and after '(' error at least
  expect_lookups_inside_and_right(b);
}

}  // namespace
