// Identifier pools, symbol tables, typedef lookup, frame layout and the
// unreferenced-name warnings.
#include <string>

#include "decl_fixture.h"

using SymtabTest = DeclTest;

namespace {

// Saves names of 99 characters (100 bytes with the NUL) and one shorter
// name so that exactly `bytes` bytes of the pool are in use.
void fill_pool(char *(*save)(const char *), int bytes) {
  std::string name(99, 'n');
  for (; bytes > 100 + 1; bytes -= 100) save(name.c_str());
  save(std::string(static_cast<size_t>(bytes - 1), 'm').c_str());
}

sym_entry *local(const char *name, type_ref t, int16_t sclass = sc_local) {
  sym_entry *e = new_loc_sym(name ? save_loc_name(name) : nullptr);
  e->sclass = sclass;
  e->type = t;
  return e;
}

}  // namespace

TEST_F(SymtabTest, GlobalPoolHoldsOneByteLessThanItsSize) {
  fill_pool(save_glo_name, GLO_NAMES_SIZE - 1);
  EXPECT_FATAL(save_glo_name(""), "compiler limit : global identifier overflow\n");
}

TEST_F(SymtabTest, LocalPoolHoldsOneByteLessThanItsSize) {
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 1);
  EXPECT_FATAL(save_loc_name(""), "compiler limit : local Identifier overflow\n");
}

// With 10 bytes free, a name of 8 characters (9 bytes) is taken and one of
// 9 is refused; the refusal comes however long the name goes on.
TEST_F(SymtabTest, ANameTakesTheLastBytesButOne) {
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 10);
  EXPECT_STREQ(save_loc_name("eightchr"), "eightchr");
  reset_locals();
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 10);
  EXPECT_FATAL(save_loc_name("ninechars"), "compiler limit : local Identifier overflow\n");
  reset_locals();
  fill_pool(save_loc_name, LOC_NAMES_SIZE - 10);
  EXPECT_FATAL(save_loc_name(std::string(500, 'x').c_str()),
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
  sym_entry *a = new_glo_sym(save_glo_name("x"));
  a->offset = 5;
  sym_entry *b = new_glo_sym(save_glo_name("x"));
  EXPECT_EQ(b->sclass, 0);
  EXPECT_EQ(b->type, nullptr);
  EXPECT_EQ(b->offset, 0);
  EXPECT_EQ(b->has_body, 0);
  EXPECT_EQ(b->refs, 0);
  EXPECT_EQ(find_glo_sym("x"), a);
  EXPECT_EQ(find_glo_sym("xy"), nullptr);
  EXPECT_EQ(find_glo_sym(""), nullptr);
  new_loc_sym(nullptr);  // an unnamed parameter never matches
  sym_entry *c = local("x", type_int);
  EXPECT_EQ(find_loc_sym("x"), c);
}

TEST_F(SymtabTest, FindTypedef) {
  sym_entry *t = new_glo_sym(save_glo_name("T"));
  t->sclass = sc_typedef;
  t->type = ptr_char;
  sym_entry *v = new_glo_sym(save_glo_name("v"));
  v->type = type_int;
  EXPECT_EQ(find_typedef("T"), ptr_char);
  EXPECT_EQ(find_typedef("v"), nullptr);
  EXPECT_EQ(find_typedef("none"), nullptr);
  // In a function a local typedef hides a global name; a local variable
  // hides a typedef.
  func_level = 1;
  local("v", type_char, sc_typedef);
  local("P", ptr_int, sc_typedef);
  EXPECT_EQ(find_typedef("v"), type_char);
  local("T", type_int);
  EXPECT_EQ(find_typedef("T"), nullptr);
  EXPECT_EQ(find_typedef("P"), ptr_int);
  // After the function's end its names stay in the local table until the
  // next reset, but they name nothing at file scope.
  func_level = 0;
  EXPECT_EQ(find_typedef("T"), ptr_char);
  EXPECT_EQ(find_typedef("v"), nullptr);
  EXPECT_EQ(find_typedef("P"), nullptr);
  reset_locals();
  EXPECT_EQ(find_typedef("T"), ptr_char);
}

TEST_F(SymtabTest, AnEndedFunctionsNamesAreNotFoundAtFileScope) {
  func_level = 1;
  sym_entry *a = local("a", type_int, sc_parameter);
  EXPECT_EQ(find_loc_sym("a"), a);
  func_level = 0;
  EXPECT_EQ(find_loc_sym("a"), nullptr);
  // A prototype after the body may name its parameter the same.
  sym_entry *p = param_decl(type_int, ident("a"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(find_loc_sym("a"), p);
  EXPECT_EQ(error_count, 0);
  reset_locals();
  local("b", type_int);  // made at file scope: found there
  EXPECT_NE(find_loc_sym("b"), nullptr);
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
