// The code written for variables, expressions, conditions and calls, from
// trees built by the operator checks over a small set of symbols:
// locals int x at -4, int y at -8, int *p at -12, char c at -16.
#include "code.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "decl.h"
#include "diag.h"
#include "expr.h"
#include "func.h"
#include "gen.h"
#include "lex.h"
#include "limits.h"
#include "names.h"
#include "options.h"
#include "pool.h"
#include "symtab.h"
#include "types.h"

namespace {

// Fixture for the generator tests. A test builds a tree with the exp_ functions over the four
// locals, hands it to the generator, and compares the text that code() reads back from code_file.
// The small symbol set keeps offsets predictable: x is -4 in every expectation, y is -8, p is -12
// and c is -16.
class CodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_tables();
    pool_init();
    // code() rewinds, reads and truncates this file, so it has to exist before the first call,
    // however little code a test writes.
    code_file = tmpfile();
    ASSERT_NE(code_file, nullptr);
    error_count = 0;
    warning_count = 0;
    src_line = 0;  // messages without a position
    func_level = 1;
    local("x", type_int, -4);
    local("y", type_int, -8);
    local("p", ptr_int, -12);
    local("c", type_char, -16);
  }
  void TearDown() override {
    // The flush writes to code_file, so it has to come before the close.
    flush_code_streams();  // nothing of this test is left for the next one
    fclose(code_file);
    code_file = nullptr;
    error_count = 0;
  }

  // The name is interned here and again in id(), so a later id() with the same text finds this
  // entry. The entry is returned so that a test can change it, as ParameterAndStaticMemberOffsets
  // does with the storage class.
  static sym_entry *local(const char *name, type_ref t, int offset) {
    sym_entry *s = new_loc_sym(save_loc_name(intern_text(name)));
    s->sclass = sc_local;
    s->type = t;
    s->offset = static_cast<int16_t>(offset);
    return s;
  }
  static sym_entry *global(const char *name, int16_t sclass, type_ref t, int offset = 0) {
    sym_entry *s = new_glo_sym(save_glo_name(intern_text(name)));
    s->sclass = sclass;
    s->type = t;
    s->offset = static_cast<int16_t>(offset);
    return s;
  }
  // The dimension is narrowed to 16 bits, so dim must not exceed 32767.
  static type_ref array_of(type_ref t, int dim) {
    type_ref a = new_glo_type(kind_array, t);
    a->dim = static_cast<int16_t>(dim);
    return a;
  }
  // The parameter list gets a head entry without a type and nothing after it, which stands for
  // empty parentheses: arguments passed to such a function are not checked against anything.
  static type_ref function_of(type_ref result) {
    type_ref f = new_glo_type(kind_function, result);
    f->params = add_proto(nullptr, nullptr);
    return f;
  }

  // Everything written to the code stream since the last call, one entry a
  // line without its leading tab, other tabs shown as blanks, joined by
  // "; " to keep the expectations short.
  static std::string code() {
    // Recent lines may still sit in the stream's buffer; without the flush they would be absent
    // here and turn up in the next call's text.
    flush_code_streams();
    rewind(code_file);
    std::string text;
    // True just before the first character of a line, so a single leading tab is dropped and later
    // tabs become blanks: "\tldcI\t7\n" is read as "ldcI 7; ".
    bool line_start = true;
    for (int ch; (ch = getc(code_file)) != EOF;) {
      if (ch == '\t' && line_start) {
      } else if (ch == '\n') {
        text += "; ";
      } else {
        text += ch == '\t' ? ' ' : static_cast<char>(ch);
      }
      line_start = ch == '\n';
    }
    // Truncating a file does not move its position. Without this rewind the next write would land
    // at the old offset and leave a gap of zero bytes in front of it.
    rewind(code_file);
    if (ftruncate(fileno(code_file), 0) != 0) ADD_FAILURE() << "cannot empty the code stream";
    // Takes off the "; " that follows the last line. The size check covers an empty stream, where
    // size() - 2 would wrap to a huge number.
    if (text.size() >= 2) text.resize(text.size() - 2);
    return text;
  }

  static expr_node *id(const char *name) { return exp_ident(intern_text(name)); }
  static expr_node *num(int32_t v) { return exp_const(CONST_INT, v); }
};

// Joins the entries in the form code() returns, with the separator before every entry but the
// first: {"add", "purI"} gives "add; purI".
std::string lines(std::initializer_list<const char *> list) {
  std::string text;
  for (const char *l : list) text += std::string(text.empty() ? "" : "; ") + l;
  return text;
}

// Labels as the next free label shows them: "@A" is first, "@B" first + 1.
std::string labelled(std::string text, int first) {
  // With first = 5, "@C" becomes "@7". The search restarts from the beginning after each
  // replacement and still ends, because the new text has a digit after the "@" and cannot match
  // the key again.
  for (char name = 'A'; name <= 'D'; ++name) {
    std::string key = std::string("@") + name;
    std::string value = "@" + std::to_string(first + (name - 'A'));
    for (size_t at; (at = text.find(key)) != std::string::npos;)
      text.replace(at, key.size(), value);
  }
  return text;
}

// ------------------------------------------------------- variables

TEST_F(CodeTest, LocalLoadAndPostIncrementStatement) {
  genexp(id("x"));
  EXPECT_EQ(code(), lines({"lodI -4"}));
}

TEST_F(CodeTest, StaticAddressAndElement) {
  // A static is addressed by its number, written "&20", not by its name. Both symbols may share
  // offset 20 because only the written text is compared. Element 1 of the int array adds 1 * 4,
  // giving "&20+4".
  global("s", sc_static, type_int, 20);
  global("sa", sc_static, array_of(type_int, 3), 20);
  genexp(exp_addr(id("s")));
  genexp(exp_subscript(id("sa"), num(1)));
  EXPECT_EQ(code(), lines({"lao &20", "ldoI &20+4"}));
}

TEST_F(CodeTest, GlobalArrayElementAndAddress) {
  // A global is addressed by name, and a constant subscript is folded into the operand: element 2
  // of a char array is "buf+2". The bare array name yields its address. Assigning to an element
  // pushes the address first, then the value, which stoC needs in that order.
  global("buf", sc_global, array_of(type_char, 8));
  genexp(exp_subscript(id("buf"), num(2)));
  genexp(id("buf"));
  gen_expr_statement(exp_assign(exp_subscript(id("buf"), num(3)), id("c")));
  EXPECT_EQ(code(), lines({"ldoC buf+2", "lao buf", "lao buf+3", "lodC -16", "stoC", "purC"}));
}

TEST_F(CodeTest, StoresToEachPlace) {
  // A plain global or static needs no address on the stack: sroI names the place itself. It leaves
  // the stored value behind, so the statement ends with purI.
  global("g", sc_global, type_int);
  global("s", sc_static, type_int, 7);
  gen_expr_statement(exp_assignop('+', id("g"), id("x")));
  gen_expr_statement(exp_assignop('+', id("s"), id("x")));
  EXPECT_EQ(code(), lines({"ldoI g", "lodI -4", "add", "sroI g", "purI", "ldoI &7", "lodI -4",
                           "add", "sroI &7", "purI"}));
}

TEST_F(CodeTest, FunctionAddresses) {
  global("sf", sc_static, function_of(type_int));
  global("ef", sc_extern, function_of(type_int));
  global("inf", sc_intern, function_of(type_int));
  // A function name used as a value loads the function's address. This works for static and extern
  // functions.
  genexp(id("sf"));
  genexp(id("ef"));
  EXPECT_EQ(error_count, 0);
  // An sc_intern function has no address to load: the error is counted and nothing is written, so
  // the expected text ends after two lines.
  genexp(id("inf"));
  EXPECT_EQ(error_count, 1);
  EXPECT_EQ(code(), lines({"ldca sf", "ldca ef"}));
}

TEST_F(CodeTest, MemberOfLocalStructUsesOneFrameOffset) {
  // A member at offset 6 of a structure at -12, as the member check leaves it.
  sym_entry *s = local("st", type_int, -12);
  // The nodes are filled in by hand, so the type and letter come from them and not from the
  // symbol, which is declared as a plain int. The braces zero the fields that are not set.
  expr_node v{};
  v.op = OP_VAR;
  v.letter = 'A';
  v.type = ptr_int;
  v.sym = s;
  v.offset = 6;
  expr_node n{};
  n.op = OP_IND;
  n.letter = 'I';
  n.type = type_int;
  n.left = &v;
  // Frame offset and member offset are added while generating: -12 + 6 = -6. Load, store and
  // address must all arrive at the same single operand.
  genexp(&n);
  gen_store(&n);
  gen_address(&v);
  EXPECT_EQ(code(), lines({"lodI -6", "strI -6", "lda -6"}));
}

TEST_F(CodeTest, ParameterAndStaticMemberOffsets) {
  sym_entry *prm = local("q", type_int, 0);
  // Turns the entry that local() made into a parameter; its offset stays 0.
  prm->sclass = sc_parameter;
  sym_entry *st = global("t", sc_static, type_int, 12);
  expr_node v{};
  v.op = OP_VAR;
  v.letter = 'A';
  v.type = ptr_int;
  v.sym = st;
  v.offset = 4;
  // For a static the two offsets stay apart in the text, "&12+4", and a zero member offset is left
  // out. For the parameter they are added: 0 + 8 gives "lda 8".
  gen_address(&v);
  v.offset = 0;
  gen_address(&v);
  v.sym = prm;
  v.offset = 8;
  gen_address(&v);
  EXPECT_EQ(code(), lines({"lao &12+4", "lao &12", "lda 8"}));
}

// ------------------------------------------------------- expressions

TEST_F(CodeTest, StatementForms) {
  // A dropped x++ needs no copy of the old value, while y = x++ keeps one with dupI below the
  // increment. Pointer steps are scaled by the element size, so p += 3 becomes incA 12, and p -= x
  // negates the index before ixa 4. Through *p, dupA keeps the address for the final stoI.
  // Assigning c + 1 to c widens with ordC and narrows with chrI.
  struct {
    // A function and not a finished tree, so that each tree is built only when its turn comes,
    // after the pool_reset() of the case before.
    expr_node *(*make)();
    const char *want;
  } cases[] = {
      {[] { return exp_incdec(OP_POSTINC, id("x")); }, "lodI -4; incI 1; strI -4; purI"},
      {[] { return exp_assign(id("y"), exp_incdec(OP_POSTINC, id("x"))); },
       "lda -8; lodI -4; dupI; incI 1; strI -4; purI; stoI; purI"},
      {[] { return exp_assignop('+', id("x"), num(2)); }, "lodI -4; incI 2; strI -4; purI"},
      {[] { return exp_assignop('-', id("x"), num(2)); }, "lodI -4; decI 2; strI -4; purI"},
      {[] { return exp_assignop('*', id("x"), id("y")); }, "lodI -4; lodI -8; mul; strI -4; purI"},
      {[] { return exp_assignop('+', id("p"), num(3)); }, "lodA -12; incA 12; strA -12; purA"},
      {[] { return exp_assignop('-', id("p"), num(3)); }, "lodA -12; decA 12; strA -12; purA"},
      {[] { return exp_assignop('-', id("p"), id("x")); },
       "lodA -12; lodI -4; ngi; ixa 4; strA -12; purA"},
      {[] { return exp_assignop('+', id("p"), id("x")); },
       "lodA -12; lodI -4; ixa 4; strA -12; purA"},
      {[] { return exp_assign(exp_indir(id("p")), num(0)); }, "lodA -12; ldcI 0; stoI; purI"},
      {[] { return exp_assign(id("c"), exp_additive(OP_ADD, id("c"), num(1))); },
       "lda -16; lodC -16; ordC; ldcI 1; add; chrI; stoC; purC"},
      {[] { return exp_assign(id("x"), exp_unary(OP_LNOT, id("y"))); },
       "lda -4; lodI -8; ldcI 0; equI; stoI; purI"},
      {[] { return exp_incdec(OP_PREDEC, id("x")); }, "lodI -4; decI 1; strI -4; purI"},
      {[] { return exp_incdec(OP_POSTINC, id("p")); }, "lodA -12; incA 4; strA -12; purA"},
      {[] { return exp_incdec(OP_POSTINC, exp_indir(id("p"))); },
       "lodA -12; dupA; indI 0; incI 1; stoI; purI"},
      {[] { return exp_assignop('^', exp_indir(id("p")), id("y")); },
       "lodA -12; dupA; indI 0; lodI -8; xor; stoI; purI"},
      {[] { return exp_assignop('+', exp_indir(id("p")), num(5)); },
       "lodA -12; dupA; indI 0; incI 5; stoI; purI"},
  };
  for (auto &k : cases) {
    // code() empties the stream, so each case is compared with its own output alone.
    gen_expr_statement(k.make());
    EXPECT_EQ(code(), k.want);
    // Releases the case's nodes. The symbols outlive the reset: the next case looks up the same
    // names.
    pool_reset();
  }
}

TEST_F(CodeTest, PostfixValueOfIndirectLvalueWritesAddressTwice) {
  // The first two instructions leave the old value as the result. The rest is the statement form
  // of the same increment, whose purI drops the new value and uncovers the old one.
  genexp(exp_incdec(OP_POSTINC, exp_indir(id("p"))));
  EXPECT_EQ(code(),
            lines({"lodA -12", "indI 0", "lodA -12", "dupA", "indI 0", "incI 1", "stoI", "purI"}));
}

TEST_F(CodeTest, BinaryOperatorNames) {
  struct {
    int op;
    const char *name;
  } cases[] = {{OP_MUL, "mul"}, {OP_DIV, "div"}, {OP_MOD, "mod"},
               {OP_AND, "and"}, {OP_OR, "ior"},  {OP_XOR, "xor"}};
  // The stream is read once at the end, so the expected text grows along with the calls. The last
  // piece has no "; " because code() strips it. No pur appears, since genexp leaves its value on
  // the stack.
  std::string want;
  for (auto &k : cases) {
    genexp(exp_arith(k.op, id("x"), id("y")));
    want += std::string("lodI -4; lodI -8; ") + k.name + "; ";
  }
  genexp(exp_additive(OP_SUB, id("x"), id("y")));
  genexp(exp_shift(OP_SHL, id("x"), id("y")));
  genexp(exp_shift(OP_SHR, id("x"), id("y")));
  want += "lodI -4; lodI -8; subI; lodI -4; lodI -8; shl; lodI -4; lodI -8; shr";
  EXPECT_EQ(code(), want);
}

// Arithmetic on chars is int arithmetic: each operand is widened, and the
// value the statement drops is an int.
TEST_F(CodeTest, CharArithmeticIsIntArithmetic) {
  // The widening follows each char load directly, before the other operand is loaded, so in c + x
  // only the first operand gets an ordC. Both statements end in purI and not purC.
  gen_expr_statement(exp_arith(OP_MUL, id("c"), id("c")));
  gen_expr_statement(exp_additive(OP_ADD, id("c"), id("x")));
  EXPECT_EQ(code(), lines({"lodC -16", "ordC", "lodC -16", "ordC", "mul", "purI", "lodC -16",
                           "ordC", "lodI -4", "add", "purI"}));
}

TEST_F(CodeTest, UnaryOperatorsAndPointerArithmetic) {
  // A second pointer for p - q, where subA carries the element size 4. Adding an int to a pointer
  // goes through ixa 4, and subtracting one negates it first.
  local("q", ptr_int, -20);
  genexp(exp_unary(OP_NEG, id("c")));
  genexp(exp_unary(OP_COMPL, id("c")));
  genexp(exp_additive(OP_ADD, id("p"), id("x")));
  genexp(exp_additive(OP_SUB, id("p"), id("x")));
  genexp(exp_additive(OP_SUB, id("p"), id("q")));
  EXPECT_EQ(code(), lines({"lodC -16", "ordC", "ngi", "lodC -16", "ordC", "not", "lodA -12",
                           "lodI -4", "ixa 4", "lodA -12", "lodI -4", "ngi", "ixa 4", "lodA -12",
                           "lodA -20", "subA 4"}));
}

TEST_F(CodeTest, Calls) {
  global("f", sc_extern, function_of(type_int));
  global("v", sc_extern, function_of(type_void));
  global("rt", sc_intern, function_of(type_int));
  local("fp", new_glo_type(kind_pointer, function_of(type_int)), -20);
  // The list runs from the first argument to the last, but the code pushes them backwards: for
  // f(x, 1) the constant is loaded before x.
  pool_list *args = new_list_item(0, id("x"), new_list_item(0, num(1), nullptr));
  gen_expr_statement(exp_call(id("f"), args));
  // A void call leaves no value, so no pur follows cupV. An sc_intern function is called with
  // cspI, and a call through a pointer loads the pointer after the arguments and then uses cuiI.
  gen_expr_statement(exp_call(id("v"), nullptr));
  gen_expr_statement(exp_call(id("rt"), new_list_item(0, id("c"), nullptr)));
  gen_expr_statement(exp_call(id("fp"), nullptr));
  EXPECT_EQ(code(),
            lines({"mst", "ldcI 1", "lodI -4", "cupI f", "purI", "mst", "cupV v", "mst", "lodC -16",
                   "ordC", "cspI rt", "purI", "mst", "lodA -20", "cuiI", "purI"}));
}

TEST_F(CodeTest, LogicalValues) {
  // Takes one label to learn where the counter stands; the code generated next starts at the
  // following number.
  int first = new_label() + 1;
  // The target's address is pushed before the condition is worked out, so that it lies under the 0
  // or 1 when stoI runs. Either false operand jumps to @A, which loads 0; falling through loads 1
  // and skips to @B.
  gen_expr_statement(exp_assign(id("x"), exp_logical(OP_ANDAND, id("x"), id("y"))));
  gen_expr_statement(exp_logical(OP_OROR, id("x"), id("y")));
  EXPECT_EQ(code(), labelled(lines({"lda -4",  "lodI -4", "fjp @A",  "lodI -8", "fjp @A", "ldcI 1",
                                    "ujp @B",  "l @A",    "ldcI 0",  "l @B",    "stoI",   "purI",
                                    "lodI -4", "tjp @C",  "lodI -8", "tjp @C",  "ldcI 0", "ujp @D",
                                    "l @C",    "ldcI 1",  "l @D",    "purI"}),
                             first));
  // Each of the two operators used two labels, so the next free one is first + 4.
  EXPECT_EQ(new_label(), first + 4);
}

TEST_F(CodeTest, ConditionalCommaAndString) {
  int first = new_label() + 1;
  // Only the chosen arm is evaluated: x false jumps to @A for the 3, otherwise y is loaded and @B
  // is reached directly.
  genexp(exp_cond(id("x"), id("y"), num(3)));
  // The left operand of the comma is generated as a statement, its value dropped by purI, so only
  // y remains.
  genexp(exp_comma(exp_incdec(OP_POSTINC, id("x")), id("y")));
  genexp(exp_const(CONST_STRING, 9));
  EXPECT_EQ(code(),
            labelled(lines({"lodI -4", "fjp @A", "lodI -8", "ujp @B", "l @A", "ldcI 3", "l @B",
                            "lodI -4", "incI 1", "strI -4", "purI", "lodI -8", "lao &9"}),
                     first));
}

TEST_F(CodeTest, ComparisonValue) {
  // One instruction yields the 0 or 1, so unlike "&&" and "||" a comparison used as a value takes
  // no labels.
  genexp(exp_compare(OP_LT, id("x"), id("y")));
  EXPECT_EQ(code(), lines({"lodI -4", "lodI -8", "lesI"}));
}

TEST_F(CodeTest, NoCodeAfterAnError) {
  // The tree is built while the error count is still 0, so the empty output comes from the count
  // and not from a failed tree.
  expr_node *e = exp_incdec(OP_POSTINC, id("x"));
  error_count = 1;
  gen_expr_statement(e);
  gen_expr_statement(nullptr);
  EXPECT_EQ(code(), "");
}

TEST_F(CodeTest, CompoundAssignmentWithUnknownOperatorIsInternal) {
  expr_node *e = exp_assignop('+', id("x"), id("y"));
  // The operator check has already accepted '+'; changing the node afterwards is the way to bring
  // an operator the generator does not know as far as genexp. The exit happens in the death test's
  // child process, so the fixture carries on.
  e->aux = '@';
  EXPECT_EXIT(genexp(e), ::testing::ExitedWithCode(255),
              "Internal Error at 'genexp1'\n"
              "\t\t\\(source file 'code:1.24', line 449\\)");
}

TEST_F(CodeTest, UnknownNodeKindIsInternal) {
  expr_node *e = num(1);
  // Turns a valid constant into a node kind for which genexp has no case.
  e->op = OP_UPLUS;
  EXPECT_EXIT(genexp(e), ::testing::ExitedWithCode(255),
              "Internal Error at 'genexp2'\n"
              "\t\t\\(source file 'code:1.24', line 641\\)");
}

// ------------------------------------------------------- conditions

TEST_F(CodeTest, JumpIfFalseForms) {
  // The expected texts spell this label out as "@7", so the two must change together.
  const int f = 7;
  // An int is tested as it stands and a char after widening, but a pointer is first compared with
  // ldcA 0. The "!" becomes a comparison with 0, still followed by fjp. For "&&" both operands
  // jump to the same false label.
  struct {
    expr_node *(*make)();
    const char *want;
  } cases[] = {
      {[] { return exp_compare(OP_LT, id("x"), id("y")); }, "lodI -4; lodI -8; lesI; fjp @7"},
      {[] { return id("p"); }, "lodA -12; ldcA 0; neqA; fjp @7"},
      {[] { return exp_compare(OP_EQ, id("p"), num(0)); }, "lodA -12; ldcA 0; equA; fjp @7"},
      {[] { return id("c"); }, "lodC -16; ordC; fjp @7"},
      {[] { return exp_unary(OP_LNOT, id("x")); }, "lodI -4; ldcI 0; equI; fjp @7"},
      {[] { return exp_logical(OP_ANDAND, id("x"), id("y")); }, "lodI -4; fjp @7; lodI -8; fjp @7"},
      {[] { return exp_compare(OP_GE, id("x"), id("y")); }, "lodI -4; lodI -8; geqI; fjp @7"},
      {[] { return exp_compare(OP_GT, id("x"), id("y")); }, "lodI -4; lodI -8; grtI; fjp @7"},
      {[] { return exp_compare(OP_LE, id("x"), id("y")); }, "lodI -4; lodI -8; leqI; fjp @7"},
      {[] { return exp_compare(OP_NE, id("x"), id("y")); }, "lodI -4; lodI -8; neqI; fjp @7"},
  };
  for (auto &k : cases) {
    // The second argument is the label for true and the third the label for false. 0 means no
    // label: control falls through in that case.
    genbranch(k.make(), 0, f);
    EXPECT_EQ(code(), k.want);
    pool_reset();
  }
}

TEST_F(CodeTest, OrJumpsOverTheRightOperand) {
  int first = new_label() + 1;
  // A true x must skip y, but no true label was given, so a fresh one is taken and placed after
  // the whole condition.
  genbranch(exp_logical(OP_OROR, id("x"), id("y")), 0, 7);
  EXPECT_EQ(code(), labelled(lines({"lodI -4", "tjp @A", "lodI -8", "fjp @7", "l @A"}), first));
}

TEST_F(CodeTest, OrAsJumpIfTrue) {
  // With a true label at hand both operands jump to it, and no new label is needed.
  genbranch(exp_logical(OP_OROR, id("x"), id("y")), 3, 0);
  EXPECT_EQ(code(), lines({"lodI -4", "tjp @3", "lodI -8", "tjp @3"}));
}

TEST_F(CodeTest, AndInsideOr) {
  // N (@A) for the "||", M (@B) for the "&&".
  int first = new_label() + 1;
  // The "&&" has to jump when true, to @A past the whole condition. A false x may not end the
  // test, because c can still make it true, so it goes to @B, where c is examined.
  genbranch(exp_logical(OP_OROR, exp_logical(OP_ANDAND, id("x"), id("y")), id("c")), 0, 7);
  EXPECT_EQ(code(), labelled(lines({"lodI -4", "fjp @B", "lodI -8", "tjp @A", "l @B", "lodC -16",
                                    "ordC", "fjp @7", "l @A"}),
                             first));
}

TEST_F(CodeTest, BothLabels) {
  // With both labels given nothing falls through: tjp is followed by an unconditional ujp.
  genbranch(id("x"), 4, 5);
  // gencond writes the comparison and its jumps but not the operands, which the caller must have
  // generated before.
  gencond(OP_EQ, 'I', 4, 5);
  EXPECT_EQ(code(), lines({"lodI -4", "tjp @4", "ujp @5", "equI", "tjp @4", "ujp @5"}));
}

TEST_F(CodeTest, UnknownComparisonIsInternal) {
  // OP_ADD is a valid operator but not a comparison, so gencond has no instruction for it.
  EXPECT_EXIT(gencond(OP_ADD, 'I', 0, 1), ::testing::ExitedWithCode(255),
              "Internal Error at 'gencond'\n\t\t\\(source file 'code:1.24', line 319\\)");
}

// ------------------------------------------------------- labels

TEST_F(CodeTest, LabelCounterStopsBeforeWrappingToNoLabel) {
  // 65535 labels fit (the last prints as -1); the next would be 0.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        while (new_label() != -1) {
        }
        fprintf(stderr, "label 65535 taken\n");
        new_label();
      },
      ::testing::ExitedWithCode(1),
      "label 65535 taken\nfatal error : compiler limit : code label overflow\n\n");
}

}  // namespace

// ------------------------------------------------------- call checks

namespace {

// Adds what the checks of arguments against prototypes need: declared functions, argument chains,
// and capture of the messages printed while exp_call builds the node.
class CallTest : public CodeTest {
 protected:
  // A function named name whose prototype lists the given parameter types
  // (no list at all for empty parentheses).
  static void declare(const char *name, std::initializer_list<type_ref> params) {
    type_ref f = new_glo_type(kind_function, type_int);
    // The untyped head comes first and the parameter types are hung behind it in order, so
    // f->params keeps pointing at the head. An empty params leaves the head alone, while
    // {type_void} is a list with one entry.
    f->params = add_proto(nullptr, nullptr);
    for (type_ref t : params) add_proto(f->params, t);
    global(name, sc_extern, f);
  }
  static pool_list *args(std::initializer_list<expr_node *> list) {
    // Stays null for an empty list, which is how a call without arguments is passed. The first
    // cell becomes the chain itself and later cells go to its end, keeping the order as written.
    pool_list *chain = nullptr;
    for (expr_node *e : list) {
      pool_list *cell = new_list_item(0, e, nullptr);
      chain = chain ? append_item(chain, cell) : cell;
    }
    return chain;
  }
  // The messages printed while making the call.
  static std::string call(const char *name, pool_list *a, expr_node **made = nullptr) {
    ::testing::internal::CaptureStdout();
    // This only checks the arguments and builds the node. No code is written until a test passes
    // the node to genexp.
    expr_node *e = exp_call(exp_ident(intern_text(name)), a);
    if (made) *made = e;
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(CallTest, Messages) {
  type_ref ptr_char_param = new_glo_type(kind_pointer, type_char);
  type_ref ref_int = new_glo_type(kind_reference, type_int);
  // An array argument for the int * parameter of "ptr", which must be accepted without a warning.
  local("ia", array_of(type_int, 4), -40);
  declare("none", {});
  declare("v", {type_void});
  declare("var", {type_int, type_ellipsis});
  declare("ch", {type_char});
  declare("ptr", {ptr_int});
  declare("str", {ptr_char_param});
  declare("ref", {ref_int});
  declare("two", {type_int, type_int});
  // Checks worth noting: after the ellipsis further arguments of any type pass, but the int before
  // it is still required. An int passed for a char gives no message. A mismatch names the
  // parameter counted from 1, so p as the second argument reports "parameter 2".
  struct {
    const char *name;
    pool_list *(*a)();
    const char *want;
  } cases[] = {
      {"none",
       [] {
         return args({id("x"), id("p"), num(1)});
       },
       ""},
      {"v", [] { return args({}); }, ""},
      {"v", [] { return args({id("x")}); }, "warning : at least one void operand\n"},
      {"var", [] { return args({}); }, "warning : too few actual parameters\n"},
      {"var", [] { return args({id("x")}); }, ""},
      {"var",
       [] {
         return args({id("x"), id("p"), id("c")});
       },
       ""},
      {"ch", [] { return args({id("x")}); }, ""},
      {"ptr", [] { return args({id("ia")}); }, ""},
      {"str", [] { return args({id("p")}); }, "warning : different types : parameter 1\n"},
      {"ref", [] { return args({num(3)}); }, "error : reference requires l-value\n"},
      {"ref", [] { return args({id("x")}); }, ""},
      {"two", [] { return args({id("x")}); }, "warning : too few actual parameters\n"},
      {"two",
       [] {
         return args({id("x"), id("y"), id("x")});
       },
       "warning : too many actual parameters\n"},
      {"two",
       [] {
         return args({id("x"), id("p")});
       },
       "warning : different types : parameter 2\n"},
  };
  for (auto &k : cases) {
    // k.a() is evaluated before call() starts capturing, so the text holds just the messages of
    // exp_call itself.
    EXPECT_EQ(call(k.name, k.a()), k.want) << k.name;
    pool_reset();
  }
}

TEST_F(CallTest, MismatchIsCastAndReferencePassesTheAddress) {
  declare("str", {new_glo_type(kind_pointer, type_char)});
  declare("ref", {new_glo_type(kind_reference, type_int)});
  expr_node *made;
  // The chain is kept in a variable because the check replaces the item inside the cell, and the
  // test looks at it after the call.
  pool_list *a = args({id("p")});
  call("str", a, &made);
  ASSERT_NE(made, nullptr);
  genexp(made);
  EXPECT_TRUE(is_pointer(static_cast<expr_node *>(a->item)->type));
  // The argument now has the type pointer to char, yet the code is still a plain lodA -12: this
  // cast costs no instruction.
  EXPECT_EQ(static_cast<expr_node *>(a->item)->type->father, type_char);
  pool_list *r = args({id("x")});
  call("ref", r, &made);
  // OP_VAR by itself stands for the address, so the code is lda -4 where the value of x would be
  // lodI -4.
  EXPECT_EQ(static_cast<expr_node *>(r->item)->op, OP_VAR);
  genexp(made);
  EXPECT_EQ(code(), lines({"mst", "lodA -12", "cupI str", "mst", "lda -4", "cupI ref"}));
}

TEST_F(CallTest, DumpsWithTheDebugSwitch) {
  declare("two", {type_int, type_char});
  // The fixture does not reset this switch, so the test turns it off again itself; otherwise later
  // tests in the same process would print dumps too.
  d_flag = 1;
  std::string out = call("two", args({id("x"), id("c")}));
  d_flag = 0;
  EXPECT_EQ(out,
            "-- chkProtoType\nactual type\n"
            "             [int ]\n             [char]\n--\n"
            "proto type\n"
            "             [int ]\n             [char]\n--\n");
}

TEST_F(CallTest, DeclareDumpsBothLists) {
  // The inner call makes the untyped head and the outer one adds a type to it. The head does not
  // show in the dump, so each list prints one type line.
  proto_entry *a = add_proto(add_proto(nullptr, nullptr), type_int);
  proto_entry *b = add_proto(add_proto(nullptr, nullptr), type_char);
  ::testing::internal::CaptureStdout();
  // With the switch off neither call may print anything.
  chkDeclare(a, b);
  chkDeclare(nullptr, b);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  d_flag = 1;
  ::testing::internal::CaptureStdout();
  chkDeclare(a, b);
  // A null list is allowed and prints its heading with no types below it.
  chkDeclare(nullptr, b);
  d_flag = 0;
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "-- chkDeclare\nactual type\n             [int ]\n--\nproto type\n"
            "             [char]\n--\n"
            "-- chkDeclare\nactual type\n--\nproto type\n             [char]\n--\n");
}

TEST_F(CallTest, PrototypeTableLimit) {
  while (proto_fill < PROTO_TABLE_SIZE) add_proto(nullptr, type_int);
  // The message goes to standard output; the death test watches the other.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        add_proto(nullptr, type_int);
      },
      ::testing::ExitedWithCode(1), "fatal error : compiler limit : prototype table overflow\n\n");
}

}  // namespace
