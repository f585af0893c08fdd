// Operator checking: trees built through the exp_ operations.
#include <climits>

#include "expr_fixture.h"
#include "names.h"

// Operations may rewrite a constant node in place, as exp_cast does, so the tests call this again
// for each new operand.
static expr_node *num(int32_t v) { return exp_const(CONST_INT, v); }

// ------------------------------------------------------------ primaries

TEST_F(ExprTest, Constants) {
  // A character constant is already an int: 'A' gives value 65 with type_int.
  expr_node *c = exp_const(CONST_CHAR, 'A');
  EXPECT_EQ(c->op, OP_CONST);
  // The letter is the class of the value a node yields. In these tests 'I' goes with int, 'C' with
  // char, 'A' with addresses, 'V' with void and 'S' with a structure returned by a call.
  EXPECT_EQ(c->letter, 'I');
  EXPECT_EQ(c->type, type_int);
  EXPECT_EQ(c->value, 65);
  // A string constant yields an address of type char pointer, and the number passed in is carried
  // unchanged in value.
  expr_node *s = exp_const(CONST_STRING, 17);
  EXPECT_EQ(s->op, OP_STRING);
  EXPECT_EQ(s->letter, 'A');
  EXPECT_EQ(s->type, ptr_char);
  EXPECT_EQ(s->value, 17);
}

// Reading a scalar takes two nodes: OP_VAR is the variable's address, typed as a pointer to it,
// and OP_IND above it is the load. Later checks rely on this shape: code that needs the address
// looks at n->left, while the outer node has the type of the value.
TEST_F(ExprTest, ScalarVariableIsIndirectionOverItsAddress) {
  sym_entry *x = local("x", type_int);
  expr_node *n = exp_ident(intern_text("x"));
  EXPECT_EQ(n->op, OP_IND);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->type, type_int);
  EXPECT_EQ(n->aux, 0);
  ASSERT_EQ(n->left->op, OP_VAR);
  EXPECT_EQ(n->left->letter, 'A');
  EXPECT_EQ(n->left->type, ptr_int);
  EXPECT_EQ(n->left->sym, x);
  EXPECT_EQ(n->left->offset, 0);
  // Looking a name up through exp_ident counts as one use of its symbol.
  EXPECT_EQ(x->refs, 1);
}

// Arrays and functions are not loaded, so no OP_IND is put on top of the OP_VAR. The array node
// keeps the array type itself, while the function node is typed as a pointer whose father is the
// function type.
TEST_F(ExprTest, ArrayAndFunctionNamesAreBareAddresses) {
  type_ref a = array_of(type_int, 10);
  local("a", a);
  type_ref f = function_of(type_int);
  global("f", f, sc_extern);
  expr_node *an = exp_ident(intern_text("a"));
  EXPECT_EQ(an->op, OP_VAR);
  EXPECT_EQ(an->letter, 'A');
  EXPECT_EQ(an->type, a);
  expr_node *fn = exp_ident(intern_text("f"));
  EXPECT_EQ(fn->op, OP_VAR);
  EXPECT_TRUE(is_pointer(fn->type));
  EXPECT_EQ(fn->type->father, f);
}

// Both entries named x exist at the same time. The node must hold the local symbol, although the
// global one was entered first.
TEST_F(ExprTest, LocalNameHidesGlobal) {
  global("x", type_char);
  sym_entry *lx = local("x", type_int);
  EXPECT_EQ(exp_ident(intern_text("x"))->left->sym, lx);
}

// A reference reads like the object it refers to. The load has the target's type, char, and the
// node below it is OP_REFVAR instead of OP_VAR, typed as a pointer to the target and still naming
// the reference's own symbol.
TEST_F(ExprTest, ReferenceVariables) {
  sym_entry *r = local("r", reference_to(type_char));
  expr_node *n = exp_ident(intern_text("r"));
  EXPECT_EQ(n->op, OP_IND);
  EXPECT_EQ(n->letter, 'C');
  EXPECT_EQ(n->type, type_char);
  ASSERT_EQ(n->left->op, OP_REFVAR);
  EXPECT_EQ(n->left->type, ptr_char);
  EXPECT_EQ(n->left->sym, r);
  // A reference to an array is used as the array's name.
  type_ref a = array_of(type_int, 3);
  local("ra", reference_to(a));
  expr_node *ra = exp_ident(intern_text("ra"));
  EXPECT_EQ(ra->op, OP_REFVAR);
  EXPECT_EQ(ra->type, a);
  // The constant index is not folded into an offset here as it is for OP_VAR. The array's address
  // comes from the reference, so an OP_PADD node has to add to it.
  expr_node *e = exp_subscript(ra, num(1));
  EXPECT_EQ(e->op, OP_IND);
  EXPECT_EQ(e->left->op, OP_PADD);
}

// The first use of an unknown name prints the error and enters the name as a local int. The second
// use finds that entry, so there is one message and one error but two references, and both calls
// return usable nodes.
TEST_F(ExprTest, UndefinedNameReportedOnceAndEnteredAsLocalInt) {
  capture();
  expr_node *a = exp_ident(intern_text("zz"));
  expr_node *b = exp_ident(intern_text("zz"));
  EXPECT_EQ(captured(), "error : 'zz' : undefined\n");
  EXPECT_EQ(error_count, 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->type, type_int);
  sym_entry *s = find_loc_sym(intern_text("zz"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->sclass, sc_local);
  EXPECT_EQ(s->type, type_int);
  EXPECT_EQ(s->refs, 2);
  EXPECT_EQ(b->left->sym, s);
}

// ------------------------------------------------------- address folding

TEST_F(ExprTest, ArrayPlusConstantStaysOneVariable) {
  // Adding a constant to an array name changes the offset inside the OP_VAR node and returns that
  // same node. The offset is in bytes: 1 times the int size 4 gives 4. The type changes from array
  // to pointer to element.
  local("a", array_of(type_int, 10));
  expr_node *a = exp_ident(intern_text("a"));
  expr_node *n = exp_additive(OP_ADD, a, num(1));
  EXPECT_EQ(n, a);
  EXPECT_EQ(n->op, OP_VAR);
  EXPECT_EQ(n->offset, 4);
  EXPECT_TRUE(is_pointer(n->type));
  EXPECT_EQ(n->type->father, type_int);
  // A new identifier node is needed because the one in a already carries offset 4. From zero,
  // subtracting 2 ints gives -8.
  expr_node *b = exp_additive(OP_SUB, exp_ident(intern_text("a")), num(2));
  EXPECT_EQ(b->offset, -8);
  // The constant may stand on the left of a sum as well; 2 times 4 gives 8.
  expr_node *c = exp_additive(OP_ADD, num(2), exp_ident(intern_text("a")));
  EXPECT_EQ(c->op, OP_VAR);
  EXPECT_EQ(c->offset, 8);
}

// A constant subscript is the folded sum with a load on top: 3 times 4 gives offset 12 on the
// OP_VAR, and OP_IND reads the int there, with no add node between them.
TEST_F(ExprTest, ConstantSubscriptIsDirectVariable) {
  sym_entry *a = local("a", array_of(type_int, 10));
  expr_node *n = exp_subscript(exp_ident(intern_text("a")), num(3));
  EXPECT_EQ(n->op, OP_IND);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->type, type_int);
  ASSERT_EQ(n->left->op, OP_VAR);
  EXPECT_EQ(n->left->sym, a);
  EXPECT_EQ(n->left->offset, 12);
  // 3[a] is the same element.
  expr_node *m = exp_subscript(num(3), exp_ident(intern_text("a")));
  EXPECT_EQ(m->left->offset, 12);
}

// An index held in a variable cannot go into the offset, so the address becomes an OP_PADD with
// the array on the left and the index on the right. The sum is a pointer to the element type, and
// the load above it takes the element's letter, 'C'.
TEST_F(ExprTest, VariableSubscriptAddsScaledIndex) {
  local("a", array_of(type_char, 10));
  local("i", type_char);
  expr_node *n = exp_subscript(exp_ident(intern_text("a")), exp_ident(intern_text("i")));
  EXPECT_EQ(n->op, OP_IND);
  EXPECT_EQ(n->letter, 'C');
  expr_node *add = n->left;
  ASSERT_EQ(add->op, OP_PADD);
  EXPECT_EQ(add->letter, 'A');
  EXPECT_EQ(add->type, ptr_char);
  EXPECT_EQ(add->left->op, OP_VAR);
  EXPECT_EQ(add->right->op, OP_CTOI);  // the char index widened
}

TEST_F(ExprTest, ArrayOfArrays) {
  // int m[2][3]: m[1][2] lies at 12 + 8.
  local("m", array_of(array_of(type_int, 3), 2));
  // Subscripting the outer dimension yields another array, which is an address, so the result
  // stays an OP_VAR with no load. The second subscript folds again into the same offset, 12 + 2 *
  // 4 = 20, and adds the OP_IND because an int element is reached.
  expr_node *row = exp_subscript(exp_ident(intern_text("m")), num(1));
  EXPECT_EQ(row->op, OP_VAR);
  EXPECT_TRUE(is_array(row->type));
  expr_node *n = exp_subscript(row, num(2));
  EXPECT_EQ(n->op, OP_IND);
  EXPECT_EQ(n->left->offset, 20);
}

// A pointer variable has to be loaded before anything is added to it, so unlike an array name it
// does not absorb the constant. An OP_PSUB node is made with the pointer's load on the left and
// its type kept.
TEST_F(ExprTest, PointerArithmeticOnPointerVariable) {
  local("p", pointer_to(type_int));
  local("q", pointer_to(type_int));
  expr_node *p = exp_ident(intern_text("p"));
  expr_node *n = exp_additive(OP_SUB, p, num(2));
  ASSERT_EQ(n->op, OP_PSUB);
  EXPECT_EQ(n->letter, 'A');
  EXPECT_EQ(n->type, p->type);
  EXPECT_EQ(n->left, p);
  // The right operand still holds the element count 2, not the byte count 8.
  EXPECT_EQ(n->right->value, 2);
  // Subtracting two pointers of matching type gives an int through its own operation, OP_PDIFF,
  // instead of OP_PSUB.
  expr_node *d = exp_additive(OP_SUB, exp_ident(intern_text("p")), exp_ident(intern_text("q")));
  EXPECT_EQ(d->op, OP_PDIFF);
  EXPECT_EQ(d->letter, 'I');
  EXPECT_EQ(d->type, type_int);
}

// Taking the address of x leaves the bare OP_VAR typed as a pointer to int. From there a constant
// folds as it does for an array name: 3 times 4 gives offset 12 in the same node.
TEST_F(ExprTest, AddressOfVariablePlusConstant) {
  local("x", type_int);
  expr_node *v = exp_addr(exp_ident(intern_text("x")));
  ASSERT_EQ(v->op, OP_VAR);
  EXPECT_EQ(v->type, ptr_int);
  expr_node *n = exp_additive(OP_ADD, v, num(3));
  EXPECT_EQ(n, v);
  EXPECT_EQ(n->offset, 12);
}

// --------------------------------------------------------------- members

TEST_F(ExprTest, MembersOfDirectStructure) {
  // s is a variable whose address is known, so a member access just adds the member's offset to
  // the OP_VAR and retypes it as a pointer to the member. Member m lies at offset 4, which is
  // where the load reads.
  struct_s();
  expr_node *m = exp_member(exp_ident(intern_text("s")), intern_text("m"));
  EXPECT_EQ(m->op, OP_IND);
  EXPECT_EQ(m->letter, 'I');
  EXPECT_EQ(m->type, type_int);
  ASSERT_EQ(m->left->op, OP_VAR);
  EXPECT_EQ(m->left->offset, 4);
  EXPECT_EQ(m->left->type, ptr_int);
  // The two offsets add up in one node: arr starts at 8 and element 2 of a char array is 2 bytes
  // further, giving 10.
  expr_node *e = exp_subscript(exp_member(exp_ident(intern_text("s")), intern_text("arr")), num(2));
  EXPECT_EQ(e->op, OP_IND);
  EXPECT_EQ(e->letter, 'C');
  ASSERT_EQ(e->left->op, OP_VAR);
  EXPECT_EQ(e->left->offset, 10);
}

// Through a pointer the structure's address is a run-time value, so the member offset sits in the
// aux of an OP_MEMBER node above it.
TEST_F(ExprTest, MembersThroughPointer) {
  struct_s();
  expr_node *p = exp_ident(intern_text("p"));
  expr_node *m = exp_member(exp_indir(p), intern_text("m"));
  EXPECT_EQ(m->op, OP_IND);
  EXPECT_EQ(m->letter, 'I');
  EXPECT_EQ(m->type, type_int);
  expr_node *mem = m->left;
  ASSERT_EQ(mem->op, OP_MEMBER);
  EXPECT_EQ(mem->aux, 4);
  EXPECT_EQ(mem->letter, 'A');
  EXPECT_TRUE(is_pointer(mem->type));
  // The indirection made by exp_indir is gone from the tree: OP_MEMBER stands directly on the
  // pointer's value.
  EXPECT_EQ(mem->left, p);
  // An array member is not loaded, so OP_MEMBER itself is the result, with offset 8 and the array
  // type, ready for a subscript.
  expr_node *arr = exp_member(exp_indir(exp_ident(intern_text("p"))), intern_text("arr"));
  EXPECT_EQ(arr->op, OP_MEMBER);
  EXPECT_EQ(arr->aux, 8);
  EXPECT_TRUE(is_array(arr->type));
}

TEST_F(ExprTest, MemberErrors) {
  struct_s();
  local("x", type_int);
  capture();
  EXPECT_EQ(exp_member(exp_ident(intern_text("x")), intern_text("m")), nullptr);
  EXPECT_EQ(exp_member(exp_ident(intern_text("s")), intern_text("nope")), nullptr);
  // exp_indir reports the error and returns null. exp_member then passes the null on without a
  // second message, which is why three chains give three lines.
  EXPECT_EQ(exp_member(exp_indir(exp_ident(intern_text("x"))), intern_text("m")), nullptr);
  EXPECT_EQ(captured(),
            "error : left operand must have a struct/union type\n"
            "error : 'nope' : undefined struct/union member\n"
            "error : illegal indirection\n");
}

// A structure returned by a call is a value with letter 'S' and no address to add a member offset
// to, so member access is refused even though the member exists.
TEST_F(ExprTest, MemberOfAStructureWithoutAddress) {
  type_ref s = struct_s();
  global("g", function_of(s), sc_extern);
  expr_node *call = exp_call(exp_ident(intern_text("g")), nullptr);
  ASSERT_EQ(call->letter, 'S');
  capture();
  EXPECT_EQ(exp_member(call, intern_text("m")), nullptr);
  EXPECT_EQ(captured(), "error : struct/union operand must be l-value\n");
}

// ----------------------------------------------------------- addresses

TEST_F(ExprTest, AddressOfArrayOrFunctionRefused) {
  local("a", array_of(type_int, 4));
  global("f", function_of(type_int), sc_extern);
  // '&' needs an operand that is a load. Array and function names are bare addresses and a
  // constant has no address, so the three cases get the same message.
  capture();
  EXPECT_EQ(exp_addr(exp_ident(intern_text("a"))), nullptr);
  EXPECT_EQ(exp_addr(exp_ident(intern_text("f"))), nullptr);
  EXPECT_EQ(exp_addr(num(1)), nullptr);
  EXPECT_EQ(captured(),
            "error : '&' requires l-value\n"
            "error : '&' requires l-value\n"
            "error : '&' requires l-value\n");
}

TEST_F(ExprTest, IndirectionForms) {
  local("p", pointer_to(type_char));
  local("vp", ptr_void);
  local("pa", pointer_to(array_of(type_int, 3)));
  local("x", type_int);
  // Dereferencing a char pointer puts a second OP_IND over the load of p.
  expr_node *star = exp_indir(exp_ident(intern_text("p")));
  EXPECT_EQ(star->op, OP_IND);
  EXPECT_EQ(star->letter, 'C');
  EXPECT_EQ(star->type, type_char);
  // exp_addr undoes the dereference, and the OP_IND that is left is the load of p.
  EXPECT_EQ(exp_addr(star)->op, OP_IND);  // back to p's value
  expr_node *pa = exp_ident(intern_text("pa"));
  // Dereferencing a pointer to an array loads nothing more, because the array's address is the
  // pointer's value. The same node comes back, retyped as the array.
  expr_node *row = exp_indir(pa);
  EXPECT_EQ(row, pa);
  EXPECT_TRUE(is_array(row->type));
  capture();
  // A void pointer has no object type to load, and an int is not a pointer; both give the same
  // message.
  EXPECT_EQ(exp_indir(exp_ident(intern_text("vp"))), nullptr);
  EXPECT_EQ(exp_indir(exp_ident(intern_text("x"))), nullptr);
  EXPECT_EQ(captured(), "error : illegal indirection\nerror : illegal indirection\n");
}

// ------------------------------------------------------- unary operators

TEST_F(ExprTest, LogicalNotOfPointerRefusedButAndAndAccepted) {
  local("p", pointer_to(type_int));
  local("q", pointer_to(type_char));
  capture();
  EXPECT_EQ(exp_unary(OP_LNOT, exp_ident(intern_text("p"))), nullptr);
  EXPECT_EQ(captured(), "error : '!' : illegal operand\n");
  expr_node *p = exp_ident(intern_text("p"));
  expr_node *n = exp_logical(OP_ANDAND, p, exp_ident(intern_text("q")));
  EXPECT_EQ(n->op, OP_ANDAND);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->type, type_int);
  for (expr_node *side : {n->left, n->right}) {
    ASSERT_EQ(side->op, OP_COMPARE);
    EXPECT_EQ(side->aux, OP_NE);
    EXPECT_EQ(side->right->op, OP_CONST);
    EXPECT_EQ(side->right->letter, 'A');
    EXPECT_EQ(side->right->type, ptr_void);
    EXPECT_EQ(side->right->value, 0);
  }
  // The original operand node is kept under the new comparison, not rebuilt.
  EXPECT_EQ(n->left->left, p);
}

// Unary operators do not promote char to int as standard C does: negating a char stays char. This
// differs from the binary operators of exp_arith, which widen first. Unary plus makes no node and
// hands its operand back.
TEST_F(ExprTest, UnaryOperatorsKeepTheOperandLetter) {
  local("c", type_char);
  local("x", type_int);
  expr_node *c = exp_ident(intern_text("c"));
  expr_node *neg = exp_unary(OP_NEG, c);
  EXPECT_EQ(neg->op, OP_NEG);
  EXPECT_EQ(neg->letter, 'C');
  EXPECT_EQ(neg->type, type_char);
  EXPECT_EQ(neg->left, c);
  expr_node *x = exp_ident(intern_text("x"));
  EXPECT_EQ(exp_unary(OP_UPLUS, x), x);
  expr_node *compl_ = exp_unary(OP_COMPL, exp_ident(intern_text("x")));
  EXPECT_EQ(compl_->op, OP_COMPL);
  EXPECT_EQ(compl_->letter, 'I');
  expr_node *lnot = exp_unary(OP_LNOT, exp_ident(intern_text("c")));
  EXPECT_EQ(lnot->op, OP_LNOT);
  EXPECT_EQ(lnot->letter, 'C');
}

// Plus and minus are named in words here, so the messages differ from those of the binary '+' and
// '-', while '!' and '~' appear as symbols. The loop order must match the order of the expected
// lines.
TEST_F(ExprTest, UnaryOperatorNamesInMessages) {
  local("p", pointer_to(type_int));
  capture();
  for (int op : {OP_UPLUS, OP_NEG, OP_LNOT, OP_COMPL}) exp_unary(op, exp_ident(intern_text("p")));
  EXPECT_EQ(captured(),
            "error : 'unary plus' : illegal operand\n"
            "error : 'unary minus' : illegal operand\n"
            "error : '!' : illegal operand\n"
            "error : '~' : illegal operand\n");
}

// The step of an increment is stored in aux in bytes, already scaled: 1 for an int variable. The
// operand node is kept as the left child.
TEST_F(ExprTest, IncrementsAndDecrements) {
  local("x", type_int);
  local("p", pointer_to(pointer_to(type_char)));
  expr_node *x = exp_ident(intern_text("x"));
  expr_node *n = exp_incdec(OP_POSTINC, x);
  EXPECT_EQ(n->op, OP_POSTINC);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->aux, 1);
  EXPECT_EQ(n->left, x);
  expr_node *p = exp_incdec(OP_PREDEC, exp_ident(intern_text("p")));
  EXPECT_EQ(p->op, OP_PREDEC);
  EXPECT_EQ(p->letter, 'A');
  // p points to a pointer, so one step is the pointer size, 4.
  EXPECT_EQ(p->aux, 4);
}

// Two rules are checked. An array or a void pointer has a type that cannot be stepped, and a
// constant has a fitting type but no place to store the result. The prefix and postfix forms share
// one operator name in the messages.
TEST_F(ExprTest, IncrementErrors) {
  local("a", array_of(type_int, 2));
  local("vp", ptr_void);
  capture();
  EXPECT_EQ(exp_incdec(OP_POSTINC, exp_ident(intern_text("a"))), nullptr);
  EXPECT_EQ(exp_incdec(OP_PREDEC, exp_ident(intern_text("vp"))), nullptr);
  EXPECT_EQ(exp_incdec(OP_PREINC, num(5)), nullptr);
  EXPECT_EQ(exp_incdec(OP_POSTDEC, num(5)), nullptr);
  EXPECT_EQ(captured(),
            "error : '++' : illegal operand\n"
            "error : '--' : illegal operand\n"
            "error : '++' : operand must be l-value\n"
            "error : '--' : operand must be l-value\n");
}

TEST_F(ExprTest, Sizeof) {
  local("a", array_of(type_int, 10));
  local("c", type_char);
  // An array is measured whole, not as a pointer to its first element: 10 ints of 4 bytes give 40.
  // The answer is a plain int constant, so no trace of the operand stays in the tree.
  expr_node *n = exp_sizeof_expr(exp_ident(intern_text("a")));
  EXPECT_EQ(n->op, OP_CONST);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->type, type_int);
  EXPECT_EQ(n->value, 40);
  // A string constant is typed as a char pointer, so its size is the pointer size 4 and does not
  // depend on the text.
  EXPECT_EQ(exp_sizeof_expr(exp_const(CONST_STRING, 3))->value, 4);
  EXPECT_EQ(exp_sizeof_expr(exp_ident(intern_text("c")))->value, 1);
  EXPECT_EQ(exp_sizeof_type(array_of(type_char, 7))->value, 7);
  // A 16-bit size is sign-extended.
  EXPECT_EQ(exp_sizeof_type(array_of(type_char, 40000))->value, 40000 - 65536);
}

// ---------------------------------------------------------------- casts

TEST_F(ExprTest, CastOfConstantRelabelsIt) {
  expr_node *k = num(300);
  expr_node *c = exp_cast(type_char, k);
  EXPECT_EQ(c, k);
  EXPECT_EQ(c->op, OP_CONST);
  EXPECT_EQ(c->value, 300);
  EXPECT_EQ(c->letter, 'C');
  EXPECT_EQ(c->type, type_char);
  type_ref pc = pointer_to(type_char);
  // Any scalar pointer type may be the target, and void is accepted as well, giving letter 'V'.
  expr_node *p = exp_cast(pc, num(0));
  EXPECT_EQ(p->letter, 'A');
  EXPECT_EQ(p->type, pc);
  EXPECT_EQ(exp_cast(type_void, num(0))->letter, 'V');
}

// One row of the cast table. target is an index into the targets array of CastConversions, so the
// order of that array and the numbers here must change together.
struct cast_case {
  const char *from;  // a variable of the fixture below
  int target;        // 0 int, 1 char, 2 pointer, 3 void
  int op;            // the node made, -1 for the operand itself
  char letter;
};

// Runs through the conversions between int, char, pointer and void. A cast within one class, such
// as int pointer to char pointer or array to pointer, needs no new node and retypes the operand; a
// change of class puts a conversion node over it.
TEST_F(ExprTest, CastConversions) {
  local("i", type_int);
  local("c", type_char);
  local("p", pointer_to(type_int));
  local("a", array_of(type_char, 4));
  type_ref pc = pointer_to(type_char);
  const type_ref targets[] = {type_int, type_char, pc, type_void};
  const cast_case cases[] = {
      {"i", 1, OP_ITOC, 'C'}, {"c", 0, OP_CTOI, 'I'}, {"i", 0, -1, 'I'},
      {"c", 1, -1, 'C'},      {"p", 0, OP_PTOI, 'I'}, {"p", 1, OP_PTOC, 'C'},
      {"i", 2, OP_ITOP, 'A'}, {"c", 2, OP_CTOP, 'A'}, {"p", 2, -1, 'A'},
      {"a", 2, -1, 'A'},      {"i", 3, OP_ITOV, 'V'}, {"c", 3, OP_CTOV, 'V'},
      {"p", 3, OP_PTOV, 'V'}, {"a", 0, OP_PTOI, 'I'},
  };
  for (const cast_case &k : cases) {
    // A new node per row matters, because a cast without a conversion changes the type of the
    // operand itself and would spoil the next row.
    expr_node *from = exp_ident(intern_text(k.from));
    type_ref target = targets[k.target];
    expr_node *n = exp_cast(target, from);
    // Stops here on null, since the checks below read through n; the text names the failing row.
    ASSERT_NE(n, nullptr) << k.from << " to " << k.target;
    // The marker works as long as the operation codes in the table are not negative.
    if (k.op < 0) {
      EXPECT_EQ(n, from) << k.from << " to " << k.target;
    } else {
      EXPECT_EQ(n->op, k.op) << k.from << " to " << k.target;
      EXPECT_EQ(n->left, from);
    }
    EXPECT_EQ(n->letter, k.letter) << k.from << " to " << k.target;
    EXPECT_EQ(n->type, target);
  }
}

TEST_F(ExprTest, IllegalCasts) {
  type_ref s = struct_s();
  local("i", type_int);
  global("f", function_of(type_void), sc_extern);
  capture();
  // The call yields void, and a void operand is refused even when the target is void too.
  EXPECT_EQ(exp_cast(type_void, exp_call(exp_ident(intern_text("f")), nullptr)), nullptr);
  EXPECT_EQ(exp_cast(type_int, exp_ident(intern_text("s"))), nullptr);
  // Structure and array types are refused as targets for a variable, just as a structure is
  // refused as a source in the line before.
  EXPECT_EQ(exp_cast(s, exp_ident(intern_text("i"))), nullptr);
  EXPECT_EQ(exp_cast(array_of(type_int, 2), exp_ident(intern_text("i"))), nullptr);
  // Constants take scalar types only.
  EXPECT_EQ(exp_cast(s, num(1)), nullptr);
  EXPECT_EQ(exp_cast(function_of(type_int), num(1)), nullptr);
  EXPECT_EQ(exp_cast(reference_to(type_int), num(1)), nullptr);
  std::string expected;
  // Seven refusals are expected: four with variable or call operands and three with constants,
  // each with the same text.
  for (int k = 0; k < 7; ++k) expected += "error : illegal cast\n";
  EXPECT_EQ(captured(), expected);
}

// ----------------------------------------------------------- arithmetic

TEST_F(ExprTest, CharTimesCharIsInt) {
  local("c1", type_char);
  local("c2", type_char);
  expr_node *a = exp_ident(intern_text("c1"));
  expr_node *b = exp_ident(intern_text("c2"));
  expr_node *n = exp_arith(OP_MUL, a, b);
  EXPECT_EQ(n->op, OP_MUL);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->type, type_int);
  ASSERT_EQ(n->left->op, OP_CTOI);
  EXPECT_EQ(n->left->left, a);
  ASSERT_EQ(n->right->op, OP_CTOI);
  EXPECT_EQ(n->right->left, b);
}

// A shift does not bring its operands to a common type. The left operand alone sets the result's
// type and letter, so a char shifted by an int stays char.
TEST_F(ExprTest, ShiftKeepsTheLeftLetter) {
  local("c", type_char);
  local("x", type_int);
  expr_node *c = exp_ident(intern_text("c"));
  expr_node *two = num(2);
  expr_node *n = exp_shift(OP_SHL, c, two);
  EXPECT_EQ(n->op, OP_SHL);
  EXPECT_EQ(n->letter, 'C');
  EXPECT_EQ(n->type, type_char);
  EXPECT_EQ(n->left, c);
  EXPECT_EQ(n->right, two);
  expr_node *m = exp_shift(OP_SHR, exp_ident(intern_text("x")), exp_ident(intern_text("c")));
  EXPECT_EQ(m->letter, 'I');
  EXPECT_EQ(m->right->letter, 'C');  // not converted
}

// Pointers are refused in multiplication, bitwise operations and shifts. Addition refuses two
// pointers, and subtraction refuses a pointer taken from a number. The messages are compared
// letter for letter, so the expected strings must follow exactly what each operation prints.
TEST_F(ExprTest, ArithmeticOperandErrors) {
  local("p", pointer_to(type_int));
  local("q", pointer_to(type_char));
  local("x", type_int);
  capture();
  EXPECT_EQ(exp_arith(OP_MUL, exp_ident(intern_text("p")), num(2)), nullptr);
  EXPECT_EQ(exp_arith(OP_XOR, num(2), exp_ident(intern_text("p"))), nullptr);
  EXPECT_EQ(exp_shift(OP_SHL, exp_ident(intern_text("p")), num(2)), nullptr);
  EXPECT_EQ(exp_additive(OP_ADD, exp_ident(intern_text("p")), exp_ident(intern_text("p"))),
            nullptr);
  EXPECT_EQ(exp_additive(OP_SUB, num(1), exp_ident(intern_text("p"))), nullptr);
  // Both sides are pointers, so the operand kinds are fine, but int and char targets differ; this
  // case has its own message.
  EXPECT_EQ(exp_additive(OP_SUB, exp_ident(intern_text("p")), exp_ident(intern_text("q"))),
            nullptr);
  EXPECT_EQ(captured(),
            "error : '*' : illregal operand\n"
            "error : '^' : illregal operand\n"
            "error : '<<' : illegal operand\n"
            "error : '+' : illegal operand\n"
            "error : '-' : illegal operand\n"
            "error : '-' : pointer incompatible types\n");
}

TEST_F(ExprTest, PointerDifferenceOfVoidPointers) {
  // Pointer arithmetic needs an object pointer, the difference any pointers.
  local("v", ptr_void);
  local("w", ptr_void);
  capture();
  EXPECT_EQ(exp_additive(OP_ADD, exp_ident(intern_text("v")), num(1)), nullptr);
  EXPECT_EQ(captured(), "error : '+' : illegal operand\n");
  EXPECT_EQ(exp_additive(OP_SUB, exp_ident(intern_text("v")), exp_ident(intern_text("w")))->op,
            OP_PDIFF);
}

// ------------------------------------------------------------ comparisons

TEST_F(ExprTest, PointerComparedWithConstant) {
  type_ref pt = pointer_to(type_int);
  local("p", pt);
  // A constant compared with a pointer is relabelled with the pointer's type and letter 'A', and
  // any value will do, here 5 and not just 0. The relation itself is kept in aux, under the common
  // operation OP_COMPARE.
  expr_node *n = exp_compare(OP_EQ, exp_ident(intern_text("p")), num(5));
  EXPECT_EQ(n->op, OP_COMPARE);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->type, type_int);
  EXPECT_EQ(n->aux, OP_EQ);
  EXPECT_EQ(n->right->op, OP_CONST);
  EXPECT_EQ(n->right->letter, 'A');
  EXPECT_EQ(n->right->type, pt);
  EXPECT_EQ(n->right->value, 5);
  // The same holds with the constant on the left and for an ordering relation.
  expr_node *m = exp_compare(OP_LT, num(0), exp_ident(intern_text("p")));
  EXPECT_EQ(m->left->letter, 'A');
  EXPECT_EQ(m->aux, OP_LT);
}

// The char side is widened to int, while the int side keeps its plain load. The result depends on
// the two types, not on which relation is asked for.
TEST_F(ExprTest, IntegralComparisonWidensChar) {
  local("c", type_char);
  local("x", type_int);
  expr_node *n = exp_compare(OP_GE, exp_ident(intern_text("c")), exp_ident(intern_text("x")));
  EXPECT_EQ(n->aux, OP_GE);
  EXPECT_EQ(n->left->op, OP_CTOI);
  EXPECT_EQ(n->right->op, OP_IND);
}

TEST_F(ExprTest, ComparisonErrors) {
  local("p", pointer_to(type_int));
  local("q", pointer_to(type_char));
  local("x", type_int);
  local("a", array_of(type_int, 3));
  capture();
  // Pointers must agree in type to be compared, and an int variable is refused against a pointer
  // although an int constant is accepted.
  EXPECT_EQ(exp_compare(OP_NE, exp_ident(intern_text("p")), exp_ident(intern_text("q"))), nullptr);
  EXPECT_EQ(exp_compare(OP_LE, exp_ident(intern_text("x")), exp_ident(intern_text("p"))), nullptr);
  EXPECT_EQ(captured(),
            "error : '!=' : pointer incompatible types\n"
            "error : '<=' : illegal operand\n");
  // An array is compared as the address of its first element.
  EXPECT_EQ(exp_compare(OP_EQ, exp_ident(intern_text("a")), exp_ident(intern_text("p")))->op,
            OP_COMPARE);
}

TEST_F(ExprTest, LogicalOperandErrorGoesOn) {
  struct_s();
  capture();
  // Unlike the other operators, a logical one reports the bad operand and still builds its node.
  // The structure operand stays in the tree as it was, so a caller cannot take a non-null result
  // to mean that no error was printed.
  expr_node *n = exp_logical(OP_OROR, exp_ident(intern_text("s")), num(1));
  EXPECT_EQ(captured(), "error : '||' : illregal operand\n");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->op, OP_OROR);
  EXPECT_EQ(n->left->op, OP_IND);
}

// ------------------------------------------------------------ conditional

TEST_F(ExprTest, ConditionalForms) {
  type_ref pt = pointer_to(type_int);
  local("x", type_int);
  local("c", type_char);
  local("p", pt);
  // A constant arm takes the pointer type of the other arm, whichever side it stands on. The arm
  // after '?' is in right and the arm after ':' is in third.
  expr_node *n = exp_cond(exp_ident(intern_text("x")), exp_ident(intern_text("p")), num(3));
  EXPECT_EQ(n->op, OP_COND);
  EXPECT_EQ(n->letter, 'A');
  EXPECT_EQ(n->type, pt);
  EXPECT_EQ(n->third->letter, 'A');
  EXPECT_EQ(n->third->value, 3);
  expr_node *m = exp_cond(exp_ident(intern_text("x")), num(0), exp_ident(intern_text("p")));
  EXPECT_EQ(m->letter, 'A');
  EXPECT_EQ(m->right->type, pt);
  // With integral arms the result is int, so the char arm is widened; the condition may be a char.
  expr_node *i = exp_cond(exp_ident(intern_text("c")), exp_ident(intern_text("c")), num(1));
  EXPECT_EQ(i->letter, 'I');
  EXPECT_EQ(i->type, type_int);
  EXPECT_EQ(i->right->op, OP_CTOI);
  expr_node *pp = exp_cond(num(1), exp_ident(intern_text("p")), exp_ident(intern_text("p")));
  EXPECT_EQ(pp->type, pt);
}

TEST_F(ExprTest, ConditionalErrors) {
  local("p", pointer_to(type_int));
  local("q", pointer_to(type_char));
  local("x", type_int);
  struct_s();
  capture();
  // A pointer is not accepted as the condition, though '&&' accepts pointers as operands.
  EXPECT_EQ(exp_cond(exp_ident(intern_text("p")), num(1), num(2)), nullptr);
  // The other refusals concern the arms: pointers to different types, a structure, and a pointer
  // beside an int variable. Only a constant can be turned into the pointer type, as
  // ConditionalForms shows.
  EXPECT_EQ(exp_cond(exp_ident(intern_text("x")), exp_ident(intern_text("p")),
                     exp_ident(intern_text("q"))),
            nullptr);
  EXPECT_EQ(exp_cond(exp_ident(intern_text("x")), exp_ident(intern_text("s")), num(1)), nullptr);
  EXPECT_EQ(exp_cond(exp_ident(intern_text("x")), exp_ident(intern_text("p")),
                     exp_ident(intern_text("x"))),
            nullptr);
  EXPECT_EQ(captured(),
            "error : '?' : condition must be numeric type\n"
            "error : '?' : pointer mismatch\n"
            "error : '?' : illregal operand\n"
            "error : '?' : illregal operand\n");
}

// ------------------------------------------------------------ assignments

TEST_F(ExprTest, AssignmentForms) {
  type_ref pt = pointer_to(type_int);
  local("x", type_int);
  local("c", type_char);
  local("p", pt);
  local("a", array_of(type_int, 3));
  expr_node *c = exp_ident(intern_text("c"));
  // The right side is converted to the type of the left, and the assignment yields the left type:
  // int x into char c adds OP_ITOC and gives letter 'C'.
  expr_node *n = exp_assign(c, exp_ident(intern_text("x")));
  EXPECT_EQ(n->op, OP_ASSIGN);
  EXPECT_EQ(n->letter, 'C');
  EXPECT_EQ(n->type, type_char);
  EXPECT_EQ(n->left, c);
  EXPECT_EQ(n->right->op, OP_ITOC);
  // An int constant may be stored in a pointer; it is relabelled with the pointer's type, with no
  // conversion node.
  expr_node *p7 = exp_assign(exp_ident(intern_text("p")), num(7));
  EXPECT_EQ(p7->letter, 'A');
  EXPECT_EQ(p7->right->op, OP_CONST);
  EXPECT_EQ(p7->right->letter, 'A');
  EXPECT_EQ(p7->right->type, pt);
  // An array name is already the address of its first element, so it is stored as the bare OP_VAR.
  expr_node *pa = exp_assign(exp_ident(intern_text("p")), exp_ident(intern_text("a")));
  EXPECT_EQ(pa->letter, 'A');
  EXPECT_EQ(pa->right->op, OP_VAR);
  // None of the forms above may warn, including the non-zero constant put into a pointer.
  EXPECT_EQ(warning_count, 0);
}

// Mixing pointer types in an assignment is only a warning: the node is still made and error_count
// stays 0. Comparison, subtraction and the conditional operator treat the same mismatch as an
// error and return null.
TEST_F(ExprTest, AssignmentOfDifferentPointersWarns) {
  local("p", pointer_to(type_int));
  local("q", pointer_to(type_char));
  capture();
  expr_node *n = exp_assign(exp_ident(intern_text("p")), exp_ident(intern_text("q")));
  EXPECT_EQ(captured(), "warning : '=' : pointer incompatible types\n");
  EXPECT_EQ(warning_count, 1);
  EXPECT_EQ(error_count, 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->op, OP_ASSIGN);
  EXPECT_EQ(n->letter, 'A');
}

// After the l-value check come the types. An int variable and a pointer are refused in both
// directions, and a structure cannot be assigned even to itself.
TEST_F(ExprTest, AssignmentErrors) {
  local("x", type_int);
  local("p", pointer_to(type_int));
  struct_s();
  capture();
  EXPECT_EQ(exp_assign(num(5), exp_ident(intern_text("x"))), nullptr);
  EXPECT_EQ(exp_assign(exp_ident(intern_text("x")), exp_ident(intern_text("p"))), nullptr);
  EXPECT_EQ(exp_assign(exp_ident(intern_text("p")), exp_ident(intern_text("x"))), nullptr);
  EXPECT_EQ(exp_assign(exp_ident(intern_text("s")), exp_ident(intern_text("s"))), nullptr);
  EXPECT_EQ(captured(),
            "error : '=' : left operand must be l-value\n"
            "error : '=' : illegal operand\n"
            "error : '=' : illegal operand\n"
            "error : '=' : illegal operand\n");
}

TEST_F(ExprTest, CompoundAssignments) {
  local("x", type_int);
  local("c", type_char);
  local("p", pointer_to(type_int));
  // The operator is passed as a single character, where '<' means the shift "<<=" and '>' means
  // ">>=". It is kept in aux.
  expr_node *n = exp_assignop('<', exp_ident(intern_text("c")), num(2));
  EXPECT_EQ(n->op, OP_ASSIGNOP);
  EXPECT_EQ(n->letter, 'C');
  EXPECT_EQ(n->type, type_char);
  EXPECT_EQ(n->aux, '<');
  // The constant 2 is converted to the left type by an OP_ITOC node here, not relabelled in place
  // as exp_cast does.
  EXPECT_EQ(n->right->op, OP_ITOC);
  // Pointer targets get their own operation, OP_PASSIGNOP, and the amount is widened to int
  // instead of being converted to the pointer type.
  expr_node *p = exp_assignop('-', exp_ident(intern_text("p")), exp_ident(intern_text("c")));
  EXPECT_EQ(p->op, OP_PASSIGNOP);
  EXPECT_EQ(p->letter, 'A');
  EXPECT_EQ(p->aux, '-');
  EXPECT_EQ(p->right->op, OP_CTOI);
  expr_node *x = exp_assignop('^', exp_ident(intern_text("x")), exp_ident(intern_text("x")));
  EXPECT_EQ(x->op, OP_ASSIGNOP);
  EXPECT_EQ(x->aux, '^');
}

TEST_F(ExprTest, CompoundAssignmentErrors) {
  local("x", type_int);
  local("p", pointer_to(type_int));
  capture();
  // A pointer on the left is accepted for '-' above, but not for '*' or '%'; a pointer on the
  // right is refused for an int target.
  EXPECT_EQ(exp_assignop('*', exp_ident(intern_text("p")), num(2)), nullptr);
  EXPECT_EQ(exp_assignop('^', num(1), exp_ident(intern_text("x"))), nullptr);
  EXPECT_EQ(exp_assignop('>', num(1), exp_ident(intern_text("x"))), nullptr);
  EXPECT_EQ(exp_assignop('+', exp_ident(intern_text("x")), exp_ident(intern_text("p"))), nullptr);
  EXPECT_EQ(exp_assignop('%', exp_ident(intern_text("p")), exp_ident(intern_text("p"))), nullptr);
  // For '^' the printed operator name is three question marks. The literal is split into pieces
  // because two question marks followed by a quote form a trigraph, which a compiler may replace
  // with another character.
  EXPECT_EQ(captured(),
            "error : '*=' : illegal operand\n"
            "error : '?"
            "?"
            "?' : left operand must be l-value\n"
            "error : '>>=' : left operand must be l-value\n"
            "error : '+=' : illegal operand\n"
            "error : '%=' : illegal operand\n");
}

// Type and letter come from the right operand, while the left one is kept for its evaluation.
TEST_F(ExprTest, Comma) {
  local("p", pointer_to(type_char));
  expr_node *l = num(1);
  expr_node *r = exp_ident(intern_text("p"));
  expr_node *n = exp_comma(l, r);
  EXPECT_EQ(n->op, OP_COMMA);
  EXPECT_EQ(n->letter, 'A');
  EXPECT_EQ(n->type, r->type);
  EXPECT_EQ(n->left, l);
  EXPECT_EQ(n->right, r);
}

// ------------------------------------------------------------------ calls

TEST_F(ExprTest, CallsByNameAndThroughPointers) {
  // A call takes its type from what the function returns. Its left child is the address to call:
  // the bare name for g, the loaded pointer for fp.
  type_ref f = function_of(type_int);
  global("g", f, sc_extern);
  local("fp", pointer_to(f));
  expr_node *g = exp_ident(intern_text("g"));
  expr_node *n = exp_call(g, nullptr);
  EXPECT_EQ(n->op, OP_CALL);
  EXPECT_EQ(n->letter, 'I');
  EXPECT_EQ(n->type, type_int);
  EXPECT_EQ(n->left, g);
  EXPECT_EQ(n->args, nullptr);
  expr_node *fp = exp_ident(intern_text("fp"));
  expr_node *a = exp_call(fp, nullptr);
  EXPECT_EQ(a->op, OP_CALL);
  EXPECT_EQ(a->left, fp);
  expr_node *fp2 = exp_ident(intern_text("fp"));
  // Dereferencing a function pointer gives back the same node, so (*fp)() and fp() build the same
  // tree.
  expr_node *b = exp_call(exp_indir(fp2), nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->left, fp2);
  EXPECT_EQ(b->letter, 'I');
}

// The char argument is widened by replacing the item inside the caller's own list, so the list
// node stays and its item changes. The int argument after it is untouched. g has empty
// parentheses, and the two arguments are accepted.
TEST_F(ExprTest, CharArgumentIsWidened) {
  global("g", function_of(type_void), sc_extern);
  local("c", type_char);
  local("x", type_int);
  expr_node *c = exp_ident(intern_text("c"));
  expr_node *x = exp_ident(intern_text("x"));
  pool_list *args = new_list_item(0, c, nullptr);
  append_item(args, new_list_item(0, x, nullptr));
  expr_node *n = exp_call(exp_ident(intern_text("g")), args);
  EXPECT_EQ(n->letter, 'V');
  EXPECT_EQ(n->args, args);
  expr_node *first = (expr_node *)args->item;
  EXPECT_EQ(first->op, OP_CTOI);
  EXPECT_EQ(first->left, c);
  EXPECT_EQ(((pool_list *)args->next)->item, x);
}

TEST_F(ExprTest, CallErrors) {
  local("x", type_int);
  // int f()() : declarations let a function return a function.
  global("ff", function_of(function_of(type_int)), sc_extern);
  global("g", function_of(type_int), sc_extern);
  capture();
  // The first operand is an int and not a function. The second is a function, but its result would
  // be another function, which a call cannot yield.
  EXPECT_EQ(exp_call(exp_ident(intern_text("x")), nullptr), nullptr);
  EXPECT_EQ(exp_call(exp_ident(intern_text("ff")), nullptr), nullptr);
  EXPECT_EQ(captured(),
            "error : term does not evaluate to a function\n"
            "error : function returns function\n");
  // An argument whose error was already reported makes no call.
  EXPECT_EQ(exp_call(exp_ident(intern_text("g")), new_list_item(0, nullptr, nullptr)), nullptr);
  // The count is still 2, so the call with the null argument added no error of its own.
  EXPECT_EQ(error_count, 2);
}

// ------------------------------------------------------ error propagation

TEST_F(ExprTest, NoOperandGivesNoNodeAndNoMessage) {
  local("x", type_int);
  expr_node *x = exp_ident(intern_text("x"));
  capture();
  EXPECT_EQ(exp_subscript(nullptr, x), nullptr);
  EXPECT_EQ(exp_subscript(x, nullptr), nullptr);
  EXPECT_EQ(exp_call(nullptr, nullptr), nullptr);
  EXPECT_EQ(exp_member(nullptr, intern_text("m")), nullptr);
  EXPECT_EQ(exp_incdec(OP_POSTINC, nullptr), nullptr);
  EXPECT_EQ(exp_indir(nullptr), nullptr);
  EXPECT_EQ(exp_addr(nullptr), nullptr);
  EXPECT_EQ(exp_unary(OP_NEG, nullptr), nullptr);
  EXPECT_EQ(exp_sizeof_expr(nullptr), nullptr);
  EXPECT_EQ(exp_sizeof_type(nullptr), nullptr);
  EXPECT_EQ(exp_cast(type_int, nullptr), nullptr);
  EXPECT_EQ(exp_cast(nullptr, x), nullptr);
  // Puts the null on the left in the first round and on the right in the second.
  for (int side = 0; side < 2; ++side) {
    expr_node *l = side ? x : nullptr;
    expr_node *r = side ? nullptr : x;
    EXPECT_EQ(exp_arith(OP_MUL, l, r), nullptr);
    EXPECT_EQ(exp_additive(OP_ADD, l, r), nullptr);
    EXPECT_EQ(exp_shift(OP_SHL, l, r), nullptr);
    EXPECT_EQ(exp_compare(OP_EQ, l, r), nullptr);
    EXPECT_EQ(exp_logical(OP_ANDAND, l, r), nullptr);
    EXPECT_EQ(exp_assign(l, r), nullptr);
    EXPECT_EQ(exp_assignop('+', l, r), nullptr);
    EXPECT_EQ(exp_comma(l, r), nullptr);
    EXPECT_EQ(exp_ptr_add(0, l, r), nullptr);
    EXPECT_EQ(exp_ptr_diff(l, r), nullptr);
    // The two conditional calls together leave out each of the three operands in turn: the
    // condition is missing in the second call when side is 0.
    EXPECT_EQ(exp_cond(x, l, r), nullptr);
    EXPECT_EQ(exp_cond(l, x, r), nullptr);
  }
  // Both checks are needed: one covers printed text, warnings included, and the other the error
  // counter.
  EXPECT_EQ(captured(), "");
  EXPECT_EQ(error_count, 0);
}

using ExprDeathTest = ExprTest;

TEST_F(ExprDeathTest, UnknownConstantKind) {
  // 4 is not a constant kind that exp_const knows, which ends the program. GoogleTest runs the
  // statement in a child process, so the exit does not stop the other tests, and matches the text
  // as a regular expression against what the child wrote to stderr.
  EXPECT_EXIT(exp_const(4, 0), testing::ExitedWithCode(255),
              "Internal Error at 'exp_const'\n\t\t.source file 'expr:1.14', line 31.\n");
}
