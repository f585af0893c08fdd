// The node pool (being written).
#include "pool.h"

void pool_init(void) {}
void pool_reset(void) {}
pool_block *pool_open_side(void) { return nullptr; }
pool_block *pool_current_side(void) { return nullptr; }
void *pool_trim(void *value) { return value; }
void pool_close_side(void) {}
void pool_free_side(pool_block *) {}
int pool_used(void) { return 0; }
expr_node *new_node1(int16_t, char, type_ref, expr_node *) { return nullptr; }
expr_node *new_node2(int16_t, char, type_ref, expr_node *, expr_node *) { return nullptr; }
expr_node *new_node3(int16_t, char, type_ref, expr_node *, expr_node *, expr_node *) {
  return nullptr;
}
pool_tag *new_tag(int16_t) { return nullptr; }
pool_link *new_link(int16_t, void *) { return nullptr; }
pool_list *new_list_item(int16_t, void *, void *) { return nullptr; }
pool_list *append_item(pool_list *chain, pool_list *) { return chain; }
char *pool_strdup(const char *) { return nullptr; }
decl_node *new_dn_tag(int16_t) { return nullptr; }
decl_node *new_dn_link(int16_t, decl_node *) { return nullptr; }
decl_node *new_dn_name(int16_t, const char *) { return nullptr; }
decl_node *new_dn_list(int16_t, decl_node *, pool_list *, int32_t) { return nullptr; }
const char *operator_name(int) { return "???"; }
