// Function definitions (head, entry, exit), prototype lists and the checks
// of a redeclaration and of a call against its prototype.
#ifndef UVOC_FUNC_H
#define UVOC_FUNC_H

#include "uvoc.h"

// The arena of prototype entries, allocated by init_tables and never emptied.
extern proto_entry *proto_table;
extern int proto_fill;

extern sym_entry *cur_func;  // the function being compiled (kept after its end)
extern int end_label;        // taken at entry, placed at exit

// cur_func while its body is compiled; null in a body whose head failed.
sym_entry *compiled_func(void);
// The name its head declared, "(null)" when the head declared none.
const char *func_name(void);

// With no head the new entry is itself a head; otherwise it is appended.
proto_entry *add_proto(proto_entry *head, type_ref type);

RULE_OPERATION void func_head(decl_spec *spec, decl_node *decl);
RULE_OPERATION void func_entry(void);
RULE_OPERATION void func_exit(void);

// The return type the head declared (int when it declared no function) and
// its letter ('I' for a result type without one, which the head reported).
type_ref func_result_type(void);
char func_result_letter(void);

void chkDeclare(proto_entry *actual, proto_entry *proto);
// May replace the expressions of the argument cells (by-reference arguments,
// casts to the parameter types).
void chkProtoType(pool_list *args, proto_entry *head);

#endif
