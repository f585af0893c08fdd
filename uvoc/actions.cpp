// The reduction actions of the grammar's rules: thin steps that build the
// parser's records in the node pool and hand them to the stage that does
// the work.  The statement rules 83-132 are in stmt_actions.cpp.
//
// $n is rhs[n - 1]; a mark reaches the symbols in front of it at rhs[-1],
// rhs[-2].  *result is $1's own cell: an action reads what it needs of $1
// before it writes the result.
#include <cstring>

#include "decl.h"
#include "diag.h"
#include "expr.h"
#include "func.h"
#include "lex.h"
#include "parse.h"
#include "pool.h"
#include "stmt.h"
#include "types.h"

namespace {

// The value the parser gives `struct` and `union`, and the kinds of an
// initializer item and of a declaration record.
const int16_t SU_STRUCT = 4;
const int16_t SU_UNION = 5;
const int16_t ITEM_EXPR = 8;
const int16_t DECLARATION = 7;
const char CHAR_LE = 40;  // word 0 of "<="
const char CHAR_GE = 41;  // word 0 of ">="

void *ptr(const sem_value &v) { return v.ptr; }
expr_node *node(const sem_value &v) { return static_cast<expr_node *>(v.ptr); }
pool_list *list(const sem_value &v) { return static_cast<pool_list *>(v.ptr); }
decl_node *dnode(const sem_value &v) { return static_cast<decl_node *>(v.ptr); }
type_ref type(const sem_value &v) { return static_cast<type_ref>(v.ptr); }
const char *text(const sem_value &v) { return static_cast<const char *>(v.ptr); }

void set_ptr(sem_value *result, void *p) {
  result->code = 0;
  result->num = 0;
  result->ptr = p;
}

void set_code(sem_value *result, int code) {
  result->code = static_cast<int16_t>(code);
  result->num = 0;
  result->ptr = nullptr;
}

// A one-item chain cell, and the same cell put behind a chain.
pool_list *single(void *item) { return new_list_item(0, item, nullptr); }
pool_list *append(const sem_value &chain, void *item) {
  return append_item(list(chain), single(item));
}

// The dimension of a bracket: 0 when empty.  After the error a constant
// of 1 stands in, so that the declarator draws no further message.  The
// string store is left alone, in type names too: literals scanned earlier
// in the statement are still to be written behind their labels.
int32_t dimension(expr_node *size) {
  if (!size) return 0;
  if (size->op != OP_CONST) {
    error_msg("array size must be constant");
    return 1;
  }
  return size->value;
}

// Nothing of a declaration outlives it (names, types and data have been
// copied into the tables and the data stream), so its records are given
// back too: a long run of declarations never fills the pool.
void end_declaration(void) {
  pool_reset();
  flush_literals();
}

// function_head_mark and implicit_function_head_mark.
void function_head(decl_spec *spec, decl_node *declarator) {
  func_head(spec, declarator);
  reset_statement_tables();
  break_label = 0;
  continue_label = 0;
}

// The operator code of an overloadable operator (rules 197-212).
int overload_code(int rule, int ch) {
  switch (rule) {
    case 197:
      return OP_OR;
    case 198:
      return OP_XOR;
    case 199:
      return 1;  // '&': no name in the table
    case 200:
      return 24;  // '*'
    case 201:
      return 61;  // '.'
    case 202:
      return ch == '+' ? OP_ADD : OP_SUB;
    case 203:
      return ch == '>' ? OP_SHR : OP_SHL;
    case 204:
      return ch == '/' ? OP_DIV : OP_MOD;
    case 205:
      if (ch == '>') return OP_GT;
      if (ch == CHAR_LE) return OP_LE;
      if (ch == CHAR_GE) return OP_GE;
      return OP_LT;
    case 206:
      return ch == '=' ? OP_EQ : OP_NE;
    case 207: {
      // The characters of the compound assignments, in the order of their
      // codes 51-59; '^' keeps its character, a code without a name.
      static const char assign_chars[] = "+-*/%<>|&";
      const char *p = ch ? strchr(assign_chars, ch) : nullptr;
      return p ? OP_ADD_ASSIGN + static_cast<int>(p - assign_chars) : ch;
    }
    case 208:
      return ch == '+' ? OP_PREINC : OP_PREDEC;
    case 209:
      return ch == '!' ? OP_LNOT : OP_COMPL;
    case 210:
      return OP_SET;
    case 211:
      return OP_OROR;
    default:
      return OP_ANDAND;  // 212
  }
}

int compare_code(int ch) {
  switch (ch) {
    case '<':
      return OP_LT;
    case '>':
      return OP_GT;
    case CHAR_LE:
      return OP_LE;
    default:
      return OP_GE;
  }
}

// The rules that declare, open or close a scope, or check what they are
// given.  Out of line: they need many registers, which the many rules that
// only build a value should not save and restore on every reduction.
__attribute__((noinline)) void declare_action(int rule, sem_value *result, sem_value *rhs) {
  const sem_value *s = rhs - 1;  // s[n] is $n
  switch (rule) {
    case 3:
    case 4:
      // Recovery at file level: a function cut off by the error never
      // reached its end, so its scope ends here; otherwise what follows
      // would be declared into the local tables and lost at the next reset.
      func_level = 0;
      reset_locals();
      break;
    case 6:
      glo_declaration(list(s[1]));
      end_declaration();
      break;
    case 8:
      function_head(static_cast<decl_spec *>(ptr(rhs[-2])), dnode(rhs[-1]));
      break;
    case 9:
    case 11:
      func_exit();
      check_labels();
      break;
    case 10:
      function_head(new_link(sc_dummy, type_int), dnode(rhs[-1]));
      break;
    case 12:
      func_entry();
      break;
    case 15:
      error_status = 0;
      loc_declaration(list(s[2]));
      end_declaration();
      break;
    case 32:
      set_ptr(result, struct_body(static_cast<pool_link *>(ptr(s[1])), list(s[3])));
      break;
    case 33:
      set_ptr(result, struct_ref(static_cast<pool_link *>(ptr(s[1]))));
      break;
    case 50:
      set_ptr(result, new_dn_name(dn_operator, operator_name(s[2].code)));
      break;
    case 52:
    case 79:
      set_ptr(result, new_dn_list(dn_array, dnode(s[1]), nullptr, dimension(node(s[3]))));
      break;
    case 68:
      set_ptr(result, abst_decl(type(s[1]), dnode(s[2])));
      break;
    case 70: {
      // An expression that failed has been reported already.
      expr_node *e = node(s[1]);
      if (e && e->op != OP_CONST && e->op != OP_STRING) error_msg("nonconstant initializer");
      set_ptr(result, new_list_item(ITEM_EXPR, e, nullptr));
      break;
    }
    case 80:
      // Empty brackets with nothing in front mean a pointer.
      if (!node(s[2]))
        set_ptr(result, new_dn_link(dn_pointer, new_dn_tag(dn_abstract)));
      else
        set_ptr(result,
                new_dn_list(dn_array, new_dn_tag(dn_abstract), nullptr, dimension(node(s[2]))));
      break;
    default:
      break;  // not reached: rule_action sends only the rules above
  }
}

}  // namespace

// One switch over the rules, so that a reduction takes a single jump to
// its action; s[n] is $n.  The statement rules are the default, and so are
// the %pass and %errok rules, which the driver never hands over: none of
// them has a case here or in stmt_action, so they keep $1 without a test of
// their own.
int rule_action(int rule, sem_value *result, sem_value *rhs) {
  const sem_value *s = rhs - 1;
  switch (rule) {
    // Rules 1-82: the program, functions and declarations.
    case 2:
      error_status = 0;
      break;
    case 17:
      set_ptr(result, new_list_item(DECLARATION, ptr(s[1]), ptr(s[2])));
      break;
    case 18:
      set_ptr(result, new_list_item(DECLARATION, ptr(s[1]), nullptr));
      break;
    case 19:
      set_ptr(result, new_link(s[1].code, ptr(s[2])));
      break;
    case 20:
      set_ptr(result, new_link(s[1].code, type_int));
      break;
    case 21:
      set_ptr(result, new_link(sc_dummy, ptr(s[1])));
      break;
    case 22:
      set_code(result, sc_local);
      break;
    case 23:
      set_code(result, sc_static);
      break;
    case 24:
      set_code(result, sc_extern);
      break;
    case 25:
      set_code(result, sc_intern);
      break;
    case 26:
      set_code(result, sc_typedef);
      break;
    case 27:
      set_ptr(result, type_void);
      break;
    case 28:
      set_ptr(result, type_char);
      break;
    case 29:
      set_ptr(result, type_int);
      break;
    case 34:
      set_ptr(result, new_link(s[1].code, pool_strdup(text(s[2]))));
      break;
    case 35:
      set_ptr(result, new_link(s[1].code, nullptr));
      break;
    case 36:
      set_code(result, SU_STRUCT);
      break;
    case 37:
      set_code(result, SU_UNION);
      break;
    case 38:
    case 41:
    case 43:
    case 45:
    case 60:
      set_ptr(result, single(ptr(s[1])));
      break;
    case 39:
      set_ptr(result, append(s[1], ptr(s[2])));
      break;
    case 40:
    case 65:
    case 66:
      set_ptr(result, new_list_item(0, ptr(s[1]), ptr(s[2])));
      break;
    case 42:
    case 44:
      set_ptr(result, append(s[1], ptr(s[3])));
      break;
    case 46:
      set_ptr(result, new_list_item(0, ptr(s[1]), ptr(s[3])));
      break;
    case 48:
    case 76:
      set_ptr(result, new_dn_link(s[1].code, dnode(s[2])));
      break;
    case 49:
      set_ptr(result, new_dn_name(dn_ident, pool_strdup(text(s[1]))));
      break;
    case 51:
    case 78:
      *result = s[2];
      break;
    case 53:
    case 81:
      set_ptr(result, new_dn_list(dn_function, dnode(s[1]), list(s[3]), 0));
      break;
    case 54:
      set_ptr(result, new_dn_list(dn_function, dnode(s[1]), nullptr, 0));
      break;
    case 55:
      set_code(result, dn_pointer);
      break;
    case 56:
      set_code(result, dn_reference);
      break;
    case 57:
    case 62:
    case 63:
      set_ptr(result, nullptr);
      break;
    case 59:
      set_ptr(result, append(s[1], type_ellipsis));
      break;
    case 61:
      error_status = 0;
      set_ptr(result, append(s[1], ptr(s[3])));
      break;
    case 64:
      error_status = 0;
      set_ptr(result, nullptr);
      break;
    case 67:
      set_ptr(result, new_list_item(0, ptr(s[1]), new_dn_link(dn_abstract, nullptr)));
      break;
    case 71:
    case 72:
      set_ptr(result, single(ptr(s[2])));
      break;
    case 74:
      set_ptr(result, append_item(list(s[1]), list(s[3])));
      break;
    case 75:
      set_ptr(result, new_dn_link(s[1].code, new_dn_tag(dn_abstract)));
      break;
    case 82:
      set_ptr(result, new_dn_list(dn_function, new_dn_tag(dn_abstract), list(s[2]), 0));
      break;
    // The rules that declare, open or close a scope, or check.
    case 3:
    case 4:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 15:
    case 32:
    case 33:
    case 50:
    case 52:
    case 68:
    case 70:
    case 79:
    case 80:
      declare_action(rule, result, rhs);
      break;

    // Rules 133-196: the value of an expression rule, a node or an argument
    // chain (null after an error).
    case 185:
      set_ptr(result, exp_ident(text(s[1])));
      break;
    case 133:
    case 137:
    case 139:
    case 143:
    case 188:
    case 189:
    case 193:
    case 194:
    case 196:
      set_ptr(result, nullptr);
      break;
    case 136:
      error_status = 0;
      set_ptr(result, exp_comma(node(s[1]), node(s[3])));
      break;
    case 138:
    case 195:
      error_status = 0;
      set_ptr(result, nullptr);
      break;
    case 141:
      set_ptr(result, exp_assignop(s[2].code, node(s[1]), node(s[3])));
      break;
    case 142:
      set_ptr(result, exp_assign(node(s[1]), node(s[3])));
      break;
    case 147:
      set_ptr(result, exp_cond(node(s[1]), node(s[3]), node(s[5])));
      break;
    case 149:
      set_ptr(result, exp_logical(OP_OROR, node(s[1]), node(s[3])));
      break;
    case 151:
      set_ptr(result, exp_logical(OP_ANDAND, node(s[1]), node(s[3])));
      break;
    case 153:
      set_ptr(result, exp_arith(OP_OR, node(s[1]), node(s[3])));
      break;
    case 155:
      set_ptr(result, exp_arith(OP_XOR, node(s[1]), node(s[3])));
      break;
    case 157:
      set_ptr(result, exp_arith(OP_AND, node(s[1]), node(s[3])));
      break;
    case 159:
      set_ptr(result, exp_compare(s[2].code == '=' ? OP_EQ : OP_NE, node(s[1]), node(s[3])));
      break;
    case 161:
      set_ptr(result, exp_compare(compare_code(s[2].code), node(s[1]), node(s[3])));
      break;
    case 163:
      set_ptr(result, exp_shift(s[2].code == '>' ? OP_SHR : OP_SHL, node(s[1]), node(s[3])));
      break;
    case 165:
      set_ptr(result, exp_additive(s[2].code == '+' ? OP_ADD : OP_SUB, node(s[1]), node(s[3])));
      break;
    case 167:
      set_ptr(result, exp_arith(s[2].code == '%' ? OP_MOD : OP_DIV, node(s[1]), node(s[3])));
      break;
    case 168:
      set_ptr(result, exp_arith(OP_MUL, node(s[1]), node(s[3])));
      break;
    case 170:
      set_ptr(result, exp_cast(type(s[2]), node(s[4])));
      break;
    case 172:
      set_ptr(result, exp_incdec(s[1].code == '+' ? OP_PREINC : OP_PREDEC, node(s[2])));
      break;
    case 173:
      set_ptr(result, exp_indir(node(s[2])));
      break;
    case 174:
      set_ptr(result, exp_addr(node(s[2])));
      break;
    case 175:
      set_ptr(result, exp_unary(s[1].code == '+' ? OP_UPLUS : OP_NEG, node(s[2])));
      break;
    case 176:
      set_ptr(result, exp_unary(s[1].code == '!' ? OP_LNOT : OP_COMPL, node(s[2])));
      break;
    case 177:
      set_ptr(result, exp_sizeof_expr(node(s[2])));
      break;
    case 178:
      set_ptr(result, exp_sizeof_type(type(s[3])));
      break;
    case 180:
      set_ptr(result, exp_subscript(node(s[1]), node(s[3])));
      break;
    case 181:
      set_ptr(result, exp_call(node(s[1]), list(s[3])));
      break;
    case 182:
      set_ptr(result, exp_member(node(s[1]), text(s[3])));
      break;
    case 183:
      set_ptr(result, exp_member(exp_indir(node(s[1])), text(s[3])));
      break;
    case 184:
      set_ptr(result, exp_incdec(s[2].code == '+' ? OP_POSTINC : OP_POSTDEC, node(s[1])));
      break;
    case 186:
      set_ptr(result, exp_const(s[1].code, s[1].num));
      break;
    case 187:
      set_ptr(result, node(s[2]));
      break;
    case 191:
      set_ptr(result, single(node(s[1])));
      break;
    case 192:
      error_status = 0;
      set_ptr(result, append(s[1], node(s[3])));
      break;

    // Rules 197-212: the overloadable operators.
    case 197:
    case 198:
    case 199:
    case 200:
    case 201:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
    case 207:
    case 208:
    case 209:
    case 210:
    case 211:
    case 212:
      set_code(result, overload_code(rule, s[1].code));
      break;

    default:
      return stmt_action(rule, result, rhs);  // 83-132, %pass and %errok rules
  }
  return 0;
}
