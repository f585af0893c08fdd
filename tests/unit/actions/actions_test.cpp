// The rule actions of the declaration and expression rules, driven with
// the values the parser would hand them.
#include "decl_fixture.h"
#include "func.h"
#include "names.h"
#include "parse.h"
#include "parse_actions.h"
#include "parse_tables.h"

namespace {

// Wraps a pointer as the parser's value for a symbol; the fields not set here are zero.
sem_value ptr_value(void *p) {
  sem_value v{};
  v.ptr = p;
  return v;
}

// Wraps a token's character or code as the scanner's value for it, narrowed to the 16 bits the
// code field is given here.
sem_value code_value(int code) {
  sem_value v{};
  v.code = static_cast<int16_t>(code);
  return v;
}

// Runs rule with the right side values given ($1 first) on a stack that
// has empty cells below them, as a mark's action reads; returns the result.
sem_value reduce(int rule, std::initializer_list<sem_value> values) {
  // Four zero cells lie below $1, which leaves room for at most eight values on the right side.
  sem_value stack[12] = {};
  sem_value *rhs = &stack[4];
  int n = 0;
  for (const sem_value &v : values) rhs[n++] = v;
  // The result starts as $1, as in yacc, so an action that sets nothing hands its first value on;
  // with no values it starts as zero.
  sem_value result = rhs[0];
  EXPECT_EQ(rule_action(rule, &result, rhs), 0);
  return result;
}

// Builds a number node through the constant rule itself. Code 2 marks a number here; the
// Initializers test passes code 3 to get a string node.
expr_node *constant(int value) {
  sem_value c{};
  c.code = 2;
  c.num = value;
  return static_cast<expr_node *>(reduce(rule::constant, {c}).ptr);
}

decl_node *dn(const sem_value &v) { return static_cast<decl_node *>(v.ptr); }

}  // namespace

using ActionsTest = DeclTest;

// Builds the record bottom up, feeding each result to the next rule in the order a parser would
// reduce them, and then walks down the finished record.
TEST_F(ActionsTest, AFunctionDeclarationRecord) {
  // int f();  : [specifier_int] [specifiers_type] [declarator_name]
  // [parameters_none] [declarator_function], declarator : direct_declarator
  // (a pass rule), [init_declarator_plain] [init_declarators_first] [declaration]
  sem_value type = reduce(rule::specifier_int, {code_value(0)});
  sem_value spec = reduce(rule::specifiers_type, {type});
  sem_value name = reduce(rule::declarator_name, {ptr_value(intern_text("f"))});
  sem_value params = reduce(rule::parameters_none, {});
  // The parentheses are passed too, since an action finds its values by position: the parameters
  // must be $3.
  sem_value func =
      reduce(rule::declarator_function, {name, code_value('('), params, code_value(')')});
  sem_value init = reduce(rule::init_declarator_plain, {func});
  sem_value list = reduce(rule::init_declarators_first, {init});
  sem_value decl = reduce(rule::declaration, {spec, list, code_value(';')});
  // The head cell holds the specifiers in item and the chain of declarators in next; each cell of
  // that chain points to a pair of declarator and initializer.
  pool_list *d = static_cast<pool_list *>(decl.ptr);
  EXPECT_EQ(d->kind, DECLARATION);
  decl_spec *s = static_cast<decl_spec *>(d->item);
  // No storage class was written, which the record keeps as sc_dummy until the declaration is
  // carried out.
  EXPECT_EQ(s->kind, sc_dummy);
  EXPECT_EQ(s->link, type_int);
  pool_list *cell = static_cast<pool_list *>(d->next);
  EXPECT_EQ(cell->next, nullptr);
  pool_list *id = static_cast<pool_list *>(cell->item);
  EXPECT_EQ(id->next, nullptr);  // no initializer
  decl_node *f = static_cast<decl_node *>(id->item);
  // The function node is on the outside and the name is its child, so the tree is read from the
  // type inwards to the identifier.
  EXPECT_EQ(f->kind, dn_function);
  EXPECT_EQ(f->params, nullptr);
  EXPECT_EQ(f->child->kind, dn_ident);
  EXPECT_STREQ(f->child->name->text, "f");
}

TEST_F(ActionsTest, SpecifierForms) {
  sem_value st = reduce(rule::class_static, {code_value(0)});
  EXPECT_EQ(st.code, sc_static);
  // A storage class without a type, as in "static x;", means int.
  decl_spec *only_class = static_cast<decl_spec *>(reduce(rule::specifiers_class, {st}).ptr);
  EXPECT_EQ(only_class->kind, sc_static);
  EXPECT_EQ(only_class->link, type_int);
  // With both given, the type comes from the second value and is not replaced by the int of the
  // case above.
  decl_spec *both = static_cast<decl_spec *>(
      reduce(rule::specifiers_both, {st, reduce(rule::specifier_char, {})}).ptr);
  EXPECT_EQ(both->link, type_char);
  const struct {
    int rule, sclass;
  } classes[] = {{rule::class_auto, sc_local},
                 {rule::class_static, sc_static},
                 {rule::class_extern, sc_extern},
                 {rule::class_intern, sc_intern},
                 {rule::class_typedef, sc_typedef}};
  // The keyword's own value is 0 in each case, so the class has to come from the rule number.
  // "auto" gives sc_local.
  for (const auto &c : classes) EXPECT_EQ(reduce(c.rule, {code_value(0)}).code, c.sclass);
  EXPECT_EQ(reduce(rule::specifier_void, {}).ptr, type_void);
  EXPECT_EQ(reduce(rule::struct_keyword, {}).code, SU_STRUCT);
  EXPECT_EQ(reduce(rule::union_keyword, {}).code, SU_UNION);
}

TEST_F(ActionsTest, AStructWithNeitherTagNorBodyIsASyntaxErrorAndInt) {
  // The head alone is no error yet, because a body could still follow; the message is expected
  // when struct_reference finds neither tag nor body.
  sem_value head = reduce(rule::struct_untagged, {reduce(rule::struct_keyword, {})});
  capture();
  EXPECT_EQ(reduce(rule::struct_reference, {head}).ptr, type_int);
  EXPECT_EQ(captured(), "error : syntax error\n");
  // The type falls back to int so that parsing can go on, and no entry of the struct table is used
  // up.
  EXPECT_EQ(glo_struct_fill, 0);
}

TEST_F(ActionsTest, ADefinitionWithoutSpecifiersReturnsInt) {
  // f() { : [declarator_name] [parameters_none] [declarator_function], then
  // the implicit head mark
  sem_value name = reduce(rule::declarator_name, {ptr_value(intern_text("f"))});
  sem_value func =
      reduce(rule::declarator_function,
             {name, code_value('('), reduce(rule::parameters_none, {}), code_value(')')});
  // The head mark has an empty right side and reads the declarator from the cell below it.
  // reduce() leaves those cells zero, so the stack is laid out by hand, with rhs at stack[1] and
  // the declarator at rhs[-1].
  sem_value stack[3] = {func, {}, {}};
  sem_value result{};
  EXPECT_EQ(rule_action(rule::implicit_function_head, &result, &stack[1]), 0);
  ASSERT_NE(cur_func, nullptr);
  EXPECT_STREQ(cur_func->name->text, "f");
  // With neither class nor type written, the function becomes global and its type's father, the
  // return type, is int.
  EXPECT_EQ(cur_func->sclass, sc_global);
  EXPECT_EQ(cur_func->has_body, 1);
  EXPECT_TRUE(is_function(cur_func->type));
  EXPECT_EQ(cur_func->type->father, type_int);
  EXPECT_EQ(func_level, 1);
  // The action has raised func_level to 1 on entering the function; it is a global, so it is put
  // back to file scope here.
  func_level = 0;
}

TEST_F(ActionsTest, ArraySizes) {
  sem_value name = reduce(rule::declarator_name, {ptr_value(intern_text("a"))});
  decl_node *five = dn(reduce(rule::declarator_array,
                              {name, code_value('['), ptr_value(constant(5)), code_value(']')}));
  // A null expression stands for empty brackets and gives dimension 0, which is no error at this
  // point.
  decl_node *empty = dn(
      reduce(rule::declarator_array, {name, code_value('['), ptr_value(nullptr), code_value(']')}));
  EXPECT_EQ(five->kind, dn_array);
  EXPECT_EQ(five->dim, 5);
  EXPECT_EQ(empty->dim, 0);
  // x must be a declared variable, so that the name rule yields a good expression and the message
  // is about the size alone.
  sym_entry *x = new_glo_sym(save_glo_name(intern_text("x")));
  x->type = type_int;
  sem_value var = reduce(rule::name, {ptr_value(intern_text("x"))});
  capture();
  decl_node *bad =
      dn(reduce(rule::declarator_array, {name, code_value('['), var, code_value(']')}));
  EXPECT_EQ(captured(), "error : array size must be constant\n");
  // After the error the array gets dimension 1, not 0, which would look the same as empty
  // brackets.
  EXPECT_EQ(bad->dim, 1);
}

TEST_F(ActionsTest, BracketsWithNothingInFrontMeanAPointer) {
  decl_node *p =
      dn(reduce(rule::abstract_brackets, {code_value('['), ptr_value(nullptr), code_value(']')}));
  // In an abstract declarator "[]" gives the same kind of node as a '*', over the empty name; a
  // size, as in "[3]", keeps it an array.
  EXPECT_EQ(p->kind, dn_pointer);
  EXPECT_EQ(p->child->kind, dn_abstract);
  decl_node *a = dn(
      reduce(rule::abstract_brackets, {code_value('['), ptr_value(constant(3)), code_value(']')}));
  EXPECT_EQ(a->kind, dn_array);
  EXPECT_EQ(a->dim, 3);
  EXPECT_EQ(a->child->kind, dn_abstract);
  // The same brackets after a name are an array of dimension 0.
  sem_value name = reduce(rule::declarator_name, {ptr_value(intern_text("b"))});
  decl_node *b = dn(
      reduce(rule::declarator_array, {name, code_value('['), ptr_value(nullptr), code_value(']')}));
  EXPECT_EQ(b->kind, dn_array);
  EXPECT_EQ(b->dim, 0);
}

TEST_F(ActionsTest, Initializers) {
  sem_value str{};
  str.code = 3;
  str.num = 7;
  sem_value s = reduce(rule::constant, {str});
  capture();
  // A string counts as a constant initializer: no message comes, and the item holds the string
  // node unchanged.
  pool_list *item = static_cast<pool_list *>(reduce(rule::initializer_expression, {s}).ptr);
  reduce(rule::initializer_expression,
         {ptr_value(nullptr)});  // a failed expression was reported already
  EXPECT_EQ(captured(), "");
  EXPECT_EQ(item->kind, INIT_EXPR);
  EXPECT_EQ(static_cast<expr_node *>(item->item)->op, OP_STRING);
  // A plain int variable has no value known at compile time, so as an initializer it must be
  // refused.
  sym_entry *x = new_glo_sym(save_glo_name(intern_text("x")));
  x->type = type_int;
  capture();
  reduce(rule::initializer_expression, {reduce(rule::name, {ptr_value(intern_text("x"))})});
  EXPECT_EQ(captured(), "error : nonconstant initializer\n");
  // {1, 2}: a brace item holding the two in source order.
  sem_value one = reduce(rule::initializer_expression, {ptr_value(constant(1))});
  sem_value list = one;  // initializer_list : initializer, a pass rule
  // The second item is appended to the chain of the first, so the list still begins with the item
  // for 1.
  list = reduce(
      rule::initializers_more,
      {list, code_value(','), reduce(rule::initializer_expression, {ptr_value(constant(2))})});
  // The braces become one item whose own item field points to the chain, which lets a braced list
  // stand wherever a single initializer can.
  pool_list *braces = static_cast<pool_list *>(
      reduce(rule::initializer_braces, {code_value('{'), list, code_value('}')}).ptr);
  EXPECT_EQ(braces->kind, INIT_BRACES);
  pool_list *first = static_cast<pool_list *>(braces->item);
  EXPECT_EQ(static_cast<expr_node *>(first->item)->value, 1);
  EXPECT_EQ(static_cast<expr_node *>(static_cast<pool_list *>(first->next)->item)->value, 2);
}

// Each row goes through two rules: the first turns the token's character into an operator code,
// the second turns that code into the text of a declarator name. One character can mean different
// operators by its rule: '>' is OP_SHR under operator_shiftop but OP_GT under operator_compop.
TEST_F(ActionsTest, OperatorNamesOfOverloadableOperators) {
  const struct {
    int rule, ch, code;
    const char *name;
  } table[] = {
      {rule::operator_or, '|', OP_OR, "|"},
      {rule::operator_xor, '^', OP_XOR, "^"},
      {rule::operator_and, '&', OP_OPERATOR_AMP, "???"},
      {rule::operator_star, '*', OP_OPERATOR_STAR, "???"},
      {rule::operator_dot, '.', OP_OPERATOR_DOT, "???"},
      {rule::operator_addop, '+', OP_ADD, "+"},
      {rule::operator_addop, '-', OP_SUB, "-"},
      {rule::operator_shiftop, '>', OP_SHR, ">>"},
      {rule::operator_shiftop, '<', OP_SHL, "<<"},
      {rule::operator_mulop, '/', OP_DIV, "/"},
      {rule::operator_mulop, '%', OP_MOD, "%"},
      {rule::operator_compop, '>', OP_GT, ">"},
      {rule::operator_compop, COMPOP_LE, OP_LE, "<="},
      {rule::operator_compop, COMPOP_GE, OP_GE, ">="},
      {rule::operator_compop, '<', OP_LT, "<"},
      {rule::operator_eqop, '=', OP_EQ, "=="},
      {rule::operator_eqop, '!', OP_NE, "!="},
      {rule::operator_assignop, '+', OP_ADD_ASSIGN, "+="},
      {rule::operator_assignop, '-', OP_SUB_ASSIGN, "-="},
      {rule::operator_assignop, '*', OP_MUL_ASSIGN, "*="},
      {rule::operator_assignop, '/', OP_DIV_ASSIGN, "/="},
      {rule::operator_assignop, '%', OP_MOD_ASSIGN, "%="},
      {rule::operator_assignop, '<', OP_SHL_ASSIGN, "<<="},
      {rule::operator_assignop, '>', OP_SHR_ASSIGN, ">>="},
      {rule::operator_assignop, '|', OP_OR_ASSIGN, "|="},
      {rule::operator_assignop, '&', OP_AND_ASSIGN, "&="},
      {rule::operator_assignop, '^', '^', "???"},  // no code: the character itself
      {rule::operator_incdecop, '+', OP_PREINC, "++"},
      {rule::operator_incdecop, '-', OP_PREDEC, "--"},
      {rule::operator_unop, '!', OP_LNOT, "!"},
      {rule::operator_unop, '~', OP_COMPL, "~"},
      {rule::operator_set, '=', OP_SET, "="},
      {rule::operator_logor, '|', OP_OROR, "||"},
      {rule::operator_logand, '&', OP_ANDAND, "&&"},
  };
  for (const auto &e : table) {
    sem_value op = reduce(e.rule, {code_value(e.ch)});
    EXPECT_EQ(op.code, e.code) << e.rule << " " << e.ch;
    decl_node *d = dn(reduce(rule::declarator_operator, {code_value(0), op}));
    EXPECT_EQ(d->kind, dn_operator);
    EXPECT_STREQ(d->name->text, e.name) << e.rule << " " << e.ch;
  }
}

// Both operands are constants, so each action must fold them into a single OP_CONST node, and the
// value shows which operator was chosen: 6 and 3 give 7 with '|', 5 with '^' and 2 with '&'.
TEST_F(ActionsTest, BinaryOperatorsByTheirTokens) {
  const struct {
    int rule, ch, left, right, value;
  } table[] = {
      {rule::bitwise_or, '|', 6, 3, 7},       {rule::bitwise_xor, '^', 6, 3, 5},
      {rule::bitwise_and, '&', 6, 3, 2},      {rule::equality, '=', 2, 2, 1},
      {rule::equality, '!', 2, 2, 0},         {rule::relational, '<', 1, 2, 1},
      {rule::relational, '>', 1, 2, 0},       {rule::relational, COMPOP_LE, 2, 2, 1},
      {rule::relational, COMPOP_GE, 1, 2, 0}, {rule::shift, '>', 8, 1, 4},
      {rule::shift, '<', 8, 1, 16},           {rule::additive, '+', 5, 3, 8},
      {rule::additive, '-', 5, 3, 2},         {rule::multiplicative, '%', 7, 3, 1},
      {rule::multiplicative, '/', 7, 3, 2},   {rule::multiply, '*', 7, 3, 21},
  };
  // New constants are built for each row, so no row depends on what folding did to the operands of
  // another.
  for (const auto &e : table) {
    sem_value r = reduce(
        e.rule, {ptr_value(constant(e.left)), code_value(e.ch), ptr_value(constant(e.right))});
    expr_node *n = static_cast<expr_node *>(r.ptr);
    // Stops the test on a null result, since the checks below read through the pointer.
    ASSERT_NE(n, nullptr) << e.rule;
    EXPECT_EQ(n->op, OP_CONST) << e.rule;
    EXPECT_EQ(n->value, e.value) << e.rule << " " << e.ch;
  }
}

// Signs and complements are folded like the binary operators, so the value is enough to check
// them; the increments need a variable and are checked by their operator codes.
TEST_F(ActionsTest, UnaryOperatorsByTheirTokens) {
  const struct {
    int rule, ch, operand, value;
  } table[] = {
      {rule::unary_sign, '-', 5, -5},
      {rule::unary_sign, '+', 5, 5},
      {rule::unary_not, '!', 0, 1},
      {rule::unary_not, '~', 0, -1},
  };
  for (const auto &e : table) {
    expr_node *n = static_cast<expr_node *>(
        reduce(e.rule, {code_value(e.ch), ptr_value(constant(e.operand))}).ptr);
    EXPECT_EQ(n->value, e.value) << e.rule << " " << e.ch;
  }
  // An increment needs an operand that can be stored to, which a constant is not; x is declared
  // for that.
  sym_entry *x = new_glo_sym(save_glo_name(intern_text("x")));
  x->type = type_int;
  const struct {
    int rule, ch, op;
  } steps[] = {{rule::pre_incdec, '+', OP_PREINC},
               {rule::pre_incdec, '-', OP_PREDEC},
               {rule::post_incdec, '+', OP_POSTINC},
               {rule::post_incdec, '-', OP_POSTDEC}};
  for (const auto &s : steps) {
    sem_value var = reduce(rule::name, {ptr_value(intern_text("x"))});
    // The operator is the first value in the prefix form and the second in the postfix form, so
    // the two calls pass them in opposite order.
    sem_value r = s.rule == rule::pre_incdec ? reduce(rule::pre_incdec, {code_value(s.ch), var})
                                             : reduce(rule::post_incdec, {var, code_value(s.ch)});
    EXPECT_EQ(static_cast<expr_node *>(r.ptr)->op, s.op);
  }
}

TEST_F(ActionsTest, ListsEndRecoveryAtTheirCommas) {
  // These rules each have a comma that was read successfully, also when the list before it was in
  // error, and so they must clear the recovery state. The null values keep the actions from
  // building anything of substance.
  for (int rule :
       {rule::unit_declaration, rule::parameters_more, rule::parameters_error_more, rule::comma,
        rule::expression_error_more, rule::arguments_more, rule::arguments_error_more}) {
    // Set again for each rule, because the one before has cleared it.
    error_status = 3;
    reduce(rule, {ptr_value(nullptr), code_value(','), ptr_value(nullptr)});
    EXPECT_EQ(error_status, 0) << rule;
  }
  error_status = 3;
  // Here the error comes after the comma, so recovery is still going on and the state must stay at
  // 3.
  reduce(rule::expression_comma_error, {ptr_value(nullptr), code_value(','), ptr_value(nullptr)});
  EXPECT_EQ(error_status, 3);
  // The parser's state is global and is left clear for what runs next.
  error_status = 0;
}

TEST_F(ActionsTest, ChainsAfterAnErrorRuleStartAgain) {
  // parameter_list error ([parameters_error]) leaves none; the next ',' item
  // starts a list.
  EXPECT_EQ(reduce(rule::parameters_error, {ptr_value(nullptr)}).ptr, nullptr);
  // A parameter with a type and no name, as in "int f(int);".
  sem_value pd = reduce(rule::parameter_type_only, {ptr_value(type_int)});
  // The null list is what the error rule above left. The new parameter becomes the first cell
  // instead of being linked to a missing one.
  pool_list *list = static_cast<pool_list *>(
      reduce(rule::parameters_more, {ptr_value(nullptr), code_value(','), pd}).ptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->item, pd.ptr);
  EXPECT_EQ(list->next, nullptr);
  // ... and "..." is appended as its own cell.
  pool_list *dots =
      static_cast<pool_list *>(reduce(rule::parameters_ellipsis, {ptr_value(list)}).ptr);
  // The result is still the head of the list: int is its first cell and the ellipsis type its
  // second.
  EXPECT_EQ(static_cast<pool_list *>(dots->next)->item, type_ellipsis);
}

TEST_F(ActionsTest, DeclarationsGiveTheirRecordsBack) {
  // int a;  at the head of a body ([local_declaration]), then at file scope
  // ([file_declaration]).
  func_level = 1;
  sem_value local = ptr_value(declaration(sc_dummy, type_int, ident("a")));
  // Shows that the record does take room in the pool, without which the check for 0 afterwards
  // would prove nothing.
  EXPECT_GT(pool_used(), 0);
  reduce(rule::local_declaration, {ptr_value(nullptr), local});
  // The action has entered the symbol and released the whole record, so nothing may keep a pointer
  // into it past this point.
  EXPECT_EQ(pool_used(), 0);
  EXPECT_EQ(find_loc_sym(intern_text("a"))->sclass, sc_local);
  // Back to file scope before the second record is handled, or its symbol would be taken for a
  // local.
  func_level = 0;
  sem_value global = ptr_value(declaration(sc_dummy, type_int, ident("a")));
  EXPECT_GT(pool_used(), 0);
  reduce(rule::file_declaration, {global});
  EXPECT_EQ(pool_used(), 0);
  EXPECT_EQ(find_glo_sym(intern_text("a"))->sclass, sc_global);
}
