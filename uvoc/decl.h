// Declaration processing: struct and union specifiers, the declarator walks
// that turn a declarator chain and a base type into a symbol, a parameter,
// a member or a bare type, and whole declarations.
#ifndef UVOC_DECL_H
#define UVOC_DECL_H

#include <cstdint>

#include "uvoc.h"

// ---------------------------------------------- struct and union specifiers
// head: pool_link {SU_STRUCT or SU_UNION, tag name or null}; decls: chain
// of pool_list {0, type_ref, declarator chain}.
RULE_OPERATION type_ref struct_body(pool_link *head, pool_list *decls);
// A specifier with a tag and no body: the tag's type, found in the local
// scope first, or made incomplete in the current scope when the tag is new.
RULE_OPERATION type_ref struct_ref(pool_link *head);

// ------------------------------------------------ declaration processing
sym_entry *glo_decl(type_ref t, decl_node *d, int16_t sclass);
// A function declared again with the same type (glo_decl): under -d, the
// dump of the two parameter lists, which same_type has found equal.
void chkDeclare(proto_entry *actual, proto_entry *proto);
sym_entry *loc_decl(type_ref t, decl_node *d, int16_t sclass);
sym_entry *param_decl(type_ref t, decl_node *d);
member_rec *membr_decl(type_ref t, decl_node *d, int16_t offset);
RULE_OPERATION type_ref abst_decl(type_ref t, decl_node *d);
// decl: pool_list {DECLARATION, decl_spec, chain of init-declarator cells
// pool_list {0, declarator, initializer or null}}.
RULE_OPERATION void glo_declaration(pool_list *decl);
RULE_OPERATION void loc_declaration(pool_list *decl);
// params: chain of pool_list {0, parameter cell, next}, a parameter cell
// being pool_list {0, type_ref, declarator} or the item type_ellipsis.
proto_entry *build_params(pool_list *params);

#endif
