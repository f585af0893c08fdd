// Expression code.
#include "gen.h"

void genexp(expr_node *node) { (void)node; }
void gen_args(pool_list *cell) { (void)cell; }
void gen_expr_statement(expr_node *node) { (void)node; }
