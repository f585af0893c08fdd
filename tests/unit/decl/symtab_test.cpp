// Identifier pools, symbol tables, typedef lookup, frame layout and the
// unreferenced-name warnings.
#include <string>

#include "decl_fixture.h"
#include "limits.h"
#include "names.h"

using SymtabTest = DeclTest;

namespace {

// Saves names of 99 characters (100 bytes with the NUL) and one shorter
// name so that exactly `bytes` bytes of the pool are in use.
void fill_pool(name_entry *(*save)(name_entry *), int bytes) {
  std::string name(99, 'n');
  for (; bytes > 100 + 1; bytes -= 100) save(intern_text(name.c_str()));
  save(intern_text(std::string(static_cast<size_t>(bytes - 1), 'm').c_str()));
}

sym_entry *local(const char *name, type_ref t, int16_t sclass = sc_local) {
  sym_entry *e = new_loc_sym(name ? save_loc_name(intern_text(name)) : nullptr);
  e->sclass = sclass;
  e->type = t;
  return e;
}

}  // namespace

TEST_F(SymtabTest, GlobalPoolHoldsOneByteLessThanItsSize) {
  fill_pool(save_glo_name, GLO_NAMES_SIZE - 1);
  EXPECT_FATAL(save_glo_name(intern_text("")), "compiler limit : global identifier overflow\n");
}

TEST_F(SymtabTest, LocalPoolHoldsOneByteLessThanItsSize) {
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 1);
  EXPECT_FATAL(save_loc_name(intern_text("")), "compiler limit : local Identifier overflow\n");
}

// With 10 bytes free, a name of 8 characters (9 bytes) is taken and one of
// 9 is refused; the refusal comes however long the name goes on.
TEST_F(SymtabTest, ANameTakesTheLastBytesButOne) {
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 10);
  EXPECT_STREQ(save_loc_name(intern_text("eightchr"))->text, "eightchr");
  reset_locals();
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 10);
  EXPECT_FATAL(save_loc_name(intern_text("ninechars")),
               "compiler limit : local Identifier overflow\n");
  reset_locals();
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 10);
  EXPECT_FATAL(save_loc_name(intern_text(std::string(500, 'x').c_str())),
               "compiler limit : local Identifier overflow\n");
}

TEST_F(SymtabTest, ResetLocalsEmptiesTheLocalPool) {
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 1);
  reset_locals();
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 1);
}

TEST_F(SymtabTest, SymbolTableLimits) {
  for (int i = 0; i < GLO_SYMS_SIZE; ++i) new_glo_sym(nullptr);
  for (int i = 0; i < LOC_SYMS_SIZE; ++i) new_loc_sym(nullptr);
  EXPECT_FATAL(new_glo_sym(nullptr), "compiler limit : global symbol table overflow\n");
  EXPECT_FATAL(new_loc_sym(nullptr), "compiler limit : local symbol table overflow\n");
}

TEST_F(SymtabTest, NewEntriesAreZeroAndTheOldestMatchWins) {
  sym_entry *a = new_glo_sym(save_glo_name(intern_text("x")));
  a->offset = 5;
  sym_entry *b = new_glo_sym(save_glo_name(intern_text("x")));
  EXPECT_EQ(b->sclass, 0);
  EXPECT_EQ(b->type, nullptr);
  EXPECT_EQ(b->offset, 0);
  EXPECT_EQ(b->has_body, 0);
  EXPECT_EQ(b->refs, 0);
  EXPECT_EQ(find_glo_sym(intern_text("x")), a);
  EXPECT_EQ(find_glo_sym(intern_text("xy")), nullptr);
  EXPECT_EQ(find_glo_sym(intern_text("")), nullptr);
  new_loc_sym(nullptr);  // an unnamed parameter never matches
  sym_entry *c = local("x", type_int);
  EXPECT_EQ(find_loc_sym(intern_text("x")), c);
}

TEST_F(SymtabTest, FindTypedef) {
  sym_entry *t = new_glo_sym(save_glo_name(intern_text("T")));
  t->sclass = sc_typedef;
  t->type = ptr_char;
  sym_entry *v = new_glo_sym(save_glo_name(intern_text("v")));
  v->type = type_int;
  EXPECT_EQ(find_typedef(intern_text("T")), ptr_char);
  EXPECT_EQ(find_typedef(intern_text("v")), nullptr);
  EXPECT_EQ(find_typedef(intern_text("none")), nullptr);
  // In a function a local typedef hides a global name; a local variable
  // hides a typedef.
  func_level = 1;
  local("v", type_char, sc_typedef);
  local("P", ptr_int, sc_typedef);
  EXPECT_EQ(find_typedef(intern_text("v")), type_char);
  local("T", type_int);
  EXPECT_EQ(find_typedef(intern_text("T")), nullptr);
  EXPECT_EQ(find_typedef(intern_text("P")), ptr_int);
  // After the function's end its names stay in the local table until the
  // next reset, but they name nothing at file scope.
  func_level = 0;
  EXPECT_EQ(find_typedef(intern_text("T")), ptr_char);
  EXPECT_EQ(find_typedef(intern_text("v")), nullptr);
  EXPECT_EQ(find_typedef(intern_text("P")), nullptr);
  reset_locals();
  EXPECT_EQ(find_typedef(intern_text("T")), ptr_char);
}

TEST_F(SymtabTest, AnEndedFunctionsNamesAreNotFoundAtFileScope) {
  func_level = 1;
  sym_entry *a = local("a", type_int, sc_parameter);
  EXPECT_EQ(find_loc_sym(intern_text("a")), a);
  func_level = 0;
  EXPECT_EQ(find_loc_sym(intern_text("a")), nullptr);
  // A prototype after the body may name its parameter the same.
  sym_entry *p = param_decl(type_int, ident("a"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(find_loc_sym(intern_text("a")), p);
  EXPECT_EQ(error_count, 0);
  reset_locals();
  local("b", type_int);  // made at file scope: found there
  EXPECT_NE(find_loc_sym(intern_text("b")), nullptr);
}

TEST_F(SymtabTest, ParameterOffsets) {
  local("c", type_char, sc_parameter);
  local("i", type_int, sc_parameter);
  EXPECT_EQ(alloc_frame(), 0);
  EXPECT_EQ(loc_syms[0].offset, 0);
  EXPECT_EQ(loc_syms[1].offset, 4);
  EXPECT_EQ(code(), "; c = 0\n; i = 4\n");
}

TEST_F(SymtabTest, LocalOffsetsAndFrameSize) {
  type_ref s3 = array_of(type_char, 3);
  local("p", ptr_int, sc_parameter);
  local("a", type_int);
  local("b", type_char);
  local("st", type_int, sc_static);  // no frame slot
  local("s", s3);
  local("T", type_int, sc_typedef);
  local("d", type_int);
  EXPECT_EQ(alloc_frame(), 15);
  EXPECT_EQ(code(), "; p = 0\n; a = -4\n; b = -8\n; s = -11\n; d = -15\n");
  EXPECT_EQ(loc_syms[4].offset, -11);
  EXPECT_EQ(loc_syms[3].offset, 0);
}

TEST_F(SymtabTest, AFrameBeyond32767BytesIsRefused) {
  type_ref s = struct_of("s", "a", array_of(type_char, 20000));
  local("p1", s, sc_parameter);
  local("p2", s, sc_parameter);
  local("q", type_int, sc_parameter);
  local("x", array_of(type_char, 20000));
  local("y", array_of(type_char, 20000));
  local("z", type_int);
  capture();
  EXPECT_EQ(alloc_frame(), 20004);
  EXPECT_EQ(captured(),
            "error : 'p2' : frame larger than 32767 bytes\n"
            "error : 'y' : frame larger than 32767 bytes\n");
  EXPECT_EQ(code(), "; p1 = 0\n; q = 20000\n; x = -20000\n; z = -20004\n");
}

TEST_F(SymtabTest, UnnamedAndVoidParameters) {
  sym_entry *v = local(nullptr, type_void, sc_parameter);
  v->refs = 1;
  EXPECT_EQ(alloc_frame(), 0);
  EXPECT_EQ(code(), "");  // the list of the word void writes no line
  reset_locals();
  sym_entry *u = local(nullptr, ptr_char, sc_parameter);
  u->refs = 1;
  local("n", type_int, sc_parameter);
  alloc_frame();
  EXPECT_EQ(code(), "; (null) = 0\n; n = 4\n");
}

TEST_F(SymtabTest, StructParameterTakesItsSize) {
  type_ref s = struct_of("s", "a", type_int, "b", array_of(type_char, 3));
  local("x", s, sc_parameter);
  local("y", type_int, sc_parameter);
  alloc_frame();
  EXPECT_EQ(code(), "; x = 0\n; y = 7\n");
}

TEST_F(SymtabTest, UnreferencedWarningsInTableOrder) {
  local("p", type_int, sc_parameter);
  sym_entry *used = local("q", type_int, sc_parameter);
  used->refs = 2;
  sym_entry *unnamed = local(nullptr, type_int, sc_parameter);
  unnamed->refs = 1;
  local("l", type_int);
  local("s", type_int, sc_static);
  local("T", type_int, sc_typedef);
  capture();
  check_unref();
  EXPECT_EQ(captured(),
            "warning : 'p' : unreferenced formal parameter\n"
            "warning : 'l' : unreferenced local variable\n"
            "warning : 's' : unreferenced local variable\n"
            "warning : 'T' : unreferenced local variable\n");
  EXPECT_EQ(warning_count, 4);
  EXPECT_EQ(error_count, 0);
}

// Every lookup answers as a walk of the table from its start would: the
// first entry of the name as the table stands at the lookup.
namespace {

sym_entry *global(const char *name, int16_t sclass = sc_global) {
  sym_entry *e = new_glo_sym(save_glo_name(intern_text(name)));
  e->sclass = sclass;
  e->type = type_int;
  return e;
}

}  // namespace

TEST_F(SymtabTest, EntriesMadeBetweenLookupsAreFound) {
  EXPECT_EQ(find_glo_sym(intern_text("later")), nullptr);
  sym_entry *e = global("later");
  EXPECT_EQ(find_glo_sym(intern_text("later")), e);
  global("later", sc_static);  // a second entry of the name is never found
  EXPECT_EQ(find_glo_sym(intern_text("later")), e);
}

// An operator function's entry is made before its name: named then, it is
// the first entry of that name, before one made after it.
TEST_F(SymtabTest, AnEntryNamedAfterItWasMade) {
  sym_entry *unnamed = new_glo_sym(nullptr);
  sym_entry *after = global("op");
  EXPECT_EQ(find_glo_sym(intern_text("op")), after);
  name_glo_sym(unnamed, save_glo_name(intern_text("op")));
  EXPECT_EQ(find_glo_sym(intern_text("op")), unnamed);
}

TEST_F(SymtabTest, AFullTableFindsEveryName) {
  for (int i = 0; i < GLO_SYMS_SIZE; ++i) global(("n" + std::to_string(i)).c_str());
  for (int i = 0; i < GLO_SYMS_SIZE; ++i)
    ASSERT_EQ(find_glo_sym(intern_text(("n" + std::to_string(i)).c_str())), &glo_syms[i]) << i;
  EXPECT_EQ(find_glo_sym(intern_text("n512")), nullptr);
}

// A declarator drops the parameters of an inner list by setting the fill
// of the local table back: they are gone, also when the table has grown
// past its old fill again with other names in their places.
TEST_F(SymtabTest, ATableCutBack) {
  func_level = 1;
  sym_entry *a = local("a", type_int);
  sym_entry *b = local("b", type_int, sc_parameter);
  EXPECT_EQ(find_loc_sym(intern_text("b")), b);
  loc_sym_fill = 1;
  EXPECT_EQ(find_loc_sym(intern_text("b")), nullptr);
  sym_entry *c = local("c", type_int);
  EXPECT_EQ(c, b);  // where b was
  EXPECT_EQ(find_loc_sym(intern_text("c")), c);
  EXPECT_EQ(find_loc_sym(intern_text("b")), nullptr);
  EXPECT_EQ(find_loc_sym(intern_text("a")), a);
  local("d", type_int);
  loc_sym_fill = 1;
  sym_entry *e = local("e", type_int);
  local("f", type_int);
  sym_entry *d = local("d", type_int);  // made again, behind its old place
  EXPECT_EQ(find_loc_sym(intern_text("e")), e);
  EXPECT_EQ(find_loc_sym(intern_text("c")), nullptr);
  EXPECT_EQ(find_loc_sym(intern_text("d")), d);
  EXPECT_EQ(d, &loc_syms[3]);
  func_level = 0;
}

// The same name made again in the place it had before the cut.
TEST_F(SymtabTest, ANameMadeAgainInItsOldPlace) {
  local("a", type_int);
  sym_entry *x = local("x", type_int);
  loc_sym_fill = 0;
  local("y", type_int);
  EXPECT_EQ(find_loc_sym(intern_text("x")), nullptr);
  EXPECT_EQ(local("x", type_char), x);
  EXPECT_EQ(find_loc_sym(intern_text("x")), x);
  EXPECT_EQ(x->type, type_char);
}

// The file-scope table emptied by setting its fill back, as a restart of
// the tables does, and by a restart itself.
TEST_F(SymtabTest, AGlobalTableEmptied) {
  global("old");
  glo_sym_fill = 0;
  sym_entry *e = global("new");
  EXPECT_EQ(e, &glo_syms[0]);
  EXPECT_EQ(find_glo_sym(intern_text("new")), e);
  EXPECT_EQ(find_glo_sym(intern_text("old")), nullptr);
  init_tables();
  EXPECT_EQ(find_glo_sym(intern_text("new")), nullptr);
  sym_entry *back = global("back");
  EXPECT_EQ(find_glo_sym(intern_text("back")), back);
}

// find_sym, as expressions look names up: the local entry first, then the
// global one; a cut below the local one shows the global one again.
TEST_F(SymtabTest, ALocalNameHidesTheGlobalOne) {
  sym_entry *glo = global("count");
  EXPECT_EQ(find_sym(intern_text("count")), glo);
  func_level = 1;
  sym_entry *loc = local("count", type_char);
  EXPECT_EQ(find_sym(intern_text("count")), loc);
  loc_sym_fill = 0;
  EXPECT_EQ(find_sym(intern_text("count")), glo);
  // A body's name is out of sight at file scope, in sight in the body.
  sym_entry *body = local("count", type_char);
  func_level = 0;
  EXPECT_EQ(find_sym(intern_text("count")), glo);
  func_level = 1;
  EXPECT_EQ(find_sym(intern_text("count")), body);
  func_level = 0;
}
