// The encoded names of operator functions: the operator's text and one
// letter per step of each parameter's type, so that the overloads of one
// operator get different names.
#include <cstring>

#include "data.h"
#include "diag.h"
#include "misc.h"
#include "types.h"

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
