// Operator checking: the types of the operands against the operator,
// conversions, constant folding and the node of the result.
#include "expr.h"

#include <cstdio>
#include <cstring>

#include "diag.h"
#include "lex.h"
#include "misc.h"
#include "names.h"
#include "opname.h"
#include "options.h"
#include "pool.h"
#include "symtab.h"
#include "types.h"

// ------------------------------------------------------------- helpers

// Arrays are used through the address of their first element.
static void decay(expr_node *n) {
  // Only the type changes. A node of array type already computes the array's address, so no
  // operator is added and the node is altered in place.
  if (is_array(n->type)) n->type = ptr_to(n->type->father);
}

static int is_const(const expr_node *n) { return n->op == OP_CONST; }

static int both_integral(const expr_node *l, const expr_node *r) {
  return is_integral(l->type) && is_integral(r->type);
}

static expr_node *new_const(char letter, type_ref type, int32_t value) {
  expr_node *n = new_node1(OP_CONST, letter, type, nullptr);
  n->value = value;
  return n;
}

// An OP_VAR or OP_REFVAR of symbol s at offset 0.
static expr_node *new_var(int16_t op, type_ref type, sym_entry *s) {
  // The letter is 'A' whatever the symbol's own type, because the node yields an address. Loading
  // a value from there takes an OP_IND above it.
  expr_node *v = new_node1(op, 'A', type, nullptr);
  v->sym = s;
  return v;
}

// The value stored at the address that addr computes.
static expr_node *new_ind(expr_node *addr, char letter, type_ref type) {
  return new_node1(OP_IND, letter, type, addr);
}

// Constant address arithmetic stays in the variable's 16-bit offset.
static void add_offset(expr_node *v, int delta) { v->offset = (int16_t)(v->offset + delta); }

// The two operand complaints, each worded in one place; the second keeps
// the spelling its operators have always reported.
static expr_node *illegal_operand(const char *name) {
  error_msg("'%s' : illegal operand", name);
  return nullptr;
}

static void illregal_operand(int op) { error_msg("'%s' : illregal operand", operator_name(op)); }

// ------------------------------------------------ primary expressions

expr_node *exp_const(int kind, int32_t value) {
  switch (kind) {
    case CONST_CHAR:
    case CONST_INT:
      return new_const('I', type_int, value);
    case CONST_STRING: {
      // A string is typed as a pointer and is not an OP_CONST, so the folding paths and the
      // constant branch of exp_cast pass it by.
      expr_node *n = new_node1(OP_STRING, 'A', ptr_char, nullptr);
      n->value = value;
      return n;
    }
    default:
      internal_error("exp_const", "expr", EXPR_REVISION, 31);
  }
}

// A reference to an array or a function holds the address that names the
// object; it is used as the array or function name itself would be.
static expr_node *ref_var(sym_entry *s, type_ref referred) {
  if (is_array(referred)) return new_var(OP_REFVAR, referred, s);
  if (is_function(referred)) return new_var(OP_REFVAR, ptr_to(referred), s);
  // The OP_REFVAR node yields the address that the reference holds. The OP_IND above it makes the
  // expression an l-value of the referred type, so assignment and '&' act on the referred object.
  expr_node *v = new_var(OP_REFVAR, ptr_to(referred), s);
  return new_ind(v, type_optype(referred), referred);
}

// The shape of the result decides what may be done with it: an OP_IND over an address is an
// l-value, and the operators that need one test for exactly that op. Array and function names come
// back as bare addresses, so exp_assign and exp_incdec refuse them.
expr_node *exp_ident(name_entry *name) {
  sym_entry *s = find_sym(name);
  if (s == nullptr) {
    error_msg("'%s' : undefined", name->text);
    // Entered once, so that later uses in this scope stay silent.
    s = new_loc_sym(save_loc_name(name));
    s->sclass = sc_local;
    s->type = type_int;
    // The count starts at 0 because the increment below also runs for this new entry and leaves it
    // at 1.
    s->refs = 0;
  }
  // The count stops at INT16_MAX, so a name used very often cannot wrap round to a negative count.
  if (s->refs < INT16_MAX) s->refs++;
  type_ref t = s->type;
  // An int or char variable, most names, is told by its code alone,
  // without the kind tests below.
  if (is_integral(t)) return new_ind(new_var(OP_VAR, ptr_to(t), s), type_optype(t), t);
  if (is_array(t)) return new_var(OP_VAR, t, s);
  if (is_struct(t)) return new_ind(new_var(OP_VAR, ptr_to(t), s), 'A', t);
  if (is_function(t)) return new_var(OP_VAR, ptr_to(t), s);
  if (is_reference(t)) return ref_var(s, t->father);
  return new_ind(new_var(OP_VAR, ptr_to(t), s), type_optype(t), t);
}

// ------------------------------------------------ postfix expressions

expr_node *exp_subscript(expr_node *a, expr_node *b) {
  // A null operand means that its own error has been reported. It is passed on silently, here and
  // in the builders below, so that one mistake gives one message.
  if (a == nullptr || b == nullptr) return nullptr;
  decay(a);
  decay(b);
  // With int a[5] and 2-byte elements, a[2] becomes the variable a at offset 4 under an OP_IND:
  // exp_ptr_add folds the constant index and exp_indir adds the load.
  if (is_pointer(a->type) && is_integral(b->type)) return exp_indir(exp_ptr_add(0, a, b));
  if (is_integral(a->type) && is_pointer(b->type)) return exp_indir(exp_ptr_add(0, b, a));
  error_msg("subscript on nonarray");
  return nullptr;
}

expr_node *exp_call(expr_node *callee, pool_list *args) {
  if (callee == nullptr) return nullptr;
  type_ref f = callee->type;
  // A function name arrives as a pointer to its function type (exp_ident), just as the value of a
  // function pointer does, so both are looked through here.
  if (is_pointer(f) && is_function(f->father)) f = f->father;
  if (!is_function(f)) {
    error_msg("term does not evaluate to a function");
    return nullptr;
  }
  chkProtoType(args, f->params);
  // This runs after chkProtoType, which may have replaced items with casts or, for reference
  // parameters, with addresses. Whatever is still char is widened to int. An address of a char has
  // a pointer type and is left alone. A null item, also one left by a failed cast, drops the whole
  // call.
  for (pool_list *cell = args; cell != nullptr; cell = (pool_list *)cell->next) {
    expr_node *arg = (expr_node *)cell->item;
    if (arg == nullptr) return nullptr;
    if (arg->type == type_char) cell->item = exp_cast(type_int, arg);
  }
  type_ref result = f->father;
  // Declarations let a function return a function; its value has no
  // representation, so the call is refused here.
  if (!has_letter(result)) {
    error_msg("function returns function");
    return nullptr;
  }
  expr_node *call = new_node1(OP_CALL, type_optype(result), result, callee);
  call->args = args;
  return call;
}

void chkProtoType(pool_list *args, proto_entry *head) {
  if (d_flag) {
    printf("-- chkProtoType\n");
    printf("actual type\n");
    for (pool_list *a = args; a; a = static_cast<pool_list *>(a->next))
      if (a->item) dump_type(static_cast<expr_node *>(a->item)->type);
    printf("--\n");
    printf("proto type\n");
    dump_params(head);
    printf("--\n");
  }
  // The list begins with a head entry that has no type of its own (build_params), so the
  // parameters start at its successor.
  proto_entry *p = head ? head->next : nullptr;
  if (!p) return;  // empty parentheses: nothing is checked
  if (p->type == type_void) {
    if (args) warning_msg("at least one void operand");
    return;
  }
  pool_list *a = args;
  for (int number = 1; a && p; ++number) {
    if (p->type == type_ellipsis) return;  // the rest is not checked
    // An argument whose own error was reported has no expression.
    if (expr_node *arg = static_cast<expr_node *>(a->item)) {
      type_ref actual = arg->type;
      type_ref formal = p->type;
      bool by_reference = is_reference(formal);
      if (by_reference) {
        // The address is the operand of the OP_IND, so passing it takes no new node. The match
        // below still compares the value's type, saved in actual, with the referred type.
        if (arg->op == OP_IND)
          a->item = arg->left;  // pass the address of the l-value
        else
          error_msg("reference requires l-value");
        formal = formal->father;
      }
      if (!arg_match(actual, formal)) {
        warning_msg("different types : parameter %d", number);
        // A converted value has no address, and storing it here would overwrite the address just
        // put into the cell. A mismatched reference argument therefore gets the warning only.
        if (!by_reference) a->item = exp_cast(formal, arg);
      }
    }
    a = static_cast<pool_list *>(a->next);
    p = p->next;
  }
  // The loop ends with at least one list used up. For a prototype (int, ...) the call f(1) leaves
  // p at the ellipsis, which needs no argument, so nothing is reported.
  if (!a && p && p->type != type_ellipsis) warning_msg("too few actual parameters");
  if (a && !p) warning_msg("too many actual parameters");
}

static member_rec *find_member(type_ref t, const name_entry *name) {
  // An incomplete structure has an empty member list, so a member of it is reported as undefined
  // in the same way.
  if (t->srec == nullptr) return nullptr;
  for (member_rec *m = t->srec->members; m != nullptr; m = m->next)
    if (m->name == name) return m;
  return nullptr;
}

expr_node *exp_member(expr_node *node, name_entry *name) {
  if (node == nullptr) return nullptr;
  if (!is_struct(node->type)) {
    error_msg("left operand must have a struct/union type");
    return nullptr;
  }
  member_rec *m = find_member(node->type, name);
  if (m == nullptr) {
    error_msg("'%s' : undefined struct/union member", name->text);
    return nullptr;
  }
  // A structure returned by a call or yielded by a comma has no address
  // to add the member offset to.
  if (node->op != OP_IND) {
    error_msg("struct/union operand must be l-value");
    return nullptr;
  }
  type_ref mt = m->type;
  expr_node *v = node->left;
  // The offset can be folded only into a variable's own address. An OP_REFVAR does not qualify:
  // its symbol holds the address, and the offset has to be added to what is held. Nested members
  // add up: an inner structure at 4 and its member at 2 give offset 6 without any run-time
  // addition.
  int direct = v->op == OP_VAR;
  if (is_array(mt)) {
    // An array member is used through its address, so the OP_IND is dropped and the variable node
    // itself is the result.
    if (direct) {
      v->letter = 'A';
      v->type = mt;
      add_offset(v, m->offset);
      return v;
    }
    node->op = OP_MEMBER;
    node->letter = 'A';
    node->type = mt;
    node->aux = m->offset;
    v->letter = 'A';
    v->type = mt;
    return node;
  }
  if (direct) {
    node->letter = type_optype(mt);
    node->type = mt;
    v->letter = 'A';
    v->type = ptr_to(mt);
    add_offset(v, m->offset);
    return node;
  }
  // The old load node is reused as the addition of aux to the address below it, and a new OP_IND
  // goes on top. For (*p).b with b at offset 4, OP_IND over p turns into OP_IND over OP_MEMBER,
  // aux 4, over p, which is again an l-value.
  node->op = OP_MEMBER;
  node->letter = 'A';
  node->type = ptr_to(mt);
  node->aux = m->offset;
  return new_ind(node, type_optype(mt), mt);
}

expr_node *exp_incdec(int op, expr_node *node) {
  if (node == nullptr) return nullptr;
  int step;
  if (is_integral(node->type)) {
    step = 1;
  } else if (is_object_pointer(node->type)) {
    // A pointer moves by whole elements: for a pointer to a 6-byte structure the step kept in aux
    // is 6.
    step = calc_size(node->type->father);
  } else {
    return illegal_operand(operator_name(op));
  }
  if (node->op != OP_IND) {
    error_msg("'%s' : operand must be l-value", operator_name(op));
    return nullptr;
  }
  // The operand keeps its OP_IND, so the address to write back to remains available as its left
  // child.
  expr_node *n = new_node1(op, node->letter, node->type, node);
  n->aux = (int16_t)step;
  return n;
}

// -------------------------------------------------- unary expressions

expr_node *exp_indir(expr_node *node) {
  if (node == nullptr) return nullptr;
  decay(node);
  if (!is_object_pointer(node->type)) {
    error_msg("illegal indirection");
    return nullptr;
  }
  type_ref b = node->type->father;
  // There is no value to load from a function, and exp_call accepts the pointer as it stands.
  if (is_function(b)) return node;
  if (is_array(b)) {
    // The first element of an array lies at the array's own address, so only the type changes. For
    // int a[3][4] with 2-byte elements, a[1][2] adds 8, is retyped here to int[4], decays again
    // and adds 4, giving offset 12 with a single load.
    node->type = b;
    return node;
  }
  if (is_struct(b)) return new_ind(node, 'A', b);
  return new_ind(node, type_optype(b), b);
}

expr_node *exp_addr(expr_node *node) {
  if (node == nullptr) return nullptr;
  // Taking the address removes the load and leaves the address below it, so &*p is p itself.
  if (node->op == OP_IND) return node->left;
  error_msg("'&' requires l-value");
  return nullptr;
}

expr_node *exp_unary(int op, expr_node *node) {
  if (node == nullptr) return nullptr;
  if (!is_integral(node->type)) {
    return illegal_operand(operator_name(op));
  }
  if (is_const(node)) {
    // The constant node is overwritten with the result, so a nested constant expression shrinks to
    // one node as it is built.
    node->value = fold_unary(op, node->value);
    return node;
  }
  if (op == OP_UPLUS) return node;
  return new_node1(op, node->letter, optype_type(node->letter), node);
}

expr_node *exp_sizeof_expr(expr_node *node) {
  if (node == nullptr) return nullptr;
  // The operand is not decayed, so an array counts in full: ten 2-byte elements give 20. Its tree
  // is not linked into the result, hence it is never evaluated.
  return new_const('I', type_int, calc_size(node->type));
}

expr_node *exp_sizeof_type(type_ref type) {
  if (type == nullptr) return nullptr;
  return new_const('I', type_int, calc_size(type));
}

static expr_node *convert(int16_t op, char letter, type_ref type, expr_node *node) {
  return new_node1(op, letter, type, node);
}

expr_node *exp_cast(type_ref type, expr_node *node) {
  if (type == nullptr || node == nullptr) return nullptr;
  if (is_const(node)) {
    // A constant takes any scalar type; a structure, array, function or
    // reference constant would have no value to load.
    if (has_letter(type) && !is_struct(type)) {
      // A constant needs no conversion operator: its node is relabelled and the value stays. The
      // pointer comparisons and assignments below rely on this for null pointers.
      node->letter = type_optype(type);
      node->type = type;
      return node;
    }
  } else {
    decay(node);
    type_ref s = node->type;
    if (is_integral(type)) {
      if (is_integral(s)) {
        if (type == type_int && s == type_char) return convert(OP_CTOI, 'I', type, node);
        if (type == type_char && s == type_int) return convert(OP_ITOC, 'C', type, node);
        return node;
      }
      if (is_pointer(s))
        return type == type_int ? convert(OP_PTOI, 'I', type, node)
                                : convert(OP_PTOC, 'C', type, node);
    } else if (is_pointer(type)) {
      if (s == type_int) return convert(OP_ITOP, 'A', type, node);
      if (s == type_char) return convert(OP_CTOP, 'A', type, node);
      if (is_pointer(s)) {
        // Pointers differ in type only, so the node is retyped in place and no conversion node is
        // made.
        node->type = type;
        return node;
      }
    } else if (is_void(type)) {
      if (s == type_int) return convert(OP_ITOV, 'V', type, node);
      if (s == type_char) return convert(OP_CTOV, 'V', type, node);
      if (is_pointer(s)) return convert(OP_PTOV, 'V', type, node);
    }
  }
  // Reached by each pair of types without a conversion above, such as a structure operand, and by
  // a constant whose target type was refused.
  error_msg("illegal cast");
  return nullptr;
}

// ------------------------------------------------- binary expressions

// Both operands constant: the result replaces the left one's value.
static expr_node *fold_into_left(int op, expr_node *l, expr_node *r) {
  // The test has to come before fold_binary, which then never receives an operand pair that was
  // refused.
  if (fold_refused(op, l->value, r->value)) return nullptr;
  l->value = fold_binary(op, l->value, r->value);
  return l;
}

// Both operands integral and not both constant: an int operation.
static expr_node *int_operation(int op, expr_node *l, expr_node *r) {
  r = coerce(r, 'I');
  l = coerce(l, 'I');
  return new_node2(op, arith_letter(l->letter, r->letter), type_int, l, r);
}

expr_node *exp_arith(int op, expr_node *l, expr_node *r) {
  if (l == nullptr || r == nullptr) return nullptr;
  if (!both_integral(l, r)) {
    illregal_operand(op);
    return nullptr;
  }
  if (is_const(l) && is_const(r)) return fold_into_left(op, l, r);
  return int_operation(op, l, r);
}

expr_node *exp_shift(int op, expr_node *l, expr_node *r) {
  if (l == nullptr || r == nullptr) return nullptr;
  if (!both_integral(l, r)) {
    return illegal_operand(operator_name(op));
  }
  if (is_const(l) && is_const(r)) return fold_into_left(op, l, r);
  // Unlike the other integral operators, a shift does not widen its operands: the result has the
  // left operand's type, so a char shifted by an int stays char.
  return new_node2(op, l->letter, l->type, l, r);
}

expr_node *exp_additive(int op, expr_node *l, expr_node *r) {
  if (l == nullptr || r == nullptr) return nullptr;
  decay(l);
  decay(r);
  if (both_integral(l, r)) {
    if (is_const(l) && is_const(r)) return fold_into_left(op, l, r);
    return int_operation(op, l, r);
  }
  if (is_object_pointer(l->type) && is_integral(r->type)) return exp_ptr_add(op, l, r);
  // Only addition may swap its operands. An integer minus a pointer matches no case and ends at
  // the error below.
  if (is_integral(l->type) && is_object_pointer(r->type) && op == OP_ADD)
    return exp_ptr_add(0, r, l);
  if (is_pointer(l->type) && is_pointer(r->type) && op == OP_SUB) return exp_ptr_diff(l, r);
  return illegal_operand(operator_name(op));
}

expr_node *exp_ptr_add(int op, expr_node *p, expr_node *i) {
  if (p == nullptr || i == nullptr) return nullptr;
  // The father of an array type is its element and the father of a pointer type its target, so the
  // size is right even though p decays only afterwards.
  int size = calc_size(p->type->father);
  decay(p);
  // An OP_VAR is a variable's own address, known apart from its offset. The value of a pointer
  // variable is an OP_IND and takes the general path. With size 2 and index -1 the product is 2 *
  // 65535, which cut to 16 bits is -2.
  if (p->op == OP_VAR && is_const(i)) {
    // 16-bit offsets: the product wraps as the target's address would.
    int delta = (int16_t)(uint16_t)((unsigned)size * (uint16_t)i->value);
    add_offset(p, op == 0 ? delta : -delta);
    return p;
  }
  i = coerce(i, 'I');
  // The index goes in unscaled. The element size is not stored in the node and can be reached only
  // through the pointer type.
  return new_node2(op == 0 ? OP_PADD : OP_PSUB, 'A', p->type, p, i);
}

expr_node *exp_ptr_diff(expr_node *l, expr_node *r) {
  if (l == nullptr || r == nullptr) return nullptr;
  if (!same_type(l->type, r->type)) {
    error_msg("'-' : pointer incompatible types");
    return nullptr;
  }
  return new_node2(OP_PDIFF, 'I', type_int, l, r);
}

expr_node *exp_compare(int op, expr_node *l, expr_node *r) {
  if (l == nullptr || r == nullptr) return nullptr;
  decay(l);
  decay(r);
  if (both_integral(l, r)) {
    if (is_const(l) && is_const(r)) return fold_into_left(op, l, r);
    l = coerce(l, 'I');
    r = coerce(r, 'I');
  } else if (is_pointer(l->type) && is_const(r)) {
    // Giving the constant the pointer's type makes both sides addresses, so p == 0 needs no
    // conversion at run time.
    r = exp_cast(l->type, r);
  } else if (is_const(l) && is_pointer(r->type)) {
    l = exp_cast(r->type, l);
  } else if (is_pointer(l->type) && is_pointer(r->type)) {
    if (!same_type(l->type, r->type)) {
      error_msg("'%s' : pointer incompatible types", operator_name(op));
      return nullptr;
    }
  } else {
    return illegal_operand(operator_name(op));
  }
  expr_node *n = new_node2(OP_COMPARE, 'I', type_int, l, r);
  // All relations share the op OP_COMPARE; which one is meant is told by aux alone.
  n->aux = (int16_t)op;
  return n;
}

// An operand of "&&" or "||": a pointer is tested against the null address.
static expr_node *truth_operand(int op, expr_node *x) {
  if (is_integral(x->type)) return x;
  if (is_pointer(x->type)) {
    expr_node *n = new_node2(OP_COMPARE, 'I', type_int, x, new_const('A', ptr_void, 0));
    n->aux = OP_NE;
    return n;
  }
  illregal_operand(op);
  // The operand is returned in spite of the error, so the other operand is still checked and the
  // whole expression keeps its int type.
  return x;
}

expr_node *exp_logical(int op, expr_node *l, expr_node *r) {
  if (l == nullptr || r == nullptr) return nullptr;
  l = truth_operand(op, l);
  r = truth_operand(op, r);
  // Two constants are not folded here: the node is built for them as well.
  return new_node2(op, 'I', type_int, l, r);
}

expr_node *exp_cond(expr_node *c, expr_node *a, expr_node *b) {
  if (c == nullptr || a == nullptr || b == nullptr) return nullptr;
  if (!is_integral(c->type)) {
    error_msg("'?' : condition must be numeric type");
    return nullptr;
  }
  decay(a);
  decay(b);
  // Both branches are brought to the same letter, so the result has one representation whichever
  // branch is taken.
  if (both_integral(a, b))
    return new_node3(OP_COND, 'I', type_int, c, coerce(a, 'I'), coerce(b, 'I'));
  if (is_pointer(a->type) && is_const(b))
    return new_node3(OP_COND, 'A', a->type, c, a, exp_cast(a->type, b));
  if (is_const(a) && is_pointer(b->type))
    return new_node3(OP_COND, 'A', b->type, c, exp_cast(b->type, a), b);
  if (is_pointer(a->type) && is_pointer(b->type)) {
    if (same_type(a->type, b->type)) return new_node3(OP_COND, 'A', a->type, c, a, b);
    error_msg("'?' : pointer mismatch");
    return nullptr;
  }
  error_msg("'?' : illregal operand");
  return nullptr;
}

expr_node *exp_assign(expr_node *l, expr_node *r) {
  if (l == nullptr || r == nullptr) return nullptr;
  if (l->op != OP_IND) {
    error_msg("'=' : left operand must be l-value");
    return nullptr;
  }
  decay(r);
  if (both_integral(l, r)) {
    char letter = type_optype(l->type);
    // The right side takes the letter of the left, so storing an int into a char converts it
    // first.
    return new_node2(OP_ASSIGN, letter, l->type, l, coerce(r, letter));
  }
  if (is_pointer(l->type) && is_const(r))
    return new_node2(OP_ASSIGN, 'A', l->type, l, exp_cast(l->type, r));
  if (is_pointer(l->type) && is_pointer(r->type)) {
    // Exp_compare rejects differing pointer types, but here they only draw a warning and the
    // assignment is still built.
    if (!same_type(l->type, r->type)) warning_msg("'=' : pointer incompatible types");
    return new_node2(OP_ASSIGN, 'A', l->type, l, r);
  }
  // Structure values end here too, since they are neither integral nor pointers.
  error_msg("'=' : illegal operand");
  return nullptr;
}

expr_node *exp_assignop(int ch, expr_node *l, expr_node *r) {
  if (l == nullptr || r == nullptr) return nullptr;
  if (l->op != OP_IND) {
    error_msg("'%s' : left operand must be l-value", operator_name(assign_operator_code(ch)));
    return nullptr;
  }
  expr_node *n = nullptr;
  if (is_object_pointer(l->type) && is_integral(r->type)) {
    // For any other operator on a pointer, such as p *= 2, n stays null and the common message
    // below reports it. As in exp_ptr_add, the integer is not scaled.
    if (ch == '+' || ch == '-') n = new_node2(OP_PASSIGNOP, 'A', l->type, l, coerce(r, 'I'));
  } else if (both_integral(l, r)) {
    n = new_node2(OP_ASSIGNOP, l->letter, l->type, l, coerce(r, l->letter));
  }
  if (n == nullptr) return illegal_operand(operator_name(assign_operator_code(ch)));
  // Here aux holds the operator's character, such as '+' for "+=", and not an operator code as in
  // exp_compare.
  n->aux = (int16_t)ch;
  return n;
}

expr_node *exp_comma(expr_node *l, expr_node *r) {
  if (l == nullptr || r == nullptr) return nullptr;
  // The result has the type and letter of the right operand but is no OP_IND, so it is not an
  // l-value even when that operand was one.
  return new_node2(OP_COMMA, r->letter, r->type, l, r);
}
