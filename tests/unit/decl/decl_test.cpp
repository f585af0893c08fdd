// Declaration processing: the five walks, parameter lists and the two
// drivers of whole declarations.
#include <cstring>

#include "decl_fixture.h"
#include "diag.h"
#include "names.h"
#include "opname.h"

using DeclWalkTest = DeclTest;

// The walk starts at the outermost node and wraps the base type step by step: int becomes a
// pointer, then a function returning that pointer. The name at the innermost node is reached last
// and receives the finished type.
TEST_F(DeclWalkTest, ThePointerWrittenFirstIsTheInnermostType) {
  // int *f(int): a function returning a pointer to int.
  sym_entry *e =
      glo_decl(type_int, pointer(function(ident("f"), params(type_int, ident("a")))), sc_global);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name->text, "f");
  EXPECT_EQ(e->sclass, sc_extern);  // no class, no body
  ASSERT_TRUE(is_function(e->type));
  EXPECT_TRUE(is_pointer(e->type->father));
  EXPECT_EQ(e->type->father->father, type_int);
  proto_entry *p = e->type->params;
  ASSERT_NE(p, nullptr);
  // The list starts with a head that has no type; the real parameters begin at its next.
  EXPECT_EQ(p->type, nullptr);
  ASSERT_NE(p->next, nullptr);
  EXPECT_EQ(p->next->type, type_int);
  EXPECT_EQ(p->next->next, nullptr);
  // The parameter went to the local table; the types to the global one.
  EXPECT_EQ(loc_sym_fill, 1);
  EXPECT_EQ(loc_syms[0].sclass, sc_parameter);
  EXPECT_EQ(loc_type_fill, 0);
}

// Each tree is read from the outside in. In the first, int becomes an array and the function
// around the name would then return it. In the third, a[3][], the empty brackets are not those
// next to the name.
TEST_F(DeclWalkTest, RefusedShapes) {
  const struct {
    decl_node *d;
    const char *message;
  } table[] = {
      {array(function(ident("f"), nullptr), 3), "error : function returns array\n"},
      {function(array(ident("a"), 3), nullptr), "error : array element type cannot be function\n"},
      {array(array(ident("a"), 3), 0), "error : missing subscript\n"},
      {reference(ident("r")), "error : cannot declare reference in standard position\n"},
  };
  for (const auto &e : table) {
    // Each row gets its own capture, so a message is matched to the shape that caused it.
    capture();
    EXPECT_EQ(glo_decl(type_int, e.d, sc_global), nullptr);
    EXPECT_EQ(captured(), e.message);
  }
  // A refused declarator leaves no symbol behind.
  EXPECT_EQ(glo_sym_fill, 0);
}

TEST_F(DeclWalkTest, AcceptedShapes) {
  // int f()(): a function returning a function is not refused here.
  sym_entry *f = glo_decl(type_int, function(function(ident("f"), nullptr), nullptr), sc_global);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(is_function(f->type->father));
  // int a[][3]: only the brackets next to the name may be empty.
  sym_entry *a = glo_decl(type_int, array(array(ident("a"), 0), 3), sc_global);
  ASSERT_NE(a, nullptr);
  // The outer node with 3 is applied first and becomes the element type, so the empty dimension
  // next to the name ends up on the outside of the type.
  EXPECT_EQ(a->type->dim, 0);
  EXPECT_EQ(a->type->father->dim, 3);
  EXPECT_EQ(error_count, 0);
}

// The same refusal has to come from all five walks, each with a null result, so the expected text
// is the one message five times over.
TEST_F(DeclWalkTest, VoidElementsAreRefusedInEveryWalk) {
  func_level = 1;
  capture();
  EXPECT_EQ(glo_decl(type_void, array(ident("a"), 2), sc_global), nullptr);
  EXPECT_EQ(loc_decl(type_void, array(ident("b"), 2), sc_local), nullptr);
  EXPECT_EQ(param_decl(type_void, array(ident("c"), 0)), nullptr);
  EXPECT_EQ(membr_decl(type_void, array(ident("m"), 2), 0), nullptr);
  EXPECT_EQ(abst_decl(type_void, array(abstract(), 2)), nullptr);
  const std::string refused = "error : array element type cannot be void\n";
  EXPECT_EQ(captured(), refused + refused + refused + refused + refused);
  EXPECT_EQ(glo_sym_fill, 0);
  EXPECT_EQ(loc_sym_fill, 0);
  // A void member is as void an object as any other.
  capture();
  member_rec *v = membr_decl(type_void, ident("v"), 4);
  EXPECT_EQ(captured(), "error : 'v' : has type void\n");
  // Unlike the void array, a void member is not dropped: it is reported and goes on as an int.
  EXPECT_EQ(v->type, type_int);
  // void *p[2]: the elements are pointers.
  sym_entry *p = glo_decl(type_void, pointer(array(ident("p"), 2)), sc_global);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(is_pointer(p->type->father));
  EXPECT_EQ(p->type->father->father, type_void);
  // Five refused arrays and the one void member; the count runs on across the separate captures.
  EXPECT_EQ(error_count, 6);
  func_level = 0;
}

TEST_F(DeclWalkTest, ObjectsAndTypesFitSixteenBits) {
  // Up to 32767 bytes nothing changes.
  sym_entry *c = glo_decl(type_char, array(ident("c"), 32767), sc_global);
  // 8191 ints of 4 bytes make 32764, the most that fit. One more would make 32768, which the table
  // below expects to be refused.
  sym_entry *i = glo_decl(type_int, array(ident("i"), 8191), sc_global);
  EXPECT_EQ(calc_size(c->type), 32767);
  EXPECT_EQ(calc_size(i->type), 32764);
  type_ref big = struct_of("big", "a", array_of(type_char, 20000));
  EXPECT_EQ(error_count, 0);
  const char *too_large = "error : array larger than 32767 bytes\n";
  // The limit holds for the whole product and not only for one dimension: e[2][20000] and two
  // structs of 20000 bytes both come to 40000. It also holds for an array that is only pointed to,
  // although the pointer itself would fit.
  const struct {
    type_ref t;
    decl_node *d;
    const char *message;
  } table[] = {
      {type_char, array(ident("a"), 32768), too_large},
      {type_int, array(ident("b"), 8192), too_large},
      {type_char, array(ident("d"), 0x10005), too_large},          // not cut to 5
      {type_char, array(ident("z"), 0x10000), too_large},          // nor to empty brackets
      {type_char, array(array(ident("e"), 2), 20000), too_large},  // e[2][20000]
      {big, array(ident("f"), 2), too_large},
      {type_char, array(pointer(ident("p")), 40000), too_large},  // (*p)[40000]
      {type_char, array(ident("n"), -1), "error : negative subscript\n"},
  };
  for (const auto &e : table) {
    capture();
    EXPECT_EQ(glo_decl(e.t, e.d, sc_global), nullptr);
    EXPECT_EQ(captured(), e.message);
  }
  // Only c and i, declared before the table, are entered.
  EXPECT_EQ(glo_sym_fill, 2);
  // The other walks measure their arrays the same way.
  func_level = 1;
  capture();
  EXPECT_EQ(loc_decl(type_char, array(ident("l"), 40000), sc_local), nullptr);
  // The empty brackets of q would turn into a pointer, yet the 40000 chars it would point to are
  // still refused.
  EXPECT_EQ(param_decl(type_char, array(array(ident("q"), 0), 40000)), nullptr);
  EXPECT_EQ(membr_decl(type_char, array(ident("m"), 40000), 0), nullptr);
  EXPECT_EQ(abst_decl(type_char, array(abstract(), 40000)), nullptr);
  EXPECT_EQ(captured(), std::string(too_large) + too_large + too_large + too_large);
  func_level = 0;
  // An element whose size is not known yet is not measured.
  type_ref later = struct_ref(new_link(SU_STRUCT, pool_name(intern_text("later"))));
  capture();
  EXPECT_NE(glo_decl(later, array(ident("x"), 10000), sc_extern), nullptr);
  EXPECT_EQ(captured(), "");
}

// Only an object of type void is an error and becomes int so that work can go on. A typedef may
// name void, and a pointer to void is an ordinary object.
TEST_F(DeclWalkTest, VoidObjectsBecomeInt) {
  capture();
  sym_entry *v = glo_decl(type_void, ident("v"), sc_global);
  sym_entry *t = glo_decl(type_void, ident("T"), sc_typedef);
  sym_entry *p = glo_decl(type_void, pointer(ident("p")), sc_global);
  EXPECT_EQ(captured(), "error : 'v' : has type void\n");
  EXPECT_EQ(v->type, type_int);
  EXPECT_EQ(t->type, type_void);
  EXPECT_EQ(t->sclass, sc_typedef);
  EXPECT_EQ(p->type->father, type_void);
}

TEST_F(DeclWalkTest, RedeclarationsAtFileScope) {
  // The class asked for is global, but a function declared without a body is entered as extern.
  sym_entry *f = glo_decl(type_int, function(ident("f"), nullptr), sc_global);
  EXPECT_EQ(f->sclass, sc_extern);
  // The same prototype again: accepted, and the function stays external.
  EXPECT_EQ(glo_decl(type_int, function(ident("f"), params(type_int, ident("a"))), sc_global), f);
  EXPECT_EQ(f->sclass, sc_extern);
  capture();
  // A conflicting type is reported, but the entry is kept and takes over the new type and class,
  // so later uses see the last declaration.
  EXPECT_EQ(glo_decl(type_int, ident("f"), sc_global), f);
  EXPECT_EQ(captured(), "error : 'f' : redefinition\n");
  EXPECT_EQ(f->type, type_int);
  EXPECT_EQ(f->sclass, sc_global);
  // extern, then the definition.
  sym_entry *x = glo_decl(type_int, ident("x"), sc_extern);
  EXPECT_EQ(x->sclass, sc_extern);
  EXPECT_EQ(glo_decl(type_int, ident("x"), sc_global), x);
  EXPECT_EQ(x->sclass, sc_global);
  EXPECT_EQ(glo_decl(type_int, ident("x"), sc_static), x);  // not changed any more
  EXPECT_EQ(x->sclass, sc_global);
  // Six declarations of two names leave two entries.
  EXPECT_EQ(glo_sym_fill, 2);
}

// Here both declarations carry a list, (void) and (int), so the two are compared and differ. After
// the error the entry holds the later list.
TEST_F(DeclWalkTest, DifferentParameterListsAreARedefinition) {
  sym_entry *f = glo_decl(type_int, function(ident("f"), params(type_void, abstract())), sc_global);
  capture();
  glo_decl(type_int, function(ident("f"), params(type_int, ident("a"))), sc_global);
  EXPECT_EQ(captured(), "error : 'f' : redefinition\n");
  EXPECT_EQ(f->type->params->next->type, type_int);
}

// Every operator name brings the not implemented message, and one that is no function brings a
// second message on top. Even so all three are entered, the last as a plain int.
TEST_F(DeclWalkTest, OperatorFunctionAtFileScope) {
  capture();
  sym_entry *e = glo_decl(type_int, function(op(OP_ADD), params(type_int, ident("a"))), sc_global);
  sym_entry *again =
      glo_decl(type_int, function(op(OP_ADD), params(type_int, ident("b"))), sc_global);
  sym_entry *data = glo_decl(type_int, op(OP_SUB), sc_global);
  EXPECT_EQ(captured(),
            "error : sorry, not implemented\n"
            "error : sorry, not implemented\n"
            "error : sorry, not implemented\n"
            "error : invalid operator overload definition\n");
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e, again);  // no lookup: every declaration makes an entry
  EXPECT_EQ(e->sclass, sc_extern);
  EXPECT_TRUE(is_function(e->type));
  // The entry is named by the encoded form, parameters included. The result is copied into a
  // string because make_func_name reuses its buffer.
  std::string encoded = make_func_name("+", e->type->params);
  EXPECT_EQ(std::string(e->name->text), encoded);
  EXPECT_EQ(data->type, type_int);
  EXPECT_EQ(glo_sym_fill, 3);
}

// An internal error ends the process with 255, not with the 1 of a compiler limit. Each statement
// runs in a child process, so the next one can still be tried.
TEST_F(DeclWalkTest, InternalErrorsNameTheRoutineAndLine) {
  EXPECT_EXIT(glo_decl(type_int, abstract(), sc_global), testing::ExitedWithCode(255),
              "^Internal Error at 'glo_decl'\n\t\t\\(source file 'decl:1.17', line 123\\)\n$");
  EXPECT_EXIT(loc_decl(type_int, pointer(abstract()), sc_local), testing::ExitedWithCode(255),
              "line 213\\)\n$");
  // param_decl accepts a name as well as an abstract end, so a node with another tag is needed to
  // reach its internal error.
  EXPECT_EXIT(param_decl(type_int, new_dn_tag(9)), testing::ExitedWithCode(255),
              "'param_decl'.*line 387\\)\n$");
  EXPECT_EXIT(membr_decl(type_int, abstract(), 0), testing::ExitedWithCode(255),
              "'membr_decl'.*line 518\\)\n$");
  // A type name must end in an abstract node, so for this walk both a name and an operator are
  // internal errors.
  EXPECT_EXIT(abst_decl(type_int, ident("x")), testing::ExitedWithCode(255),
              "'abst_decl'.*line 294\\)\n$");
  EXPECT_EXIT(abst_decl(type_int, op(OP_ADD)), testing::ExitedWithCode(255), "line 294\\)\n$");
}

// Unlike at file scope, nothing is entered: the result is null and the local table stays empty.
// The function around the second operator brings no further message of its own.
TEST_F(DeclWalkTest, OperatorInABodyOrAParameterIsDropped) {
  capture();
  EXPECT_EQ(loc_decl(type_int, op(OP_ADD), sc_local), nullptr);
  EXPECT_EQ(param_decl(type_int, function(op(OP_SUB), nullptr)), nullptr);
  EXPECT_EQ(captured(), "error : sorry, not implemented\nerror : sorry, not implemented\n");
  EXPECT_EQ(loc_sym_fill, 0);
}

TEST_F(DeclWalkTest, LocalDeclarators) {
  func_level = 1;
  sym_entry *a = loc_decl(type_int, array(ident("a"), 4), sc_local);
  EXPECT_EQ(a->sclass, sc_local);
  // Types made by this walk go into the local table, so the first one is its first entry.
  EXPECT_EQ(a->type, &loc_types[0]);
  EXPECT_EQ(a->refs, 0);
  capture();
  // A second local a is refused with null, where the file scope walk would return and change the
  // existing entry.
  EXPECT_EQ(loc_decl(type_char, ident("a"), sc_local), nullptr);
  // A function declared in a body only draws a warning and keeps its entry; the same shape as a
  // typedef draws none.
  sym_entry *g = loc_decl(type_int, function(ident("g"), nullptr), sc_local);
  sym_entry *v = loc_decl(type_void, ident("v"), sc_static);
  sym_entry *t = loc_decl(type_int, function(ident("T"), nullptr), sc_typedef);
  EXPECT_EQ(loc_decl(type_int, reference(ident("r")), sc_local), nullptr);
  EXPECT_EQ(captured(),
            "error : 'a' : redefinition\n"
            "warning : 'g' : function declared locally\n"
            "error : 'v' : has type void\n"
            "error : cannot declare reference in standard position\n");
  EXPECT_TRUE(is_function(g->type));
  EXPECT_EQ(v->type, type_int);
  EXPECT_EQ(v->sclass, sc_static);
  EXPECT_TRUE(is_function(t->type));
  func_level = 0;
}

// The dimension next to the name is dropped and the array becomes a pointer to its element, so
// m[][5] and n[4][5] both end as a pointer to an array of 5. References and pointers to functions
// are kept as they are.
TEST_F(DeclWalkTest, ParameterShapes) {
  // int a[10], int b[], int m[][5], int n[4][5], int &r, int (*fp)(), char c
  sym_entry *a = param_decl(type_int, array(ident("a"), 10));
  sym_entry *b = param_decl(type_int, array(ident("b"), 0));
  sym_entry *m = param_decl(type_int, array(array(ident("m"), 0), 5));
  sym_entry *n = param_decl(type_int, array(array(ident("n"), 4), 5));
  sym_entry *r = param_decl(type_int, reference(ident("r")));
  sym_entry *fp = param_decl(type_int, function(pointer(ident("fp")), nullptr));
  EXPECT_TRUE(is_pointer(a->type));
  EXPECT_EQ(a->type->father, type_int);
  EXPECT_TRUE(is_pointer(b->type));
  EXPECT_EQ(b->type->father, type_int);
  for (sym_entry *e : {m, n}) {
    ASSERT_TRUE(is_pointer(e->type));
    ASSERT_TRUE(is_array(e->type->father));
    EXPECT_EQ(e->type->father->dim, 5);
  }
  EXPECT_TRUE(is_reference(r->type));
  EXPECT_TRUE(is_pointer(fp->type));
  for (sym_entry *e : {a, b, m, n, r, fp}) {
    EXPECT_EQ(e->sclass, sc_parameter);
    EXPECT_EQ(e->refs, 0);
  }
  EXPECT_EQ(loc_type_fill, 0);  // parameter types are global
  EXPECT_EQ(error_count, 0);
}

TEST_F(DeclWalkTest, RefusedParameters) {
  // The first x is entered before the capture starts, so the next one is the duplicate even though
  // its type differs.
  param_decl(type_int, ident("x"));
  capture();
  EXPECT_EQ(param_decl(type_char, ident("x")), nullptr);
  EXPECT_EQ(param_decl(type_int, function(ident("f"), nullptr)), nullptr);
  EXPECT_EQ(param_decl(type_int, function(abstract(), nullptr)), nullptr);
  // Read from the outside in, this is an array of references: int becomes a reference first, and
  // the brackets then have nothing they may hold.
  EXPECT_EQ(param_decl(type_int, reference(array(ident("r"), 3))), nullptr);
  EXPECT_EQ(param_decl(type_int, array(array(ident("a"), 3), 0)), nullptr);
  sym_entry *v = param_decl(type_void, ident("v"));
  // A null declarator adds no message, so the seven calls since the capture began give six lines.
  EXPECT_EQ(param_decl(type_int, nullptr), nullptr);  // silently
  EXPECT_EQ(captured(),
            "error : parameter 'x' is declared twice.\n"
            "error : parameter cannot be function\n"
            "error : parameter cannot be function\n"
            "error : cannot reference\n"
            "error : missing subscript\n"
            "error : 'v' : has type void\n");
  EXPECT_EQ(v->type, type_int);
}

// Without a name void is not an error and stays void, since this is how the list (void) arrives; a
// named void parameter becomes int instead. The entry has no name and starts with refs at 1, where
// named ones start at 0.
TEST_F(DeclWalkTest, UnnamedParameters) {
  sym_entry *v = param_decl(type_void, abstract());
  sym_entry *a = param_decl(type_char, array(abstract(), 0));
  sym_entry *r = param_decl(type_int, reference(abstract()));
  EXPECT_EQ(v->name, nullptr);
  EXPECT_EQ(v->type, type_void);
  EXPECT_EQ(v->refs, 1);
  EXPECT_TRUE(is_pointer(a->type));
  EXPECT_EQ(a->type->father, type_char);
  EXPECT_TRUE(is_reference(r->type));
}

// Even without parameters a head is returned, and (void) differs from it by one entry of type void
// behind the head. Callers can therefore tell an absent list from an explicitly empty one.
TEST_F(DeclWalkTest, BuildParamsForms) {
  proto_entry *empty = build_params(nullptr);
  EXPECT_EQ(empty->type, nullptr);
  EXPECT_EQ(empty->next, nullptr);
  proto_entry *of_void = build_params(params(type_void, abstract()));
  ASSERT_NE(of_void->next, nullptr);
  EXPECT_EQ(of_void->next->type, type_void);
  EXPECT_EQ(of_void->next->next, nullptr);
  // The parameter names stay in the local table after the list is built, so without the reset the
  // next a would be refused as declared twice.
  reset_locals();
  proto_entry *two = build_params(params(type_int, ident("a"), type_char, pointer(ident("b"))));
  EXPECT_EQ(two->next->type, type_int);
  EXPECT_TRUE(is_pointer(two->next->next->type));
  EXPECT_EQ(two->next->next->type->father, type_char);
  reset_locals();
  proto_entry *dots = build_params(with_ellipsis(params(type_int, ident("a"))));
  EXPECT_EQ(dots->next->type, type_int);
  // The ellipsis is an entry of its own at the end of the list, behind the named parameter.
  EXPECT_EQ(dots->next->next->type, type_ellipsis);
  EXPECT_EQ(dots->next->next->next, nullptr);
  reset_locals();
  // A parameter that failed leaves no entry.
  capture();
  // The second a fails as a duplicate and is left out, so the list holds the first one only and
  // ends there.
  proto_entry *failed = build_params(params(type_int, ident("a"), type_int, ident("a")));
  captured();
  EXPECT_EQ(failed->next->type, type_int);
  EXPECT_EQ(failed->next->next, nullptr);
}

// The offset given by the caller is stored as it is. Empty brackets are reported but the member is
// still entered with dimension 0, while the reference is refused, so two members remain.
TEST_F(DeclWalkTest, Members) {
  capture();
  member_rec *m = membr_decl(type_char, array(ident("s"), 0), 3);
  member_rec *o = membr_decl(type_int, op(OP_ADD), 7);
  EXPECT_EQ(membr_decl(type_int, reference(ident("r")), 0), nullptr);
  EXPECT_EQ(captured(),
            "error : member : unknown size\n"
            "error : sorry, not implemented\n"
            "error : invalid operator overload definition\n"
            "error : cannot declare reference in standard position\n");
  EXPECT_STREQ(m->name->text, "s");
  EXPECT_TRUE(is_array(m->type));
  EXPECT_EQ(m->type->dim, 0);
  EXPECT_EQ(m->offset, 3);
  // An operator member is entered under its plain text, not under the encoded name used at file
  // scope.
  EXPECT_STREQ(o->name->text, "+");
  EXPECT_EQ(o->offset, 7);
  EXPECT_EQ(glo_member_fill, 2);
}

// A type name is built like a declarator but enters no symbol; its result is the type itself, made
// in the local table.
TEST_F(DeclWalkTest, TypeNames) {
  type_ref p = abst_decl(type_int, pointer(abstract()));
  type_ref a = abst_decl(type_char, array(abstract(), 3));
  type_ref aa = abst_decl(type_char, array(array(abstract(), 0), 2));
  type_ref f = abst_decl(type_int, function(abstract(), nullptr));
  type_ref r = abst_decl(type_int, reference(abstract()));
  EXPECT_TRUE(is_pointer(p));
  EXPECT_EQ(p, &loc_types[0]);
  EXPECT_EQ(a->dim, 3);
  EXPECT_EQ(aa->dim, 0);  // the empty brackets stand next to the end
  EXPECT_EQ(aa->father->dim, 2);
  EXPECT_TRUE(is_function(f));
  EXPECT_TRUE(is_reference(r));
  // With no steps to apply the base type comes back itself, without a new entry.
  EXPECT_EQ(abst_decl(type_int, abstract()), type_int);
  capture();
  // The reference is applied first, so this would be a pointer to a reference, which is refused.
  EXPECT_EQ(abst_decl(type_int, reference(pointer(abstract()))), nullptr);
  EXPECT_EQ(abst_decl(type_int, array(array(abstract(), 2), 0)), nullptr);
  EXPECT_EQ(captured(), "error : cannot reference\nerror : missing subscript\n");
}

TEST_F(DeclWalkTest, FileScopeDeclarations) {
  capture();
  // The wrong class is reported and the declaration then goes on as global, so the name is known
  // afterwards.
  glo_declaration(declaration(sc_local, type_int, ident("a")));
  EXPECT_EQ(captured(), "error : 'a' has bad storage class\n");
  sym_entry *a = find_glo_sym(intern_text("a"));
  EXPECT_EQ(a->sclass, sc_global);
  // A declaration with sc_dummy behaves as one written without a class: the function prototype
  // becomes extern, as in the direct calls of the walk.
  glo_declaration(
      declaration(sc_dummy, type_int, function(ident("f"), params(type_int, ident("n")))));
  EXPECT_EQ(find_glo_sym(intern_text("f"))->sclass, sc_extern);
  glo_declaration(declaration(sc_extern, type_char, ident("e")));
  EXPECT_EQ(find_glo_sym(intern_text("e"))->sclass, sc_extern);
  // The parameter names of the prototype are gone with the declaration.
  EXPECT_EQ(loc_sym_fill, 0);
  EXPECT_EQ(loc_type_fill, 0);
}

TEST_F(DeclWalkTest, BodyDeclarations) {
  func_level = 1;
  // Inside a body the same missing class means local.
  loc_declaration(declaration(sc_dummy, type_int, ident("i")));
  EXPECT_EQ(find_loc_sym(intern_text("i"))->sclass, sc_local);
  // An extern in a body is entered in the global table and not in the local one, so it names the
  // same object everywhere.
  loc_declaration(declaration(sc_extern, type_int, ident("x")));
  EXPECT_EQ(find_loc_sym(intern_text("x")), nullptr);
  EXPECT_EQ(find_glo_sym(intern_text("x"))->sclass, sc_extern);
  // An item with a null expression is enough, since all three declarations are reported for having
  // an initializer at all. The extern has a message of its own.
  pool_list *init = new_list_item(8, nullptr, nullptr);
  capture();
  loc_declaration(declaration(sc_dummy, type_int, ident("j"), init));
  loc_declaration(declaration(sc_extern, type_int, ident("y"), init));
  loc_declaration(declaration(sc_typedef, type_int, ident("T"), init));
  EXPECT_EQ(captured(),
            "error : 'j' has initializer : sorry not supported\n"
            "error : 'y' : cannot initialize extern block-scoped variables\n"
            "error : 'T' has initializer : sorry not supported\n");
  func_level = 0;
  // static int s; and in a body extern int s;  : the same object, whose
  // data is not written again.
  glo_declaration(declaration(sc_static, type_int, ident("s")));
  sym_entry *s = find_glo_sym(intern_text("s"));
  int16_t label = s->offset;
  // Taken once the static's own data line is written, so that any further line shows up as a
  // difference.
  std::string before = data();
  EXPECT_NE(before.find("dI\t0\n"), std::string::npos);
  func_level = 1;
  loc_declaration(declaration(sc_extern, type_int, ident("s")));
  // Writing the object again would give it a new label, so the unchanged offset, class and data
  // together show that the extern only refers to it.
  EXPECT_EQ(s->offset, label);
  EXPECT_EQ(s->sclass, sc_static);
  EXPECT_EQ(data(), before);
  capture();
  // The initializer is reported and also leaves the data untouched.
  loc_declaration(declaration(sc_extern, type_int, ident("s"), init));
  EXPECT_EQ(captured(), "error : 's' : cannot initialize extern block-scoped variables\n");
  EXPECT_EQ(data(), before);
  // A name declared as a parameter and again in the body.
  reset_locals();
  param_decl(type_int, ident("p"));
  capture();
  loc_declaration(declaration(sc_dummy, type_char, ident("p")));
  EXPECT_EQ(captured(), "error : 'p' : redefinition\n");
  func_level = 0;
}
