// Folding runs of in-place reductions into states of their own.  A rule of
// one symbol without an action (a pass rule): its reduction only replaces the
// top state by the goto from the state under it, and the next decision is
// made on the same lookahead.  The levels of an expression precedence
// chain make long runs of them; a folded state ends such a run at once.
//
// An example, the grammar
//
//   sum : sum '+' term  [add]  { ... }
//   sum : term                          (a pass rule)
//   term : ID  [id]  { ... }
//
// In the automaton state 0 goes on term to state 3, whose only decision is
// the in-place reduction by sum : term: the top becomes the goto of state 0
// on sum, state 2, which shifts '+' to state 4 and accepts at the end of
// the input.  The fold makes state 6, which acts as state 2 does on every
// lookahead, and the goto of state 0 on term leads to it: in "a + b" the
// reduction term : ID of a is followed at once by the shift of '+'.  State
// 6 stands for state 2 wherever it is on the stack, below the '+' shifted
// above it and on top at a syntax error (state 3 reduces on every
// lookahead, so an error is found only in state 2); recovery turns it back
// into state 2 before it looks further.  The goto of state 4 on term, to
// state 5, starts no run (its rule has an action) and stays as it is.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "lalr.h"

namespace {

// One end of a run: the state that decides and what it does.
struct run_end {
  int state;
  int act;
};

struct folder {
  const lg_grammar *g;
  const lg_run_states *d;  // the automaton's states, unchanged while folding
  int no_lookahead;        // the column of no lookahead read yet
};

bool in_place(const folder &f, int act) {
  if (act >= 0) return false;
  const lg_rule &r = f.g->rules[-act];
  return r.pass && r.rhs.size() == 1;
}

// The run from `state` on lookahead column x with `below` under it.
run_end run_from(const folder &f, int below, int state, int x) {
  int act = f.d->act[state][x];
  while (in_place(f, act)) {
    state = goto_of(f.d->gotos[below], f.g->rules[-act].lhs);
    act = f.d->act[state][x];
  }
  return {state, act};
}

// What a decision leaves on the stack under the next symbol: the state
// itself below a shift of x or below the goto of an empty rule, on top
// at a syntax error.  A state left below a symbol is also found below each
// of its gotos later.  Returns the (symbol, state) pairs.
std::vector<std::pair<int, int>> left_by(const folder &f, run_end e, int x) {
  std::vector<std::pair<int, int>> keys;
  const lg_grammar &g = *f.g;
  bool below_next = false;
  if (e.act > 0 && e.act != f.d->final_state && e.act != f.d->read) {
    keys.push_back({x, e.state});
    below_next = true;
  } else if (e.act < 0 && g.rules[-e.act].rhs.empty()) {
    below_next = true;
  } else if (e.act == 0) {
    keys.push_back({ERROR_TOP, e.state});
  }
  if (below_next)
    for (const std::pair<int, int> &go : f.d->gotos[e.state]) keys.push_back({go.first, e.state});
  return keys;
}

// Adds the keys unless one of them names another state already.
bool claim(std::map<int, int> *stood_in, const std::vector<std::pair<int, int>> &keys) {
  for (const std::pair<int, int> &k : keys) {
    auto it = stood_in->find(k.first);
    if (it != stood_in->end() && it->second != k.second) return false;
  }
  for (const std::pair<int, int> &k : keys) (*stood_in)[k.first] = k.second;
  return true;
}

// A goto's target folded with the runs it starts: its decisions, and the
// states it stands for by the symbol that comes above it (ERROR_TOP: on
// top at a syntax error).
struct folded {
  std::vector<int> act;
  std::map<int, int> stood_in;
};

// The fold of the goto from `below` to `target`; false when
// no run on any lookahead can be ended in it.
bool fold_goto(const folder &f, int below, int target, folded *out) {
  const std::vector<int> &own = f.d->act[target];
  out->act = own;
  out->act[SYM_ERROR] = 0;  // never looked up: the error symbol is no lookahead
  out->stood_in.clear();
  // Its own decisions first: those leave the target itself everywhere.
  for (int x = 0; x <= f.no_lookahead; ++x)
    if (x != SYM_ERROR && !in_place(f, own[x]))
      claim(&out->stood_in, left_by(f, {target, own[x]}, x));
  bool any = false;
  for (int x = 0; x <= f.no_lookahead; ++x) {
    if (x == SYM_ERROR || !in_place(f, own[x])) continue;  // the error column is never looked up
    run_end e = run_from(f, below, target, x);
    if (!claim(&out->stood_in, left_by(f, e, x))) continue;
    out->act[x] = e.act;
    any = true;
  }
  return any;
}

// Numbers the folded states from `first`: a fold equal to one before it,
// in its decisions and in the states it stands for, shares its number.
// Returns the distinct folds.
std::vector<const folded *> number_folds(const std::vector<folded> &found, int first,
                                         const std::set<size_t> &alone, std::vector<int> *number) {
  std::vector<const folded *> distinct;
  std::map<std::pair<std::vector<int>, std::map<int, int>>, int> known;
  number->clear();
  for (size_t i = 0; i < found.size(); ++i) {
    const folded &fs = found[i];
    auto key = std::make_pair(fs.act, fs.stood_in);
    auto it = known.find(key);
    if (it != known.end() && !alone.count(i)) {
      number->push_back(it->second);
      continue;
    }
    int n = first + (int)distinct.size();
    if (!alone.count(i)) known[key] = n;
    number->push_back(n);
    distinct.push_back(&fs);
  }
  return distinct;
}

}  // namespace

int goto_of(const std::vector<std::pair<int, int>> &gotos, int nonterminal) {
  auto it = std::lower_bound(gotos.begin(), gotos.end(), std::make_pair(nonterminal, -1));
  return it != gotos.end() && it->first == nonterminal ? it->second : -1;
}

void fold_pass_runs(const lg_grammar &g, lg_run_states *d) {
  const lg_run_states automaton = *d;
  folder f = {&g, &automaton, g.token_count};
  int count = (int)automaton.act.size();  // the final state included
  int final_old = automaton.final_state;

  // Fold every goto of the automaton's states whose target starts runs.
  std::vector<folded> found;
  std::map<std::pair<int, int>, size_t> fold_of;  // (state, nonterminal) -> index in found
  for (int s = 0; s < count; ++s) {
    for (const std::pair<int, int> &go : automaton.gotos[s]) {
      folded fs;
      if (!fold_goto(f, s, go.second, &fs)) continue;
      fold_of[{s, go.first}] = found.size();
      found.push_back(fs);
    }
  }

  // The folded states take the final state's place; it comes after them.
  // A folded state is told on the stack by the state above it, which must
  // name one state it stands for: two equal folds that would meet above
  // one folded state, entered on different symbols, keep numbers of their
  // own.
  int first = final_old;
  std::set<size_t> alone;
  std::vector<int> number;
  std::vector<const folded *> distinct;
  std::vector<std::map<int, int>> stood_by_above;
  // The goto of s on a nonterminal, to the folded state that replaces it.
  auto goto_from = [&](int s, int nonterminal) {
    auto it = fold_of.find({s, nonterminal});
    return it != fold_of.end() ? number[it->second] : goto_of(automaton.gotos[s], nonterminal);
  };
  for (;;) {
    distinct = number_folds(found, first, alone, &number);
    stood_by_above.assign(distinct.size(), {});
    bool clash = false;
    for (size_t k = 0; k < distinct.size() && !clash; ++k) {
      for (const std::pair<const int, int> &c : distinct[k]->stood_in) {
        int above = c.first;  // ERROR_TOP or a shifted token
        if (c.first >= g.token_count) {
          above = goto_from(c.second, c.first);
        } else if (c.first != ERROR_TOP) {
          above = automaton.act[c.second][c.first];
        }
        auto it = stood_by_above[k].find(above);
        if (it == stood_by_above[k].end() || it->second == c.second) {
          stood_by_above[k][above] = c.second;
          continue;
        }
        // Only a shared folded state can be entered from two states: the
        // automaton's own are entered on one symbol each.
        size_t before = alone.size();
        for (size_t i = 0; i < found.size(); ++i)
          if (number[i] == above) alone.insert(i);
        if (alone.size() == before) abort();  // not reached, as said
        clash = true;
        break;
      }
    }
    if (!clash) break;
  }
  // Recovery turns a folded state into the one it stands for before it
  // looks at the state below: that one is named below both.
  for (std::map<int, int> &pairs : stood_by_above) {
    std::vector<std::pair<int, int>> more;
    for (const std::pair<const int, int> &p : pairs)
      if (p.first >= first && p.first < first + (int)distinct.size())
        for (const std::pair<const int, int> &q : stood_by_above[p.first - first])
          more.push_back({q.second, p.second});
    for (const std::pair<int, int> &m : more) {
      auto it = pairs.find(m.first);
      if (it != pairs.end() && it->second != m.second)
        abort();  // not reached: one symbol, one state
      pairs[m.first] = m.second;
    }
  }
  int final_new = first + (int)distinct.size();
  auto renumber = [&](int act) { return act == final_old ? final_new : act; };

  d->act.resize(count - 1);
  d->error_action.resize(count - 1);
  d->gotos.resize(count - 1);
  d->stood_in.assign(count - 1, {});
  for (int s = 0; s < count - 1; ++s) {
    for (int &act : d->act[s]) act = renumber(act);
    for (std::pair<int, int> &go : d->gotos[s]) go.second = goto_from(s, go.first);
  }
  // A folded state reads exactly when its run's end does, and acts on the
  // error symbol only through the state it stands for at the error.
  for (size_t k = 0; k < distinct.size(); ++k) {
    const folded &fs = *distinct[k];
    std::vector<int> act = fs.act;
    for (int &a : act) a = renumber(a);
    d->act.push_back(act);
    d->error_action.push_back(0);
    std::vector<std::pair<int, int>> gotos;
    for (const std::pair<const int, int> &c : fs.stood_in)
      if (c.first >= g.token_count) gotos.push_back({c.first, goto_from(c.second, c.first)});
    d->gotos.push_back(gotos);
    d->stood_in.push_back(
        std::vector<std::pair<int, int>>(stood_by_above[k].begin(), stood_by_above[k].end()));
  }
  d->act.push_back(automaton.act[final_old]);
  d->error_action.push_back(automaton.error_action[final_old]);
  d->gotos.push_back({});
  d->stood_in.push_back({});
  d->first_folded = first;
  d->final_state = final_new;
  d->read = final_new + 1;
  for (std::vector<int> &act : d->act)
    if (act[g.token_count] == automaton.read) act[g.token_count] = d->read;
}
