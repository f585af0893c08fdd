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

// A shift may enter any state but the final one: the accept and the read
// code lie above them all, so that one test sets both apart.
static_assert(PARSE_FINAL_STATE == PARSE_STATES - 1 && PARSE_READ > PARSE_FINAL_STATE,
              "the final state is the last one, the read code above it");

namespace {

struct parse_stacks {
  int16_t *states;
  sem_value *values;
  long capacity;
  bool on_heap;
};

// What a reduction needs of its rule, in one record: where the left side's
// row starts in parse_goto and the right side's length.
struct rule_info {
  int32_t goto_row;
  int32_t length;
};
rule_info rules[PARSE_RULES];

// The driver's own copy of parse_action.  A reduction by a rule of one
// symbol without an action only replaces the top state; the copy enters it
// as IN_PLACE - rule, below every other entry, so that the entry alone
// tells it and no lookup is needed for the common reductions.
const int PARSE_ACTION_ENTRIES = (int)(sizeof parse_action / sizeof parse_action[0]);
const int IN_PLACE = -PARSE_RULES;
static_assert(IN_PLACE - PARSE_RULES >= INT16_MIN, "an in-place entry fits in 16 bits");
int16_t actions[PARSE_ACTION_ENTRIES];

// The end of a run of in-place reductions, remembered by what decides it:
// the entry that starts it, the lookahead and the state under the top,
// which none of them changes.  Every later run with the same three ends the
// same way, so it takes one lookup instead of a step per rule.  Runs are
// remembered in a small direct-mapped table; one that lands on a slot
// holding another run is walked and takes the slot over.  Key 0 (no
// in-place entry) marks a free slot.
struct chain_end {
  int32_t key;
  int16_t state;
  int16_t act;
};
const int CHAIN_SLOT_BITS = 12;
const int CHAIN_SLOTS = 1 << CHAIN_SLOT_BITS;
const uint32_t CHAIN_HASH = 2654435761u;  // spreads nearby keys over the slots
const int CHAIN_KEY_STATE_BITS = 10;      // a run's key: entry, lookahead, state under the top
const int CHAIN_KEY_SYMBOL_BITS = 8;
static_assert(PARSE_STATES <= 1 << CHAIN_KEY_STATE_BITS &&
                  PARSE_NO_LOOKAHEAD < 1 << CHAIN_KEY_SYMBOL_BITS &&
                  PARSE_RULES - IN_PLACE <=
                      1 << (31 - CHAIN_KEY_SYMBOL_BITS - CHAIN_KEY_STATE_BITS),
              "a run's key fits in 31 bits");
chain_end chain_ends[CHAIN_SLOTS];

// Fills the rule records and the action copy from the tables and from
// rules_without_action, which is known only when the program is linked.
void describe_rules(void) {
  for (int r = 1; r < PARSE_RULES; ++r) {  // rule 0 is never reduced
    rules[r].goto_row = parse_goto_base[parse_rule_left[r] - PARSE_TOKENS];
    rules[r].length = parse_rule_length[r];
  }
  // What each reduction entry turns into, indexed by the entry plus
  // PARSE_RULES: the copy is made without a branch per entry.
  int16_t shift_by[PARSE_RULES + 1] = {};
  for (int r = 1; r < PARSE_RULES; ++r)
    if (rules[r].length == 1 && rules_without_action.has[r]) shift_by[PARSE_RULES - r] = IN_PLACE;
  for (int i = 0; i < PARSE_ACTION_ENTRIES; ++i) {
    int act = parse_action[i];
    int reduction = act < 0 ? act : 0;
    actions[i] = (int16_t)(act + shift_by[PARSE_RULES + reduction]);
  }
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
const int16_t *actions_on(int symbol) { return &actions[symbol * PARSE_STATES]; }

// Reads the next token as the lookahead; returns the actions on it.
inline const int16_t *read_lookahead(int *symbol) {
  *symbol = symbol_of(get_token());
  return actions_on(*symbol);
}

// A syntax error in the state at states[*top]: one message per burst, then
// down the stack to a state that acts on the error symbol.  Returns that
// action, or 0 when the parse is abandoned.
int recover(const int16_t *states, long *top, int *symbol) {
  if (error_status == 0) {
    ++syntax_error_count;
    report_syntax_error();
  }
  if (error_status == RECOVERING) {
    if (*symbol == 0) return 0;
    *symbol = PARSE_NO_LOOKAHEAD;
  }
  error_status = RECOVERING;
  for (;;) {
    int act = parse_error_action[states[*top]];
    if (act != 0) return act;
    if (*top == 0) return 0;
    --*top;
  }
}

// The current state is kept in `state`; its entry states[top] is written
// only when something is pushed above it or the stack is searched.  Indices
// and table entries are held in longs, so that the lookups need no widening.
int run(parse_stacks *st) {
  int16_t *states = st->states;
  sem_value *values = st->values;
  long top = 0;
  long state = 0;
  int symbol = PARSE_NO_LOOKAHEAD;  // 0 is the end of input
  const int16_t *on_lookahead = actions_on(symbol);
  for (;;) {
    // Decide: shift, reduce, read a lookahead, accept or error.  A rule of
    // one symbol without an action (most are the levels of the expression
    // precedence chain) only replaces the top state: the goto from the
    // state under it decides again on the same lookahead.
    long act = on_lookahead[state];
    if (act <= IN_PLACE) {
      long below = states[top - 1];
      int32_t key =
          (int32_t)(((-act << CHAIN_KEY_SYMBOL_BITS | symbol) << CHAIN_KEY_STATE_BITS) | below);
      chain_end *end = &chain_ends[(uint32_t)key * CHAIN_HASH >> (32 - CHAIN_SLOT_BITS)];
      if (end->key != key) {
        do {
          state = parse_goto[rules[IN_PLACE - act].goto_row + below];
          act = on_lookahead[state];
        } while (act <= IN_PLACE);
        *end = chain_end{key, (int16_t)state, (int16_t)act};
      }
      state = end->state;
      act = end->act;
    }
    if (act > 0) {
      if (act >= PARSE_FINAL_STATE) {
        if (act == PARSE_FINAL_STATE) return PARSE_ACCEPTED;
        on_lookahead = read_lookahead(&symbol);  // PARSE_READ
        continue;
      }
      // The lookahead is shifted (the end of input only ever into the
      // final state); the shift of the error symbol below leaves it.
      if (error_status > 0) --error_status;
      symbol = PARSE_NO_LOOKAHEAD;
      on_lookahead = actions_on(symbol);
    } else if (act == 0) {
      states[top] = (int16_t)state;
      act = recover(states, &top, &symbol);
      if (act == 0) return PARSE_ABANDONED;
      if (act == PARSE_FINAL_STATE) return PARSE_ACCEPTED;
      on_lookahead = actions_on(symbol);
      state = states[top];
    }

    if (act > 0) {
      // Shift: the new state and the token's value go on top.
      states[top] = (int16_t)state;
      ++top;
      copy_value(&values[top], token_value);
      state = act;
    } else {
      // Reduce: the result starts as $1 (for an empty rule, the cell above
      // the top) and lands in that same cell; the action may replace it.  A
      // rule without an action leaves the cell as it is.
      int rule = (int)-act;
      int length = rules[rule].length;
      states[top] = (int16_t)state;
      top -= length;
      if (!rules_without_action.has[rule]) {
        sem_value *rhs = &values[top + 1];
        sem_value result;
        copy_value(&result, *rhs);
        if (rule_action(rule, &result, rhs) != 0) return PARSE_ABANDONED;
        copy_value(rhs, result);
      }
      state = parse_goto[rules[rule].goto_row + states[top]];
      ++top;
      if (length != 0) continue;  // the stack did not grow
    }

    // The stack has grown by one entry.
    if (top >= st->capacity - 1) {
      if (!grow_stacks(st, top)) return PARSE_ABANDONED;
      states = st->states;
      values = st->values;
    }
    // Mostly a token was shifted and the new state reads the next one; the
    // read is done here, apart from the decisions after reductions.
    if (on_lookahead[state] == PARSE_READ) on_lookahead = read_lookahead(&symbol);
  }
}

}  // namespace

void report_syntax_error(void) { error_msg("syntax error"); }

int parse_unit(void) {
  int16_t first_states[STACK_INITIAL] = {};
  sem_value first_values[STACK_INITIAL] = {};
  parse_stacks st = {first_states, first_values, STACK_INITIAL, false};
  describe_rules();
  error_status = 0;
  syntax_error_count = 0;
  int result = run(&st);
  if (st.on_heap) {
    free(st.states);
    free(st.values);
  }
  return result;
}
