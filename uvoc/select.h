// The switch, wait and foreach statements.
#ifndef UVOC_SELECT_H
#define UVOC_SELECT_H

#include "uvoc.h"

void begin_switch(expr_node *selector);  // none for the error form
expr_node *check_case_value(expr_node *value);
void add_case(expr_node *value);
void add_default(void);
void end_switch(void);

void begin_wait(expr_node *expression);
void add_timeout(void);
void end_wait(void);

void compile_foreach(expr_node *target, pool_list *list);
void end_foreach(void);

// Empties switch_stack and case_table; run at each function head.
void reset_selection_tables(void);

#endif
