// Type letters and the implicit char/int conversion.
#include "expr_fixture.h"
#include "names.h"

using LettersTest = ExprTest;

TEST_F(LettersTest, EveryTypeWithALetter) {
  type_ref s = struct_s();
  EXPECT_EQ(type_optype(type_int), 'I');
  EXPECT_EQ(type_optype(type_char), 'C');
  EXPECT_EQ(type_optype(type_void), 'V');
  // Every pointer shares the letter 'A', whatever it points to, so the letter alone cannot give
  // the pointee back.
  EXPECT_EQ(type_optype(ptr_void), 'A');
  EXPECT_EQ(type_optype(pointer_to(pointer_to(type_char))), 'A');
  EXPECT_EQ(type_optype(s), 'S');
  EXPECT_TRUE(has_letter(s));
  // Arrays, functions and references have no letter. has_letter answers false for them, whereas
  // type_optype ends the program when given an array, as the death test below shows.
  EXPECT_FALSE(has_letter(array_of(type_int, 3)));
  EXPECT_FALSE(has_letter(function_of(type_int)));
  EXPECT_FALSE(has_letter(reference_to(type_int)));
}

TEST_F(LettersTest, LettersBackToTypes) {
  EXPECT_EQ(optype_type('C'), type_char);
  EXPECT_EQ(optype_type('I'), type_int);
  EXPECT_EQ(optype_type('V'), type_void);
}

// coerce puts a new OP_CTOI node above the variable and leaves the variable's own node a char
// load, so the caller must go on with the returned pointer.
TEST_F(LettersTest, CharVariableGetsConversionAbove) {
  local("c", type_char);
  expr_node *c = exp_ident(intern_text("c"));
  expr_node *n = coerce(c, 'I');
  EXPECT_EQ(n->op, OP_CTOI);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->type, type_int);
  EXPECT_EQ(n->left, c);
  EXPECT_EQ(c->op, OP_IND);
  EXPECT_EQ(c->letter, 'C');
  EXPECT_EQ(c->type, type_char);
}

// With nothing to convert, the same node comes back and no conversion is stacked on it.
TEST_F(LettersTest, AlreadyTheTargetLetter) {
  local("c", type_char);
  expr_node *c = exp_ident(intern_text("c"));
  EXPECT_EQ(coerce(c, 'C'), c);
  expr_node *k = exp_const(CONST_INT, 5);
  EXPECT_EQ(coerce(k, 'I'), k);
}

// For a shift no node goes on top: the shift itself is relettered in place and the conversion
// lands on its left operand. The count is already int and stays as it was.
TEST_F(LettersTest, ShiftOfCharIsWidenedThroughItsOperands) {
  local("c", type_char);
  expr_node *c = exp_ident(intern_text("c"));
  expr_node *two = exp_const(CONST_INT, 2);
  expr_node *shift = exp_shift(OP_SHL, c, two);
  // The shift has to start out as 'C', or coerce would have nothing to widen.
  ASSERT_EQ(shift->letter, 'C');
  expr_node *n = coerce(shift, 'I');
  EXPECT_EQ(n, shift);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->type, type_int);
  EXPECT_EQ(n->left->op, OP_CTOI);
  EXPECT_EQ(n->left->left, c);
  EXPECT_EQ(n->right, two);
}

TEST_F(LettersTest, ComplementAndNegationOfCharPushDown) {
  local("c", type_char);
  for (int op : {OP_COMPL, OP_NEG}) {
    // Each pass needs fresh nodes, because coerce rewrites the operator node in place.
    expr_node *c = exp_ident(intern_text("c"));
    expr_node *u = exp_unary(op, c);
    ASSERT_EQ(u->letter, 'C');
    expr_node *n = coerce(u, 'I');
    EXPECT_EQ(n, u);
    EXPECT_EQ(n->letter, 'I');
    EXPECT_EQ(n->type, type_int);
    EXPECT_EQ(n->left->op, OP_CTOI);
    EXPECT_EQ(n->left->left, c);
  }
}

TEST_F(LettersTest, ConditionalPushesDownIntoBothValues) {
  local("c", type_char);
  local("d", type_char);
  expr_node *cond = exp_const(CONST_INT, 1);
  expr_node *c = exp_ident(intern_text("c"));
  expr_node *d = exp_ident(intern_text("d"));
  // Built by hand to fix its letter at 'C'. Only the two values, right and third, get conversions;
  // the condition in left does not decide the result's type.
  expr_node *n = new_node3(OP_COND, 'C', type_char, cond, c, d);
  EXPECT_EQ(coerce(n, 'I'), n);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->left, cond);
  EXPECT_EQ(n->right->op, OP_CTOI);
  EXPECT_EQ(n->right->left, c);
  EXPECT_EQ(n->third->op, OP_CTOI);
  EXPECT_EQ(n->third->left, d);
}

// The constant is not folded: 300 stays in the int node, and OP_ITOC above it marks the narrowing.
TEST_F(LettersTest, IntConstantToCharIsNotTruncated) {
  expr_node *k = exp_const(CONST_INT, 300);
  expr_node *n = coerce(k, 'C');
  EXPECT_EQ(n->op, OP_ITOC);
  EXPECT_EQ(n->letter, 'C');
  EXPECT_EQ(n->type, type_char);
  EXPECT_EQ(n->left, k);
  EXPECT_EQ(k->value, 300);
}

// exp_assign converts the right side to the target's type itself, so callers pass the call
// unconverted.
TEST_F(LettersTest, CharResultAssignedToIntIsConverted) {
  local("x", type_int);
  global("g", function_of(type_char), sc_extern);
  expr_node *call = exp_call(exp_ident(intern_text("g")), nullptr);
  expr_node *n = exp_assign(exp_ident(intern_text("x")), call);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->right->op, OP_CTOI);
  EXPECT_EQ(n->right->left, call);
  EXPECT_EQ(call->letter, 'C');
}

// These errors are printed and counted, and coerce then hands back its argument unchanged, so the
// caller can carry on.
TEST_F(LettersTest, VoidOrStructValueIsAnOrdinaryError) {
  global("v", function_of(type_void), sc_extern);
  local("r", reference_to(struct_s()));
  expr_node *call = exp_call(exp_ident(intern_text("v")), nullptr);
  expr_node *r = exp_ident(intern_text("r"));
  ASSERT_EQ(r->letter, 'S');
  capture();
  EXPECT_EQ(coerce(call, 'I'), call);
  EXPECT_EQ(coerce(r, 'I'), r);
  EXPECT_EQ(captured(),
            "error : operand must be numeric type\n"
            "error : operand must be numeric type\n");
  EXPECT_EQ(error_count, 2);
}

TEST_F(LettersTest, NoNodeStaysNoNode) { EXPECT_EQ(coerce(nullptr, 'I'), nullptr); }

using LettersDeathTest = ExprTest;

TEST_F(LettersDeathTest, InternalErrors) {
  // EXPECT_EXIT runs the statement in a child process and matches its stderr against the pattern,
  // so the exit does not stop the later checks.
  EXPECT_EXIT(type_optype(array_of(type_int, 2)), testing::ExitedWithCode(255),
              "Internal Error at 'type_optype'\n\t\t.source file 'misc:1.9', line 179.\n");
  EXPECT_EXIT(optype_type('A'), testing::ExitedWithCode(255),
              "Internal Error at 'optype_type'\n\t\t.source file 'misc:1.9', line 189.\n");
  // The same void node serves both checks; the target letter decides whether coerce stops at
  // coerce1 or coerce4.
  expr_node *v = new_node1(OP_CTOV, 'V', type_void, nullptr);
  EXPECT_EXIT(coerce(v, 'C'), testing::ExitedWithCode(255),
              "Internal Error at 'coerce1'\n\t\t.source file 'misc:1.9', line 244.\n");
  EXPECT_EXIT(coerce(v, 'A'), testing::ExitedWithCode(255),
              "Internal Error at 'coerce4'\n\t\t.source file 'misc:1.9', line 310.\n");
}
