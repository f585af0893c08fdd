// The data lines of static objects: labels, scalars, zero fill, string
// initializers, sizes taken from the initializer, left-out braces, unions
// and the messages.  Every expectation follows from the line forms; data
// labels are data_offset when the label is written.
#include "data.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "code.h"
#include "data_fixture.h"
#include "diag.h"
#include "lex.h"
#include "names.h"
#include "pool.h"
#include "symtab.h"
#include "types.h"

namespace {

using EmitData = DataTest;

// A missing value gives a scalar an explicit 0 under its own letter, not a dup fill. Each symbol's
// offset is data_offset at the moment it is emitted, so y lands at 4 behind the four bytes of x.
TEST_F(EmitData, GlobalIntWithAndWithoutValue) {
  sym_entry *x = global("x", type_int, sc_global);
  sym_entry *y = global("y", type_int, sc_global);
  emit_data(x, nullptr);
  emit_data(y, value(5));
  EXPECT_EQ(data(), "p\tx\ndI\t0\np\ty\ndI\t5\n");
  EXPECT_EQ(x->offset, 0);
  EXPECT_EQ(y->offset, 4);
  EXPECT_EQ(data_offset, 8);
  EXPECT_EQ(messages(), "");
}

// Statics are introduced by a numbered label instead of a name. The char takes one byte and each
// pointer four, so the labels are 0, 1 and 5 and the end is 9. Pointers use the letter A whatever
// they point to.
TEST_F(EmitData, ScalarsTakeTheirLetters) {
  emit_data(global("c", type_char, sc_static), value(-1));
  emit_data(global("p", pointer_to(type_char), sc_static), value(0));
  emit_data(global("q", pointer_to(type_int), sc_static), nullptr);
  EXPECT_EQ(data(), "l\t&0\ndC\t-1\nl\t&1\ndA\t0\nl\t&5\ndA\t0\n");
  EXPECT_EQ(data_offset, 9);
}

// The braced scalar counts its size once inside the braces and once more
// around them: data_offset runs ahead of the bytes.
TEST_F(EmitData, ValueInBracesAroundAScalar) {
  // One pair of braces counts the int twice, 0 to 8. Two pairs count the char three times, 8 to
  // 11. The next int goes from 11 to 19, and the last, without braces, adds a plain 4 to reach 23.
  emit_data(global("x", type_int, sc_static), braces(value(3)));
  emit_data(global("c", type_char, sc_static), braces(braces(value(2))));
  // The surplus 4 is reported but not written, and the label that follows is the same as for a
  // single value.
  emit_data(global("y", type_int, sc_static), braces(list({value(3), value(4)})));
  emit_data(global("z", type_int, sc_static), nullptr);
  EXPECT_EQ(data(), "l\t&0\ndI\t3\nl\t&8\ndC\t2\nl\t&11\ndI\t3\nl\t&19\ndI\t0\n");
  EXPECT_EQ(data_offset, 23);
  EXPECT_EQ(messages(), "error : too many initializers\n");
}

TEST_F(EmitData, StaticCharArrayFromAShorterString) {
  // The literal has to exist before the object is emitted: its four bytes move data_offset, which
  // is why the array's label is 4 and not 0.
  pool_list *init = literal("abc");  // label 0, data_offset now 4
  sym_entry *s = global("s", array_of(type_char, 10), sc_static);
  emit_data(s, init);
  EXPECT_EQ(data(), "l\t&4\ndC\t'abc',0\ndC\tdup 6\n");
  // The array takes its full ten bytes, four of string and six of fill, so data_offset goes from 4
  // to 14.
  EXPECT_EQ(s->offset, 4);
  EXPECT_EQ(data_offset, 14);
  // Taken: the flush after the declaration writes nothing more.
  flush_literals();
  EXPECT_EQ(data(), "l\t&4\ndC\t'abc',0\ndC\tdup 6\n");
}

// Braces around a string are accepted and, unlike those around a scalar, add nothing: 3 for the
// literal plus 3 for the array gives 6.
TEST_F(EmitData, StringInBraces) {
  pool_list *init = braces(literal("ab"));  // label 0, data_offset now 3
  emit_data(global("s", array_of(type_char, 3), sc_global), init);
  EXPECT_EQ(data(), "p\ts\ndC\t'ab',0\n");
  EXPECT_EQ(data_offset, 6);
  EXPECT_EQ(messages(), "");
}

// The size is written back into the type itself, so t shows 4 afterwards: three characters and the
// terminator.
TEST_F(EmitData, EmptyBracketsTakeTheStringsSize) {
  type_ref t = array_of(type_char, 0);
  emit_data(global("s", t, sc_global), literal("abc"));
  EXPECT_EQ(t->dim, 4);
  EXPECT_EQ(data(), "p\ts\ndC\t'abc',0\n");
}

// The terminator counts, so "abc" needs four bytes and three are too few. The string is still
// written whole after the error.
TEST_F(EmitData, StringLongerThanItsArray) {
  emit_data(global("s", array_of(type_char, 3), sc_global), literal("abc"));
  EXPECT_EQ(data(), "p\ts\ndC\t'abc',0\n");
  EXPECT_EQ(messages(), "error : too many initializers\n");
}

// The boundary case: four bytes in four, with neither a message nor a fill line for zero bytes.
TEST_F(EmitData, StringExactlyFillingItsArray) {
  emit_data(global("s", array_of(type_char, 4), sc_global), literal("abc"));
  EXPECT_EQ(data(), "p\ts\ndC\t'abc',0\n");
  EXPECT_EQ(messages(), "");
}

// The two values cover 8 of 20 bytes, and the remaining 12 become a single fill counted in bytes,
// not one zero line per element.
TEST_F(EmitData, IntArrayPartlyGivenIsFilledWithZeros) {
  emit_data(global("a", array_of(type_int, 5), sc_global), braces(list({value(1), value(2)})));
  EXPECT_EQ(data(), "p\ta\ndI\t1\ndI\t2\ndC\tdup 12\n");
  EXPECT_EQ(data_offset, 20);
}

// Without values the nesting does not matter: 2 rows of 3 ints of 4 bytes make one fill of 24.
TEST_F(EmitData, ArrayWithoutInitializerIsOneFill) {
  emit_data(global("a", array_of(array_of(type_int, 3), 2), sc_global), nullptr);
  EXPECT_EQ(data(), "p\ta\ndC\tdup 24\n");
  EXPECT_EQ(data_offset, 24);
}

// Three values in the braces set the dimension to 3 in the type, which leaves nothing to fill.
TEST_F(EmitData, EmptyBracketsCountTheValues) {
  type_ref t = array_of(type_int, 0);
  emit_data(global("a", t, sc_global), braces(list({value(7), value(8), value(9)})));
  EXPECT_EQ(t->dim, 3);
  EXPECT_EQ(data(), "p\ta\ndI\t7\ndI\t8\ndI\t9\n");
}

// Both rows draw from the one list of the outer braces: the first takes 1 and 2, the second goes
// on with 3 and 4.
TEST_F(EmitData, TwoByTwoWithoutInnerBracesFillsBothRows) {
  type_ref t = array_of(array_of(type_int, 2), 2);
  emit_data(global("m", t, sc_global), braces(list({value(1), value(2), value(3), value(4)})));
  EXPECT_EQ(data(), "p\tm\ndI\t1\ndI\t2\ndI\t3\ndI\t4\n");
  EXPECT_EQ(messages(), "");
}

// The inner braces confine their list to the first row. The third value is reported instead of
// spilling into the second row, which then has no values and is filled with 8 zero bytes.
TEST_F(EmitData, TwoByTwoWithThreeValuesInTheFirstRow) {
  type_ref t = array_of(array_of(type_int, 2), 2);
  emit_data(global("m", t, sc_global), braces(braces(list({value(1), value(2), value(3)}))));
  EXPECT_EQ(data(), "p\tm\ndI\t1\ndI\t2\ndC\tdup 8\n");
  EXPECT_EQ(messages(), "error : too many initializers\n");
}

TEST_F(EmitData, TooManyAtTheTop) {
  // The array takes two values and hands back the third, which is reported rather than written.
  emit_data(global("a", array_of(type_int, 2), sc_global),
            list({value(1), value(2), value(3)}));  // no braces: the rest comes back
  EXPECT_EQ(data(), "p\ta\ndI\t1\ndI\t2\n");
  EXPECT_EQ(messages(), "error : too many initializers\n");
}

// The list runs out after the int, so the char array is filled by its own size, 3, and the total
// is 4 + 3 = 7.
TEST_F(EmitData, StructOfIntAndCharArrayWithOneValue) {
  const char *names[] = {"i", "s"};
  type_ref types[] = {type_int, array_of(type_char, 3)};
  type_ref t = record(SU_STRUCT, "data_s1", 2, names, types);
  emit_data(global("v", t, sc_global), braces(value(7)));
  EXPECT_EQ(data(), "p\tv\ndI\t7\ndC\tdup 3\n");
  EXPECT_EQ(data_offset, 7);
}

// Each struct takes 5 bytes with no padding. The first uses 1 and 2, the second gets 3 for its
// char, and its int, left without a value, is written as a scalar zero, not as a fill.
TEST_F(EmitData, ArrayOfStructsWithLeftOutBraces) {
  const char *names[] = {"a", "b"};
  type_ref types[] = {type_char, type_int};
  type_ref s = record(SU_STRUCT, "data_s2", 2, names, types);
  emit_data(global("v", array_of(s, 2), sc_global), braces(list({value(1), value(2), value(3)})));
  EXPECT_EQ(data(), "p\tv\ndC\t1\ndI\t2\ndC\t3\ndI\t0\n");
  EXPECT_EQ(data_offset, 10);
}

// The fill is the sum of the members, 1 + 4 = 5, because the int follows the char directly.
TEST_F(EmitData, StructWithoutInitializerIsOneFill) {
  const char *names[] = {"a", "b"};
  type_ref types[] = {type_char, type_int};
  emit_data(global("v", record(SU_STRUCT, "data_s3", 2, names, types), sc_static), nullptr);
  EXPECT_EQ(data(), "l\t&0\ndC\tdup 5\n");
}

TEST_F(EmitData, StructWithAStringMember) {
  const char *names[] = {"s", "n"};
  type_ref types[] = {array_of(type_char, 4), type_int};
  type_ref t = record(SU_STRUCT, "data_s4", 2, names, types);
  // The object starts behind the literal at 3 and is 8 bytes long, which gives 11. "hi" with its
  // terminator leaves one byte of the four to fill before the int.
  pool_list *init = braces(list({literal("hi"), value(5)}));  // label 0, data_offset 3
  emit_data(global("v", t, sc_global), init);
  EXPECT_EQ(data(), "p\tv\ndC\t'hi',0\ndC\tdup 1\ndI\t5\n");
  EXPECT_EQ(data_offset, 11);
}

// The name line is written before the size is found missing, so both names appear without data.
// The value given for w has no member to go to and brings the second message.
TEST_F(EmitData, UndefinedStruct) {
  type_ref t = def_glo_struct(4, save_glo_name(intern_text("data_later")), nullptr, 0);
  emit_data(global("v", t, sc_global), nullptr);
  emit_data(global("w", t, sc_global), braces(value(1)));
  EXPECT_EQ(data(), "p\tv\np\tw\n");
  EXPECT_EQ(messages(),
            "error : 'v' uses undefined struct/union 'data_later'\n"
            "error : 'w' uses undefined struct/union 'data_later'\n"
            "error : too many initializers\n");
}

// The char takes one byte and the other three, up to the size of the int, are filled. Without an
// initializer the whole union is one fill of 4, so the two objects end at 8.
TEST_F(EmitData, UnionTakesItsFirstMemberOnly) {
  const char *names[] = {"c", "i"};
  type_ref types[] = {type_char, type_int};
  type_ref u = record(SU_UNION, "data_u1", 2, names, types);
  emit_data(global("u", u, sc_global), braces(value(65)));
  emit_data(global("w", u, sc_global), nullptr);
  EXPECT_EQ(data(), "p\tu\ndC\t65\ndC\tdup 3\np\tw\ndC\tdup 4\n");
  EXPECT_EQ(data_offset, 8);
  EXPECT_EQ(messages(), "");
}

// A second value does not move on to the second member; it is surplus even though the union has
// one.
TEST_F(EmitData, UnionWithMoreValuesThanItsFirstMember) {
  const char *names[] = {"i", "c"};
  type_ref types[] = {type_int, type_char};
  type_ref u = record(SU_UNION, "data_u2", 2, names, types);
  emit_data(global("u", u, sc_global), braces(list({value(1), value(2)})));
  EXPECT_EQ(data(), "p\tu\ndI\t1\n");
  EXPECT_EQ(data_offset, 4);
  EXPECT_EQ(messages(), "error : too many initializers\n");
}

// The bytes written are 4 + 4 = 8, the union's size, but the braced int is counted twice, so
// data_offset reaches 4 + 4 + 4 = 12. The fill follows the member's size, not data_offset.
TEST_F(EmitData, UnionWhoseFirstMemberIsABracedScalar) {
  const char *names[] = {"i", "s"};
  type_ref types[] = {type_int, array_of(type_char, 8)};
  type_ref u = record(SU_UNION, "data_u4", 2, names, types);
  emit_data(global("u", u, sc_global), braces(braces(value(5))));
  EXPECT_EQ(data(), "p\tu\ndI\t5\ndC\tdup 4\n");
  EXPECT_EQ(data_offset, 12);
  EXPECT_EQ(messages(), "");
}

// The first member takes both values as chars. The union is as large as the int array, 8 bytes, so
// 6 remain to be filled.
TEST_F(EmitData, UnionWhoseFirstMemberIsAnArray) {
  const char *names[] = {"s", "n"};
  type_ref types[] = {array_of(type_char, 2), array_of(type_int, 2)};
  type_ref u = record(SU_UNION, "data_u3", 2, names, types);
  emit_data(global("u", u, sc_global), braces(list({value(1), value(2)})));
  EXPECT_EQ(data(), "p\tu\ndC\t1\ndC\t2\ndC\tdup 6\n");
  EXPECT_EQ(data_offset, 8);
}

TEST_F(EmitData, ExternWithoutInitializerWritesNothing) {
  sym_entry *e = global("x", type_int, sc_extern);
  emit_data(e, nullptr);
  EXPECT_EQ(data(), "");
  EXPECT_EQ(e->sclass, sc_extern);
}

// An initializer turns the extern into a definition, and the symbol's class changes to global
// along with the data written.
TEST_F(EmitData, ExternWithInitializerIsTheDefinition) {
  sym_entry *e = global("x", type_int, sc_extern);
  emit_data(e, value(9));
  EXPECT_EQ(data(), "p\tx\ndI\t9\n");
  EXPECT_EQ(e->sclass, sc_global);
}

// With neither a dimension nor values there is nothing to take the size from; the name line is out
// before the error is reported.
TEST_F(EmitData, UnknownSize) {
  emit_data(global("a", array_of(type_int, 0), sc_global), nullptr);
  EXPECT_EQ(data(), "p\ta\n");
  EXPECT_EQ(messages(), "error : 'a' : unknown size\n");
}

// A pointer cannot take the string's address, so no value line follows the name. The literal stays
// pending and is written later under the label 0 it got when it was built.
TEST_F(EmitData, StringAsTheValueOfAScalar) {
  pool_list *init = literal("x");  // label 0, data_offset 2
  emit_data(global("p", pointer_to(type_char), sc_global), init);
  EXPECT_EQ(data(), "p\tp\n");
  EXPECT_EQ(messages(), "error : cannot initialize by address of string\n");
  // Not taken: the flush writes it behind its label.
  flush_literals();
  EXPECT_EQ(data(), "p\tp\nl\t&0\ndC\t'x',0\n");
}

// A string fills only an array of char. Here the first int tries to take it as its value and fails
// without a data line, and the one element left is filled with 4 bytes.
TEST_F(EmitData, StringForAnIntArrayIsAScalarsValue) {
  pool_list *init = literal("x");
  emit_data(global("a", array_of(type_int, 2), sc_global), init);
  EXPECT_EQ(data(), "p\ta\ndC\tdup 4\n");
  EXPECT_EQ(messages(), "error : cannot initialize by address of string\n");
}

// Neither an indirection nor an item with a null expression gives a constant, and in both cases
// the int still gets its line, with 0.
TEST_F(EmitData, ANonConstantWritesZero) {
  expr_node *var = new_node1(OP_IND, 'I', type_int, nullptr);
  emit_data(global("x", type_int, sc_global), new_list_item(INIT_EXPR, var, nullptr));
  emit_data(global("y", type_int, sc_global), new_list_item(INIT_EXPR, nullptr, nullptr));
  EXPECT_EQ(data(), "p\tx\ndI\t0\np\ty\ndI\t0\n");
}

}  // namespace

namespace {

using Listing = DataTest;

// ------------------------------------------------------- data labels

using DataLabels = DataTest;

// The numbers are 16 bits wide but printed as signed values, so 65535 shows as -1 and 32768 as
// -32768.
TEST_F(DataLabels, EachNumberIsPlacedOnceAndPrintedSigned) {
  place_data_label(0);
  place_data_label(65535);
  place_data_label(32768);
  place_data_label(1);
  EXPECT_EQ(data(), "l\t&0\nl\t&-1\nl\t&-32768\nl\t&1\n");
  EXPECT_EQ(messages(), "");
}

// Once the 16-bit counter has wrapped, a number placed before would name
// two places: the run stops there, and not before.
TEST_F(DataLabels, ANumberPlacedTwiceIsACompilerLimit) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        place_data_label(7);
        place_data_label(65535);
        place_data_label(8);
        fprintf(stderr, "three placed\n");
        place_data_label(7);
      },
      ::testing::ExitedWithCode(1),
      "three placed\nfatal error : compiler limit : data label overflow\n\n");
}

// A static of the counter's whole range later: its label wraps onto the
// first one.
TEST_F(DataLabels, AStaticWrappingOntoAnEarlierLabelStops) {
  // The labels are 0, 32767 and 65534, and the last two bytes bring the counter to 65536, which
  // wraps to 0. The next static then asks for label 0 again.
  emit_data(global("a", array_of(type_char, 32767), sc_static), nullptr);
  emit_data(global("b", array_of(type_char, 32767), sc_static), nullptr);
  emit_data(global("c", array_of(type_char, 2), sc_static), nullptr);
  EXPECT_EQ(data_offset, 0);
  EXPECT_EXIT(
      {
        dup2(2, 1);
        emit_data(global("d", type_int, sc_static), nullptr);
      },
      ::testing::ExitedWithCode(1), "^fatal error : compiler limit : data label overflow\n\n$");
}

// After an error the output is not kept: the faulty statement's repeated
// label is written and the run goes on to report the rest.
TEST_F(DataLabels, AfterAnErrorARepeatIsWritten) {
  // Setting the count directly stands for an earlier error without printing one, so the messages
  // stay empty.
  error_count = 1;
  place_data_label(5);
  place_data_label(5);
  EXPECT_EQ(data(), "l\t&5\nl\t&5\n");
  EXPECT_EQ(messages(), "");
}

// The record of placed numbers is cleared, so 3 may be placed again without an error.
TEST_F(DataLabels, ForgettingStartsOver) {
  place_data_label(3);
  forget_data_labels();
  place_data_label(3);
  EXPECT_EQ(data(), "l\t&3\nl\t&3\n");
}

// Both the extern class and a reference count above zero are needed: global, intern and static
// names are left out although used. The names come in the order they were entered.
TEST_F(Listing, ExternalsAreTheUsedExternNames) {
  global("defined", type_int, sc_global)->refs = 3;
  global("used", type_int, sc_extern)->refs = 1;
  global("unused", type_int, sc_extern);
  global("routine", type_int, sc_intern)->refs = 2;
  global("kept", type_char, sc_static)->refs = 1;
  global("later", type_int, sc_extern)->refs = 2;
  put_externs();
  EXPECT_EQ(data(), "e\tused\ne\tlater\n");
}

// Names are padded to ten characters, and a longer one pushes the rest of the line along instead
// of being cut. The type follows on a line of its own.
TEST_F(Listing, EverySymbolWithItsClassWordAndType) {
  global("x", type_int, sc_global);
  sym_entry *s = global("s", type_char, sc_static);
  s->offset = 4;
  global("a_longer_name", type_void, sc_typedef);
  global("r", type_int, sc_intern);
  list_symbols();
  EXPECT_EQ(messages(),
            "\"x         \" [0003:0000] class=global     type=0000:0003 offset=0\n"
            "             [int ]\n"
            "\"s         \" [0003:0010] class=static     type=0000:0002 offset=4\n"
            "             [char]\n"
            "\"a_longer_name\" [0003:0020] class=typedef    type=0000:0001 offset=0\n"
            "             [void]\n"
            "\"r         \" [0003:0030] class=intern     type=0000:0003 offset=0\n"
            "             [int ]\n");
}

}  // namespace
