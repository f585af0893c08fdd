// Struct and union layout, tag lookup, definition, completion and the
// messages of the struct tables.
#include "decl_fixture.h"
#include "limits.h"
#include "names.h"

using StructTest = DeclTest;

namespace {

// Builds the link that struct_body and struct_ref take as the head of a struct or union. A null
// tag gives a link without a name, which stands for an untagged definition, and intern_text is
// then not called at all.
pool_link *head(int16_t kind, const char *tag) {
  return new_link(kind, tag ? pool_name(intern_text(tag)) : nullptr);
}

}  // namespace

// Members are packed without alignment padding: c takes byte 0, i bytes 1 to 4 and a bytes 5 to 7,
// so the size is 8.
TEST_F(StructTest, StructMembersFollowOneAnother) {
  type_ref s = struct_of("s", "c", type_char, "i", type_int, "a", array_of(type_char, 3));
  ASSERT_TRUE(is_struct(s));
  struct_rec *r = s->srec;
  EXPECT_EQ(r->kind, SU_STRUCT);
  EXPECT_STREQ(r->name->text, "s");
  EXPECT_EQ(r->size, 8);
  member_rec *m = r->members;
  EXPECT_STREQ(m->name->text, "c");
  EXPECT_EQ(m->offset, 0);
  EXPECT_STREQ(m->next->name->text, "i");
  EXPECT_EQ(m->next->offset, 1);
  EXPECT_STREQ(m->next->next->name->text, "a");
  EXPECT_EQ(m->next->next->offset, 5);
  EXPECT_EQ(m->next->next->next, nullptr);
  EXPECT_EQ(glo_struct_fill, 1);
}

// The trailing 5 makes struct_of build a union. Its size is that of the largest member, 10, and
// not the sum 1 + 4 + 10.
TEST_F(StructTest, UnionMembersAllStartAtZero) {
  type_ref u = struct_of("u", "c", type_char, "p", ptr_char, "a", array_of(type_char, 10), 5);
  EXPECT_EQ(u->srec->kind, SU_UNION);
  EXPECT_EQ(u->srec->size, 10);
  for (member_rec *m = u->srec->members; m; m = m->next) EXPECT_EQ(m->offset, 0);
}

// Member b would end at 40000 and is left out, but the list goes on: c starts where a ended and
// reaches 20000 + 12767 = 32767, which is exactly the limit and still allowed.
TEST_F(StructTest, AMemberThatTakesTheSizeBeyond32767BytesIsDropped) {
  capture();
  type_ref s = struct_of("two", "a", array_of(type_char, 20000), "b", array_of(type_char, 20000),
                         "c", array_of(type_char, 12767));
  EXPECT_EQ(captured(), "error : struct/union 'two' : larger than 32767 bytes\n");
  EXPECT_EQ(s->srec->size, 32767);
  member_rec *m = s->srec->members;
  EXPECT_STREQ(m->name->text, "a");
  EXPECT_STREQ(m->next->name->text, "c");
  EXPECT_EQ(m->next->offset, 20000);
  EXPECT_EQ(m->next->next, nullptr);
  // A union is as large as its largest member.
  capture();
  // The pair of nulls leaves the third member out, so that the kind can be given after it.
  type_ref u = struct_of("u", "a", array_of(type_char, 20000), "b", array_of(type_char, 20000),
                         nullptr, nullptr, 5);
  EXPECT_EQ(captured(), "");
  EXPECT_EQ(u->srec->size, 20000);
}

// The lists are nested: an outer item holds one declaration, which pairs a base type with its own
// list of declarators. All three share type_int, and the sizes 4 + 4 + 2 * 4 give 16, with c at 8.
TEST_F(StructTest, SeveralDeclaratorsOfOneStructDeclaration) {
  // struct { int a, *b, c[2]; }
  pool_list *declarators = new_list_item(0, ident("a"), nullptr);
  append_item(declarators, new_list_item(0, pointer(ident("b")), nullptr));
  append_item(declarators, new_list_item(0, array(ident("c"), 2), nullptr));
  pool_list *list = new_list_item(0, new_list_item(0, type_int, declarators), nullptr);
  type_ref s = struct_body(head(SU_STRUCT, nullptr), list);
  EXPECT_EQ(s->srec->name, nullptr);
  EXPECT_EQ(s->srec->size, 16);
  EXPECT_EQ(s->srec->members->next->next->offset, 8);
  EXPECT_TRUE(is_pointer(s->srec->members->next->type));
}

// The second definition gives back the first entry and takes no new struct record, so the fill
// stays at 1.
TEST_F(StructTest, AnIdenticalSecondDefinitionIsSilent) {
  type_ref a = struct_of("s", "x", type_int, "y", type_char);
  capture();
  type_ref b = struct_of("s", "x", type_int, "y", type_char);
  EXPECT_EQ(captured(), "");
  EXPECT_EQ(a, b);
  EXPECT_EQ(glo_struct_fill, 1);
}

// One member list being the start of the other is enough for silence. The entry is changed in
// place, so the older reference a sees the new size, 4 + 2 * 4 = 12.
TEST_F(StructTest, AnExtendingSecondDefinitionIsSilentAndReplaces) {
  type_ref a = struct_of("s", "x", type_int);
  capture();
  type_ref b = struct_of("s", "x", type_int, "y", array_of(type_int, 2));
  EXPECT_EQ(captured(), "");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->srec->size, 12);
  struct_of("s", "x", type_int);  // a leading part of it, also silent
  EXPECT_EQ(error_count, 0);
  // Replacing works towards the shorter list too: y is gone and the size falls from 12 to 4.
  EXPECT_EQ(a->srec->size, 4);
}

// The second definition differs in its member names. The third repeats the names and types of the
// second and is reported only because it is built as a union.
TEST_F(StructTest, ConflictingDefinitionsAreReportedAndTheLastWins) {
  type_ref a = struct_of("s", "x", type_int);
  capture();
  type_ref b = struct_of("s", "z", type_int, "w", type_int);
  type_ref c = struct_of("s", "z", type_int, "w", type_int, nullptr, nullptr, 5);
  EXPECT_EQ(captured(),
            "error : struct/unoin 's' redefinition\n\n"
            "error : struct/unoin 's' redefinition\n\n");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_STREQ(a->srec->members->name->text, "z");
  // The union's layout and size replace the struct's, but the kind stays.
  EXPECT_EQ(a->srec->size, 4);
  EXPECT_EQ(a->srec->members->next->offset, 0);
  EXPECT_EQ(a->srec->kind, SU_STRUCT);
}

// A reference to an unknown tag makes an entry with no members and size 0. The body must fill that
// same entry: p was derived from it earlier and would otherwise go on pointing to an empty struct.
TEST_F(StructTest, ATagUsedBeforeItsDefinitionIsCompleted) {
  type_ref early = struct_ref(head(SU_STRUCT, "s"));
  EXPECT_EQ(early->srec->members, nullptr);
  EXPECT_EQ(early->srec->size, 0);
  type_ref p = new_glo_type(kind_pointer, early);
  type_ref full = struct_of("s", "a", type_int, "b", type_int);
  EXPECT_EQ(full, early);
  EXPECT_EQ(calc_size(p->father), 8);
  EXPECT_EQ(struct_ref(head(SU_STRUCT, "s")), early);
  EXPECT_EQ(error_count, 0);
}

// The mismatch is reported, yet the existing struct is returned, so the declaration can go on with
// a usable type.
TEST_F(StructTest, TheOtherKeywordWithoutABody) {
  type_ref s = struct_of("s", "a", type_int);
  capture();
  EXPECT_EQ(struct_ref(head(SU_UNION, "s")), s);
  EXPECT_EQ(captured(), "error : enum/struct/union type redefinition\n");
}

// The list stands for int f(); char c; and the function is kept as an int member, not dropped,
// which gives 4 + 1 = 5 bytes.
TEST_F(StructTest, FunctionMemberBecomesInt) {
  pool_list *decls = new_list_item(
      0, new_list_item(0, type_int, new_list_item(0, function(ident("f"), nullptr), nullptr)),
      nullptr);
  append_item(decls,
              new_list_item(0, new_list_item(0, type_char, new_list_item(0, ident("c"), nullptr)),
                            nullptr));
  capture();
  type_ref s = struct_body(head(SU_STRUCT, "s"), decls);
  EXPECT_EQ(captured(), "error : function cannot be struct/union member\n");
  EXPECT_EQ(s->srec->members->type, type_int);
  EXPECT_EQ(s->srec->size, 5);
}

TEST_F(StructTest, LocalTagsHideGlobalOnesAndGoWithTheReset) {
  type_ref global = struct_of("s", "a", type_int);
  func_level = 1;
  EXPECT_EQ(struct_ref(head(SU_STRUCT, "s")), global);  // a reference finds the global tag
  // A definition at function level does not touch the global tag it would clash with; it makes a
  // new entry in the local tables.
  type_ref local = struct_of("s", "b", type_char);
  EXPECT_NE(local, global);
  EXPECT_EQ(local, &loc_types[0]);
  EXPECT_EQ(find_struct(intern_text("s")), local);
  EXPECT_EQ(loc_struct_fill, 1);
  EXPECT_EQ(loc_member_fill, 1);
  EXPECT_EQ(error_count, 0);
  // func_level is still 1 here, so finding the global tag again proves that the reset emptied the
  // local tables, not merely that they are out of sight.
  reset_locals();
  EXPECT_EQ(find_struct(intern_text("s")), global);
  EXPECT_EQ(loc_struct_fill, 0);
  func_level = 0;
}

TEST_F(StructTest, AnEndedFunctionsTagsAreNotFoundAtFileScope) {
  // void f() { struct s { int a; } x; }  struct s *p;  struct s { char c; };
  func_level = 1;
  type_ref dead = struct_of("s", "a", type_int);
  func_level = 0;  // the function has ended; its tables wait for the next reset
  EXPECT_EQ(find_struct(intern_text("s")), nullptr);
  type_ref later = struct_ref(head(SU_STRUCT, "s"));
  EXPECT_NE(later, dead);
  // The four prebuilt types take indexes 0 to 3, so the first new global type is at 4.
  EXPECT_EQ(later, &glo_types[4]);
  // Nothing is compared with the dead local struct: the body completes the new entry without a
  // message, and its size is 1, not 4.
  EXPECT_EQ(struct_of("s", "c", type_char), later);
  EXPECT_EQ(later->srec->size, 1);
  EXPECT_EQ(error_count, 0);
}

// Both tables report the same text, so each is filled by its own size. The last entry of each loop
// must still fit, and only the one after it is fatal.
TEST_F(StructTest, StructTableLimits) {
  for (int i = 0; i < GLO_STRUCTS_SIZE; ++i) def_glo_struct(4, nullptr, nullptr, 0);
  EXPECT_FATAL(def_glo_struct(4, nullptr, nullptr, 0), "compiler limit : struct table overflow\n");
  for (int i = 0; i < LOC_STRUCTS_SIZE; ++i) def_loc_struct(5, nullptr, nullptr, 0);
  EXPECT_FATAL(def_loc_struct(5, nullptr, nullptr, 0), "compiler limit : struct table overflow\n");
}

// Both tables are full before either limit is tried, so filling one must not use up room in the
// other.
TEST_F(StructTest, MemberTableLimits) {
  for (int i = 0; i < GLO_MEMBERS_SIZE; ++i) new_glo_member(nullptr);
  for (int i = 0; i < LOC_MEMBERS_SIZE; ++i) new_loc_member(nullptr);
  EXPECT_FATAL(new_glo_member(nullptr), "compiler limit : struct member table overflow\n");
  EXPECT_FATAL(new_loc_member(nullptr), "compiler limit : struct member table overflow\n");
}
