// Identifier pools, symbol tables, struct tables and declaration processing.
#ifndef UVOC_DECL_H
#define UVOC_DECL_H

#include <cstdint>

#include "uvoc.h"

// ------------------------------------------------ pools and symbol tables
extern sym_entry *glo_syms;
extern sym_entry *loc_syms;
extern int glo_sym_fill;
extern int loc_sym_fill;

// 0 at file scope, 1 inside a function definition.
extern int func_level;

void init_tables(void);
RULE_OPERATION void reset_locals(void);
// The pools count the name's bytes against their limits; the name itself is
// kept by the name table.
name_entry *save_glo_name(name_entry *name);
name_entry *save_loc_name(name_entry *name);
// A new entry, all fields zero but the name (a saved name, or null).
sym_entry *new_glo_sym(name_entry *name);
sym_entry *new_loc_sym(name_entry *name);
// Names an entry made without a name (an operator function's, whose name
// is made after its entry).
void name_glo_sym(sym_entry *e, name_entry *name);
// The first (oldest) entry of the name in the table, or null.
sym_entry *find_glo_sym(const name_entry *name);
sym_entry *find_loc_sym(const name_entry *name);
// The entry a name stands for: the local one first, then the global one.
sym_entry *find_sym(const name_entry *name);
// The type of a typedef name, or null when the name stands for no typedef.
type_ref find_typedef(const name_entry *name);
// Assigns parameter and local frame offsets; returns the frame size.
int alloc_frame(void);
void check_unref(void);

// ------------------------------------------------------- struct tables
extern struct_rec *glo_structs;
extern struct_rec *loc_structs;
extern member_rec *glo_members;
extern member_rec *loc_members;
extern int glo_struct_fill, loc_struct_fill, glo_member_fill, loc_member_fill;

type_ref find_glo_struct(const name_entry *tag);
type_ref find_loc_struct(const name_entry *tag);
type_ref find_struct(const name_entry *tag);
type_ref def_glo_struct(int16_t kind, name_entry *tag, member_rec *members, int16_t size);
type_ref def_loc_struct(int16_t kind, name_entry *tag, member_rec *members, int16_t size);
member_rec *new_glo_member(name_entry *name);
member_rec *new_loc_member(name_entry *name);
// head: pool_link {4 or 5, tag name or null}; decls: chain of pool_list
// {0, type_ref, declarator chain}.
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
// decl: pool_list {7, decl_spec, chain of init-declarator cells
// pool_list {0, declarator, initializer or null}}.
RULE_OPERATION void glo_declaration(pool_list *decl);
RULE_OPERATION void loc_declaration(pool_list *decl);
// params: chain of pool_list {0, parameter cell, next}, a parameter cell
// being pool_list {0, type_ref, declarator} or the item type_ellipsis.
proto_entry *build_params(pool_list *params);

#endif
