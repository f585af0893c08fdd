// The table-driven LALR(1) parse driver.  The tables come from the grammar
// file through lalrgen (parse_tables.h, in the build tree, documents them).
#include "parse.h"

#include <cstdlib>
#include <cstring>

#include "diag.h"
#include "lex.h"
#include "mem.h"
#include "parse_tables.h"

const int STACK_INITIAL = 200;  // entries in the driver's own frame
const int STACK_LIMIT = 10000;
const int NO_SYMBOL = -1;  // no lookahead read for the current decision
const int RECOVERING = 3;  // error_status right after a syntax error

const int PARSE_ACCEPTED = 0;
const int PARSE_ABANDONED = 1;

int error_status;
static int syntax_error_count;  // syntax errors found; nothing reads it

// A driver linked with actions that do not say which rules do nothing (the
// driver's own tests, whose actions log every reduction) calls the action
// of every rule.
__attribute__((weak)) extern const rule_set rules_without_action = {};
static_assert(RULE_SLOTS >= PARSE_RULES, "a rule set has a slot for every rule");

namespace {

struct parse_stacks {
  int16_t *states;
  sem_value *values;
  int capacity;
  bool on_heap;
};

// Called when the top is at the last entry.  False when the stacks may not
// grow any further.
bool grow_stacks(parse_stacks *st, int top) {
  if (st->capacity >= STACK_LIMIT) {
    error_msg("yacc stack overflow");
    return false;
  }
  int capacity = st->capacity * 2 < STACK_LIMIT ? st->capacity * 2 : STACK_LIMIT;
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

// The packed entry for key at base, or 0 when the row has none.  The
// tables keep every lookup inside them (parse_tables.h): no bounds test.
inline int packed_entry(int base, int key) {
  return parse_check[base + key] == key ? parse_action[base + key] : 0;
}

inline int goto_state(int left, int from) {
  int nt = left - PARSE_TOKENS;
  int to = packed_entry(parse_goto_base[nt], from);
  return to ? to : parse_goto_default[nt];
}

int symbol_of(int code) {
  if (code <= 0) return 0;
  if (code > PARSE_MAX_CODE) return PARSE_ILLEGAL_SYMBOL;
  return parse_translate[code];
}

int run(parse_stacks *st) {
  int16_t *states = st->states;
  sem_value *values = st->values;
  int top = -1;
  int state = 0;
  int symbol = NO_SYMBOL;  // of the lookahead; 0 is the end of input
  int rule;
  for (;;) {
    // Push the state.
    states[++top] = (int16_t)state;
    if (top >= st->capacity - 1) {
      if (!grow_stacks(st, top)) return PARSE_ABANDONED;
      states = st->states;
      values = st->values;
    }

    // Decide: shift, reduce, accept or error.
    int base = parse_base[state];
    int act = 0;
    if (base != PARSE_FLAG) {
      if (symbol == NO_SYMBOL) symbol = symbol_of(get_token());
      act = packed_entry(base, symbol);
    }
    if (act > 0) {
      if (act == PARSE_FINAL_STATE) return PARSE_ACCEPTED;
      if (symbol != 0) symbol = NO_SYMBOL;
      values[top + 1] = token_value;
      if (error_status > 0) --error_status;
      state = act;
      continue;
    }
    if (act < 0 && act != PARSE_FLAG) {
      rule = -act;
    } else if (act == 0 && parse_default[state] != 0) {
      rule = parse_default[state];
    } else {
      // Syntax error: one message per burst, then back to a state that
      // acts on the error symbol.
      if (error_status == 0) {
        ++syntax_error_count;
        report_syntax_error();
      }
      if (error_status == RECOVERING) {
        if (symbol == 0) return PARSE_ABANDONED;
        symbol = NO_SYMBOL;
      }
      error_status = RECOVERING;
      for (;;) {
        int b = parse_base[states[top]];
        if (b != PARSE_FLAG) {
          act = packed_entry(b, PARSE_ERROR_SYMBOL);
          if (act != 0 && act != PARSE_FLAG) break;
        }
        if (top == 0) return PARSE_ABANDONED;
        --top;
      }
      if (act == PARSE_FINAL_STATE) return PARSE_ACCEPTED;
      if (act > 0) {
        values[top + 1] = token_value;
        state = act;
        continue;
      }
      rule = -act;
    }

    // Reduce: the result starts as $1 (for an empty rule, the cell above
    // the top) and lands in that same cell; the action may replace it.  A
    // rule without an action leaves the cell as it is.
    int length = parse_rule_length[rule];
    top -= length;
    if (!rules_without_action.has[rule]) {
      sem_value *rhs = &values[top + 1];
      sem_value result = *rhs;
      if (rule_action(rule, &result, rhs) != 0) return PARSE_ABANDONED;
      *rhs = result;
    }
    state = goto_state(parse_rule_left[rule], states[top]);
  }
}

}  // namespace

void report_syntax_error(void) { error_msg("syntax error"); }

int parse_unit(void) {
  int16_t first_states[STACK_INITIAL] = {};
  sem_value first_values[STACK_INITIAL] = {};
  parse_stacks st = {first_states, first_values, STACK_INITIAL, false};
  error_status = 0;
  syntax_error_count = 0;
  int result = run(&st);
  if (st.on_heap) {
    free(st.states);
    free(st.values);
  }
  return result;
}
