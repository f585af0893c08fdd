// Function definitions: head, entry and exit.
#ifndef UVOC_FUNC_H
#define UVOC_FUNC_H

#include "uvoc.h"

extern sym_entry *cur_func;  // the function being compiled (kept after its end)
extern int end_label;        // taken at entry, placed at exit

// cur_func while its body is compiled; null in a body whose head failed.
sym_entry *compiled_func(void);
// The name its head declared, "(null)" when the head declared none.
const char *func_name(void);

RULE_OPERATION void func_head(decl_spec *spec, decl_node *decl);
RULE_OPERATION void func_entry(void);
RULE_OPERATION void func_exit(void);

// The return type the head declared (int when it declared no function) and
// its letter ('I' for a result type without one, which the head reported).
type_ref func_result_type(void);
char func_result_letter(void);

#endif
