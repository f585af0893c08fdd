/*
 * Gives each expression test freshly restarted compiler tables, then enters types and symbols into
 * them directly, with no source text to parse. Type builders nest from the inside out, and symbol
 * builders intern a name, save it and set storage class and type on the new entry. capture() and
 * captured() form a pair joined by capturing_, which TearDown reads to close a capture left open.
 */
#include "expr_fixture.h"

#include "compiler_state.h"
#include "diag.h"
#include "names.h"

void ExprTest::SetUp() { restart_compiler_tables(); }

void ExprTest::TearDown() {
  // GoogleTest permits one stdout capture at a time, so one left open would break the next test's
  // capture().
  if (capturing_) captured();
}

void ExprTest::capture() {
  // Pushes out text still buffered, which would otherwise be counted as captured.
  fflush(stdout);
  testing::internal::CaptureStdout();
  capturing_ = true;
}

std::string ExprTest::captured() {
  fflush(stdout);
  capturing_ = false;
  return testing::internal::GetCapturedStdout();
}

type_ref ExprTest::pointer_to(type_ref t) { return new_loc_type(kind_pointer, t); }

type_ref ExprTest::array_of(type_ref t, int dim) {
  type_ref a = new_loc_type(kind_array, t);
  a->dim = (int16_t)dim;
  return a;
}

type_ref ExprTest::function_of(type_ref ret, type_ref p1, type_ref p2) {
  type_ref f = new_loc_type(kind_function, ret);
  // Called with nulls, add_proto yields the head; parameters are then chained behind it.
  f->params = add_proto(nullptr, nullptr);
  if (p1) add_proto(f->params, p1);
  if (p2) add_proto(f->params, p2);
  return f;
}

type_ref ExprTest::reference_to(type_ref t) { return new_loc_type(kind_reference, t); }

sym_entry *ExprTest::local(const char *name, type_ref type) {
  sym_entry *s = new_loc_sym(save_loc_name(intern_text(name)));
  s->sclass = sc_local;
  s->type = type;
  return s;
}

sym_entry *ExprTest::global(const char *name, type_ref type, int16_t sclass) {
  sym_entry *s = new_glo_sym(save_glo_name(intern_text(name)));
  s->sclass = sclass;
  s->type = type;
  return s;
}

type_ref ExprTest::struct_s() {
  member_rec *x = new_loc_member(save_loc_name(intern_text("x")));
  member_rec *m = new_loc_member(save_loc_name(intern_text("m")));
  member_rec *arr = new_loc_member(save_loc_name(intern_text("arr")));
  x->type = type_int;
  x->offset = 0;
  m->type = type_int;
  m->offset = 4;
  arr->type = array_of(type_char, 3);
  arr->offset = 8;
  x->next = m;
  m->next = arr;
  arr->next = nullptr;
  // Size 11 is arr's offset 8 plus 3 chars, without tail padding.
  type_ref t = def_loc_struct(kind_struct, save_loc_name(intern_text("s")), x, 11);
  local("s", t);
  local("p", pointer_to(t));
  return t;
}
