// The tables of the two scopes, file scope and the function being
// compiled: identifier pools, symbol tables, struct and union tables, and
// the end of the local scope, which hands the local types that global
// entries hold over to the global tables.
//
// Files: symtab.cpp (pools, symbols, the scopes, frames), struct.cpp (struct
// and union tables), handover.cpp (the hand-over of local types).
#ifndef UVOC_SYMTAB_H
#define UVOC_SYMTAB_H

#include <cstdint>

#include "uvoc.h"

// ------------------------------------------------------------- the scopes
// 0 at file scope, 1 inside a function definition.
extern int func_level;

// Makes every table of both scopes (the type tables too), empty.
void init_tables(void);
// Ends the local scope: after the hand-over below, the local tables (names,
// symbols, types, structs, members) are empty.  Run at each function head,
// after each file-scope declaration and after a syntax error at file level.
RULE_OPERATION void reset_locals(void);
// Before the local tables are emptied: every reference that the global
// tables (global types, symbols, members, prototypes) hold into loc_types
// is replaced by a copy made in the global tables, so that no global type
// ever reaches an entry that is reused later.
void keep_global_types(void);

// ------------------------------------------------ pools and symbol tables
extern sym_entry *glo_syms;
extern sym_entry *loc_syms;
extern int glo_sym_fill;
extern int loc_sym_fill;

// The pools count the name's bytes against their limits; the name itself is
// kept by the name table.
name_entry *save_glo_name(name_entry *name);
name_entry *save_loc_name(name_entry *name);
// The same in the pool of the scope being compiled.
name_entry *save_scope_name(name_entry *name);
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
// The type of a typedef name, or null when the name stands for no typedef:
// the scanner's question, which tells a TYPEDEF_NAME from an IDENTIFIER.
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
// Completes the tag found in the scope's table, or makes its record and its
// type entry there.
type_ref def_glo_struct(int16_t kind, name_entry *tag, member_rec *members, int16_t size);
type_ref def_loc_struct(int16_t kind, name_entry *tag, member_rec *members, int16_t size);
// The same in the table of the scope being compiled.
type_ref def_scope_struct(int16_t kind, name_entry *tag, member_rec *members, int16_t size);
member_rec *new_glo_member(name_entry *name);
member_rec *new_loc_member(name_entry *name);

#endif
