// Checking the conflicts against the grammar's declarations, laying out the
// tables, and writing them and the readable report.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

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

void write_array(FILE *out, const char *type, const char *name, const char *doc,
                 const std::vector<int> &v) {
  const size_t PER_LINE = 12;
  // An empty table still gets an entry, never read: C++ has no arrays of none.
  fprintf(out, "// %s\nstatic constexpr %s %s[%zu] = {", doc, type, name, v.empty() ? 1 : v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    if (i % PER_LINE == 0) fprintf(out, "\n   ");
    fprintf(out, " %d,", v[i]);
  }
  fprintf(out, "\n};\n\n");
}

// The %errok rule a state reduces by, or 0.
int errok_rule(const lg_grammar &g, const lg_state &st) {
  for (int rule : st.reds)
    if (g.rules[rule].errok) return rule;
  return 0;
}

}  // namespace

std::string rule_text(const lg_grammar &g, int r) {
  const lg_rule &rule = g.rules[r];
  std::string s = g.symbols[rule.lhs].name + " :";
  for (int sym : rule.rhs) s += " " + g.symbols[sym].name;
  if (!rule.label.empty()) s += "  [" + rule.label + "]";
  return s;
}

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
    for (size_t i = 0; i < c.rules.size(); ++i) {
      const std::string &label = g->rules[c.rules[i]].label;
      fprintf(out, "%s rule %d", i ? " and" : "", c.rules[i]);
      if (!label.empty()) fprintf(out, " [%s]", label.c_str());
    }
    fprintf(out, "\n");
    print_kernel(*g, a, c.state, out);
  }
  for (const lg_expect &e : g->expects) {
    if (e.hits == 1) continue;
    ok = false;
    fprintf(out, "%s:%d: the shift of %s over rule %s is expected in one state, found in %d\n",
            g->file.c_str(), e.line, g->symbols[e.token].name.c_str(),
            g->rules[e.rule].label.c_str(), e.hits);
  }
  return ok;
}

bool check_errok(const lg_grammar &g, const lg_automaton &a, FILE *out) {
  bool ok = true;
  for (size_t s = 0; s < a.states.size(); ++s) {
    const lg_state &st = a.states[s];
    int rule = errok_rule(g, st);
    if (rule == 0) continue;
    bool alone = st.reds.size() == 1 && st.trans_sym.empty() && a.default_rule[s] == rule;
    for (int sym = 0; sym < g.token_count; ++sym) alone = alone && a.actions[s][sym] == 0;
    if (alone) continue;
    ok = false;
    fprintf(out, "%s:%d: rule %d is %%errok, but state %zu does more than reduce by it\n",
            g.file.c_str(), g.rules[rule].line, rule, s);
    print_kernel(g, a, (int)s, out);
  }
  return ok;
}

void make_tables(const lg_grammar &g, const lg_automaton &a, lg_tables *t) {
  *t = lg_tables();
  int nnonterm = g.symbol_count - g.token_count;

  // The error symbol's own code maps to the illegal symbol as well: no
  // token from the scanner may pose as an error, so every code that is no
  // token of the grammar ends in a syntax error.
  t->translate.assign(g.max_code + 1, SYM_ILLEGAL);
  t->translate[0] = SYM_END;
  for (int s = FIRST_DECLARED_SYM; s < g.token_count; ++s) t->translate[g.symbols[s].code] = s;

  t->rule_length.push_back(0);  // slot 0 unused: rule 0 is never reduced
  t->rule_left.push_back(0);
  t->rule_pass.push_back(0);
  for (size_t r = 1; r < g.rules.size(); ++r) {
    t->rule_length.push_back((int)g.rules[r].rhs.size());
    t->rule_left.push_back(g.rules[r].lhs);
    t->rule_pass.push_back(g.rules[r].pass);
  }

  // A column per lookahead symbol and one for no lookahead read yet.  A
  // state without an action of its own on any token decides by its default
  // alone and must not read one; every other state reads one first.
  lg_run_states d;
  int nstates = (int)a.states.size();
  d.read = nstates;
  d.final_state = a.final_state;
  for (int s = 0; s < nstates; ++s) {
    const lg_state &st = a.states[s];
    int by_default = -a.default_rule[s];
    bool reads = false;
    std::vector<int> act(g.token_count + 1);
    for (int sym = 0; sym < g.token_count; ++sym) {
      act[sym] = a.actions[s][sym] ? a.actions[s][sym] : by_default;
      reads = reads || a.actions[s][sym] != 0;
    }
    act[g.token_count] = reads ? d.read : by_default;
    d.act.push_back(act);
    d.error_action.push_back(a.actions[s][SYM_ERROR]);
    std::vector<std::pair<int, int>> gotos;
    for (size_t i = 0; i < st.trans_sym.size(); ++i)
      if (!g.symbols[st.trans_sym[i]].terminal) gotos.push_back({st.trans_sym[i], st.trans_to[i]});
    d.gotos.push_back(gotos);
  }
  fold_pass_runs(g, &d);
  nstates = (int)d.act.size();
  t->states = nstates;
  t->first_folded = d.first_folded;
  t->final_state = d.final_state;
  t->read = d.read;

  // A shift into a state that only reduces by an %errok rule goes on at
  // once to the goto that reduction makes, and ends error recovery: the
  // stack is then as the reduction would leave it.  Its entry lies above
  // the read code, and the state itself is never entered.
  t->errok_shift = d.read + 1;
  for (int s = 0; s < nstates; ++s) {
    for (int sym = 0; sym < g.token_count; ++sym) {
      int &act = d.act[s][sym];
      if (act <= 0 || act >= d.first_folded) continue;  // no shift into the automaton's states
      int rule = errok_rule(g, a.states[act]);
      if (rule == 0) continue;
      int to = goto_of(d.gotos[s], g.rules[rule].lhs);
      if (to < 0) abort();  // not reached: the state that shifts the token has the goto
      act = t->errok_shift + to;
    }
  }

  // A reduction by a pass rule of one symbol or an %errok rule only
  // replaces the top state; its entry says so, below every other, so that no
  // lookup tells it.
  t->in_place = -(int)g.rules.size();
  t->action.assign((size_t)(g.token_count + 1) * nstates, 0);
  for (int s = 0; s < nstates; ++s) {
    for (int sym = 0; sym <= g.token_count; ++sym) {
      int act = d.act[s][sym];
      if (act < 0 && reduced_in_place(g.rules[-act])) act = t->in_place + act;
      t->action[(size_t)sym * nstates + s] = act;
    }
  }
  t->error_action = d.error_action;
  for (int s = d.first_folded; s < d.final_state; ++s) {
    t->stood_in_base.push_back((int)t->stood_in.size() / 2);
    for (const std::pair<int, int> &k : d.stood_in[s]) {
      t->stood_in.push_back(k.first);
      t->stood_in.push_back(k.second);
    }
  }
  t->stood_in_base.push_back((int)t->stood_in.size() / 2);

  // A state without a goto on a nonterminal is never looked up with it: the
  // state under a reduced right side has the goto on its left side.  So
  // the rows may overlap wherever one row's used entries meet only unused
  // ones, or the same state, of the others: each row goes at the first
  // place it fits, the fullest rows first.  The rows the parser uses most
  // then share a few cache lines.
  std::vector<std::vector<std::pair<int, int>>> rows(nnonterm);  // (state, goto)
  for (int s = 0; s < nstates; ++s)
    for (const std::pair<int, int> &go : d.gotos[s])
      rows[go.first - g.token_count].push_back({s, go.second});
  std::vector<int> order(nnonterm);
  for (int n = 0; n < nnonterm; ++n) order[n] = n;
  std::stable_sort(order.begin(), order.end(),
                   [&](int x, int y) { return rows[x].size() > rows[y].size(); });
  const int UNUSED = -1;
  std::vector<int> packed;
  t->goto_base.assign(nnonterm, 0);
  for (int n : order) {
    int base = 0;
    for (;; ++base) {
      bool fits = true;
      for (const std::pair<int, int> &e : rows[n]) {
        size_t at = (size_t)(base + e.first);
        if (at < packed.size() && packed[at] != UNUSED && packed[at] != e.second) {
          fits = false;
          break;
        }
      }
      if (fits) break;
    }
    t->goto_base[n] = base;
    for (const std::pair<int, int> &e : rows[n]) {
      size_t at = (size_t)(base + e.first);
      if (at >= packed.size()) packed.resize(at + 1, UNUSED);
      packed[at] = e.second;
    }
  }
  // Every row reaches over all the states, used or not, so that a lookup
  // with any state stays inside the table; the unused entries are 0.
  int highest_base = 0;
  for (int base : t->goto_base) highest_base = std::max(highest_base, base);
  packed.resize((size_t)highest_base + nstates, UNUSED);
  for (int &to : packed) to = to == UNUSED ? 0 : to;
  t->goto_state = packed;
}

void write_tables(const lg_grammar &g, const lg_tables &t, FILE *out) {
  fprintf(out,
          "// Parse tables generated by lalrgen from %s: %d states, %d rules, %d symbols.\n"
          "// Do not edit; change the grammar instead.\n"
          "//\n"
          "// Rules are numbered from 1 in the order the grammar writes them; the\n"
          "// rules with a label in the grammar have it in namespace rule (rule::if_else\n"
          "// is the number of the rule labelled [if_else]), and parse_rule_label[r]\n"
          "// is rule r's label (\"\" for none).\n"
          "//\n"
          "// Symbols: 0 end of input, 1 error, 2 illegal (a code that is no token),\n"
          "// tokens from 3 to PARSE_TOKENS - 1, nonterminals up to PARSE_SYMBOLS - 1.\n"
          "// parse_translate[c] is the symbol of token code c (0 is the end of input).\n"
          "//\n"
          "// The action of state s on lookahead symbol x is\n"
          "// parse_action[x * PARSE_STATES + s]: above 0 a shift to that state\n"
          "// (PARSE_FINAL_STATE: accept), below 0 a reduction by rule -entry, 0 a\n"
          "// syntax error.  An entry PARSE_IN_PLACE - r at or below PARSE_IN_PLACE\n"
          "// reduces by rule r, a pass rule (one without an action) of one symbol or\n"
          "// an %%errok rule: it only replaces the top state by the goto from the\n"
          "// state under it.  An entry PARSE_ERROK_SHIFT + s shifts into state s and\n"
          "// ends error recovery: the lookahead's own state would only reduce by an\n"
          "// %%errok rule, and s is the goto of that reduction.  A state's default\n"
          "// reduction fills the symbols it has no action of its own on.  Row\n"
          "// x = PARSE_NO_LOOKAHEAD is for no lookahead read yet: PARSE_READ, a\n"
          "// number no state has, where the state must read one first; otherwise the\n"
          "// state decides without one (reading a token there would be wrong: the\n"
          "// scanner acts as it reads).\n"
          "//\n"
          "// States from PARSE_FIRST_FOLDED to PARSE_FINAL_STATE - 1 are folded: each\n"
          "// is a goto's target that acts at once as the end of the in-place\n"
          "// reductions the target would make.  On the stack a folded state stands\n"
          "// for the grammar's state that ended them; its parse_stood_in pairs\n"
          "// (state above it, that state), ascending, from\n"
          "// parse_stood_in_base[f - PARSE_FIRST_FOLDED] up to the next base, name\n"
          "// it (above it PARSE_ERROR_TOP: on top at a syntax error).  Error\n"
          "// recovery runs on the grammar's states alone.\n"
          "//\n"
          "// parse_error_action[s] is state s's own action on the error symbol,\n"
          "// without its default: 0 where it has none (and in the folded states).\n"
          "//\n"
          "// The state after reducing to nonterminal n from state s is\n"
          "// parse_goto[parse_goto_base[n - PARSE_TOKENS] + s].  The rows overlap\n"
          "// where s has no goto on n, which is never looked up; each row still\n"
          "// reaches over every state.\n"
          "//\n"
          "// Every entry is a state, minus a rule, an in-place entry, 0 or PARSE_READ,\n"
          "// and parse_translate gives only token symbols: a lookup with any number\n"
          "// the tables give stays inside them, and the driver tests no bounds.\n"
          "//\n"
          "// parse_rule_length[r], parse_rule_left[r] and parse_rule_pass[r] give rule\n"
          "// r's right side length, left-side symbol and whether it is a pass rule,\n"
          "// one without an action, which the driver reduces without calling\n"
          "// rule_action (slot 0 unused).  PARSE_EACH_RULE(X) is X(r) for every\n"
          "// rule r from 1 up, so that a switch can give each rule a case of its own.\n\n"
          "#include <cstdint>\n\n",
          g.file.c_str(), t.states, (int)g.rules.size() - 1, g.symbol_count);
  fprintf(out, "const int PARSE_STATES = %d;\n", t.states);
  fprintf(out, "const int PARSE_FIRST_FOLDED = %d;\n", t.first_folded);
  fprintf(out, "const int PARSE_FINAL_STATE = %d;\n", t.final_state);
  fprintf(out, "const int PARSE_READ = %d;\n", t.read);
  fprintf(out, "const int PARSE_ERROK_SHIFT = %d;\n", t.errok_shift);
  fprintf(out, "const int PARSE_RULES = %zu;  // with slot 0\n", t.rule_length.size());
  fprintf(out, "const int PARSE_IN_PLACE = %d;\n", t.in_place);
  fprintf(out, "const int PARSE_TOKENS = %d;\n", g.token_count);
  fprintf(out, "const int PARSE_NO_LOOKAHEAD = %d;\n", g.token_count);
  fprintf(out, "const int PARSE_SYMBOLS = %d;\n", g.symbol_count);
  fprintf(out, "const int PARSE_ERROR_SYMBOL = %d;\n", SYM_ERROR);
  fprintf(out, "const int PARSE_ILLEGAL_SYMBOL = %d;\n", SYM_ILLEGAL);
  fprintf(out, "const int PARSE_ERROR_TOP = %d;\n", ERROR_TOP);
  fprintf(out, "const int PARSE_MAX_CODE = %d;\n\n", g.max_code);
  fprintf(out, "namespace rule {\nenum : int {\n");
  for (size_t r = 1; r < g.rules.size(); ++r)
    if (!g.rules[r].label.empty()) fprintf(out, "  %s = %zu,\n", g.rules[r].label.c_str(), r);
  fprintf(out, "};\n}  // namespace rule\n\n");
  fprintf(out, "#define PARSE_EACH_RULE(X)");
  for (size_t r = 1; r < g.rules.size(); ++r)
    fprintf(out, "%s X(%zu)", r % 10 == 1 ? " \\\n " : "", r);
  fprintf(out, "\n\n");
  write_array(out, "int16_t", "parse_translate", "symbol of each token code", t.translate);
  write_array(out, "int16_t", "parse_action", "action per lookahead and state", t.action);
  write_array(out, "int16_t", "parse_error_action", "own action on the error symbol per state",
              t.error_action);
  write_array(out, "int16_t", "parse_goto", "goto per nonterminal and state, rows overlapping",
              t.goto_state);
  write_array(out, "int32_t", "parse_goto_base", "start of each nonterminal's row in parse_goto",
              t.goto_base);
  write_array(out, "uint8_t", "parse_rule_length", "right side length per rule", t.rule_length);
  write_array(out, "int16_t", "parse_rule_left", "left side symbol per rule", t.rule_left);
  write_array(out, "uint8_t", "parse_rule_pass", "1 for a pass rule", t.rule_pass);
  write_array(out, "int16_t", "parse_stood_in", "(state above, state) pairs of the folded states",
              t.stood_in);
  write_array(out, "int16_t", "parse_stood_in_base", "first pair of each folded state and one more",
              t.stood_in_base);
  fprintf(out,
          "// label per rule\nstatic constexpr const char *parse_rule_label[%zu] = {\n    \"\",\n",
          g.rules.size());
  for (size_t r = 1; r < g.rules.size(); ++r)
    fprintf(out, "    \"%s\",\n", g.rules[r].label.c_str());
  fprintf(out, "};\n");
}

void write_report(const lg_grammar &g, const lg_automaton &a, FILE *out) {
  for (size_t r = 1; r < g.rules.size(); ++r) {
    fprintf(out, "rule %zu %s  (line %d)\n", r, rule_text(g, (int)r).c_str(), g.rules[r].line);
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
