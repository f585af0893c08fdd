// The actions of the statement rules.  A loop or conditional is compiled
// in two halves: its head writes the code in front of the body and hands
// its first label L on as its value; its completion writes the code behind.
//
// Clean-up after a statement: the node pool is emptied and the string
// literals of the statement are written to the data stream.
#include "code.h"
#include "diag.h"
#include "expr.h"
#include "func.h"
#include "gen.h"
#include "lex.h"
#include "misc.h"
#include "pool.h"
#include "select.h"
#include "stmt.h"
#include "types.h"

namespace {

// A head's value: the label L in code; num tells the completion whether
// the head pushed the break and continue targets (the error forms of the
// heads push nothing, and their completions must not pop an enclosing
// statement's targets).
const int32_t head_pushed = 1;

expr_node *node_of(const sem_value &v) { return static_cast<expr_node *>(v.ptr); }

// The condition of if, while, do and for.  A structure value carries the
// letter of an address but is no truth value: coerce refuses it with its
// message, and no test is written.
expr_node *condition(expr_node *e) {
  if (e && is_struct(e->type)) {
    coerce(e, 'I');
    return nullptr;
  }
  return e;
}

void clean_up(void) {
  pool_reset();
  flush_literals();
}

void set_head(sem_value *result, int label, int32_t pushed) {
  result->code = static_cast<int16_t>(label);
  result->num = pushed;
  result->ptr = nullptr;
}

// A failed head: no labels, nothing pushed.
void error_head(sem_value *result) {
  pool_reset();
  set_head(result, -1, 0);
}

// A loop head: L and L+1 (and L+2 for "for") taken, targets saved.
int loop_head(int count) {
  int label = new_label();
  for (int i = 1; i < count; ++i) new_label();
  push_labels();
  break_label = label_after(label, count - 1);
  continue_label = label;
  return label;
}

void loop_end(const sem_value &head) {
  if (head.num == head_pushed) pop_labels();
}

// label_mark: returns nonzero when the name is already placed, which ends
// the parse.
int named_label(const char *name) {
  label_entry *e = find_label(name);
  if (!e) {
    e = enter_label(name, 1);
  } else if (e->defined) {
    error_msg("label '%s' is defined twice", name);
    return 1;
  } else {
    e->defined = 1;
  }
  place_label(e->number);
  return 0;
}

void return_statement(expr_node *value) {
  type_ref result = func_result_type();
  if (!value) {
    if (!is_void(result)) {
      warning_msg("function must return a value");
      emit_typed_op_operand("ldc", func_result_letter(), 0);
    }
  } else {
    if (!same_type(result, value->type)) {
      warning_msg("'return' : different levels of indirection");
      value = exp_cast(result, value);
    }
    genexp(value);
    flush_literals();
    if (sym_entry *f = compiled_func()) ++f->offset;
  }
  if (is_void(result))
    emit_op("retV");
  else
    emit_typed_op("ret", func_result_letter());
}

}  // namespace

int stmt_action(int rule, sem_value *result, sem_value *rhs) {
  switch (rule) {
    case 84:  // statement : expression semicolon
      emit_line_comment();
      gen_expr_statement(node_of(rhs[0]));
      clean_up();
      break;
    case 90:  // case_mark, after case_keyword expression
      add_case(node_of(rhs[-1]));
      pool_close_side();
      flush_literals();
      break;
    case 92:  // default_mark
      add_default();
      break;
    case 94:  // timeout_mark
      add_timeout();
      break;
    case 96:  // label_mark, after IDENTIFIER
      return named_label(static_cast<const char *>(rhs[-1].ptr));
    case 98:   // case_keyword : CASE
    case 128:  // wait_keyword : WAIT
      pool_open_side();
      break;
    case 100:  // statement_list : statement_list statement
      error_status = 0;
      clean_up();
      break;
    case 101:  // statement_list : statement_list error
      clean_up();
      break;
    case 102:  // selection_statement : if_head statement
      place_label(rhs[0].code);
      break;
    case 103:  // else_mark, after if_head statement ELSE
      emit_jump(label_after(rhs[-3].code, 1));
      place_label(rhs[-3].code);
      break;
    case 104:  // if_head statement ELSE else_mark statement
      place_label(label_after(rhs[0].code, 1));
      break;
    case 105:  // switch_head statement
      end_switch();
      break;
    case 106:  // while_head statement
      emit_jump(rhs[0].code);
      place_label(label_after(rhs[0].code, 1));
      loop_end(rhs[0]);
      break;
    case 107:  // do_head statement WHILE '(' expression close_paren semicolon
      genbranch(condition(node_of(rhs[4])), rhs[0].code, 0);
      place_label(label_after(rhs[0].code, 1));
      loop_end(rhs[0]);
      flush_literals();
      break;
    case 108:  // for_head statement
      emit_jump(rhs[0].code);
      place_label(label_after(rhs[0].code, 2));
      loop_end(rhs[0]);
      break;
    case 109:  // foreach_head statement
      if (rhs[0].num == head_pushed) end_foreach();
      break;
    case 110:  // wait_head statement
      if (rhs[0].num == head_pushed) end_wait();
      break;
    case 111:  // BREAK semicolon
      if (break_label == 0) error_msg("break outside loop/switch");
      emit_jump(break_label);
      break;
    case 112:  // CONTINUE semicolon
      if (continue_label == 0) error_msg("continue outside loop");
      emit_jump(continue_label);
      break;
    case 113:  // RETURN expression_opt semicolon
      return_statement(node_of(rhs[1]));
      break;
    case 114: {  // GOTO IDENTIFIER semicolon
      const char *name = static_cast<const char *>(rhs[1].ptr);
      label_entry *e = find_label(name);
      if (!e) e = enter_label(name, 0);
      emit_jump(e->number);
      break;
    }
    case 115: {  // IF '(' expression close_paren
      int label = new_label();
      new_label();
      genbranch(condition(node_of(rhs[2])), 0, label);
      clean_up();
      set_head(result, label, 0);
      break;
    }
    case 116:  // IF error
    case 118:  // WHILE error
    case 121:  // FOR error
      error_head(result);
      break;
    case 117: {  // WHILE '(' expression close_paren
      int label = loop_head(2);
      place_label(label);
      genbranch(condition(node_of(rhs[2])), 0, label_after(label, 1));
      clean_up();
      set_head(result, label, head_pushed);
      break;
    }
    case 119:  // DO
      set_head(result, loop_head(2), head_pushed);
      place_label(result->code);
      break;
    case 120: {  // FOR '(' init semicolon cond semicolon step close_paren
      expr_node *init = node_of(rhs[2]);
      expr_node *cond = condition(node_of(rhs[4]));
      expr_node *step = node_of(rhs[6]);
      int label = loop_head(3);
      if (init) gen_expr_statement(init);
      if (step) emit_jump(label_after(label, 1));
      place_label(label);
      if (step) {
        gen_expr_statement(step);
        place_label(label_after(label, 1));
      }
      if (cond) genbranch(cond, 0, label_after(label, 2));
      clean_up();
      set_head(result, label, head_pushed);
      break;
    }
    case 122: {  // FOREACH '(' unary_expression '=' foreach_value_list close_paren
      expr_node *target = node_of(rhs[2]);
      compile_foreach(target, static_cast<pool_list *>(rhs[4].ptr));
      clean_up();
      set_head(result, 0, target ? head_pushed : 0);
      break;
    }
    case 123:  // FOREACH error
    case 127:  // wait_keyword error
      error_head(result);
      break;
    case 124:  // foreach_value_list : constant_expression
      result->ptr = new_list_item(0, rhs[0].ptr, nullptr);
      break;
    case 125:  // foreach_value_list ',' constant_expression: the new value in front
      error_status = 0;
      result->ptr = new_list_item(0, rhs[2].ptr, rhs[0].ptr);
      break;
    case 126: {  // wait_keyword '(' expression close_paren
      expr_node *value = node_of(rhs[2]);
      begin_wait(value);
      pool_close_side();
      flush_literals();
      set_head(result, 0, value ? head_pushed : 0);
      break;
    }
    case 129:  // SWITCH '(' expression close_paren
      begin_switch(node_of(rhs[2]));
      flush_literals();
      break;
    case 130:  // SWITCH error
      begin_switch(nullptr);
      break;
    case 131:  // block_mark
      error_status = 0;
      break;
    default:  // 83, 85-89, 91, 93, 95, 97, 99, 132: no action
      break;
  }
  return 0;
}
