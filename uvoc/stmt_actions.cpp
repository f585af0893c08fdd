// The helpers of the statement rules' actions, which are written beside
// their rules in uvoc.grammar.  A loop or conditional is compiled in two
// halves: its head writes the code in front of the body and hands its
// first label L on as its value; its completion writes the code behind.
#include "actions.h"
#include "code.h"
#include "diag.h"
#include "expr.h"
#include "func.h"
#include "gen.h"
#include "labels.h"
#include "lex.h"
#include "misc.h"
#include "names.h"
#include "pool.h"
#include "types.h"

sem_value head_value(int label, int32_t pushed) {
  sem_value v;
  v.code = static_cast<int16_t>(label);
  v.num = pushed;
  v.ptr = nullptr;
  return v;
}

sem_value error_head(void) {
  pool_reset();
  return head_value(-1, 0);
}

// A structure value carries the letter of an address but is no truth value:
// coerce refuses it with its message, and no test is written.
expr_node *condition(expr_node *e) {
  if (e && is_struct(e->type)) {
    coerce(e, 'I');
    return nullptr;
  }
  return e;
}

int loop_head(int count) {
  int label = new_label();
  for (int i = 1; i < count; ++i) new_label();
  push_labels();
  break_label = label_after(label, count - 1);
  continue_label = label;
  return label;
}

void loop_end(const sem_value &head) {
  if (head.num == HEAD_PUSHED) pop_labels();
}

int define_label(name_entry *name) {
  label_entry *e = find_label(name);
  if (!e) {
    e = enter_label(name, 1);
  } else if (e->defined) {
    error_msg("label '%s' is defined twice", name->text);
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
