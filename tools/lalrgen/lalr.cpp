// The LALR(1) automaton: LR(0) item sets, lookaheads by the relations of
// DeRemer and Pennello (reads, includes, lookback), conflict resolution by
// shifting, and the default rule of each state.
#include "lalr.h"

#include <algorithm>
#include <map>

namespace {

// Builds the automaton in stages that all write into one lg_automaton: build_automaton numbers the
// items, build_lr0 finds the states, compute_lookaheads gives each reduction its set of tokens,
// and resolve turns both into one action per state and token. Each stage needs the results of the
// one before, and the grammar must have its nullable flags and accepting rule in place. Items of a
// rule have consecutive numbers, so adding 1 moves the dot. trans_sym and reds stay ascending
// because later steps search them by halving.
typedef std::vector<uint32_t> term_set;

const int SET_WORD_BITS = 32;

// Token 37 is bit 5 of word 1. There is no range check: the set must already have enough words for
// t.
void set_add(term_set *s, int t) { (*s)[t / SET_WORD_BITS] |= 1u << (t % SET_WORD_BITS); }
bool set_has(const term_set &s, int t) { return (s[t / SET_WORD_BITS] >> (t % SET_WORD_BITS)) & 1; }
// Both sets must have the same number of words.
void set_union(term_set *to, const term_set &from) {
  for (size_t i = 0; i < to->size(); ++i) (*to)[i] |= from[i];
}

int goto_state(const lg_state &st, int sym) {
  auto it = std::lower_bound(st.trans_sym.begin(), st.trans_sym.end(), sym);
  if (it == st.trans_sym.end() || *it != sym) return -1;
  return st.trans_to[it - st.trans_sym.begin()];
}

void closure(const lg_grammar &g, const lg_automaton &a,
             const std::vector<std::vector<int>> &rules_of, lg_state *st) {
  std::vector<char> added(g.symbols.size(), 0);
  st->items = st->kernel;
  // The list grows while it is walked, so the loop uses an index and reads the size anew each
  // time.
  for (size_t i = 0; i < st->items.size(); ++i) {
    int item = st->items[i];
    const lg_rule &r = g.rules[a.item_rule[item]];
    int dot = a.item_dot[item];
    if (dot >= (int)r.rhs.size()) continue;
    int b = r.rhs[dot];
    // Each nonterminal is expanded once; without the mark a left-recursive rule would add its own
    // items forever.
    if (g.symbols[b].terminal || added[b]) continue;
    added[b] = 1;
    for (int rule : rules_of[b]) st->items.push_back(a.rule_item[rule]);
  }
}

// States in the order they are found: each state's successors by ascending
// symbol number.  The final state, behind the end of input, comes last; the
// driver accepts on shifting into it and never runs it.
void build_lr0(const lg_grammar &g, lg_automaton *a) {
  std::vector<std::vector<int>> rules_of(g.symbols.size());
  for (size_t r = 1; r < g.rules.size(); ++r) rules_of[g.rules[r].lhs].push_back((int)r);
  // Maps a sorted kernel to its state. States with equal kernels are one state, whatever path
  // leads to them.
  std::map<std::vector<int>, int> known;
  lg_state first;
  first.kernel.push_back(a->rule_item[0]);
  first.accepts = false;
  a->states.push_back(first);
  known[first.kernel] = 0;
  // Shared by all states to save allocation. Each entry is cleared after use, so an empty one
  // means the symbol has not been met in the current state.
  std::vector<std::vector<int>> next(g.symbols.size());
  for (size_t s = 0; s < a->states.size(); ++s) {
    closure(g, *a, rules_of, &a->states[s]);
    std::vector<int> syms;
    std::vector<int> reds;
    bool accepts = false;
    for (int item : a->states[s].items) {
      const lg_rule &r = g.rules[a->item_rule[item]];
      int dot = a->item_dot[item];
      if (dot == (int)r.rhs.size()) {
        reds.push_back(a->item_rule[item]);
        continue;
      }
      int x = r.rhs[dot];
      // Only noted here, because the final state gets its number after all others exist.
      if (x == SYM_END) {
        accepts = true;
        continue;
      }
      if (next[x].empty()) syms.push_back(x);
      next[x].push_back(item + 1);
    }
    std::sort(syms.begin(), syms.end());
    std::sort(reds.begin(), reds.end());
    std::vector<int> trans_to;
    for (int x : syms) {
      std::vector<int> kernel = next[x];
      next[x].clear();
      // The order in which items were met must not matter, or one kernel could become two states.
      std::sort(kernel.begin(), kernel.end());
      auto it = known.find(kernel);
      int target;
      if (it != known.end()) {
        target = it->second;
      } else {
        target = (int)a->states.size();
        known[kernel] = target;
        lg_state st;
        st.kernel = kernel;
        st.accepts = false;
        a->states.push_back(st);
      }
      trans_to.push_back(target);
    }
    // Taken only now: push_back above may move the states, which would leave an earlier reference
    // dangling.
    lg_state &st = a->states[s];
    st.trans_sym = syms;
    st.trans_to = trans_to;
    st.reds = reds;
    st.accepts = accepts;
  }
  lg_state final;
  // Rule 0 has two symbols, so this is its item with the dot at the end.
  final.kernel.push_back(a->rule_item[0] + 2);
  final.items = final.kernel;
  final.accepts = false;
  a->final_state = (int)a->states.size();
  a->states.push_back(final);
  for (lg_state &st : a->states) {
    if (!st.accepts) continue;
    // $end is symbol 0, so putting it in front keeps trans_sym ascending and trans_to parallel to
    // it.
    st.trans_sym.insert(st.trans_sym.begin(), SYM_END);
    st.trans_to.insert(st.trans_to.begin(), a->final_state);
  }
}

// F(x) = F'(x) united with F(y) for every y that x relates to, solved over
// strongly connected components in one walk.
struct digraph {
  const std::vector<std::vector<int>> *rel;
  std::vector<term_set> *f;
  // 0 while unvisited, a position on the stack while open, DONE once the component is complete.
  std::vector<int> depth;
  std::vector<int> stack;
};

// Larger than any stack position, so taking the minimum with a finished node changes nothing.
const int DONE = 1 << 30;

// depth[x] sinks to the lowest stack position x can reach. If it is still k at the end, x heads a
// component, and the nodes above it get its set. With 0 and 1 related to each other, node 1 sinks
// to depth 1 and stays on the stack; node 0 keeps depth 1, pops both and copies its set to node 1.
void traverse(digraph *d, int x) {
  d->stack.push_back(x);
  int k = (int)d->stack.size();
  d->depth[x] = k;
  for (int y : (*d->rel)[x]) {
    if (d->depth[y] == 0) traverse(d, y);
    d->depth[x] = std::min(d->depth[x], d->depth[y]);
    set_union(&(*d->f)[x], (*d->f)[y]);
  }
  if (d->depth[x] == k) {
    for (;;) {
      int top = d->stack.back();
      d->stack.pop_back();
      d->depth[top] = DONE;
      if (top == x) break;
      (*d->f)[top] = (*d->f)[x];
    }
  }
}

// On entry f holds the direct sets; they are replaced in place by the solution. f and rel must
// have the same length.
void solve(const std::vector<std::vector<int>> &rel, std::vector<term_set> *f) {
  digraph d;
  d.rel = &rel;
  d.f = f;
  d.depth.assign(f->size(), 0);
  for (size_t x = 0; x < f->size(); ++x)
    if (d.depth[x] == 0) traverse(&d, (int)x);
}

// Works on transitions by a nonterminal, numbered x. The first solve finds the tokens readable
// right after such a transition, the second adds those that follow the enclosing left side, and
// lookback carries the result to the reductions.
void compute_lookaheads(const lg_grammar &g, lg_automaton *a) {
  // Rounds up: 40 tokens need 2 words.
  int words = (g.token_count + SET_WORD_BITS - 1) / SET_WORD_BITS;
  std::vector<std::vector<int>> rules_of(g.symbols.size());
  for (size_t r = 1; r < g.rules.size(); ++r) rules_of[g.rules[r].lhs].push_back((int)r);

  // Number the nonterminal transitions.
  std::vector<int> nt_from, nt_sym, nt_to;
  std::vector<std::vector<int>> nt_index(a->states.size());
  for (size_t s = 0; s < a->states.size(); ++s) {
    const lg_state &st = a->states[s];
    nt_index[s].assign(st.trans_sym.size(), -1);
    for (size_t i = 0; i < st.trans_sym.size(); ++i) {
      if (g.symbols[st.trans_sym[i]].terminal) continue;
      nt_index[s][i] = (int)nt_from.size();
      nt_from.push_back((int)s);
      nt_sym.push_back(st.trans_sym[i]);
      nt_to.push_back(st.trans_to[i]);
    }
  }
  // Does not check for a missing transition; it is called only for symbols that the walk below has
  // just followed.
  auto index_of = [&](int s, int sym) {
    const lg_state &st = a->states[s];
    auto it = std::lower_bound(st.trans_sym.begin(), st.trans_sym.end(), sym);
    return nt_index[s][it - st.trans_sym.begin()];
  };
  size_t n = nt_from.size();

  // Direct reads and the reads relation.
  std::vector<term_set> f(n, term_set(words, 0));
  std::vector<std::vector<int>> reads(n);
  for (size_t x = 0; x < n; ++x) {
    const lg_state &r = a->states[nt_to[x]];
    for (size_t i = 0; i < r.trans_sym.size(); ++i) {
      int c = r.trans_sym[i];
      if (g.symbols[c].terminal)
        set_add(&f[x], c);
      else if (g.symbols[c].nullable)
        reads[x].push_back(nt_index[nt_to[x]][i]);
    }
  }
  // Must come before the second solve, which starts from these sets.
  solve(reads, &f);

  // includes and lookback: walk each rule of B from p for every (p, B).
  std::vector<std::vector<int>> includes(n);
  std::vector<std::vector<std::vector<int>>> lookback(a->states.size());
  for (size_t s = 0; s < a->states.size(); ++s) lookback[s].resize(a->states[s].reds.size());
  std::vector<int> path;
  for (size_t x = 0; x < n; ++x) {
    for (int rule : rules_of[nt_sym[x]]) {
      const std::vector<int> &rhs = g.rules[rule].rhs;
      int q = nt_from[x];
      path.clear();
      for (int sym : rhs) {
        path.push_back(q);
        // The transition exists, since the closure of the starting state holds this rule with its
        // dot in front. An empty rule leaves q at the start.
        q = goto_state(a->states[q], sym);
      }
      const lg_state &end = a->states[q];
      size_t red = std::lower_bound(end.reds.begin(), end.reds.end(), rule) - end.reds.begin();
      lookback[q][red].push_back((int)x);
      // Going from the right, a nonterminal is followed by whatever follows the left side as long
      // as all behind it is nullable. For "a : 'x' b c" with only c nullable, c and b are both
      // related to x, and the walk stops at b.
      for (int i = (int)rhs.size() - 1; i >= 0; --i) {
        int sym = rhs[i];
        if (g.symbols[sym].terminal) break;
        includes[index_of(path[i], sym)].push_back((int)x);
        if (!g.symbols[sym].nullable) break;
      }
    }
  }
  solve(includes, &f);

  for (size_t s = 0; s < a->states.size(); ++s) {
    lg_state &st = a->states[s];
    st.lookahead.assign(st.reds.size(), term_set(words, 0));
    for (size_t i = 0; i < st.reds.size(); ++i)
      for (int x : lookback[s][i]) set_union(&st.lookahead[i], f[x]);
  }
}

// Keeps one record per state and token. The map holds indices because the vector may move; the
// returned pointer holds only until the next conflict is added.
lg_conflict *conflict_at(lg_automaton *a, std::map<std::pair<int, int>, int> *at, int s, int t) {
  auto key = std::make_pair(s, t);
  auto it = at->find(key);
  if (it != at->end()) return &a->conflicts[it->second];
  (*at)[key] = (int)a->conflicts.size();
  lg_conflict c;
  c.state = s;
  c.token = t;
  c.with_shift = false;
  c.expected = false;
  a->conflicts.push_back(c);
  return &a->conflicts.back();
}

// Shifts win over reductions, the earlier rule over a later one.  The
// default is the reduction with the most lookaheads left, except in a state
// that shifts error: there a syntax error must be seen so that recovery can
// resume in it.
void resolve(const lg_grammar &g, lg_automaton *a) {
  std::map<std::pair<int, int>, int> at;
  for (size_t s = 0; s < a->states.size(); ++s) {
    const lg_state &st = a->states[s];
    // Zero can mean "nothing" because no transition leads back to state 0 and rule 0 is not among
    // the reductions.
    std::vector<int> act(g.token_count, 0);
    bool shifts = false;
    for (size_t i = 0; i < st.trans_sym.size(); ++i) {
      if (!g.symbols[st.trans_sym[i]].terminal) continue;
      act[st.trans_sym[i]] = st.trans_to[i];
      shifts = true;
    }
    for (size_t i = 0; i < st.reds.size(); ++i) {
      int rule = st.reds[i];
      for (int t = 0; t < g.token_count; ++t) {
        if (!set_has(st.lookahead[i], t)) continue;
        if (act[t] == 0) {
          act[t] = -rule;
          continue;
        }
        lg_conflict *c = conflict_at(a, &at, (int)s, t);
        // The rule that already held the token is added once, with the first clash. Rules 3, 5 and
        // 7 on one token give one conflict listing all three, and 3 keeps the token.
        if (c->rules.empty() && act[t] < 0) c->rules.push_back(-act[t]);
        if (act[t] > 0) c->with_shift = true;
        c->rules.push_back(rule);
      }
    }
    int def = 0;
    if (act[SYM_ERROR] > 0) {
      def = 0;
    } else if (st.reds.size() == 1 && !shifts) {
      // With one reduction and no shift by a token, the state reduces without regard to the
      // lookahead.
      def = st.reds[0];
    } else {
      int best = 0;
      for (int rule : st.reds) {
        int count = 0;
        for (int t = 0; t < g.token_count; ++t) count += act[t] == -rule;
        // On a tie the earlier rule stays, and a rule that lost all its tokens is not chosen.
        if (count > best) {
          best = count;
          def = rule;
        }
      }
    }
    // The default covers these entries, so they are blanked. Entries -4, -4, -6, 8 give default 4
    // and become 0, 0, -6, 8.
    if (def)
      for (int t = 0; t < g.token_count; ++t)
        if (act[t] == -def) act[t] = 0;
    a->actions.push_back(act);
    a->default_rule.push_back(def);
  }
  a->sr_count = a->rr_count = 0;
  for (const lg_conflict &c : a->conflicts) {
    if (c.with_shift)
      ++a->sr_count;
    else
      ++a->rr_count;
  }
}

}  // namespace

void build_automaton(lg_grammar *g, lg_automaton *a) {
  *a = lg_automaton();
  // A rule of n symbols takes n + 1 numbers, one per dot position: rule 0 has items 0 to 2, so
  // rule 1 starts at 3.
  for (size_t r = 0; r < g->rules.size(); ++r) {
    a->rule_item.push_back((int)a->item_rule.size());
    for (size_t dot = 0; dot <= g->rules[r].rhs.size(); ++dot) {
      a->item_rule.push_back((int)r);
      a->item_dot.push_back((int)dot);
    }
  }
  build_lr0(*g, a);
  compute_lookaheads(*g, a);
  resolve(*g, a);
}
