// File-scope names are found through a hash index; every lookup must give
// the entry a walk of the table from its start gives: the first entry of the
// name, none for an unknown name, and entries named after they were made.
// Typedef names and keywords are found by shortcuts that must answer as the
// full searches do.
#include <gtest/gtest.h>

#include <string>

#include "decl.h"
#include "lex.h"
#include "types.h"

namespace {

struct NameIndexTest : ::testing::Test {
  void SetUp() override { init_tables(); }
  static sym_entry *global(const char *name, int16_t sclass) {
    sym_entry *e = new_glo_sym(save_glo_name(name));
    e->sclass = sclass;
    e->type = type_int;
    return e;
  }
  static sym_entry *local(const char *name, int16_t sclass, type_ref t) {
    sym_entry *e = new_loc_sym(save_loc_name(name));
    e->sclass = sclass;
    e->type = t;
    return e;
  }
};

TEST_F(NameIndexTest, FirstEntryOfANameWins) {
  sym_entry *first = global("x", sc_global);
  global("y", sc_global);
  global("x", sc_static);  // a second entry of the name is never found
  EXPECT_EQ(find_glo_sym("x"), first);
  EXPECT_EQ(find_glo_sym("y"), &glo_syms[1]);
  EXPECT_EQ(find_glo_sym("z"), nullptr);
  EXPECT_EQ(find_glo_sym("xx"), nullptr);
  EXPECT_EQ(find_glo_sym(""), nullptr);
}

TEST_F(NameIndexTest, EntriesMadeBetweenLookupsAreFound) {
  EXPECT_EQ(find_glo_sym("later"), nullptr);
  sym_entry *e = global("later", sc_global);
  EXPECT_EQ(find_glo_sym("later"), e);
}

TEST_F(NameIndexTest, AnEntryNamedAfterItWasMade) {
  sym_entry *unnamed = new_glo_sym(nullptr);
  sym_entry *after = global("after", sc_global);
  EXPECT_EQ(find_glo_sym("after"), after);  // found past the unnamed entry
  unnamed->name = save_glo_name("op");
  EXPECT_EQ(find_glo_sym("op"), unnamed);
  EXPECT_EQ(find_glo_sym("after"), after);
}

TEST_F(NameIndexTest, AFullTableFindsEveryName) {
  for (int i = 0; i < GLO_SYMS_SIZE; ++i) global(("n" + std::to_string(i)).c_str(), sc_global);
  for (int i = 0; i < GLO_SYMS_SIZE; ++i)
    ASSERT_EQ(find_glo_sym(("n" + std::to_string(i)).c_str()), &glo_syms[i]) << i;
  EXPECT_EQ(find_glo_sym("n512"), nullptr);
}

TEST_F(NameIndexTest, TypedefNamesThroughTheIndex) {
  global("word", sc_typedef);
  global("value", sc_global);
  global("long_type_name", sc_typedef);
  EXPECT_EQ(find_typedef("word"), type_int);
  EXPECT_EQ(find_typedef("value"), nullptr);
  EXPECT_EQ(find_typedef("other"), nullptr);
  EXPECT_EQ(find_typedef("long_type_name"), type_int);
  EXPECT_EQ(find_typedef("long_type_namf"), nullptr);
  EXPECT_EQ(find_typedef("long_type"), nullptr);
}

// Names of up to eight characters are told apart by their keys alone, longer
// ones by the text behind the first eight as well.
TEST_F(NameIndexTest, NamesAlikeInTheirFirstCharacters) {
  const char *names[] = {"abcdefgh", "abcdefghi",    "abcdefghj",    "abcdefg",          "a",
                         "ab",       "function_one", "function_two", "function_one_more"};
  const int count = sizeof names / sizeof names[0];
  for (const char *name : names) global(name, sc_global);
  func_level = 1;
  for (const char *name : names) local(name, sc_local, type_int);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(find_glo_sym(names[i]), &glo_syms[i]) << names[i];
    EXPECT_EQ(find_loc_sym(names[i]), &loc_syms[i]) << names[i];
  }
  for (const char *other : {"abcdefghk", "abcdef", "b", "abcdefgha", "function_on", "function_one_",
                            "function_one_mord", "function_one_more_"}) {
    EXPECT_EQ(find_glo_sym(other), nullptr) << other;
    EXPECT_EQ(find_loc_sym(other), nullptr) << other;
  }
  func_level = 0;
}

// A name saved where a longer one stood before the local pool was emptied
// has the old bytes behind its NUL; its key is that of the name alone, so
// that another copy of its text finds it, and the saved text finds it too.
TEST_F(NameIndexTest, ANameSavedOverAnOlderOne) {
  func_level = 1;
  local("abcdefghij", sc_local, type_int);
  reset_locals();
  char *saved = save_loc_name("abc");
  EXPECT_EQ(find_loc_sym(saved), nullptr);
  sym_entry *e = new_loc_sym(saved);
  EXPECT_EQ(find_loc_sym("abc"), e);
  EXPECT_EQ(find_loc_sym(saved), e);
  EXPECT_EQ(find_loc_sym("abcdefghij"), nullptr);
  sym_entry *f = local("abcdefgh", sc_local, type_int);
  EXPECT_EQ(find_loc_sym(saved), e);
  EXPECT_EQ(find_loc_sym("abcdefgh"), f);
  func_level = 0;
}

// A declarator drops the parameters of an inner list by setting the fill of
// the local table back; the index forgets them, also when the table has
// grown past its old fill before the next look.
TEST_F(NameIndexTest, ATableCutBack) {
  func_level = 1;
  sym_entry *a = local("a", sc_local, type_int);
  sym_entry *b = local("b", sc_parameter, type_int);
  EXPECT_EQ(find_loc_sym("b"), b);
  loc_sym_fill = 1;
  EXPECT_EQ(find_loc_sym("b"), nullptr);
  sym_entry *c = local("c", sc_local, type_int);
  EXPECT_EQ(c, b);  // where b was
  EXPECT_EQ(find_loc_sym("c"), c);
  EXPECT_EQ(find_loc_sym("b"), nullptr);
  EXPECT_EQ(find_loc_sym("a"), a);
  local("d", sc_local, type_int);
  loc_sym_fill = 1;
  sym_entry *e = local("e", sc_local, type_int);
  local("f", sc_local, type_int);
  local("g", sc_local, type_int);
  EXPECT_EQ(find_loc_sym("e"), e);
  EXPECT_EQ(find_loc_sym("c"), nullptr);
  EXPECT_EQ(find_loc_sym("d"), nullptr);
  EXPECT_EQ(find_loc_sym("g"), &loc_syms[3]);
  func_level = 0;
}

// The file-scope table emptied by setting its fill back, as a restart of
// the tables does.
TEST_F(NameIndexTest, AGlobalTableSetBackToEmpty) {
  global("old", sc_global);
  EXPECT_EQ(find_glo_sym("old"), &glo_syms[0]);
  glo_sym_fill = 0;
  sym_entry *e = global("new", sc_global);
  EXPECT_EQ(e, &glo_syms[0]);
  EXPECT_EQ(find_glo_sym("new"), e);
  EXPECT_EQ(find_glo_sym("old"), nullptr);
}

// The local table has an index of its own, which find_typedef asks first;
// the names of an ended function are out of sight at file scope.
TEST_F(NameIndexTest, LocalTypedefsMadeBetweenLookups) {
  func_level = 1;
  EXPECT_EQ(find_typedef("t"), nullptr);
  local("x", sc_local, type_int);
  EXPECT_EQ(find_typedef("t"), nullptr);
  EXPECT_EQ(find_typedef("x"), nullptr);
  local("t", sc_typedef, ptr_char);
  EXPECT_EQ(find_typedef("t"), ptr_char);
  EXPECT_EQ(find_typedef("x"), nullptr);
  global("g", sc_typedef);
  EXPECT_EQ(find_typedef("g"), type_int);
  local("g", sc_local, type_char);  // hides the global typedef
  EXPECT_EQ(find_typedef("g"), nullptr);
  func_level = 0;
  EXPECT_EQ(find_typedef("t"), nullptr);  // the ended function's typedef
  EXPECT_EQ(find_typedef("g"), type_int);
  local("p", sc_parameter, type_int);  // a prototype's parameter at file scope
  EXPECT_EQ(find_typedef("t"), nullptr);
  reset_locals();
  func_level = 1;
  EXPECT_EQ(find_typedef("t"), nullptr);
  EXPECT_EQ(find_typedef("g"), type_int);
  func_level = 0;
}

// The scanner finds a keyword by the key of the name: its length, its first
// characters and its hash.
TEST_F(NameIndexTest, KeywordsAmongThoseOfTheFirstLetter) {
  const struct {
    const char *name;
    int code;
  } names[] = {{"i", IDENTIFIER},
               {"in", IDENTIFIER},
               {"int", INT},
               {"inter", IDENTIFIER},
               {"intern", INTERN},
               {"internal", IDENTIFIER},
               {"if", IF},
               {"s", IDENTIFIER},
               {"sizeo", IDENTIFIER},
               {"sizeof", SIZEOF},
               {"switch", SWITCH},
               {"auto", AUTO},
               {"a", IDENTIFIER},
               {"while", WHILE},
               {"whil", IDENTIFIER},
               {"wait", WAIT},
               {"do", DO},
               {"d", IDENTIFIER},
               {"dox", IDENTIFIER},
               {"x", IDENTIFIER},
               {"z", IDENTIFIER},
               {"union", UNION},
               {"Union", IDENTIFIER},
               {"_union", IDENTIFIER},
               {"continue", CONTINUE},
               {"continu", IDENTIFIER},
               {"continues", IDENTIFIER},
               {"operator", OPERATOR},
               {"operators", IDENTIFIER}};
  for (const auto &n : names) {
    src_stream = tmpfile();
    ASSERT_NE(src_stream, nullptr);
    fputs(n.name, src_stream);
    rewind(src_stream);
    restart_reader();
    pushback_char = 0;
    EXPECT_EQ(get_token(), n.code) << n.name;
    fclose(src_stream);
    src_stream = nullptr;
  }
}

TEST_F(NameIndexTest, EmptiedWithTheTables) {
  global("gone", sc_global);
  init_tables();
  EXPECT_EQ(find_glo_sym("gone"), nullptr);
  sym_entry *e = global("back", sc_global);
  EXPECT_EQ(find_glo_sym("back"), e);
}

}  // namespace
