// Loads, stores and addresses of named variables.
#include "gen.h"

void gen_address(expr_node *v) { (void)v; }
void gen_load(expr_node *n) { (void)n; }
void gen_store(expr_node *n) { (void)n; }
