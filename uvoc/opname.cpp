// The names of operators: the printable text of an operator code, for
// messages and operator functions, and the encoded name of an operator
// function, the operator's text and one letter per step of each
// parameter's type, so that the overloads of one operator get different
// names.
#include "opname.h"

#include <cstring>

#include "diag.h"
#include "limits.h"
#include "types.h"

struct operator_text {
  int16_t code;
  const char *text;
};

static constexpr operator_text operator_names[] = {
    {OP_ADD, "+"},
    {OP_AND, "&"},
    {OP_COMPL, "~"},
    {OP_DIV, "/"},
    {OP_EQ, "=="},
    {OP_GE, ">="},
    {OP_GT, ">"},
    {OP_ANDAND, "&&"},
    {OP_LE, "<="},
    {OP_LT, "<"},
    {OP_LNOT, "!"},
    {OP_OROR, "||"},
    {OP_NEG, "unary minus"},
    {OP_MOD, "%"},
    {OP_MUL, "*"},
    {OP_NE, "!="},
    {OP_OR, "|"},
    {OP_UPLUS, "unary plus"},
    {OP_POSTDEC, "--"},
    {OP_POSTINC, "++"},
    {OP_PREDEC, "--"},
    {OP_PREINC, "++"},
    {OP_SHL, "<<"},
    {OP_SHR, ">>"},
    {OP_SUB, "-"},
    {OP_XOR, "^"},
    {OP_ADD_ASSIGN, "+="},
    {OP_SUB_ASSIGN, "-="},
    {OP_MUL_ASSIGN, "*="},
    {OP_DIV_ASSIGN, "/="},
    {OP_MOD_ASSIGN, "%="},
    {OP_SHL_ASSIGN, "<<="},
    {OP_SHR_ASSIGN, ">>="},
    {OP_OR_ASSIGN, "|="},
    {OP_AND_ASSIGN, "&="},
    {OP_SET, "="},
};

// The list above spread over the codes, so that a name is found at once.
const int OPERATOR_CODES = OP_SET + 1;  // only codes below this have names
struct operator_index {
  const char *text[OPERATOR_CODES];
};

static constexpr operator_index index_operator_names(void) {
  operator_index index = {};
  for (const operator_text &o : operator_names)
    if (!index.text[o.code]) index.text[o.code] = o.text;
  return index;
}

static constexpr operator_index operator_texts = index_operator_names();

const char *operator_name(int code) {
  const char *text = code >= 0 && code < OPERATOR_CODES ? operator_texts.text[code] : nullptr;
  return text ? text : "???";
}

int assign_operator_code(int ch) {
  switch (ch) {
    case '+':
      return OP_ADD_ASSIGN;
    case '-':
      return OP_SUB_ASSIGN;
    case '*':
      return OP_MUL_ASSIGN;
    case '/':
      return OP_DIV_ASSIGN;
    case '%':
      return OP_MOD_ASSIGN;
    case '<':
      return OP_SHL_ASSIGN;
    case '>':
      return OP_SHR_ASSIGN;
    case '|':
      return OP_OR_ASSIGN;
    case '&':
      return OP_AND_ASSIGN;
    default:
      return ch;
  }
}

static char func_name[FUNC_NAME_SIZE];
static int func_name_fill;

static void append_text(const char *text) {
  size_t n = strlen(text);
  if (n >= static_cast<size_t>(FUNC_NAME_SIZE - func_name_fill))
    fatal_msg("compiler limit : operator name too long");
  memcpy(func_name + func_name_fill, text, n + 1);
  func_name_fill += static_cast<int>(n);
}

// The letters of one parameter's type, from the outside in.
static void make_func_name1(const char *op_text, type_ref t) {
  while (!is_leaf_type(t)) {
    switch (t->kind) {
      case kind_pointer:
        append_text("P");
        break;
      case kind_array:
        append_text("A");
        break;
      case kind_function:
        append_text("F");
        break;
      case kind_reference:
        append_text("R");
        break;
      default:
        internal_error("make_func_name1", "misc", MISC_REVISION, 541);
    }
    t = t->father;
  }
  if (t == type_void) {
    append_text("v");
  } else if (t == type_char) {
    append_text("c");
  } else if (t == type_int) {
    append_text("i");
  } else if (is_struct(t)) {
    // No letter stands for a struct; the declaration is refused anyway.
    error_msg("'%s' : struct/union parameter of operator not supported", op_text);
  } else {
    internal_error("make_func_name1", "misc", MISC_REVISION, 541);
  }
}

const char *make_func_name(const char *op_text, proto_entry *head) {
  func_name_fill = 0;
  func_name[0] = '\0';
  append_text("_op_");
  append_text(op_text);
  append_text("_");
  for (proto_entry *p = head ? head->next : nullptr; p; p = p->next) {
    if (p->type == type_ellipsis) {
      append_text("l");
      break;
    }
    make_func_name1(op_text, p->type);
  }
  return func_name;
}
