// Function definitions: the head enters the function's symbol, the entry
// writes the procedure line and the frame, the exit the default return.
// Also the prototype lists of function types and the checks against them.
#include "func.h"

#include <cstdio>

#include "code.h"
#include "decl.h"
#include "diag.h"
#include "expr.h"
#include "limits.h"
#include "misc.h"
#include "names.h"
#include "options.h"
#include "types.h"

proto_entry *proto_table;
int proto_fill;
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

proto_entry *add_proto(proto_entry *head, type_ref type) {
  if (proto_fill >= PROTO_TABLE_SIZE) fatal_msg("compiler limit : prototype table overflow\n");
  proto_entry *e = &proto_table[proto_fill++];
  e->word = 0;
  e->type = type;
  e->next = nullptr;
  if (!head) return e;
  proto_entry *last = head;
  while (last->next) last = last->next;
  last->next = e;
  return head;
}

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

namespace {

// The types of a prototype list after its head, one dump each.
void dump_protos(const proto_entry *head) {
  for (const proto_entry *p = head ? head->next : nullptr; p; p = p->next) dump_type(p->type);
}

}  // namespace

void chkDeclare(proto_entry *actual, proto_entry *proto) {
  // The lists are equal here: same_type has compared them already.
  if (!d_flag) return;
  printf("-- chkDeclare\n");
  printf("actual type\n");
  dump_protos(actual);
  printf("--\n");
  printf("proto type\n");
  dump_protos(proto);
  printf("--\n");
}

void chkProtoType(pool_list *args, proto_entry *head) {
  if (d_flag) {
    printf("-- chkProtoType\n");
    printf("actual type\n");
    for (pool_list *a = args; a; a = static_cast<pool_list *>(a->next))
      if (a->item) dump_type(static_cast<expr_node *>(a->item)->type);
    printf("--\n");
    printf("proto type\n");
    dump_protos(head);
    printf("--\n");
  }
  proto_entry *p = head ? head->next : nullptr;
  if (!p) return;  // empty parentheses: nothing is checked
  if (p->type == type_void) {
    if (args) warning_msg("at least one void operand");
    return;
  }
  pool_list *a = args;
  for (int number = 1; a && p; ++number) {
    if (p->type == type_ellipsis) return;  // the rest is not checked
    // An argument whose own error was reported has no expression.
    if (expr_node *arg = static_cast<expr_node *>(a->item)) {
      type_ref actual = arg->type;
      type_ref formal = p->type;
      bool by_reference = is_reference(formal);
      if (by_reference) {
        if (arg->op == OP_IND)
          a->item = arg->left;  // pass the address of the l-value
        else
          error_msg("reference requires l-value");
        formal = formal->father;
      }
      if (!arg_match(actual, formal)) {
        warning_msg("different types : parameter %d", number);
        if (!by_reference) a->item = exp_cast(formal, arg);
      }
    }
    a = static_cast<pool_list *>(a->next);
    p = p->next;
  }
  if (!a && p && p->type != type_ellipsis) warning_msg("too few actual parameters");
  if (a && !p) warning_msg("too many actual parameters");
}
