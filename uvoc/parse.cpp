// The table-driven LALR(1) parse driver.  The tables and the rule actions
// come from the grammar file through lalrgen (parse_tables.h and
// parse_actions.h, in the build tree, document them).  The actions are
// included here, so that their switch is compiled into the driver's loop:
// a reduction takes one jump to its action and no call.  The operations
// the actions call are kept out of line (RULE_OPERATION, uvoc.h).
#include "parse.h"

#include <cstdlib>
#include <cstring>

#include "diag.h"
#include "lex.h"
#include "limits.h"
#include "mem.h"
#include "parse_actions.h"
#include "parse_tables.h"

const int STACK_INITIAL = 200;  // entries in the driver's own frame
const int RECOVERING = 3;       // error_status right after a syntax error

const int PARSE_ACCEPTED = 0;
const int PARSE_ABANDONED = 1;

int error_status;

// A shift may enter any state but the final one: the accept, the read code
// and the shifts that end recovery lie above them all, so that one test
// sets those apart.  The folded states, below the final one, are entered by
// gotos, and by a shift that ends recovery, which goes on to a goto.
static_assert(PARSE_FINAL_STATE == PARSE_STATES - 1 && PARSE_READ > PARSE_FINAL_STATE &&
                  PARSE_ERROK_SHIFT > PARSE_READ,
              "the final state is the last one, the read code and the %errok shifts above it");

namespace {

struct parse_stacks {
  int16_t *states;
  sem_value *values;
  long capacity;
  bool on_heap;
};

// A reduction by a pass rule of one symbol only replaces the top state;
// its entry lies at or below IN_PLACE, so that the entry alone tells it.
// The tables fold most runs of them into states of their own.
const int IN_PLACE = PARSE_IN_PLACE;
static_assert(IN_PLACE - PARSE_RULES >= INT16_MIN, "an in-place entry fits in 16 bits");

// Where the row of rule r's left side starts in parse_goto; a constant in
// each rule's case of the driver when inlined there, which the compiler
// left to itself does not always do.
inline __attribute__((always_inline)) long goto_row(int r) {
  return parse_goto_base[parse_rule_left[r] - PARSE_TOKENS];
}

// Called when the top is at the last entry.  False when the stacks may not
// grow any further.
bool grow_stacks(parse_stacks *st, long top) {
  if (st->capacity >= STACK_LIMIT) {
    error_msg("yacc stack overflow");
    return false;
  }
  long capacity = st->capacity * 2 < STACK_LIMIT ? st->capacity * 2 : STACK_LIMIT;
  int16_t *states = (int16_t *)must_calloc(capacity, sizeof *states);
  sem_value *values = (sem_value *)must_calloc(capacity, sizeof *values);
  memcpy(states, st->states, (top + 1) * sizeof *states);
  memcpy(values, st->values, (top + 1) * sizeof *values);
  if (st->on_heap) {
    free(st->states);
    free(st->values);
  }
  st->states = states;
  st->values = values;
  st->capacity = capacity;
  st->on_heap = true;
  return true;
}

// Copies a value cell field by field.  The scanner and the actions store
// the fields one by one, and a load of the whole cell right behind such
// stores would wait until they have reached the cache.
inline void copy_value(sem_value *to, const sem_value &from) {
  to->code = from.code;
  to->num = from.num;
  to->ptr = from.ptr;
}

// Codes from 0 to the highest token code are translated; a negative one is
// the end of input, a higher one no token.
int symbol_of(int code) {
  if ((unsigned)code <= (unsigned)PARSE_MAX_CODE) return parse_translate[code];
  return code < 0 ? 0 : PARSE_ILLEGAL_SYMBOL;
}

// The actions of every state on one lookahead symbol.
const int16_t *actions_on(int symbol) { return &parse_action[symbol * PARSE_STATES]; }

// The grammar's state that `state` is on the stack below `above` (the
// state above it, or PARSE_ERROR_TOP): a folded state stands for one of
// them, each state of the grammar for itself.
int stood_for(int state, int above) {
  if (state < PARSE_FIRST_FOLDED || state >= PARSE_FINAL_STATE) return state;
  int fold = state - PARSE_FIRST_FOLDED;
  for (int i = parse_stood_in_base[fold]; i < parse_stood_in_base[fold + 1]; ++i)
    if (parse_stood_in[2 * i] == above) return parse_stood_in[2 * i + 1];
  return state;  // not reached: the tables name every state above a folded one
}

// Reads the next token as the lookahead; returns the actions on it.
inline const int16_t *read_lookahead(int *symbol) {
  *symbol = symbol_of(get_token());
  return actions_on(*symbol);
}

// A syntax error in `state`, the top of the stack: one message per burst,
// then down the stack to a state that acts on the error symbol.  Recovery
// runs on the grammar's states, so each entry it reaches is first turned
// into the one a folded state stands for.  Returns that action (the state
// is then states[*top]), or 0 when the parse is abandoned.
int recover(int16_t *states, long *top, int *symbol, int state) {
  if (error_status == 0) report_syntax_error();
  if (error_status == RECOVERING) {
    if (*symbol == 0) return 0;
    *symbol = PARSE_NO_LOOKAHEAD;
  }
  error_status = RECOVERING;
  states[*top] = (int16_t)stood_for(state, PARSE_ERROR_TOP);
  for (;;) {
    int act = parse_error_action[states[*top]];
    if (act != 0) return act;
    if (*top == 0) return 0;
    --*top;
    states[*top] = (int16_t)stood_for(states[*top], states[*top + 1]);
  }
}

// The current state is kept in `state`; its entry, the top of the state
// stack, is written only when something is pushed above it or the stack is
// searched.  The top is held as a pointer into each stack, not as an index
// beside their starts: one value less lives through the actions' calls, so
// that the loop keeps all of them in registers, the top included (2% of
// the time of a compile of the benchmark's program, measured by wall
// clock).
// Table entries are held in longs, so that the lookups need no widening.
int run(parse_stacks *st) {
  int16_t *top = st->states;                      // the top entry of the state stack
  sem_value *cell = st->values;                   // the value cell of that entry
  int16_t *last = st->states + st->capacity - 1;  // where the stacks must grow
  long state = 0;
  int symbol = PARSE_NO_LOOKAHEAD;  // 0 is the end of input
  const int16_t *on_lookahead = actions_on(symbol);
  for (;;) {
    // Decide: shift, reduce, read a lookahead, accept or error.  A rule of
    // one symbol without an action only replaces the top state: the goto
    // from the state under it decides again on the same lookahead.
    long act = on_lookahead[state];
    if (act <= IN_PLACE) {
      long below = top[-1];
      do {
        state = parse_goto[goto_row(IN_PLACE - act) + below];
        act = on_lookahead[state];
      } while (act <= IN_PLACE);
    }
    if (act > 0) {
      if (act >= PARSE_FINAL_STATE) {
        if (act == PARSE_READ) {
          on_lookahead = read_lookahead(&symbol);
          continue;
        }
        if (act == PARSE_FINAL_STATE) return PARSE_ACCEPTED;
        // The token of an %errok rule: the shift goes on to the goto of
        // its reduction and ends recovery.
        error_status = 0;
        act -= PARSE_ERROK_SHIFT;
      } else if (error_status > 0) {
        --error_status;
      }
      // The lookahead is shifted (the end of input only ever into the
      // final state); the shift of the error symbol below leaves it.
      symbol = PARSE_NO_LOOKAHEAD;
      on_lookahead = actions_on(symbol);
    } else if (act == 0) {
      long depth = top - st->states;
      act = recover(st->states, &depth, &symbol, (int)state);
      if (act == 0) return PARSE_ABANDONED;
      if (act == PARSE_FINAL_STATE) return PARSE_ACCEPTED;
      on_lookahead = actions_on(symbol);
      top = st->states + depth;
      cell = st->values + depth;
      state = *top;
    }

    if (act > 0) {
      // Shift: the new state and the token's value go on top.
      *top++ = (int16_t)state;
      ++cell;
      copy_value(cell, token_value);
      state = act;
    } else {
      // Reduce: the result is built in $1's own cell (for an empty rule, the
      // cell above the top), which keeps $1 unless the action replaces it.
      // A rule without an action leaves the cell as it is.
      //
      // Each rule has a case of its own (PARSE_EACH_RULE), in which its
      // length and its goto row are constants: the stack entries under the
      // right side are reached without waiting for a record of the rule,
      // and no length is tested (4 to 5% of the time of a compile of the
      // benchmark's program, measured by wall clock).
      int rule = (int)-act;
      *top = (int16_t)state;
      long row = 0;
      switch (rule) {
#define REDUCE_CASE(r)            \
  case r:                         \
    top -= parse_rule_length[r];  \
    cell -= parse_rule_length[r]; \
    row = goto_row(r);            \
    break;
        PARSE_EACH_RULE(REDUCE_CASE)
#undef REDUCE_CASE
      }
      if (!parse_rule_pass[rule] && rule_action(rule, cell + 1, cell + 1) != 0)
        return PARSE_ABANDONED;
      state = parse_goto[row + *top];
      ++top;
      ++cell;
    }

    // A shift, or the reduction of an empty rule, has grown the stack by one
    // entry; any other reduction has left it no higher.
    if (top >= last) {
      long depth = top - st->states;
      if (!grow_stacks(st, depth)) return PARSE_ABANDONED;
      top = st->states + depth;
      cell = st->values + depth;
      last = st->states + st->capacity - 1;
    }
    // Where the new state reads the next token, after a shift mostly, the
    // read is done here, apart from the decisions.
    if (on_lookahead[state] == PARSE_READ) on_lookahead = read_lookahead(&symbol);
  }
}

}  // namespace

void report_syntax_error(void) { error_msg("syntax error"); }

int parse_unit(void) {
  int16_t first_states[STACK_INITIAL] = {};
  sem_value first_values[STACK_INITIAL] = {};
  parse_stacks st = {first_states, first_values, STACK_INITIAL, false};
  error_status = 0;
  int result = run(&st);
  if (st.on_heap) {
    free(st.states);
    free(st.values);
  }
  return result;
}
