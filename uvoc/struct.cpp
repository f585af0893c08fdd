// The struct and union tables: one record and one type entry per tag,
// found through the type tables, and the members of each.
#include <cstring>

#include "diag.h"
#include "limits.h"
#include "names.h"
#include "symtab.h"
#include "types.h"

struct_rec *glo_structs;
struct_rec *loc_structs;
member_rec *glo_members;
member_rec *loc_members;
int glo_struct_fill, loc_struct_fill, glo_member_fill, loc_member_fill;

// Untagged records never match: no tag is null.
static type_ref find_tag(type_entry *types, int fill, const name_entry *tag) {
  if (!tag) return nullptr;
  for (int i = 0; i < fill; ++i) {
    type_entry *t = &types[i];
    if (t->kind == kind_struct && t->srec->name == tag) return t;
  }
  return nullptr;
}

type_ref find_glo_struct(const name_entry *tag) { return find_tag(glo_types, glo_type_fill, tag); }
// The local tables keep an ended function's tags until the next reset;
// at file scope they are out of scope.
type_ref find_loc_struct(const name_entry *tag) {
  return func_level > 0 ? find_tag(loc_types, loc_type_fill, tag) : nullptr;
}

type_ref find_struct(const name_entry *tag) {
  type_ref t = find_loc_struct(tag);
  return t ? t : find_glo_struct(tag);
}

// Completes the tag found in the scope, or makes its record and its type.
static type_ref def_struct(type_ref found, struct_rec *table, int *fill, int size_limit,
                           type_ref (*new_type)(int16_t, type_ref), int16_t kind, name_entry *tag,
                           member_rec *members, int16_t size) {
  if (found) {
    struct_rec *r = found->srec;
    if (r->members && (!same_members(members, r->members) || r->kind != kind))
      error_msg("struct/unoin '%s' redefinition\n", name_text(tag));
    r->members = members;
    r->size = size;
    return found;
  }
  if (*fill >= size_limit) fatal_msg("compiler limit : struct table overflow\n");
  struct_rec *r = &table[(*fill)++];
  r->kind = kind;
  r->name = tag;
  r->members = members;
  r->size = size;
  type_ref t = new_type(kind_struct, nullptr);
  t->srec = r;
  return t;
}

type_ref def_glo_struct(int16_t kind, name_entry *tag, member_rec *members, int16_t size) {
  return def_struct(find_glo_struct(tag), glo_structs, &glo_struct_fill, GLO_STRUCTS_SIZE,
                    new_glo_type, kind, tag, members, size);
}

type_ref def_loc_struct(int16_t kind, name_entry *tag, member_rec *members, int16_t size) {
  return def_struct(find_loc_struct(tag), loc_structs, &loc_struct_fill, LOC_STRUCTS_SIZE,
                    new_loc_type, kind, tag, members, size);
}

static member_rec *new_member(member_rec *table, int *fill, int size_limit, name_entry *name) {
  if (*fill >= size_limit) fatal_msg("compiler limit : struct member table overflow\n");
  member_rec *m = &table[(*fill)++];
  m->name = name;
  m->type = nullptr;
  m->offset = 0;
  m->next = nullptr;
  return m;
}

member_rec *new_glo_member(name_entry *name) {
  return new_member(glo_members, &glo_member_fill, GLO_MEMBERS_SIZE, name);
}

member_rec *new_loc_member(name_entry *name) {
  return new_member(loc_members, &loc_member_fill, LOC_MEMBERS_SIZE, name);
}

type_ref def_scope_struct(int16_t kind, name_entry *tag, member_rec *members, int16_t size) {
  return func_level == 0 ? def_glo_struct(kind, tag, members, size)
                         : def_loc_struct(kind, tag, members, size);
}
