// Function definitions: the head enters the function's symbol, the entry
// writes the procedure line and the frame, the exit the default return.
#include "func.h"

#include <cstdio>

#include "code.h"
#include "decl.h"
#include "diag.h"
#include "misc.h"
#include "names.h"
#include "symtab.h"
#include "types.h"

sym_entry *cur_func;
int end_label;

// The body after a failed head is still compiled, for its messages:
// cur_func then still names the previous function, which that body must not
// touch, so the body works from what its own head declared.
static int head_ok;
// Taken at the head: a redeclaration inside the body may change the
// symbol's type.  int after a head that declared no function.
static type_ref result_type = type_int;
static const char *body_name;

sym_entry *compiled_func(void) { return head_ok ? cur_func : nullptr; }

const char *func_name(void) { return body_name ? body_name : "(null)"; }

void func_head(decl_spec *spec, decl_node *decl) {
  ++func_level;
  head_ok = 0;
  result_type = type_int;
  body_name = nullptr;
  reset_locals();  // the parameters become the first local entries
  int16_t sclass = spec->kind == sc_dummy ? static_cast<int16_t>(sc_global) : spec->kind;
  sym_entry *e = glo_decl(static_cast<type_ref>(spec->link), decl, sclass);
  if (!e) return;
  body_name = name_text(e->name);
  if (is_function(e->type)) result_type = e->type->father;
  if (e->has_body) {
    error_msg("function '%s' already has a body", name_text(e->name));
    return;
  }
  if (e->sclass == sc_extern) e->sclass = sc_global;
  if (!is_function(e->type)) {
    error_msg("expected '(' to follow '%s'", name_text(e->name));
    return;
  }
  if (is_struct(result_type)) error_msg("function cannot return union/struct");
  // A function type as result has no value the machine could return.
  if (is_function(result_type)) error_msg("function cannot return function");
  e->offset = 0;
  e->has_body = 1;
  cur_func = e;
  head_ok = 1;
}

void func_entry(void) {
  // After a failed head the body is still compiled, for its messages, under
  // no name.
  if (sym_entry *f = compiled_func())
    emit_name_line(f->sclass == sc_static ? 'l' : 'p', name_text(f->name));
  emit_comment_line();
  int frame = alloc_frame();
  emit_comment_line();
  emit_op_operand("ent", frame);
  end_label = new_label();
}

type_ref func_result_type(void) { return result_type; }

char func_result_letter(void) {
  type_ref result = func_result_type();
  return has_letter(result) ? type_optype(result) : 'I';
}

void func_exit(void) {
  place_label(end_label);
  if (is_void(func_result_type())) {
    emit_op("retV");
  } else {
    char letter = func_result_letter();
    sym_entry *f = compiled_func();
    if (!f || f->offset == 0) {
      // Without a function of its own the body has nothing to count its
      // returns in; its head has been reported.
      if (f) warning_msg("'%s' : no return value", name_text(f->name));
      emit_typed_op_operand("ldc", letter, 0);
    }
    emit_typed_op("ret", letter);
  }
  check_unref();
  emit_comment_line();
  --func_level;
}
