// The type table: prebuilt entries, equality, the argument rule, sizes,
// the table limits and the dump.
#include "decl_fixture.h"
#include "func.h"
#include "limits.h"
#include "names.h"

using TypesTest = DeclTest;

namespace {

// Makes a new global entry at each call, whereas ptr_to hands out the prebuilt pointers or makes a
// local entry. Two calls with the same type therefore give two distinct entries, which same_type
// has to match by structure.
type_ref pointer_to(type_ref t) { return new_glo_type(kind_pointer, t); }

}  // namespace

// Tests further down count on this layout: the first type they make is glo_types[4]. The basic
// types such as type_int are not entries of the table, so they take no index.
TEST_F(TypesTest, PrebuiltEntriesComeFirstInTheGlobalTable) {
  EXPECT_EQ(glo_type_fill, 4);
  EXPECT_EQ(ptr_int, &glo_types[0]);
  EXPECT_EQ(ptr_char, &glo_types[1]);
  EXPECT_EQ(ptr_void, &glo_types[2]);
  EXPECT_EQ(char_array, &glo_types[3]);
  EXPECT_EQ(ptr_int->father, type_int);
  EXPECT_EQ(ptr_char->father, type_char);
  EXPECT_EQ(ptr_void->father, type_void);
  EXPECT_EQ(char_array->kind, kind_array);
  EXPECT_EQ(char_array->father, type_char);
  EXPECT_EQ(char_array->dim, 0);
  EXPECT_EQ(loc_type_fill, 0);
}

TEST_F(TypesTest, PtrToUsesThePrebuiltPointers) {
  EXPECT_EQ(ptr_to(type_int), ptr_int);
  EXPECT_EQ(ptr_to(type_char), ptr_char);
  EXPECT_EQ(ptr_to(type_void), ptr_void);
  // No prebuilt entry points to a char pointer, so a new one is made, and it goes to the local
  // table although this test has not entered a function.
  type_ref p = ptr_to(ptr_char);
  EXPECT_EQ(p, &loc_types[0]);
  EXPECT_EQ(p->kind, kind_pointer);
  EXPECT_EQ(p->father, ptr_char);
}

// Results are compared with exactly 0 or 1, so a predicate may not return some other nonzero
// value. A struct counts as a leaf type, and a pointer to void is a pointer but no object pointer.
TEST_F(TypesTest, Predicates) {
  type_ref s = struct_of("s", "a", type_int);
  type_ref f = function_of(type_int);
  type_ref r = new_glo_type(kind_reference, type_int);
  type_ref a = array_of(type_int, 3);
  const struct {
    type_ref t;
    int leaf, vd, integral, ptr, objptr, arr, fn, ref, st;
  } table[] = {
      {type_void, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {type_char, 1, 0, 1, 0, 0, 0, 0, 0, 0},
      {type_int, 1, 0, 1, 0, 0, 0, 0, 0, 0},  {ptr_int, 0, 0, 0, 1, 1, 0, 0, 0, 0},
      {ptr_void, 0, 0, 0, 1, 0, 0, 0, 0, 0},  {a, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {f, 0, 0, 0, 0, 0, 0, 1, 0, 0},         {r, 0, 0, 0, 0, 0, 0, 0, 1, 0},
      {s, 1, 0, 0, 0, 0, 0, 0, 0, 1},
  };
  int row = 0;
  // The row number is added to each message because the expectations all look alike; it tells
  // which type of the table failed.
  for (const auto &e : table) {
    EXPECT_EQ(is_leaf_type(e.t), e.leaf) << row;
    EXPECT_EQ(is_void(e.t), e.vd) << row;
    EXPECT_EQ(is_integral(e.t), e.integral) << row;
    EXPECT_EQ(is_pointer(e.t), e.ptr) << row;
    EXPECT_EQ(is_object_pointer(e.t), e.objptr) << row;
    EXPECT_EQ(is_array(e.t), e.arr) << row;
    EXPECT_EQ(is_function(e.t), e.fn) << row;
    EXPECT_EQ(is_reference(e.t), e.ref) << row;
    EXPECT_EQ(is_struct(e.t), e.st) << row;
    ++row;
  }
  EXPECT_EQ(is_leaf_type(type_ellipsis), 1);
}

// Only the element type decides, and a dimension of 0, an array of open size, matches a given one
// as well.
TEST_F(TypesTest, SameTypeIgnoresArrayDimensions) {
  EXPECT_TRUE(same_type(array_of(type_int, 3), array_of(type_int, 5)));
  EXPECT_TRUE(same_type(array_of(type_int, 3), array_of(type_int, 0)));
  EXPECT_FALSE(same_type(array_of(type_int, 3), array_of(type_char, 3)));
}

// A pointer to void matches a pointer to a leaf type, here char, int or a struct, on either side.
// It does not match a pointer to a pointer.
TEST_F(TypesTest, SameTypeOfPointers) {
  EXPECT_FALSE(same_type(ptr_char, ptr_int));
  EXPECT_TRUE(same_type(ptr_void, ptr_char));
  EXPECT_TRUE(same_type(ptr_int, ptr_void));
  EXPECT_TRUE(same_type(ptr_void, pointer_to(struct_of("s", "a", type_int))));
  EXPECT_FALSE(same_type(ptr_void, pointer_to(ptr_char)));
  // These are two separate entries, so equality has to come from following both chains down to
  // char.
  EXPECT_TRUE(same_type(pointer_to(ptr_char), pointer_to(ptr_char)));
  // A pointer is no array, and leaves compare by identity.
  EXPECT_FALSE(same_type(ptr_int, array_of(type_int, 2)));
  EXPECT_FALSE(same_type(type_int, type_char));
  EXPECT_TRUE(same_type(type_char, type_char));
  EXPECT_FALSE(same_type(type_int, ptr_int));
}

// Equal member names and types do not make two structs the same, and the rule also holds below a
// pointer.
TEST_F(TypesTest, StructsCompareByIdentity) {
  type_ref a = struct_of("a", "x", type_int);
  type_ref b = struct_of("b", "x", type_int);
  EXPECT_TRUE(same_type(a, a));
  EXPECT_FALSE(same_type(a, b));
  EXPECT_FALSE(same_type(pointer_to(a), pointer_to(b)));
}

// An empty parameter list says nothing about the parameters and matches any list. The list of the
// word void is not empty: it holds one entry of type void and so differs from a list with an int.
TEST_F(TypesTest, SameTypeOfFunctions) {
  type_ref empty = function_of(type_int);
  type_ref two = function_of(type_int, type_int, ptr_char);
  type_ref of_void = function_of(type_int, type_void);
  type_ref of_int = function_of(type_int, type_int);
  EXPECT_TRUE(same_type(empty, two));
  EXPECT_TRUE(same_type(two, empty));
  EXPECT_FALSE(same_type(of_void, of_int));
  // Parameters follow the same rule as other types, so a char pointer matches a void pointer here
  // too.
  EXPECT_TRUE(same_type(two, function_of(type_int, type_int, ptr_void)));
  EXPECT_FALSE(same_type(of_int, two));  // one list ends first
  // The parameter lists agree, so only the return type can make these differ.
  EXPECT_FALSE(same_type(of_int, function_of(type_char, type_int)));
}

// A call without a head makes one, and later calls append to it. The head itself is no parameter,
// so two fresh heads are two empty lists. The ellipsis counts as an entry: int alone does not
// match int followed by it.
TEST_F(TypesTest, SameParamsOfHeads) {
  proto_entry *a = add_proto(nullptr, nullptr);
  proto_entry *b = add_proto(nullptr, nullptr);
  EXPECT_TRUE(same_params(a, b));
  add_proto(a, type_int);
  EXPECT_TRUE(same_params(a, b));  // b is empty
  add_proto(b, type_int);
  add_proto(b, type_ellipsis);
  EXPECT_FALSE(same_params(a, b));
  add_proto(a, type_ellipsis);
  EXPECT_TRUE(same_params(a, b));
}

// The shorter list may stand on either side and may be null. Within the common part both name and
// type must agree: b against c fails on the name, int against char on the type.
TEST_F(TypesTest, SameMembersAcceptsAPrefix) {
  type_ref one = struct_of("one", "a", type_int);
  type_ref two = struct_of("two", "a", type_int, "b", type_char);
  type_ref other = struct_of("other", "a", type_int, "c", type_char);
  type_ref retyped = struct_of("retyped", "a", type_char);
  member_rec *m1 = one->srec->members, *m2 = two->srec->members;
  EXPECT_TRUE(same_members(m1, m2));
  EXPECT_TRUE(same_members(m2, m1));
  EXPECT_TRUE(same_members(nullptr, m2));
  EXPECT_TRUE(same_members(m2, nullptr));
  EXPECT_FALSE(same_members(m2, other->srec->members));
  EXPECT_FALSE(same_members(m1, retyped->srec->members));
}

// Looser than same_type in two ways: int and char stand for each other, and an array matches a
// pointer to its element type in both directions. An integer and a pointer still do not match.
TEST_F(TypesTest, ArgMatch) {
  type_ref ints = array_of(type_int, 4);
  type_ref chars = array_of(type_char, 4);
  EXPECT_TRUE(arg_match(type_int, type_char));
  EXPECT_TRUE(arg_match(type_char, type_int));
  EXPECT_TRUE(arg_match(type_int, type_int));
  EXPECT_TRUE(arg_match(ints, ptr_int));
  EXPECT_TRUE(arg_match(ptr_int, ints));
  EXPECT_TRUE(arg_match(chars, ptr_char));
  EXPECT_FALSE(arg_match(chars, ptr_int));
  EXPECT_FALSE(arg_match(ptr_int, ptr_char));  // int/char only at the top
  EXPECT_TRUE(arg_match(ptr_char, ptr_void));
  EXPECT_FALSE(arg_match(ptr_int, type_int));
  EXPECT_FALSE(arg_match(type_int, ptr_int));
  // An ellipsis as the second argument takes whatever comes first, even void.
  for (type_ref t : {type_int, type_char, ptr_int, ints, type_void})
    EXPECT_TRUE(arg_match(t, type_ellipsis));
}

// Functions and references count 4 bytes whatever they lead to, like pointers. Arrays multiply
// through their levels, 2 * 3 * 4 = 24, and a struct has no padding, so two of 5 bytes take 10.
// The last row wraps: 40000 - 65536 = -25536.
TEST_F(TypesTest, CalcSize) {
  type_ref s = struct_of("s", "c", type_char, "i", type_int);
  const struct {
    type_ref t;
    int size;
  } table[] = {
      {type_int, 4},
      {type_char, 1},
      {type_void, 0},
      {ptr_void, 4},
      {function_of(type_char), 4},
      {new_glo_type(kind_reference, type_char), 4},
      {array_of(type_char, 10), 10},
      {array_of(type_int, 10), 40},
      {array_of(ptr_char, 3), 12},
      {array_of(array_of(type_int, 3), 2), 24},
      {array_of(s, 2), 10},
      {s, 5},
      {array_of(type_int, 10000), static_cast<int16_t>(40000)},  // a 16-bit product
  };
  capture();
  for (const auto &e : table) EXPECT_EQ(calc_size(e.t), e.size);
  // The wrapped product and the size 0 of void are both returned without a message.
  EXPECT_EQ(captured(), "");
}

// The tag has no body yet, so there is no size to give. The error is counted, but calc_size
// returns 0 and the caller goes on.
TEST_F(TypesTest, CalcSizeOfAStructNotYetDefined) {
  type_ref t = struct_ref(new_link(SU_STRUCT, pool_name(intern_text("later"))));
  capture();
  EXPECT_EQ(calc_size(t), 0);
  EXPECT_EQ(captured(), "error : struct/unoin 'later' : unknown size\n");
  EXPECT_EQ(error_count, 1);
}

// The call ends the process, so EXPECT_EXIT runs it in a child process and matches what that
// writes to stderr. The pattern is anchored at both ends, so nothing else may be printed, and the
// parentheses are escaped because it is a regular expression.
TEST_F(TypesTest, CalcSizeOfAnUnknownKindIsAnInternalError) {
  type_ref t = new_glo_type(9, type_int);
  EXPECT_EXIT(calc_size(t), testing::ExitedWithCode(255),
              "^Internal Error at 'calc_size'\n\t\t\\(source file 'misc:1.9', line 341\\)\n$");
}

TEST_F(TypesTest, The832ndGlobalTypeIsMadeAndThe833rdIsFatal) {
  while (glo_type_fill < GLO_TYPES_SIZE - 1) new_glo_type(kind_pointer, type_int);
  // Filling stops one short of the table size, which leaves index 831, the 832nd entry, for this
  // call.
  type_ref last = new_glo_type(kind_pointer, type_char);
  EXPECT_EQ(last, &glo_types[831]);
  EXPECT_FATAL(new_glo_type(kind_pointer, type_int),
               "compiler limit : global type table overflow\n");
}

// The local table has no prebuilt entries, so the loop can make the full number. The pointer asked
// for afterwards is not a prebuilt one and needs an entry of its own, which is what runs into the
// limit.
TEST_F(TypesTest, The832ndLocalTypeIsMadeAndThe833rdIsFatal) {
  for (int i = 0; i < LOC_TYPES_SIZE; ++i) new_loc_type(kind_pointer, type_int);
  EXPECT_EQ(loc_type_fill, 832);
  EXPECT_FATAL(ptr_to(ptr_int), "compiler limit : local type table overflow\n");
}

TEST_F(TypesTest, ResetLocalsEmptiesTheLocalTypesWhole) {
  // Each entry is marked with a dimension, so a leftover value would show in whichever entry is
  // used next.
  for (int i = 0; i < LOC_TYPES_SIZE; ++i) new_loc_type(kind_array, type_int)->dim = 7;
  reset_locals();
  type_ref t = new_loc_type(kind_array, type_char);
  EXPECT_EQ(t, &loc_types[0]);
  EXPECT_EQ(t->dim, 0);  // nothing of the earlier entry shows through
}

// The part before the colon tells where the type lives: 0000 for null and the basic types, 0001
// for the global table, 0002 for the local one. The part after it is the index times 10 in
// hexadecimal for a table entry: char_array at 3 gives 30 or 001E, and index 831 gives 8310 or
// 2076.
TEST_F(TypesTest, PrintedIdentities) {
  char text[TYPE_REF_TEXT];
  const struct {
    type_ref t;
    const char *want;
  } table[] = {
      {nullptr, "0000:0000"},       {type_void, "0000:0001"},       {type_char, "0000:0002"},
      {type_int, "0000:0003"},      {type_ellipsis, "0000:0004"},   {ptr_int, "0001:0000"},
      {char_array, "0001:001E"},    {&glo_types[831], "0001:2076"}, {&loc_types[0], "0002:0000"},
      {&loc_types[5], "0002:0032"},
  };
  for (const auto &e : table) {
    format_type_ref(e.t, text);
    EXPECT_STREQ(text, e.want);
  }
}

// A derived type is printed from the outside in, one line per level, until a basic type ends the
// chain with its bare name. The size column shows the dimension, so it is 3 for the array and 0
// for the function and the pointer. Indexes 4 and 5 appear as 0028 and 0032.
TEST_F(TypesTest, DumpOfADerivedChain) {
  type_ref a = array_of(ptr_char, 3);  // glo_types[4]
  type_ref f = function_of(a);         // glo_types[5]
  capture();
  dump_type(f);
  dump_type(type_void);
  dump_type(type_int);
  dump_type(type_ellipsis);
  EXPECT_EQ(captured(),
            "             [0001:0032] function     father=0001:0028 size=0\n"
            "             [0001:0028] array        father=0001:000A size=3\n"
            "             [0001:000A] pointer      father=0000:0002 size=0\n"
            "             [char]\n"
            "             [void]\n"
            "             [int ]\n"
            "             [... ]\n");
}

// The struct is reached again through its own member. The second time only its heading line is
// printed and not its members, which keeps the dump from running for ever.
TEST_F(TypesTest, DumpOfAStructWithItsMembers) {
  // The tagged struct is glo_types[4]; its self pointer is glo_types[5].
  type_ref node = struct_ref(new_link(SU_STRUCT, pool_name(intern_text("node"))));
  decl_node *next = pointer(ident("next"));
  pool_list *list = new_list_item(
      0, new_list_item(0, type_int, new_list_item(0, ident("value"), nullptr)), nullptr);
  append_item(list,
              new_list_item(0, new_list_item(0, node, new_list_item(0, next, nullptr)), nullptr));
  // The body has to complete the entry made by the reference above; only then does the pointer in
  // next lead back to the struct that is being dumped.
  EXPECT_EQ(struct_body(new_link(SU_STRUCT, pool_name(intern_text("node"))), list), node);
  capture();
  dump_type(node);
  EXPECT_EQ(captured(),
            "             [0001:0028] struct/union \"node      \" father=0000:0000 size=8\n"
            "             ----------- member\n"
            "             member \"value     \" offset=0\n"
            "             [int ]\n"
            "             member \"next      \" offset=4\n"
            "             [0001:0032] pointer      father=0001:0028 size=0\n"
            "             [0001:0028] struct/union \"node      \" father=0000:0000 size=8\n"
            "             -----------\n");
}

// Names are padded to 10 characters but not cut, so the longer member name appears whole. A
// missing tag is printed as (null) and padded in the same way.
TEST_F(TypesTest, DumpOfAnUntaggedStruct) {
  type_ref s = struct_of(nullptr, "a_long_member_name", type_char);
  capture();
  dump_type(s);
  EXPECT_EQ(captured(),
            "             [0001:0028] struct/union \"(null)    \" father=0000:0000 size=1\n"
            "             ----------- member\n"
            "             member \"a_long_member_name\" offset=0\n"
            "             [char]\n"
            "             -----------\n");
}

namespace {

// The range covers the whole table and not just the part in use, so an entry beyond the current
// fill would count as global too.
int is_global_entry(type_ref t) { return t >= &glo_types[0] && t < &glo_types[GLO_TYPES_SIZE]; }

}  // namespace

TEST_F(TypesTest, GlobalTypesLetGoOfLocalEntriesAtTheReset) {
  // Inside a function: extern struct q { int a; char b; } *gp; and a
  // prototype whose parameter has a local typedef's type.
  func_level = 1;
  type_ref q = struct_of("q", "a", type_int, "b", type_char);
  ASSERT_EQ(q, &loc_types[0]);
  type_ref local_ptr = new_loc_type(kind_pointer, type_char);
  // The two declarations hold on to local types in different places: the type of gp is a global
  // pointer whose father is local, while the type of lp is itself a local entry.
  sym_entry *gp = glo_decl(q, pointer(ident("gp")), sc_extern);
  sym_entry *lp = glo_decl(local_ptr, ident("lp"), sc_extern);
  // This parameter shares local_ptr with lp, so that the test can tell one shared copy from two
  // separate ones.
  proto_entry *head = build_params(params(local_ptr, ident("s")));
  type_ref g = gp->type;
  ASSERT_TRUE(is_global_entry(g));
  EXPECT_EQ(g->father, q);
  func_level = 0;
  reset_locals();
  // The global side now holds global copies.
  ASSERT_TRUE(is_global_entry(g->father));
  EXPECT_TRUE(is_struct(g->father));
  struct_rec *r = g->father->srec;
  // The copy loses its tag; with it, the struct of an ended function would become visible to the
  // rest of the source.
  EXPECT_EQ(r->name, nullptr);  // no file-scope lookup finds it
  EXPECT_EQ(r->size, 5);
  ASSERT_NE(r->members, nullptr);
  EXPECT_STREQ(r->members->name->text, "a");
  EXPECT_EQ(r->members->next->type, type_char);
  EXPECT_EQ(r->members->next->offset, 4);
  EXPECT_EQ(find_glo_struct(intern_text("q")), nullptr);
  ASSERT_TRUE(is_global_entry(lp->type));
  EXPECT_EQ(lp->type->father, type_char);
  EXPECT_EQ(head->next->type, lp->type);  // one copy per local entry
  // The next function reuses the local entries: nothing global changes and
  // no chain runs in a circle.
  type_ref p = ptr_to(g);
  EXPECT_EQ(p, &loc_types[0]);
  // Had g kept its old father, loc_types[0], that entry would now be a pointer back to g, and
  // following the chain from g to loc_types[0] to g would never end.
  EXPECT_TRUE(same_type(g, g));
  EXPECT_TRUE(same_type(p, p));
  EXPECT_EQ(calc_size(g->father), 5);
}

// Copying the struct leads to its member, from there to the pointer and back to the struct. The
// second meeting must yield the copy already begun, or the copying would not come to an end.
TEST_F(TypesTest, ALocalStructThatPointsToItselfIsCopiedOnce) {
  func_level = 1;
  type_ref node = struct_ref(new_link(SU_STRUCT, pool_name(intern_text("node"))));
  decl_node *next = pointer(ident("next"));
  pool_list *list =
      new_list_item(0, new_list_item(0, node, new_list_item(0, next, nullptr)), nullptr);
  struct_body(new_link(SU_STRUCT, pool_name(intern_text("node"))), list);
  // Gives a global symbol the local struct as its type, and so a reason for the reset to hand it
  // over.
  sym_entry *e = glo_decl(node, ident("n"), sc_extern);
  func_level = 0;
  reset_locals();
  type_ref copy = e->type;
  ASSERT_TRUE(is_global_entry(copy));
  type_ref member = copy->srec->members->type;
  ASSERT_TRUE(is_global_entry(member));
  // The circle is closed within the global table: the pointer leads to the very copy that holds
  // it, not to a second copy or to the local original.
  EXPECT_EQ(member->father, copy);
}
