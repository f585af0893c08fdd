// The hand-over of local types at the end of a local scope: a global entry
// (a type, a symbol, a prototype, a member) may have been given a local
// type, by a redeclaration inside a function, a parameter of a local struct
// type, or a member of a type made at file scope in the local table; before
// the local tables are emptied, each such entry gets a copy of its type in
// the global tables.  Most scopes give no global entry a local type, and
// then nothing is walked (global_holds_local, types.h).
//
// Inside f: extern struct q { int a; } v; retypes the file-scope v with the
// local struct q.  At the reset, v's type is found local; q becomes an
// untagged global struct, its member a is copied into glo_members, and v
// refers to the copy.
#include <cstring>

#include "limits.h"
#include "symtab.h"
#include "types.h"

// The global copy of each local entry copied during one hand-over.
static type_ref local_copy[LOC_TYPES_SIZE];

// A local struct or union becomes an untagged global one: a tag lookup at
// file scope must not find a tag that was declared inside a function.
static type_ref copy_local_struct(type_ref t, int i) {
  struct_rec *r = t->srec;
  type_ref g = def_glo_struct(r->kind, nullptr, nullptr, r->size);
  local_copy[i] = g;
  member_rec *last = nullptr;
  for (member_rec *m = r->members; m; m = m->next) {
    member_rec *c = new_glo_member(m->name ? save_glo_name(m->name) : nullptr);
    c->offset = m->offset;
    c->type = m->type;  // made global by the pass over glo_members
    if (last)
      last->next = c;
    else
      g->srec->members = c;
    last = c;
  }
  return g;
}

static type_ref global_type(type_ref t) {
  int i = local_type_index(t);
  if (i < 0) return t;
  if (local_copy[i]) return local_copy[i];
  if (t->kind == kind_struct) return copy_local_struct(t, i);
  type_ref g = new_glo_type(t->kind, nullptr);
  local_copy[i] = g;
  g->dim = t->dim;
  g->params = t->params;
  g->father = global_type(t->father);
  return g;
}

// The passes below run at every reset over every global entry, and nearly
// all of those hold global types: the test for a local one is made in line.
static inline void keep_global(type_ref *t) {
  if (local_type_index(*t) >= 0) *t = global_type(*t);
}

// Local entries only ever refer to older entries or to global ones, and the
// global ones refer to local entries older than themselves, so the copies
// end.  The copies of members made on the way still hold local types; the
// last pass reaches them, as it runs to the growing fill position.
void keep_global_types(void) {
  if (loc_type_fill == 0 || !global_holds_local) return;  // nothing local to let go of
  global_holds_local = false;  // noted again by what the passes themselves make
  memset(local_copy, 0, loc_type_fill * sizeof local_copy[0]);
  for (int i = 0; i < glo_type_fill; ++i) keep_global(&glo_types[i].father);
  for (int i = 0; i < glo_sym_fill; ++i) keep_global(&glo_syms[i].type);
  for (int i = 0; i < proto_fill; ++i) keep_global(&proto_table[i].type);
  for (int i = 0; i < glo_member_fill; ++i) keep_global(&glo_members[i].type);
}
