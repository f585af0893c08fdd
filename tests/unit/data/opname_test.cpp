// The names of operators: the encoded names of operator functions (the
// table of examples, the forms around it, a struct or union parameter) and
// the text of a code the table of names lacks.  The names of the
// operators themselves are shown by the messages that name them (the
// golden case expr/operator-names).
#include "opname.h"

#include <string>

#include "data_fixture.h"
#include "diag.h"
#include "func.h"
#include "limits.h"
#include "types.h"

namespace {

// A prototype head with up to three entries; null ends the list.
proto_entry *params(type_ref a = nullptr, type_ref b = nullptr, type_ref c = nullptr) {
  // Called with a null head, add_proto makes the head that later calls append to. Null arguments
  // add no entry, so params() gives a head with an empty list, which is not the same input as a
  // null head.
  proto_entry *head = add_proto(nullptr, nullptr);
  for (type_ref t : {a, b, c})
    if (t) add_proto(head, t);
  return head;
}

using OpName = DataTest;

// Each parameter is spelled from the outside in, so a pointer to an array of int becomes P, A, i;
// the dimension 3 leaves no trace in the name.
TEST_F(OpName, TableOfExamples) {
  struct example {
    const char *op;
    proto_entry *head;
    const char *name;
  } const examples[] = {
      {"+", params(type_int, pointer_to(type_char)), "_op_+_iPc"},
      {"<<=", params(reference_to(type_int), type_int), "_op_<<=_Rii"},
      {"unary minus", params(type_int), "_op_unary minus_i"},
      {"==", params(pointer_to(array_of(type_int, 3))), "_op_==_PAi"},
      {"+", params(type_int, type_ellipsis), "_op_+_il"},
      {"+", params(type_void), "_op_+_v"},
  };
  // Comparing with a std::string checks the text, not the address, and does so before the next
  // round overwrites the result.
  for (const example &x : examples) EXPECT_EQ(make_func_name(x.op, x.head), std::string(x.name));
  EXPECT_EQ(messages(), "");
}

TEST_F(OpName, NoListOrAnEmptyOneGivesTheOperatorAlone) {
  EXPECT_EQ(make_func_name("+", nullptr), std::string("_op_+_"));
  EXPECT_EQ(make_func_name("???", params()), std::string("_op_???_"));
}

TEST_F(OpName, EveryStepHasItsLetterAndNothingSeparatesParameters) {
  type_ref fn = function_of(type_char);
  add_proto(fn->params, type_int);  // the function's own parameters are not encoded
  // The pointer to function gives P, F and then the letter of its return type, c. The next two
  // give PPv and RPc, joined without a mark between them.
  EXPECT_EQ(make_func_name("=", params(pointer_to(fn), pointer_to(pointer_to(type_void)),
                                       reference_to(pointer_to(type_char)))),
            std::string("_op_=_PFcPPvRPc"));
}

TEST_F(OpName, TheEllipsisEndsTheList) {
  // The int and char after the ellipsis are dropped, since encoding stops at the l.
  EXPECT_EQ(make_func_name("-", params(type_ellipsis, type_int, type_char)),
            std::string("_op_-_l"));
}

TEST_F(OpName, EachCallReusesTheBuffer) {
  const char *first = make_func_name("+", params(type_int));
  const char *second = make_func_name("-", params(type_char));
  // The same address comes back both times, so a caller who needs a name beyond the next call must
  // copy it.
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::string(second), "_op_-_c");
}

TEST_F(OpName, AStructOrUnionParameterIsAnOrdinaryError) {
  const char *names[] = {"x"};
  type_ref types[] = {type_int};
  type_ref s = record(SU_STRUCT, "opname_s", 1, names, types);
  type_ref u = record(SU_UNION, "opname_u", 1, names, types);
  EXPECT_EQ(make_func_name("+", params(s, type_int)), std::string("_op_+_i"));
  EXPECT_EQ(make_func_name("==", params(pointer_to(u))), std::string("_op_==_P"));
  EXPECT_EQ(error_count, 2);
  EXPECT_EQ(messages(),
            "error : '+' : struct/union parameter of operator not supported\n"
            "error : '==' : struct/union parameter of operator not supported\n");
}

TEST_F(OpName, TheLongestNameFitsTheBuffer) {
  // "_op_" + text + "_" + NUL is exactly the buffer.
  std::string text(FUNC_NAME_SIZE - 6, 'x');
  // The six characters beside the text are the four of "_op_", the closing "_" and the NUL.
  EXPECT_EQ(std::string(make_func_name(text.c_str(), nullptr)), "_op_" + text + "_");
}

TEST_F(OpName, ALongerNameIsACompilerLimit) {
  std::string text(FUNC_NAME_SIZE - 6, 'x');
  // The text that just fitted now needs one more character for the i of the int. The call ends the
  // process with status 1, so it has to run in the child process of a death test.
  EXPECT_EXIT(make_func_name(text.c_str(), params(type_int)), ::testing::ExitedWithCode(1), "");
}

// A node kind that names no operator, the codes of the overloadable '&', '*'
// and '.', the character that "^=" keeps, and codes outside every table.
TEST_F(OpName, CodesTheTableLacksAreUnknown) {
  for (int code : {static_cast<int>(OP_ASSIGN), static_cast<int>(OP_OPERATOR_AMP),
                   static_cast<int>(OP_OPERATOR_STAR), static_cast<int>(OP_OPERATOR_DOT),
                   static_cast<int>('^'), -1, 1000})
    EXPECT_STREQ(operator_name(code), "???") << code;
}

}  // namespace
