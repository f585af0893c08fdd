// Checking the conflicts against the grammar's declarations, packing the
// tables, and writing them and the readable report.
#include <algorithm>
#include <map>
#include <string>

#include "lalr.h"

namespace {

std::string item_text(const lg_grammar &g, const lg_automaton &a, int item) {
  const lg_rule &r = g.rules[a.item_rule[item]];
  std::string s = g.symbols[r.lhs].name + " :";
  for (size_t i = 0; i < r.rhs.size(); ++i) {
    if ((int)i == a.item_dot[item]) s += " .";
    s += " " + g.symbols[r.rhs[i]].name;
  }
  if (a.item_dot[item] == (int)r.rhs.size()) s += " .";
  return s;
}

void print_kernel(const lg_grammar &g, const lg_automaton &a, int s, FILE *out) {
  for (int item : a.states[s].kernel)
    fprintf(out, "    %d %s\n", a.item_rule[item], item_text(g, a, item).c_str());
}

// One row of the packed table: its keys (symbols or states) and entries.
struct row {
  bool is_goto;
  int owner;  // state, or nonterminal
  std::vector<int> keys;
  std::vector<int> values;
};

void write_array(FILE *out, const char *type, const char *name, const char *doc,
                 const std::vector<int> &v) {
  const size_t PER_LINE = 12;
  fprintf(out, "// %s\nstatic const %s %s[%zu] = {", doc, type, name, v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    if (i % PER_LINE == 0) fprintf(out, "\n   ");
    fprintf(out, " %d,", v[i]);
  }
  fprintf(out, "\n};\n\n");
}

}  // namespace

bool check_conflicts(lg_grammar *g, const lg_automaton &a, FILE *out) {
  bool ok = true;
  for (lg_expect &e : g->expects) e.hits = 0;
  for (const lg_conflict &c : a.conflicts) {
    bool expected = false;
    if (c.with_shift && c.rules.size() == 1) {
      for (lg_expect &e : g->expects) {
        if (e.token == c.token && e.rule == c.rules[0]) {
          ++e.hits;
          expected = true;
        }
      }
    }
    if (expected) continue;
    ok = false;
    fprintf(out, "%s: state %d: %s conflict on %s between", g->file.c_str(), c.state,
            c.with_shift ? "shift/reduce" : "reduce/reduce", g->symbols[c.token].name.c_str());
    if (c.with_shift) fprintf(out, " a shift and");
    for (size_t i = 0; i < c.rules.size(); ++i)
      fprintf(out, "%s rule %d", i ? " and" : "", c.rules[i]);
    fprintf(out, "\n");
    print_kernel(*g, a, c.state, out);
  }
  for (const lg_expect &e : g->expects) {
    if (e.hits == 1) continue;
    ok = false;
    fprintf(out, "%s:%d: the shift of %s over rule %d is expected in one state, found in %d\n",
            g->file.c_str(), e.line, g->symbols[e.token].name.c_str(), e.rule, e.hits);
  }
  return ok;
}

void pack_tables(const lg_grammar &g, const lg_automaton &a, lg_tables *t) {
  *t = lg_tables();
  int nstates = (int)a.states.size();
  int nnonterm = g.symbol_count - g.token_count;

  // The error symbol's own code maps to the illegal symbol as well: no
  // token from the scanner may pose as an error, so every code that is no
  // token of the grammar ends in a syntax error.
  t->translate.assign(g.max_code + 1, SYM_ILLEGAL);
  t->translate[0] = SYM_END;
  for (int s = FIRST_DECLARED_SYM; s < g.token_count; ++s) t->translate[g.symbols[s].code] = s;

  t->rule_length.push_back(0);  // slot 0 unused: rule 0 is never reduced
  t->rule_left.push_back(0);
  for (size_t r = 1; r < g.rules.size(); ++r) {
    t->rule_length.push_back((int)g.rules[r].rhs.size());
    t->rule_left.push_back(g.rules[r].lhs);
  }

  std::vector<row> rows;
  t->state_default = a.default_rule;
  t->state_base.assign(nstates, TABLE_FLAG);
  for (int s = 0; s < nstates; ++s) {
    row r;
    r.is_goto = false;
    r.owner = s;
    for (int sym = 0; sym < g.token_count; ++sym) {
      if (a.actions[s][sym] == 0) continue;
      r.keys.push_back(sym);
      r.values.push_back(a.actions[s][sym]);
    }
    if (!r.keys.empty()) rows.push_back(r);
  }

  // The default goto of a nonterminal is its most frequent target.
  t->goto_base.assign(nnonterm, TABLE_FLAG);
  t->goto_default.assign(nnonterm, 0);
  std::vector<int> count(nstates);
  for (int nt = 0; nt < nnonterm; ++nt) {
    int sym = g.token_count + nt;
    std::fill(count.begin(), count.end(), 0);
    std::vector<int> from, to;
    for (int s = 0; s < nstates; ++s) {
      const lg_state &st = a.states[s];
      auto it = std::lower_bound(st.trans_sym.begin(), st.trans_sym.end(), sym);
      if (it == st.trans_sym.end() || *it != sym) continue;
      int target = st.trans_to[it - st.trans_sym.begin()];
      from.push_back(s);
      to.push_back(target);
      ++count[target];
    }
    int def = 0;
    for (int s = 0; s < nstates; ++s)
      if (count[s] > count[def]) def = s;
    t->goto_default[nt] = def;
    row r;
    r.is_goto = true;
    r.owner = nt;
    for (size_t i = 0; i < from.size(); ++i) {
      if (to[i] == def) continue;
      r.keys.push_back(from[i]);
      r.values.push_back(to[i]);
    }
    if (!r.keys.empty()) rows.push_back(r);
  }

  // First fit, fullest rows first.  Only equal rows share a base, so a
  // lookup in one row never meets an entry of another with a matching check.
  // Bases start at 0, so that no lookup falls below the table.
  std::stable_sort(rows.begin(), rows.end(), [](const row &x, const row &y) {
    if (x.keys.size() != y.keys.size()) return x.keys.size() > y.keys.size();
    return x.keys.back() - x.keys.front() > y.keys.back() - y.keys.front();
  });
  std::vector<char> base_used;
  std::map<std::pair<std::vector<int>, std::vector<int>>, int> placed;
  for (const row &r : rows) {
    auto same = placed.find(std::make_pair(r.keys, r.values));
    if (same != placed.end()) {
      if (r.is_goto)
        t->goto_base[r.owner] = same->second;
      else
        t->state_base[r.owner] = same->second;
      continue;
    }
    int base = 0;
    for (;; ++base) {
      if ((size_t)base < base_used.size() && base_used[base]) continue;
      bool fits = true;
      for (int k : r.keys) {
        size_t pos = base + k;
        if (pos < t->check.size() && t->check[pos] != -1) {
          fits = false;
          break;
        }
      }
      if (fits) break;
    }
    if ((size_t)base >= base_used.size()) base_used.resize(base + 1, 0);
    base_used[base] = 1;
    placed[std::make_pair(r.keys, r.values)] = base;
    for (size_t i = 0; i < r.keys.size(); ++i) {
      size_t pos = base + r.keys[i];
      if (pos >= t->check.size()) {
        t->check.resize(pos + 1, -1);
        t->action.resize(pos + 1, 0);
      }
      t->check[pos] = r.keys[i];
      t->action[pos] = r.values[i];
    }
    if (r.is_goto)
      t->goto_base[r.owner] = base;
    else
      t->state_base[r.owner] = base;
  }

  // A nonterminal whose gotos are all its default gets a base no row has:
  // an entry found there would belong to a row of that base, so every
  // lookup gives the default.
  int free_base = 0;
  for (int nt = 0; nt < nnonterm; ++nt) {
    if (t->goto_base[nt] != TABLE_FLAG) continue;
    while ((size_t)free_base < base_used.size() && base_used[free_base]) ++free_base;
    t->goto_base[nt] = free_base;
  }

  // Room behind the last row, so that a lookup with any symbol or state
  // stays inside the table and the driver needs no bounds test.
  size_t size = t->check.size();
  for (int s = 0; s < nstates; ++s)
    if (t->state_base[s] != TABLE_FLAG)
      size = std::max(size, (size_t)t->state_base[s] + g.token_count);
  for (int nt = 0; nt < nnonterm; ++nt) size = std::max(size, (size_t)t->goto_base[nt] + nstates);
  t->check.resize(size, -1);
  t->action.resize(size, 0);
}

void write_tables(const lg_grammar &g, const lg_automaton &a, const lg_tables &t, FILE *out) {
  int nstates = (int)a.states.size();
  fprintf(out,
          "// Parse tables generated by lalrgen from %s: %d states, %d rules, %d symbols.\n"
          "// Do not edit; change the grammar instead.\n"
          "//\n"
          "// Symbols: 0 end of input, 1 error, 2 illegal (a code that is no token),\n"
          "// tokens from 3 to PARSE_TOKENS - 1, nonterminals up to PARSE_SYMBOLS - 1.\n"
          "//\n"
          "// The action of state s on symbol x: with i = parse_base[s] + x, when\n"
          "// parse_base[s] is not PARSE_FLAG and parse_check[i] == x, the entry\n"
          "// parse_action[i]: above 0 a shift to that state (PARSE_FINAL_STATE:\n"
          "// accept), below 0 a reduction by rule -entry.\n"
          "// Otherwise the state's default rule parse_default[s] is reduced; 0 there\n"
          "// is a syntax error.  A state whose base is PARSE_FLAG has only its\n"
          "// default action and needs no lookahead.\n"
          "//\n"
          "// The state after reducing to nonterminal n from state s: with\n"
          "// i = parse_goto_base[n - PARSE_TOKENS] + s, parse_action[i] when\n"
          "// parse_check[i] == s, otherwise parse_goto_default[n - PARSE_TOKENS].\n"
          "// Only equal rows share a base, so a lookup never meets another row's\n"
          "// entry, and every lookup stays inside the table: 0 <= i <\n"
          "// PARSE_TABLE_SIZE.\n"
          "//\n"
          "// parse_rule_length[r] and parse_rule_left[r] give rule r's right side\n"
          "// length and left-side symbol (slot 0 unused); parse_translate[c] the\n"
          "// symbol of token code c (0 is the end of input).\n\n"
          "#include <cstdint>\n\n",
          g.file.c_str(), nstates, (int)g.rules.size() - 1, g.symbol_count);
  fprintf(out, "const int PARSE_STATES = %d;\n", nstates);
  fprintf(out, "const int PARSE_FINAL_STATE = %d;\n", a.final_state);
  fprintf(out, "const int PARSE_FLAG = %d;\n", TABLE_FLAG);
  fprintf(out, "const int PARSE_TABLE_SIZE = %zu;\n", t.action.size());
  fprintf(out, "const int PARSE_RULES = %zu;  // with slot 0\n", t.rule_length.size());
  fprintf(out, "const int PARSE_TOKENS = %d;\n", g.token_count);
  fprintf(out, "const int PARSE_SYMBOLS = %d;\n", g.symbol_count);
  fprintf(out, "const int PARSE_ERROR_SYMBOL = %d;\n", SYM_ERROR);
  fprintf(out, "const int PARSE_ILLEGAL_SYMBOL = %d;\n", SYM_ILLEGAL);
  fprintf(out, "const int PARSE_MAX_CODE = %d;\n\n", g.max_code);
  write_array(out, "int16_t", "parse_translate", "symbol of each token code", t.translate);
  write_array(out, "int16_t", "parse_default", "default rule per state (0: none)", t.state_default);
  write_array(out, "int16_t", "parse_base", "row of each state in the packed table", t.state_base);
  write_array(out, "int16_t", "parse_goto_base", "row of each nonterminal's gotos", t.goto_base);
  write_array(out, "int16_t", "parse_goto_default", "default goto of each nonterminal",
              t.goto_default);
  write_array(out, "int16_t", "parse_action", "packed actions and gotos", t.action);
  write_array(out, "int16_t", "parse_check", "symbol or state each packed entry belongs to",
              t.check);
  write_array(out, "uint8_t", "parse_rule_length", "right side length per rule", t.rule_length);
  write_array(out, "int16_t", "parse_rule_left", "left side symbol per rule", t.rule_left);
}

void write_report(const lg_grammar &g, const lg_automaton &a, FILE *out) {
  for (size_t r = 1; r < g.rules.size(); ++r) {
    fprintf(out, "rule %zu %s :", r, g.symbols[g.rules[r].lhs].name.c_str());
    for (int s : g.rules[r].rhs) fprintf(out, " %s", g.symbols[s].name.c_str());
    fprintf(out, "\n");
  }
  for (size_t s = 0; s < a.states.size(); ++s) {
    const lg_state &st = a.states[s];
    fprintf(out, "\nstate %zu\n", s);
    for (int item : st.kernel)
      fprintf(out, "  item %d %d  %s\n", a.item_rule[item], a.item_dot[item],
              item_text(g, a, item).c_str());
    if ((int)s == a.final_state) fprintf(out, "  final\n");
    for (int sym = 0; sym < g.token_count; ++sym) {
      int act = a.actions[s][sym];
      const char *name = g.symbols[sym].name.c_str();
      if (act > 0)
        fprintf(out, "  shift %s %d\n", name, act);
      else if (act < 0)
        fprintf(out, "  reduce %s %d\n", name, -act);
    }
    if (a.default_rule[s]) fprintf(out, "  default %d\n", a.default_rule[s]);
    for (size_t i = 0; i < st.trans_sym.size(); ++i)
      if (!g.symbols[st.trans_sym[i]].terminal)
        fprintf(out, "  goto %s %d\n", g.symbols[st.trans_sym[i]].name.c_str(), st.trans_to[i]);
    for (const lg_conflict &c : a.conflicts) {
      if (c.state != (int)s) continue;
      fprintf(out, "  conflict %s %s", g.symbols[c.token].name.c_str(),
              c.with_shift ? "shift/reduce" : "reduce/reduce");
      for (int r : c.rules) fprintf(out, " %d", r);
      fprintf(out, "\n");
    }
  }
}
