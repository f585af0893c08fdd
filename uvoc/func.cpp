// Function definitions and prototypes.
#include "func.h"

proto_entry *proto_table;
int proto_fill;
sym_entry *cur_func;
int end_label;

proto_entry *add_proto(proto_entry *head, type_ref type) {
  (void)type;
  return head;
}
void func_head(decl_spec *spec, decl_node *decl) {
  (void)spec;
  (void)decl;
}
void func_entry(void) {}
void func_exit(void) {}
void chkDeclare(proto_entry *actual, proto_entry *proto) {
  (void)actual;
  (void)proto;
}
void chkProtoType(pool_list *args, proto_entry *head) {
  (void)args;
  (void)head;
}
