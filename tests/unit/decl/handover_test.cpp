// The hand-over of local types at a reset runs only when some global entry
// was given a local type.  Each way a global entry gets one must still lead
// to a global copy.
#include "decl_fixture.h"
#include "func.h"
#include "limits.h"

using HandOverTest = DeclTest;

namespace {

int is_global_entry(type_ref t) { return t >= &glo_types[0] && t < &glo_types[GLO_TYPES_SIZE]; }

}  // namespace

// int v; then inside a function: extern struct q { int a; } v; (a
// redefinition that retypes the file-scope entry).
TEST_F(HandOverTest, ARedefinitionInsideAFunction) {
  sym_entry *v = glo_decl(type_int, ident("v"), sc_global);
  func_level = 1;
  type_ref q = struct_of("q", "a", type_int);
  ASSERT_FALSE(is_global_entry(q));
  capture();
  EXPECT_EQ(glo_decl(q, ident("v"), sc_extern), v);
  EXPECT_EQ(captured(), "error : 'v' : redefinition\n");
  EXPECT_EQ(v->type, q);
  func_level = 0;
  reset_locals();
  ASSERT_TRUE(is_global_entry(v->type));
  EXPECT_TRUE(is_struct(v->type));
  EXPECT_EQ(calc_size(v->type), 4);
}

// Inside a function: extern int f(struct q a[]); the parameter becomes a
// global pointer whose father is the local struct.
TEST_F(HandOverTest, AnArrayParameterOfALocalStruct) {
  func_level = 1;
  type_ref q = struct_of("q", "a", type_int, "b", type_char);
  sym_entry *f =
      glo_decl(type_int, function(ident("f"), params(q, array(ident("a"), 0))), sc_extern);
  ASSERT_NE(f, nullptr);
  proto_entry *param = f->type->params->next;
  ASSERT_TRUE(is_global_entry(param->type));
  EXPECT_EQ(param->type->father, q);
  func_level = 0;
  reset_locals();
  ASSERT_TRUE(is_global_entry(param->type->father));
  EXPECT_EQ(calc_size(param->type->father), 5);
}

// A member of a file-scope struct given a local type (the type of a cast
// at file scope, say).
TEST_F(HandOverTest, AFileScopeMemberOfALocalType) {
  type_ref local_ptr = ptr_to(ptr_int);
  ASSERT_FALSE(is_global_entry(local_ptr));
  member_rec *m = membr_decl(local_ptr, ident("m"), 0);
  ASSERT_NE(m, nullptr);
  reset_locals();
  ASSERT_TRUE(is_global_entry(m->type));
  EXPECT_EQ(m->type->father, ptr_int);
}

// A function that gives no global entry a local type leaves the global
// types as they were.
TEST_F(HandOverTest, NothingToHandOver) {
  sym_entry *g = glo_decl(type_int, pointer(ident("g")), sc_global);
  type_ref before = g->type;
  int fill = glo_type_fill;
  func_level = 1;
  ptr_to(ptr_char);
  loc_decl(ptr_char, pointer(ident("p")), sc_local);
  func_level = 0;
  reset_locals();
  EXPECT_EQ(g->type, before);
  EXPECT_EQ(glo_type_fill, fill);
}
