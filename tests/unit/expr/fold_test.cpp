// Constant folding: 32-bit two's complement results.
#include <climits>

#include "expr_fixture.h"

// Checks that operators applied to integer constants are worked out while the expression tree is
// built. The first tests hand plain numbers to fold_binary and fold_unary, and the later ones go
// through the exp_ builders and look at the node that comes back. Tests that expect an error
// message call capture() before folding and compare captured() afterwards.
struct binary_case {
  int op;
  int32_t a, b, result;
};

TEST(Fold, BinaryOperators) {
  // A product keeps its low 32 bits: 0x10001 * 0x10001 is 0x100020001, which leaves 0x20001.
  // Division truncates toward zero and the remainder takes the sign of the left operand, so -7 / 2
  // is -3 and -7 % 2 is -1. A shift count is cut to its low 8 bits but not to 5, so counts of 32
  // and 40 push every bit out, and a right shift fills with the sign.
  const binary_case cases[] = {
      {OP_ADD, INT_MAX, 1, INT_MIN},
      {OP_ADD, 2, 3, 5},
      {OP_SUB, INT_MIN, 1, INT_MAX},
      {OP_MUL, 65536, 65536, 0},
      {OP_MUL, 0x10001, 0x10001, 0x20001},
      {OP_MUL, -3, 7, -21},
      {OP_DIV, 7, -2, -3},
      {OP_DIV, -7, 2, -3},
      {OP_MOD, -7, 2, -1},
      {OP_MOD, 7, -2, 1},
      {OP_MOD, INT_MIN, -1, 0},
      {OP_AND, 0xF0F, 0xFF, 0xF},
      {OP_OR, 0xF00, 0xF, 0xF0F},
      {OP_XOR, 0xFF, 0xF, 0xF0},
      {OP_SHL, 1, 31, INT_MIN},
      {OP_SHL, 1, 32, 0},
      {OP_SHL, 1, 40, 0},
      {OP_SHL, 1, -1, 0},   // 255 places
      {OP_SHL, 1, 256, 1},  // the low 8 bits are 0
      {OP_SHL, -1, 4, -16},
      {OP_SHR, -8, 1, -4},
      {OP_SHR, -1, 40, -1},
      {OP_SHR, 5, 40, 0},
      {OP_SHR, INT_MIN, 31, -1},
      {OP_SHR, INT_MAX, 30, 1},
      {OP_EQ, 3, 3, 1},
      {OP_EQ, 3, 4, 0},
      {OP_NE, 3, 4, 1},
      {OP_GT, 3, 2, 1},
      {OP_GT, -1, 0, 0},  // signed
      {OP_LE, 2, 2, 1},
      {OP_GE, 1, 2, 0},
      {OP_LT, INT_MIN, INT_MAX, 1},
  };
  // EXPECT lets the remaining rows run after a failure, and the message names the operands because
  // all rows share one source line.
  for (const binary_case &c : cases)
    EXPECT_EQ(fold_binary(c.op, c.a, c.b), c.result)
        << "op " << c.op << " of " << c.a << " and " << c.b;
}

TEST(Fold, UnaryOperators) {
  EXPECT_EQ(fold_unary(OP_UPLUS, -5), -5);
  EXPECT_EQ(fold_unary(OP_COMPL, 0), -1);
  EXPECT_EQ(fold_unary(OP_LNOT, 0), 1);
  EXPECT_EQ(fold_unary(OP_LNOT, 5), 0);
  EXPECT_EQ(fold_unary(OP_NEG, 5), -5);
  // The true result, 2147483648, is one above INT_MAX, so it wraps back to INT_MIN.
  EXPECT_EQ(fold_unary(OP_NEG, INT_MIN), INT_MIN);
}

using FoldTest = ExprTest;

TEST_F(FoldTest, RefusedDivisions) {
  capture();
  EXPECT_TRUE(fold_refused(OP_DIV, 1, 0));
  EXPECT_TRUE(fold_refused(OP_MOD, 1, 0));
  // The quotient would be 2147483648, which does not fit in 32 bits; the remainder of the same
  // operands is 0, so OP_MOD is accepted.
  EXPECT_TRUE(fold_refused(OP_DIV, INT_MIN, -1));
  EXPECT_FALSE(fold_refused(OP_MOD, INT_MIN, -1));
  EXPECT_FALSE(fold_refused(OP_DIV, INT_MIN, 1));
  EXPECT_FALSE(fold_refused(OP_ADD, 1, 0));
  EXPECT_EQ(captured(),
            "error : '/' : division by zero\n"
            "error : '%' : division by zero\n"
            "error : '/' : integer overflow\n");
  EXPECT_EQ(error_count, 3);
}

TEST_F(FoldTest, ExpressionsOfConstantsEndAsOneConstant) {
  struct unary_case {
    int op;
    int32_t v, result;
  };
  const unary_case unary[] = {{OP_LNOT, 0, 1},
                              {OP_LNOT, 5, 0},
                              {OP_COMPL, 0, -1},
                              {OP_NEG, INT_MIN, INT_MIN},
                              {OP_UPLUS, 7, 7}};
  for (const unary_case &c : unary) {
    expr_node *n = exp_unary(c.op, exp_const(CONST_INT, c.v));
    ASSERT_EQ(n->op, OP_CONST);
    EXPECT_EQ(n->value, c.result);
    EXPECT_EQ(n->letter, 'I');
  }
  expr_node *k = exp_const(CONST_INT, INT_MAX);
  // The sum is stored in the left node, which is also the result, so k no longer holds INT_MAX
  // after this call.
  EXPECT_EQ(exp_additive(OP_ADD, k, exp_const(CONST_INT, 1)), k);
  EXPECT_EQ(k->value, INT_MIN);
  expr_node *q = exp_arith(OP_DIV, exp_const(CONST_INT, 7), exp_const(CONST_INT, -2));
  EXPECT_EQ(q->value, -3);
  expr_node *m = exp_arith(OP_MOD, exp_const(CONST_INT, -7), exp_const(CONST_INT, 2));
  EXPECT_EQ(m->value, -1);
  expr_node *s = exp_shift(OP_SHL, exp_const(CONST_INT, 1), exp_const(CONST_INT, 40));
  EXPECT_EQ(s->value, 0);
  expr_node *gt = exp_compare(OP_GT, exp_const(CONST_INT, 3), exp_const(CONST_INT, 2));
  EXPECT_EQ(gt->op, OP_CONST);
  EXPECT_EQ(gt->value, 1);
  EXPECT_EQ(gt->type, type_int);
}

TEST_F(FoldTest, CastConstantsKeepFolding) {
  // (char)300 + 1 folds to 301 and keeps the char letter of the left node.
  expr_node *c = exp_cast(type_char, exp_const(CONST_INT, 300));
  // The cast relabels the constant and puts no conversion node above it. Cutting 300 to 8 bits
  // would have left 44.
  EXPECT_EQ(c->op, OP_CONST);
  EXPECT_EQ(c->value, 300);
  EXPECT_EQ(c->letter, 'C');
  expr_node *n = exp_additive(OP_ADD, c, exp_const(CONST_INT, 1));
  EXPECT_EQ(n, c);
  EXPECT_EQ(n->value, 301);
  EXPECT_EQ(n->letter, 'C');
  EXPECT_EQ(n->type, type_char);
  // sizeof(int) * 2 folds to 8.
  expr_node *s = exp_arith(OP_MUL, exp_sizeof_type(type_int), exp_const(CONST_INT, 2));
  EXPECT_EQ(s->op, OP_CONST);
  EXPECT_EQ(s->value, 8);
}

TEST_F(FoldTest, CommaAndConditionalAreNotConstant) {
  expr_node *comma = exp_comma(exp_const(CONST_INT, 1), exp_const(CONST_INT, 2));
  EXPECT_EQ(comma->op, OP_COMMA);
  EXPECT_EQ(comma->letter, 'I');
  expr_node *cond =
      exp_cond(exp_const(CONST_INT, 1), exp_const(CONST_INT, 2), exp_const(CONST_INT, 3));
  EXPECT_EQ(cond->op, OP_COND);
  // Constant operands do not make this fold: the tree keeps its OP_ANDAND node, an operator that
  // fold_binary rejects as an internal error.
  expr_node *both = exp_logical(OP_ANDAND, exp_const(CONST_INT, 1), exp_const(CONST_INT, 0));
  EXPECT_EQ(both->op, OP_ANDAND);
}

TEST_F(FoldTest, RefusedDivisionGivesNoNode) {
  capture();
  // The caller gets null as well as the message, so the result must be tested before it is
  // dereferenced.
  EXPECT_EQ(exp_arith(OP_DIV, exp_const(CONST_INT, 1), exp_const(CONST_INT, 0)), nullptr);
  EXPECT_EQ(captured(), "error : '/' : division by zero\n");
}

using FoldDeathTest = ExprTest;

TEST_F(FoldDeathTest, UnknownOperators) {
  // EXPECT_EXIT runs the call in a child process, so the test goes on after the exit. OP_ADD is
  // known to fold_binary but not to fold_unary.
  EXPECT_EXIT(fold_unary(OP_ADD, 1), testing::ExitedWithCode(255),
              "Internal Error at 'fold_unary'\n\t\t.source file 'misc:1.9', line 352.\n");
  EXPECT_EXIT(fold_binary(OP_ANDAND, 1, 1), testing::ExitedWithCode(255),
              "Internal Error at 'fold_binary'\n\t\t.source file 'misc:1.9', line 375.\n");
}
