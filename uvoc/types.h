// The type table: basic codes, the global and local type arenas, the arena
// of prototype lists, sizes, structural equality and the argument rule of
// calls.
#ifndef UVOC_TYPES_H
#define UVOC_TYPES_H

#include <cstdint>

#include "uvoc.h"

// Sizes, offsets and dimensions are 16-bit signed on the target: no object,
// type or frame may be larger than MAX_TYPE_SIZE (limits.h).

// The arena of prototype entries, the parameter lists of function types:
// made with the type tables and never emptied.
extern proto_entry *proto_table;
extern int proto_fill;

extern type_entry *glo_types;
extern type_entry *loc_types;
extern int glo_type_fill;
extern int loc_type_fill;

// Prebuilt in glo_types at start, in this order.
extern type_ref ptr_int;
extern type_ref ptr_char;
extern type_ref ptr_void;
extern type_ref char_array;

// Allocates the arenas and makes the prebuilt entries (from init_tables).
void init_type_tables(void);
void reset_loc_types(void);
// Every type written into an entry of the global tables (global types,
// symbols, members, prototypes) passes through here: a local one sets
// global_holds_local, and only then has the hand-over of the local types
// at a reset work (keep_global_types, symtab.h), which clears it.
void note_global_type(type_ref t);
extern bool global_holds_local;

// The index of t in the table of n entries starting at base, or -1 when t
// is none of them.
inline int entry_index(type_ref t, const type_entry *base, int n) {
  if (!base) return -1;
  uintptr_t p = reinterpret_cast<uintptr_t>(t), b = reinterpret_cast<uintptr_t>(base);
  if (p < b || p >= b + n * sizeof(type_entry)) return -1;
  return static_cast<int>((p - b) / sizeof(type_entry));
}
// The index of t among the entries of loc_types in use, or -1.
inline int local_type_index(type_ref t) { return entry_index(t, loc_types, loc_type_fill); }

// The third slot is left for the caller (dim, params or srec).
type_ref new_glo_type(int16_t kind, type_ref father);
type_ref new_loc_type(int16_t kind, type_ref father);
type_ref ptr_to(type_ref t);

// A prototype list: with no head the new entry is itself a head (an empty
// list); otherwise it is appended.
proto_entry *add_proto(proto_entry *head, type_ref type);

// The kind of the reserved entries behind the basic codes: none of the
// table kinds, so a basic code never passes for a pointer, array, function,
// reference or struct entry, and a kind test alone tells them apart.
const int16_t KIND_BASIC = -1;

// The predicates run for nearly every node the checker builds: they are
// plain tests in line.  A null reference counts as a leaf too, so that no
// walk ever reads it.
inline int is_kind(type_ref t, int kind) { return t && t->kind == kind; }
inline int is_leaf_type(type_ref t) {
  return !t || t->kind == KIND_BASIC || t->kind == kind_struct;
}
inline int is_void(type_ref t) { return t == type_void; }
inline int is_integral(type_ref t) { return t == type_char || t == type_int; }
inline int is_pointer(type_ref t) { return is_kind(t, kind_pointer); }
inline int is_object_pointer(type_ref t) { return is_pointer(t) && t->father != type_void; }
inline int is_array(type_ref t) { return is_kind(t, kind_array); }
inline int is_function(type_ref t) { return is_kind(t, kind_function); }
inline int is_reference(type_ref t) { return is_kind(t, kind_reference); }
inline int is_struct(type_ref t) { return is_kind(t, kind_struct); }

int16_t calc_size(type_ref t);
int same_type(type_ref a, type_ref b);
int same_params(proto_entry *p, proto_entry *q);
int same_members(member_rec *m, member_rec *n);
int arg_match(type_ref actual, type_ref formal);
void dump_type(type_ref t);
// The types of a prototype list after its head, one dump each.
void dump_params(const proto_entry *head);

// The printed identity of a type reference, "SSSS:OOOO": segment 0 for null
// and the basic codes (offset the code), 1 for glo_types and 2 for
// loc_types with offset index * 10.  Stable across runs and machines.
const int TYPE_REF_TEXT = 10;
void format_type_ref(type_ref t, char text[TYPE_REF_TEXT]);

#endif
