// The driver looks up the packed tables without bounds tests: every lookup
// with any symbol or state must stay inside them and still give the
// automaton's own decision.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
  pack_tables(b->g, b->a, &b->t);
}

// The lookups as the driver makes them, each index checked here.
void expect_lookups_inside_and_right(const built &b) {
  int size = (int)b.t.check.size();
  ASSERT_EQ(b.t.action.size(), b.t.check.size());
  int nstates = (int)b.a.states.size();
  for (int s = 0; s < nstates; ++s) {
    int base = b.t.state_base[s];
    if (base == TABLE_FLAG) continue;
    for (int sym = 0; sym < b.g.token_count; ++sym) {
      int i = base + sym;
      ASSERT_TRUE(i >= 0 && i < size) << "state " << s << " symbol " << sym;
      int found = b.t.check[i] == sym ? b.t.action[i] : 0;
      if (s == b.a.final_state) continue;
      EXPECT_EQ(found, b.a.actions[s][sym]) << "state " << s << " symbol " << sym;
    }
  }
  for (int nt = 0; nt < b.g.symbol_count - b.g.token_count; ++nt) {
    int sym = b.g.token_count + nt;
    for (int s = 0; s < nstates; ++s) {
      int i = b.t.goto_base[nt] + s;
      ASSERT_TRUE(i >= 0 && i < size) << "nonterminal " << sym << " state " << s;
      const lg_state &st = b.a.states[s];
      for (size_t k = 0; k < st.trans_sym.size(); ++k) {
        if (st.trans_sym[k] != sym) continue;
        int to = b.t.check[i] == s ? b.t.action[i] : b.t.goto_default[nt];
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

TEST(PackedTables, UvoGrammarLookupsStayInside) {
  std::string text = read_all(UVOC_GRAMMAR);
  ASSERT_FALSE(text.empty());
  built b;
  build(text, &b);
  expect_lookups_inside_and_right(b);
}

// Here a nonterminal has no goto but its default (S, reached from the
// start state only).
TEST(PackedTables, SmallGrammarLookupsStayInside) {
  built b;
  build(
      "%token id 300\n"
      "%token '+'\n"
      "%token '('\n"
      "%token ')'\n"
      "%%\n"
      "1 S : E\n"
      "2 E : E '+' F\n"
      "3 E : F\n"
      "4 F : '(' E ')'\n"
      "5 F : id\n",
      &b);
  expect_lookups_inside_and_right(b);
}

}  // namespace
