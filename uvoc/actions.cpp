// The helpers of the declaration and expression rules' actions, which are
// written beside their rules in uvoc.grammar.
#include "actions.h"

#include "diag.h"
#include "func.h"
#include "labels.h"
#include "lex.h"
#include "pool.h"
#include "select.h"

pool_list *single(void *item) { return new_list_item(0, item, nullptr); }

pool_list *append(pool_list *chain, void *item) { return append_item(chain, single(item)); }

// After the error a constant of 1 stands in, so that the declarator draws
// no further message.  The string store is left alone, in type names too:
// literals scanned earlier in the statement are still to be written behind
// their labels.
int32_t dimension(expr_node *size) {
  if (!size) return 0;
  if (size->op != OP_CONST) {
    error_msg("array size must be constant");
    return 1;
  }
  return size->value;
}

// Nothing of a statement or declaration outlives it (names, types and data
// have been copied into the tables, the data stream and the code), so its
// records are given back: a long run of declarations never fills the pool.
void clean_up(void) {
  pool_reset();
  flush_literals();
}

void function_head(decl_spec *spec, decl_node *declarator) {
  func_head(spec, declarator);
  reset_statement_tables();
  reset_selection_tables();
  break_label = 0;
  continue_label = 0;
}

int compare_code(int ch) {
  switch (ch) {
    case '<':
      return OP_LT;
    case '>':
      return OP_GT;
    case COMPOP_LE:
      return OP_LE;
    default:
      return OP_GE;
  }
}
