// The switch, wait and foreach statements.  Code is written in source
// order while the parser goes: the head of a switch or wait writes little,
// each case label writes a landing sequence in the body and records its
// value, and the completion writes the dispatch behind the body.  A foreach
// writes its value table to the data stream at the head and counts down
// through it.
#include "select.h"

#include "code.h"
#include "diag.h"
#include "expr.h"
#include "gen.h"
#include "labels.h"
#include "limits.h"
#include "misc.h"
#include "names.h"
#include "pool.h"
#include "symtab.h"
#include "types.h"

namespace {

// A case value and the side block of the node pool that holds its nodes;
// the block is released once the dispatch has written the value.  In a
// wait, the entry at case_base holds the wait expression instead.
struct case_entry {
  expr_node *value;
  pool_block *block;
  int16_t label;
};

// The innermost open switch or wait.  case_top is shared by all open
// statements; the entries of the innermost run from case_base to case_top.
struct selection_state {
  int case_top;
  int case_base;
  int16_t default_label;  // default or timeout branch; 0 = none yet
  int16_t base_label;     // L, the first label of the head
  int16_t dispatch_letter;
};

const int16_t wait_letter = 'W';

selection_state sel;
selection_state switch_stack[SWITCH_STACK_SIZE];
int switch_depth;  // saved states: the open switch and wait statements
case_entry case_table[CASE_TABLE_SIZE];

void save_state(void) {
  if (switch_depth >= SWITCH_STACK_SIZE) fatal_msg("compiler limit : switch nested too deeply");
  switch_stack[switch_depth++] = sel;
}

// Also gives the finished statement's entries back to case_table.
void restore_state(void) { sel = switch_stack[--switch_depth]; }

// The side block that holds the expression being finished, dropped when
// the expression is not kept.
void drop_current_side(void) { pool_free_side(pool_current_side()); }

void release_entry(case_entry *e) {
  pool_free_side(e->block);
  e->block = nullptr;
  e->value = nullptr;
}

void check_room(void) {
  if (sel.case_top >= CASE_TABLE_SIZE) fatal_msg("compiler limit : switch label table overflow\n");
}

// Fills the entry at case_top with value, whose nodes are in the side block
// in use; the caller advances case_top.
case_entry *record_entry(expr_node *value) {
  case_entry *e = &case_table[sel.case_top];
  e->value = static_cast<expr_node *>(pool_trim(value));
  e->block = pool_current_side();
  e->label = 0;
  return e;
}

// The letter of the landing sequences: the selector's, or int in a wait,
// where the dispatch leaves the int result of recvl.
char landing_letter(void) {
  return static_cast<char>(sel.dispatch_letter == wait_letter ? 'I' : sel.dispatch_letter);
}

// Pushes a dummy for the path that falls in from the statement before, so
// that after the "pur" both paths have the same stack.
int16_t place_landing(char letter) {
  emit_typed_op_operand("ldc", letter, 0);
  int16_t label = static_cast<int16_t>(new_label());
  place_label(label);
  return label;
}

// The no-match path still carries the dispatched value, while every other
// path reaches the end without it; dropping it keeps a switch inside a loop
// from growing the stack on each pass.
void no_match(char letter) {
  if (sel.default_label != 0)
    emit_jump(sel.default_label);
  else
    emit_typed_op("pur", letter);
}

// A case value of the wrong kind; a type that is neither integral, pointer
// nor array gets the text with a newline of its own.
void type_mismatch(type_ref t) {
  if (is_integral(t) || is_pointer(t) || is_array(t))
    error_msg("Type mismatch");
  else
    error_msg("Type mismatch\n");
}

// ---------------------------------------------------------------- foreach

// The number a value contributes to the table: the constant, or the data
// label of a string literal.  Only the low 16 bits are written.
int32_t value_number(const expr_node *v) { return v ? v->value : 0; }

// A target of letter 'A' takes string literals (their addresses are made
// from distances to the first one); any other target takes constants.
void check_foreach_value(const expr_node *v, char letter) {
  if (!v) return;  // its syntax error has been reported
  int16_t wanted = letter == 'A' ? OP_STRING : OP_CONST;
  if (v->op != wanted) error_msg("'foreach' : illegal value");
}

// The address the element is stored to.
void gen_target_address(expr_node *target) {
  if (target->left && target->left->op == OP_VAR)
    gen_address(target->left);
  else
    genexp(target->left);
}

}  // namespace

// ----------------------------------------------------------------- switch

void reset_selection_tables(void) {
  // Entries of a statement that a syntax error left open still hold blocks.
  for (int i = 0; i < sel.case_top; ++i) release_entry(&case_table[i]);
  switch_depth = 0;
  sel.case_top = 0;
  sel.case_base = 0;
}

void begin_switch(expr_node *selector) {
  save_state();
  sel.case_base = sel.case_top;
  int label = new_label();
  new_label();
  sel.base_label = static_cast<int16_t>(label);
  sel.default_label = 0;
  push_labels();
  break_label = label_after(label, 1);
  if (selector) {
    type_ref t = selector->type;
    int refused = 0;
    if (is_integral(t)) {
      sel.dispatch_letter = 'I';
    } else if (is_pointer(t)) {
      sel.dispatch_letter = 'A';
    } else if (is_array(t)) {
      sel.dispatch_letter = 'A';
      selector->type = ptr_to(t->father);
    } else {
      error_msg("not arrowed switch type");
      sel.dispatch_letter = 'I';
      refused = 1;
    }
    // A refused selector has had its message; converting it would report
    // the same fault again.
    if (sel.dispatch_letter == 'I' && !refused) selector = coerce(selector, 'I');
    genexp(selector);
  } else if (sel.dispatch_letter != 'I' && sel.dispatch_letter != 'A') {
    // The error form keeps the enclosing letter, but never one that would
    // make this switch a wait or write the character 0 into the code.
    sel.dispatch_letter = 'I';
  }
  emit_jump(label);
}

expr_node *check_case_value(expr_node *value) {
  type_ref t = value->type;
  // An integer switch takes integral values; an address switch and a wait
  // take pointers and arrays.
  int fits = sel.dispatch_letter == 'I' ? is_integral(t) : is_pointer(t) || is_array(t);
  if (!fits) {
    type_mismatch(t);
    return value;
  }
  if (sel.dispatch_letter == 'I') return coerce(value, 'I');
  if (is_array(t)) value->type = ptr_to(t->father);
  return value;
}

void add_case(expr_node *value) {
  if (!value) {
    drop_current_side();
    return;
  }
  if (switch_depth == 0) {
    error_msg("case outside switch/wait");
    drop_current_side();
    return;
  }
  check_room();
  case_entry *e = record_entry(check_case_value(value));
  char letter = landing_letter();
  e->label = place_landing(letter);
  emit_typed_op("pur", letter);
  ++sel.case_top;
}

void add_default(void) {
  if (switch_depth == 0) {
    error_msg("default outside switch/wait");
    return;
  }
  if (sel.default_label != 0) {
    error_msg("more than one default");
    return;
  }
  if (sel.dispatch_letter == wait_letter) warning_msg("default label in wait statement");
  char letter = landing_letter();
  sel.default_label = place_landing(letter);
  emit_typed_op("pur", letter);
}

void end_switch(void) {
  if (switch_depth == 0 || sel.dispatch_letter == wait_letter) return;
  int label = sel.base_label;
  char letter = static_cast<char>(sel.dispatch_letter);
  emit_jump(label_after(label, 1));
  place_label(label);
  for (int i = sel.case_base; i < sel.case_top; ++i) {
    case_entry *e = &case_table[i];
    emit_typed_op("dup", letter);
    genexp(e->value);
    release_entry(e);
    emit_typed_op("equ", letter);
    emit_true_jump(e->label);
  }
  no_match(letter);
  place_label(label_after(label, 1));
  restore_state();
  pop_labels();
}

// ------------------------------------------------------------------- wait

void begin_wait(expr_node *expression) {
  if (!expression) {
    drop_current_side();
    return;
  }
  save_state();
  sel.dispatch_letter = wait_letter;
  sel.case_base = sel.case_top;
  if (is_integral(expression->type)) {
    expression = coerce(expression, 'I');
  } else {
    error_msg("nonintegral wait expression");
    expression = exp_cast(type_int, expression);
  }
  check_room();
  record_entry(expression);
  ++sel.case_top;
  int label = new_label();
  new_label();
  new_label();
  sel.base_label = static_cast<int16_t>(label);
  sel.default_label = 0;
  push_labels();
  break_label = label_after(label, 2);
  continue_label = label;
  place_label(label);
  emit_jump(label_after(label, 1));
}

void add_timeout(void) {
  if (switch_depth == 0) {
    error_msg("timeout outside switch/wait");
    return;
  }
  if (sel.default_label != 0) {
    error_msg("more than one timeout");
    return;
  }
  if (sel.dispatch_letter != wait_letter) warning_msg("timeout label in switch statement");
  sel.default_label = place_landing(landing_letter());
  emit_op("purI");
}

// recvl gets the wait value, the case addresses in source order and a null
// address, and returns the position of the case to go on at.
void end_wait(void) {
  if (switch_depth == 0 || sel.dispatch_letter != wait_letter) return;
  int label = sel.base_label;
  emit_jump(label_after(label, 2));
  place_label(label_after(label, 1));
  emit_op("mst");
  emit_op_operand("ldcA", 0);
  for (int i = sel.case_top - 1; i >= sel.case_base; --i) {
    genexp(case_table[i].value);
    release_entry(&case_table[i]);
  }
  sym_entry *recvl = find_glo_sym(intern_text("recvl"));
  if (recvl && recvl->sclass != sc_intern)
    emit_typed_symbol_op("cup", 'I', "recvl", 0);
  else
    emit_typed_symbol_op("csp", 'I', "recvl", 0);
  for (int i = sel.case_base + 1; i < sel.case_top; ++i) {
    emit_op_operand("tstI", i - sel.case_base);
    emit_true_jump(case_table[i].label);
  }
  no_match('I');
  place_label(label_after(label, 2));
  restore_state();
  pop_labels();
}

// ---------------------------------------------------------------- foreach

void compile_foreach(expr_node *target, pool_list *list) {
  if (!target) return;
  char letter = target->letter;
  // Only a variable of a type with a letter of its own can be set.
  int usable = target->op == OP_IND && (is_integral(target->type) || is_pointer(target->type));
  if (!usable) error_msg("'foreach' : illegal target");
  int label = new_label();
  new_label();
  int16_t size = usable ? calc_size(target->type) : 0;
  push_labels();
  break_label = label_after(label, 1);
  continue_label = label;

  uint16_t table = data_offset;
  place_data_label(table);
  pool_list *last = list;
  while (last && last->next) last = static_cast<pool_list *>(last->next);
  int16_t first =
      static_cast<int16_t>(last ? value_number(static_cast<expr_node *>(last->item)) : 0);
  int count = 0;
  for (pool_list *c = list; c; c = static_cast<pool_list *>(c->next)) {
    const expr_node *v = static_cast<const expr_node *>(c->item);
    if (usable) check_foreach_value(v, letter);
    if (letter == 'A')
      // Only the low 16 bits count: subtract without overflow.
      out_data("dI\t%d\n", static_cast<int16_t>(static_cast<uint32_t>(value_number(v)) -
                                                static_cast<uint32_t>(first)));
    else
      out_data("d%c\t%d\n", letter, static_cast<int16_t>(value_number(v)));
    data_offset = static_cast<uint16_t>(data_offset + size);
    ++count;
  }
  uint16_t counter = data_offset;
  place_data_label(counter);
  out_data("dI\t%d\n", static_cast<int16_t>(count));
  data_offset = static_cast<uint16_t>(data_offset + 4);

  emit_data_op("lao", static_cast<int16_t>(counter), 0);
  emit_op_operand("ldcI", static_cast<int16_t>(count));
  emit_op("stoI");
  emit_op("purI");
  place_label(label);
  emit_typed_data_op("ldo", 'I', static_cast<int16_t>(counter), 0);
  emit_op_operand("decI", 1);
  emit_typed_data_op("sro", 'I', static_cast<int16_t>(counter), 0);
  emit_op_operand("ldcI", 0);
  emit_op("geqI");
  emit_false_jump(break_label);
  if (usable) gen_target_address(target);
  if (letter == 'A') emit_data_op("lao", first, 0);
  emit_data_op("lao", static_cast<int16_t>(table), 0);
  emit_typed_data_op("ldo", 'I', static_cast<int16_t>(counter), 0);
  emit_typed_op_operand("inx", letter == 'A' ? 'I' : letter, size);
  if (letter == 'A') emit_op_operand("ixa", 1);
  emit_typed_op("sto", letter);
  emit_typed_op("pur", letter);
}

void end_foreach(void) {
  emit_jump(continue_label);
  place_label(break_label);
  pop_labels();
}
