// lalrgen's core: reads a grammar file, builds its LALR(1) automaton
// (LR(0) states with DeRemer-Pennello lookaheads), resolves its conflicts,
// folds the runs of in-place reductions by its pass rules of one symbol
// into states of their own, lays out the tables the parse driver runs and
// writes the rule actions as one switch.
#ifndef LALRGEN_LALR_H
#define LALRGEN_LALR_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// Symbols the generator provides itself, ahead of the declared tokens.
const int SYM_END = 0;      // end of input
const int SYM_ERROR = 1;    // the parser's error symbol
const int SYM_ILLEGAL = 2;  // any code that is no token of the grammar
const int FIRST_DECLARED_SYM = 3;
const int ERROR_CODE = 256;
const int ILLEGAL_CODE = 257;

// The driver reads the tables as 16-bit numbers: states (and the read code
// above them) and rules must fit.
const int MAX_TABLE_VALUE = 32767;
const int MAX_TOKEN_CODE = 32767;
const int MAX_RULE_LENGTH = 255;

// What is above a folded state that is on top of the stack at a syntax
// error, in its stand-in pairs.
const int ERROR_TOP = -1;

struct lg_symbol {
  std::string name;
  int code;  // token code; -1 for a nonterminal
  bool terminal;
  bool nullable;
  int line;  // where the grammar first writes it; 0 for the generator's own
};

struct lg_rule {
  int lhs;
  std::vector<int> rhs;
  int line;            // in the grammar file
  std::string label;   // empty when it has none
  std::string action;  // the action's code in braces, $-names translated; empty for none
  int action_line;     // where the action's '{' stands
  bool pass;           // no action: the result stays the first symbol's value
  bool errok;          // %errok: one token, whose shift ends error recovery; no action
};

// A reduction that only replaces the top state: by a pass rule of one
// symbol, or by an %errok rule, whose one effect comes with the shift.
inline bool reduced_in_place(const lg_rule &r) { return (r.pass || r.errok) && r.rhs.size() == 1; }

// A %shift declaration: the one shift/reduce conflict it allows.
struct lg_expect {
  int token;
  int rule;
  int line;
  int hits;
};

struct lg_grammar {
  std::string file;
  std::vector<lg_symbol> symbols;  // tokens, then nonterminals, then the accepting symbol
  int token_count;                 // symbols below this are terminals
  int symbol_count;                // without the accepting symbol
  int accept_symbol;
  int start_symbol;
  int max_code;                // the highest token code
  std::vector<lg_rule> rules;  // rules[0]: accepting symbol : start $end
  std::vector<lg_expect> expects;
  std::string value_type;    // %value: the type of the value stack's cells
  std::string include_code;  // %include: the code at the head of the actions file
  int include_line;          // where its block starts; 0 for none
};

struct lg_state {
  std::vector<int> kernel;  // item numbers, ascending
  std::vector<int> items;   // the closure, kernel first
  std::vector<int> trans_sym;
  std::vector<int> trans_to;                     // parallel to trans_sym, ascending symbols
  std::vector<int> reds;                         // rules reduced here, ascending
  std::vector<std::vector<uint32_t>> lookahead;  // per entry of reds: terminal set
  bool accepts;                                  // shifts $end into the final state
};

struct lg_conflict {
  int state;
  int token;
  bool with_shift;         // shift/reduce; otherwise reduce/reduce
  std::vector<int> rules;  // the reductions involved
  bool expected;
};

struct lg_automaton {
  std::vector<int> item_rule;  // per item number
  std::vector<int> item_dot;
  std::vector<int> rule_item;  // first item number of each rule
  std::vector<lg_state> states;
  std::vector<lg_conflict> conflicts;
  int sr_count;
  int rr_count;
  // Per state, after conflict resolution: an entry per terminal (positive:
  // shift to that state, final_state: accept, negative: minus the rule
  // reduced, 0: nothing) and the default rule (0: none).
  std::vector<std::vector<int>> actions;
  std::vector<int> default_rule;
  int final_state;  // the last state, entered by shifting $end
};

// What the driver does in each state, before the layout: the automaton's
// states, then the states folded from runs of in-place reductions, then
// the final state.
struct lg_run_states {
  std::vector<std::vector<int>> act;  // per state: per terminal, no lookahead last
  std::vector<int> error_action;
  std::vector<std::vector<std::pair<int, int>>> gotos;  // per state: (nonterminal, state)
  // Per folded state: (state above it or ERROR_TOP, state of the automaton
  // it stands for), ascending.  Empty for the automaton's own states.
  std::vector<std::vector<std::pair<int, int>>> stood_in;
  int first_folded;
  int final_state;
  int read;  // the no-lookahead entry of a state that reads first
};

// A goto's target that reduces by a pass rule of one symbol on some
// lookaheads starts runs of in-place reductions there: each only replaces
// the top state by a goto from the state under it.  For each such goto a
// state is added that acts on those lookaheads at once as the end of the
// run does, so the driver makes no step for them; on the others it acts
// as the target.  On the stack it stands for the automaton's state that
// ends the run, told apart by the state above it (error recovery looks it
// up and goes on in that state), and it has the gotos of those states.  A
// lookahead whose run would need it to stand for two states below one
// symbol, or at one syntax error, keeps its reduction.  Equal folds are
// one state.
void fold_pass_runs(const lg_grammar &g, lg_run_states *d);

// The target of a state's goto on a nonterminal among its gotos, which are
// in ascending order of the nonterminal; -1 when it has none.
int goto_of(const std::vector<std::pair<int, int>> &gotos, int nonterminal);

// The tables as parse_tables.h gives them to the driver (its comment says
// how they are read).
struct lg_tables {
  std::vector<int> translate;     // token code -> symbol
  std::vector<int> action;        // [symbol * states + state], symbols up to token_count
  std::vector<int> error_action;  // per state
  std::vector<int> goto_state;    // [goto_base[nonterminal - token_count] + state]
  std::vector<int> goto_base;     // per nonterminal: where its row starts in goto_state
  std::vector<int> rule_length;
  std::vector<int> rule_left;
  std::vector<int> rule_pass;      // per rule: 1 for a pass rule (no action)
  std::vector<int> stood_in;       // (state above, state) pairs of the folded states
  std::vector<int> stood_in_base;  // per folded state and one more: its first pair
  int states;
  int first_folded;
  int final_state;
  int read;         // in the no-lookahead row: read a token first
  int errok_shift;  // an entry errok_shift + s shifts into s and ends error recovery
  int in_place;     // an entry in_place - r reduces by rule r in place (reduced_in_place)
};

// Reads grammar text; on failure returns false with "file:line: why" in err
// (file is the name the messages give).
bool read_grammar(const char *text, const char *file, lg_grammar *g, std::string *err);

// Builds the automaton and resolves its conflicts by shifting.
void build_automaton(lg_grammar *g, lg_automaton *a);

// True when each state that reduces by an %errok rule does nothing else, so
// that the shift into it may end error recovery; otherwise writes each
// state that does more to out.
bool check_errok(const lg_grammar &g, const lg_automaton &a, FILE *out);

// True when the conflicts are exactly those the grammar declares; otherwise
// writes each unexpected conflict and each unmet declaration to out.
bool check_conflicts(lg_grammar *g, const lg_automaton &a, FILE *out);

void make_tables(const lg_grammar &g, const lg_automaton &a, lg_tables *t);

// Rule r as the report and the actions' comments show it:
// "left : right side  [label]".
std::string rule_text(const lg_grammar &g, int r);

void write_tables(const lg_grammar &g, const lg_tables &t, FILE *out);

// The rule actions as the inline function rule_action, one switch over the
// rules, in a header for the parse driver to include.  grammar_path and
// actions_path are the names the #line directives give.
void write_actions(const lg_grammar &g, const char *grammar_path, const char *actions_path,
                   FILE *out);

// The automaton in readable lines: per state its kernel items, actions,
// default rule, gotos and conflicts.
void write_report(const lg_grammar &g, const lg_automaton &a, FILE *out);

#endif
