// The rule actions of the declaration and expression rules, driven with
// the values the parser would hand them.
#include "decl_fixture.h"
#include "func.h"
#include "parse.h"
#include "parse_tables.h"

namespace {

// The other fields are zeroed, so an action that reads one of them sees 0 and not leftovers.
sem_value ptr_value(void *p) {
  sem_value v{};
  v.ptr = p;
  return v;
}

// Stands for a token or a class word, whose value travels in the 16-bit code field.
sem_value code_value(int code) {
  sem_value v{};
  v.code = static_cast<int16_t>(code);
  return v;
}

// Runs rule with the right side values given ($1 first); returns the result.
sem_value reduce(int rule, std::initializer_list<sem_value> values) {
  // Room for eight right side values; those not given stay zero, as for an empty rule.
  sem_value rhs[8] = {};
  int n = 0;
  for (const sem_value &v : values) rhs[n++] = v;
  // The result starts as a copy of $1, so a rule whose action sets nothing hands its first value
  // on, and an empty rule gives zeros.
  sem_value result = rhs[0];
  EXPECT_EQ(rule_action(rule, &result, rhs), 0);
  return result;
}

// Goes through rule 186 with a token of code 2, so the operands in these tests are built by the
// same action that handles a number in source text.
expr_node *constant(int value) {
  sem_value c{};
  c.code = 2;
  c.num = value;
  return static_cast<expr_node *>(reduce(186, {c}).ptr);
}

decl_node *dn(const sem_value &v) { return static_cast<decl_node *>(v.ptr); }

}  // namespace

using ActionsTest = DeclTest;

// The steps run bottom up, as the parser reduces them: each result is passed as a right side value
// of a later rule.
TEST_F(ActionsTest, AFunctionDeclarationRecord) {
  // int f();  : rules 29, 21, 49, 57, 53, 47, 45, 43, 17
  sem_value type = reduce(29, {code_value(0)});
  sem_value spec = reduce(21, {type});
  sem_value name = reduce(49, {ptr_value(const_cast<char *>("f"))});
  sem_value params = reduce(57, {});
  sem_value func = reduce(53, {name, code_value('('), params, code_value(')')});
  sem_value init = reduce(45, {func});
  sem_value list = reduce(43, {init});
  sem_value decl = reduce(17, {spec, list, code_value(';')});
  // The record has two branches: item leads to the specifier, next to the list of declarators.
  // Each list cell holds a pair, with the declarator in item and its initializer in next.
  pool_list *d = static_cast<pool_list *>(decl.ptr);
  EXPECT_EQ(d->kind, 7);
  decl_spec *s = static_cast<decl_spec *>(d->item);
  // No class word was given, which is recorded as sc_dummy and not yet as a real storage class.
  EXPECT_EQ(s->kind, sc_dummy);
  EXPECT_EQ(s->link, type_int);
  pool_list *cell = static_cast<pool_list *>(d->next);
  EXPECT_EQ(cell->next, nullptr);
  pool_list *id = static_cast<pool_list *>(cell->item);
  EXPECT_EQ(id->next, nullptr);  // no initializer
  decl_node *f = static_cast<decl_node *>(id->item);
  EXPECT_EQ(f->kind, dn_function);
  // An empty parameter list arrives as null, so it cannot be told from a missing one here.
  EXPECT_EQ(f->params, nullptr);
  EXPECT_EQ(f->child->kind, dn_ident);
  EXPECT_STREQ(f->child->text, "f");
}

TEST_F(ActionsTest, SpecifierForms) {
  sem_value st = reduce(23, {code_value(0)});
  EXPECT_EQ(st.code, sc_static);
  decl_spec *only_class = static_cast<decl_spec *>(reduce(20, {st}).ptr);
  EXPECT_EQ(only_class->kind, sc_static);
  // A class word without a type means int.
  EXPECT_EQ(only_class->link, type_int);
  decl_spec *both = static_cast<decl_spec *>(reduce(19, {st, reduce(28, {})}).ptr);
  EXPECT_EQ(both->link, type_char);
  const struct {
    int rule, sclass;
  } classes[] = {
      {22, sc_local}, {23, sc_static}, {24, sc_extern}, {25, sc_intern}, {26, sc_typedef}};
  // The token value passed in is 0 for each of them, so the class comes from the rule number
  // alone.
  for (const auto &c : classes) EXPECT_EQ(reduce(c.rule, {code_value(0)}).code, c.sclass);
  EXPECT_EQ(reduce(27, {}).ptr, type_void);
  EXPECT_EQ(reduce(36, {}).code, 4);
  EXPECT_EQ(reduce(37, {}).code, 5);
}

TEST_F(ActionsTest, ADefinitionWithoutSpecifiersReturnsInt) {
  // f() { : rules 49, 57, 53, then the implicit head mark (rule 10)
  sem_value name = reduce(49, {ptr_value(const_cast<char *>("f"))});
  sem_value func = reduce(53, {name, code_value('('), reduce(57, {}), code_value(')')});
  // Rule 10 is reduced in the middle of a definition and has no right side of its own. It gets a
  // pointer to stack[1], and the declarator it needs lies one slot below, in stack[0].
  sem_value stack[3] = {func, {}, {}};
  sem_value result{};
  EXPECT_EQ(rule_action(10, &result, &stack[1]), 0);
  ASSERT_NE(cur_func, nullptr);
  EXPECT_STREQ(cur_func->name, "f");
  EXPECT_EQ(cur_func->sclass, sc_global);
  EXPECT_EQ(cur_func->has_body, 1);
  EXPECT_TRUE(is_function(cur_func->type));
  // With no specifier in front, the return type falls back to int.
  EXPECT_EQ(cur_func->type->father, type_int);
  EXPECT_EQ(func_level, 1);
  // The action opened the function and raised func_level; no end of the body is reduced here, so
  // the test sets it back.
  func_level = 0;
}

TEST_F(ActionsTest, ArraySizes) {
  sem_value name = reduce(49, {ptr_value(const_cast<char *>("a"))});
  decl_node *five =
      dn(reduce(52, {name, code_value('['), ptr_value(constant(5)), code_value(']')}));
  decl_node *empty = dn(reduce(52, {name, code_value('['), ptr_value(nullptr), code_value(']')}));
  EXPECT_EQ(five->kind, dn_array);
  EXPECT_EQ(five->dim, 5);
  // Empty brackets arrive as a null expression and are kept as dimension 0, the mark for a size
  // still to be found.
  EXPECT_EQ(empty->dim, 0);
  sym_entry *x = new_glo_sym(save_glo_name("x"));
  x->type = type_int;
  sem_value var = reduce(185, {ptr_value(const_cast<char *>("x"))});
  capture();
  // A variable is no constant, so the action reports it and goes on with dimension 1, which keeps
  // the declarator usable.
  decl_node *bad = dn(reduce(52, {name, code_value('['), var, code_value(']')}));
  EXPECT_EQ(captured(), "error : array size must be constant\n");
  EXPECT_EQ(bad->dim, 1);
}

TEST_F(ActionsTest, BracketsWithNothingInFrontMeanAPointer) {
  // Rule 80 covers brackets without a name. The null size is what selects the pointer; the
  // constant 3 below gives an array by the same rule.
  decl_node *p = dn(reduce(80, {code_value('['), ptr_value(nullptr), code_value(']')}));
  EXPECT_EQ(p->kind, dn_pointer);
  EXPECT_EQ(p->child->kind, dn_abstract);
  decl_node *a = dn(reduce(80, {code_value('['), ptr_value(constant(3)), code_value(']')}));
  EXPECT_EQ(a->kind, dn_array);
  EXPECT_EQ(a->dim, 3);
  EXPECT_EQ(a->child->kind, dn_abstract);
  // The same brackets after a name are an array of dimension 0.
  sem_value name = reduce(49, {ptr_value(const_cast<char *>("b"))});
  decl_node *b = dn(reduce(52, {name, code_value('['), ptr_value(nullptr), code_value(']')}));
  EXPECT_EQ(b->kind, dn_array);
  EXPECT_EQ(b->dim, 0);
}

TEST_F(ActionsTest, Initializers) {
  sem_value str{};
  str.code = 3;
  str.num = 7;
  // A token of code 3 becomes an OP_STRING node. Rule 70 accepts it beside constants without a
  // message.
  sem_value s = reduce(186, {str});
  capture();
  pool_list *item = static_cast<pool_list *>(reduce(70, {s}).ptr);
  reduce(70, {ptr_value(nullptr)});  // a failed expression was reported already
  EXPECT_EQ(captured(), "");
  // A single expression becomes an item of kind 8, while the braces further down have kind 0; that
  // is how the two are told apart.
  EXPECT_EQ(item->kind, 8);
  EXPECT_EQ(static_cast<expr_node *>(item->item)->op, OP_STRING);
  sym_entry *x = new_glo_sym(save_glo_name("x"));
  x->type = type_int;
  capture();
  reduce(70, {reduce(185, {ptr_value(const_cast<char *>("x"))})});
  EXPECT_EQ(captured(), "error : nonconstant initializer\n");
  // {1, 2}: a brace item holding the two in source order.
  sem_value one = reduce(70, {ptr_value(constant(1))});
  // Rule 73 starts the list with its first item and rule 74 appends, so the head stays the item
  // for 1 and its next leads to 2.
  sem_value list = reduce(73, {one});
  list = reduce(74, {list, code_value(','), reduce(70, {ptr_value(constant(2))})});
  pool_list *braces =
      static_cast<pool_list *>(reduce(71, {code_value('{'), list, code_value('}')}).ptr);
  EXPECT_EQ(braces->kind, 0);
  pool_list *first = static_cast<pool_list *>(braces->item);
  EXPECT_EQ(static_cast<expr_node *>(first->item)->value, 1);
  EXPECT_EQ(static_cast<expr_node *>(static_cast<pool_list *>(first->next)->item)->value, 2);
}

TEST_F(ActionsTest, OperatorNamesOfOverloadableOperators) {
  // Each row gives the rule, the token's character, the operator code expected from it and the
  // text for that code. Several rules serve more than one operator, so the character makes the
  // choice, and 40 and 41 stand for <= and >=.
  const struct {
    int rule, ch, code;
    const char *name;
  } table[] = {
      {197, '|', 37, "|"},   {198, '^', 50, "^"},  {199, '&', 1, "???"},  {200, '*', 24, "???"},
      {201, '.', 61, "???"}, {202, '+', 0, "+"},   {202, '-', 49, "-"},   {203, '>', 47, ">>"},
      {203, '<', 46, "<<"},  {204, '/', 18, "/"},  {204, '%', 34, "%"},   {205, '>', 22, ">"},
      {205, 40, 29, "<="},   {205, 41, 21, ">="},  {205, '<', 30, "<"},   {206, '=', 19, "=="},
      {206, '!', 36, "!="},  {207, '+', 51, "+="}, {207, '-', 52, "-="},  {207, '*', 53, "*="},
      {207, '/', 54, "/="},  {207, '%', 55, "%="}, {207, '<', 56, "<<="}, {207, '>', 57, ">>="},
      {207, '|', 58, "|="},  {207, '&', 59, "&="}, {207, '^', 94, "???"}, {208, '+', 42, "++"},
      {208, '-', 41, "--"},  {209, '!', 31, "!"},  {209, '~', 9, "~"},    {210, '=', 60, "="},
      {211, '|', 32, "||"},  {212, '&', 28, "&&"},
  };
  for (const auto &e : table) {
    sem_value op = reduce(e.rule, {code_value(e.ch)});
    EXPECT_EQ(op.code, e.code) << e.rule << " " << e.ch;
    // The code is fed on into rule 50 at once, which turns it into a dn_operator declarator. That
    // checks that both rules agree on the numbering. The 0 only fills the place of the first right
    // side symbol.
    decl_node *d = dn(reduce(50, {code_value(0), op}));
    EXPECT_EQ(d->kind, dn_operator);
    EXPECT_STREQ(d->text, e.name) << e.rule << " " << e.ch;
  }
}

TEST_F(ActionsTest, BinaryOperatorsByTheirTokens) {
  const struct {
    int rule, ch, left, right, value;
  } table[] = {
      {153, '|', 6, 3, 7}, {155, '^', 6, 3, 5}, {157, '&', 6, 3, 2},  {159, '=', 2, 2, 1},
      {159, '!', 2, 2, 0}, {161, '<', 1, 2, 1}, {161, '>', 1, 2, 0},  {161, 40, 2, 2, 1},
      {161, 41, 1, 2, 0},  {163, '>', 8, 1, 4}, {163, '<', 8, 1, 16}, {165, '+', 5, 3, 8},
      {165, '-', 5, 3, 2}, {167, '%', 7, 3, 1}, {167, '/', 7, 3, 2},  {168, '*', 7, 3, 21},
  };
  // Both operands are constants, so the result is folded to one OP_CONST node and its value shows
  // which operator was chosen: 6 and 3 give 7 for |, 5 for ^ and 2 for &.
  for (const auto &e : table) {
    sem_value r = reduce(
        e.rule, {ptr_value(constant(e.left)), code_value(e.ch), ptr_value(constant(e.right))});
    expr_node *n = static_cast<expr_node *>(r.ptr);
    // Asserted and not just expected, because the next lines read through the pointer.
    ASSERT_NE(n, nullptr) << e.rule;
    EXPECT_EQ(n->op, OP_CONST) << e.rule;
    EXPECT_EQ(n->value, e.value) << e.rule << " " << e.ch;
  }
}

TEST_F(ActionsTest, UnaryOperatorsByTheirTokens) {
  const struct {
    int rule, ch, operand, value;
  } table[] = {
      {175, '-', 5, -5},
      {175, '+', 5, 5},
      {176, '!', 0, 1},
      {176, '~', 0, -1},
  };
  // These are folded too: ! turns 0 into 1, while ~ turns it into -1.
  for (const auto &e : table) {
    expr_node *n = static_cast<expr_node *>(
        reduce(e.rule, {code_value(e.ch), ptr_value(constant(e.operand))}).ptr);
    EXPECT_EQ(n->value, e.value) << e.rule << " " << e.ch;
  }
  // Increment and decrement need an object, so a variable takes the place of the constants and the
  // node's op is checked instead of a value.
  sym_entry *x = new_glo_sym(save_glo_name("x"));
  x->type = type_int;
  const struct {
    int rule, ch, op;
  } steps[] = {
      {172, '+', OP_PREINC}, {172, '-', OP_PREDEC}, {184, '+', OP_POSTINC}, {184, '-', OP_POSTDEC}};
  for (const auto &s : steps) {
    sem_value var = reduce(185, {ptr_value(const_cast<char *>("x"))});
    // The order of the right side differs: the operator comes first in rule 172 and last in rule
    // 184.
    sem_value r =
        s.rule == 172 ? reduce(172, {code_value(s.ch), var}) : reduce(184, {var, code_value(s.ch)});
    EXPECT_EQ(static_cast<expr_node *>(r.ptr)->op, s.op);
  }
}

TEST_F(ActionsTest, ListsEndRecoveryAtTheirCommas) {
  // In these list rules, reaching the comma and the item after it counts as recovered, so
  // error_status drops from 3 to 0. The null items show that this does not depend on what the list
  // holds.
  for (int rule : {2, 61, 64, 136, 138, 192, 195}) {
    error_status = 3;
    reduce(rule, {ptr_value(nullptr), code_value(','), ptr_value(nullptr)});
    EXPECT_EQ(error_status, 0) << rule;
  }
  error_status = 3;
  // Rule 139 has the same shape but leaves recovery running, so it must stay out of the loop
  // above.
  reduce(139, {ptr_value(nullptr), code_value(','), ptr_value(nullptr)});
  EXPECT_EQ(error_status, 3);
  error_status = 0;
}

TEST_F(ActionsTest, ChainsAfterAnErrorRuleStartAgain) {
  // parameter_list error (rule 62) leaves none; the next ',' item starts a list.
  EXPECT_EQ(reduce(62, {ptr_value(nullptr)}).ptr, nullptr);
  // The type is wrapped by rule 67 before it is listed, so the list cell holds that record and not
  // the type.
  sem_value pd = reduce(67, {ptr_value(type_int)});
  pool_list *list =
      static_cast<pool_list *>(reduce(61, {ptr_value(nullptr), code_value(','), pd}).ptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->item, pd.ptr);
  EXPECT_EQ(list->next, nullptr);
  // ... and "..." is appended as its own cell.
  pool_list *dots = static_cast<pool_list *>(reduce(59, {ptr_value(list)}).ptr);
  EXPECT_EQ(static_cast<pool_list *>(dots->next)->item, type_ellipsis);
}

TEST_F(ActionsTest, DeclarationsGiveTheirRecordsBack) {
  // int a;  at the head of a body (rule 15), then at file scope (rule 6).
  func_level = 1;
  sem_value local = ptr_value(declaration(sc_dummy, type_int, ident("a")));
  // Shows that the record really took pool space, without which the zero after the reduction would
  // prove nothing.
  EXPECT_GT(pool_used(), 0);
  reduce(15, {ptr_value(nullptr), local});
  // The pool is empty again, so the record in local must not be read after this reduction.
  EXPECT_EQ(pool_used(), 0);
  EXPECT_EQ(find_loc_sym("a")->sclass, sc_local);
  func_level = 0;
  // The same name can be declared again, since at level 0 it goes into the global table.
  sem_value global = ptr_value(declaration(sc_dummy, type_int, ident("a")));
  EXPECT_GT(pool_used(), 0);
  reduce(6, {global});
  EXPECT_EQ(pool_used(), 0);
  EXPECT_EQ(find_glo_sym("a")->sclass, sc_global);
}

TEST_F(ActionsTest, PassRulesKeepTheFirstValueAndChangeNothing) {
  // The %pass rules have no case of their own: each leaves $1 as it was,
  // ends no error recovery and takes nothing from the pool.
  int pass_rules = 0;
  for (int rule = 1; rule < PARSE_RULES; ++rule) {
    if (!parse_rule_pass[rule]) continue;
    ++pass_rules;
    error_status = 3;
    sem_value first{};
    first.code = 7;
    first.num = 11;
    // An address used as a mark: it is compared afterwards and cannot be mistaken for a null or a
    // pool record.
    first.ptr = &first;
    sem_value result = reduce(rule, {first, code_value(';'), code_value('}')});
    EXPECT_EQ(result.code, 7) << rule;
    EXPECT_EQ(result.num, 11) << rule;
    EXPECT_EQ(result.ptr, &first) << rule;
    EXPECT_EQ(error_status, 3) << rule;
    EXPECT_EQ(pool_used(), 0) << rule;
  }
  // The count guards the loop, which would also succeed if the table marked no rule at all. A
  // grammar change that adds or removes a pass rule has to change this number.
  EXPECT_EQ(pass_rules, 45);  // the expression chains, empty lists, statement kinds
  error_status = 0;
}
