// The node pool: expression nodes and the parser's small records, bump
// allocated and emptied as a whole after every statement.  Case and wait
// expressions live in side blocks until their statement is complete.
#ifndef UVOC_POOL_H
#define UVOC_POOL_H

#include <cstdint>

#include "uvoc.h"

// A block holds fewer than POOL_BLOCK_SIZE bytes (limits.h), counted as the
// records are sized on the target (21 per node, 2, 6 and 10 for the pool
// records, a name with its NUL), whatever their layout here.
const int NODE_SIZE = 21;
const int TAG_SIZE = 2;
const int LINK_SIZE = 6;
const int LIST_SIZE = 10;

struct pool_block;  // opaque: one main or side block

void pool_init(void);
void pool_reset(void);
// Saves the main block's position and continues in a new side block, which
// it returns so that the statement keeping the expression can release it.
pool_block *pool_open_side(void);
// The side block in use, or null while the main block is in use.
pool_block *pool_current_side(void);
// Fixes the block in use at the bytes used so far; returns value unchanged.
void *pool_trim(void *value);
void pool_close_side(void);
// Releases a side block as a whole once its statement's code is written.
void pool_free_side(pool_block *block);
// Bytes of the block in use, as counted against POOL_BLOCK_SIZE.
int pool_used(void);

// Nodes: every field not given is zero.
expr_node *new_node1(int16_t op, char letter, type_ref type, expr_node *left);
expr_node *new_node2(int16_t op, char letter, type_ref type, expr_node *left, expr_node *right);
expr_node *new_node3(int16_t op, char letter, type_ref type, expr_node *left, expr_node *right,
                     expr_node *third);

pool_tag *new_tag(int16_t kind);
pool_link *new_link(int16_t kind, void *link);
pool_list *new_list_item(int16_t kind, void *item, void *next);
// Links item behind the last record of chain (through next); returns chain.
pool_list *append_item(pool_list *chain, pool_list *item);
// A name kept in the pool for a declarator or a tag: the name itself, whose
// copy the block counts.
name_entry *pool_name(name_entry *name);

// Declarator nodes, sized as the tag, link or list record that carries them.
decl_node *new_dn_tag(int16_t kind);                     // dn_abstract
decl_node *new_dn_link(int16_t kind, decl_node *child);  // pointer, reference
decl_node *new_dn_name(int16_t kind, name_entry *name);  // dn_ident, dn_operator
decl_node *new_dn_list(int16_t kind, decl_node *child, pool_list *params, int32_t dim);

#endif
