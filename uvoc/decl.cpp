// Declaration processing (being written).
#include "decl.h"

sym_entry *glo_decl(type_ref, decl_node *, int16_t) { return nullptr; }
sym_entry *loc_decl(type_ref, decl_node *, int16_t) { return nullptr; }
sym_entry *param_decl(type_ref, decl_node *) { return nullptr; }
member_rec *membr_decl(type_ref, decl_node *, int16_t) { return nullptr; }
type_ref abst_decl(type_ref, decl_node *) { return nullptr; }
void glo_declaration(pool_list *) {}
void loc_declaration(pool_list *) {}
proto_entry *build_params(pool_list *) { return nullptr; }
