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
  EXPECT_EQ(find_typedef("word"), type_int);
  EXPECT_EQ(find_typedef("value"), nullptr);
  EXPECT_EQ(find_typedef("other"), nullptr);
}

// find_typedef walks the local table only when a global typedef of the
// name or a local typedef in sight may answer; it counts the local
// typedefs as they come.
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

// The scanner looks for a keyword only among those of the name's first
// letter.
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
               {"_union", IDENTIFIER}};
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
