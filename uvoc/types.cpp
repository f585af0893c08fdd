// The type table: the basic codes, the global and local type arenas, the
// arena of prototype lists, sizes, structural equality and the argument
// rule of calls.
#include "types.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "diag.h"
#include "limits.h"
#include "names.h"
#include "page.h"

// The basic codes are these entries' addresses.  Their kind is none of the
// table kinds, so a code read as an entry by mistake never passes for one.
type_entry basic_types[5] = {
    {KIND_BASIC, nullptr, 0, nullptr, nullptr}, {KIND_BASIC, nullptr, 0, nullptr, nullptr},
    {KIND_BASIC, nullptr, 0, nullptr, nullptr}, {KIND_BASIC, nullptr, 0, nullptr, nullptr},
    {KIND_BASIC, nullptr, 0, nullptr, nullptr},
};

proto_entry *proto_table;
int proto_fill;
type_entry *glo_types;
type_entry *loc_types;
int glo_type_fill;
int loc_type_fill;

type_ref ptr_int;
type_ref ptr_char;
type_ref ptr_void;
type_ref char_array;

// The printed identity: segment 1 for glo_types, 2 for loc_types.
const int GLO_TYPES_SEGMENT = 1;
const int LOC_TYPES_SEGMENT = 2;
const int TYPE_ENTRY_BYTES = 10;  // an entry's size on the target, for offsets

bool global_holds_local;

void init_type_tables(void) {
  glo_types = static_cast<type_entry *>(take_table_room(GLO_TYPES_SIZE * sizeof(type_entry)));
  loc_types = static_cast<type_entry *>(take_table_room(LOC_TYPES_SIZE * sizeof(type_entry)));
  glo_type_fill = 0;
  loc_type_fill = 0;
  global_holds_local = false;
  ptr_int = new_glo_type(kind_pointer, type_int);
  ptr_char = new_glo_type(kind_pointer, type_char);
  ptr_void = new_glo_type(kind_pointer, type_void);
  char_array = new_glo_type(kind_array, type_char);
  proto_table = static_cast<proto_entry *>(take_table_room(PROTO_TABLE_SIZE * sizeof(proto_entry)));
  proto_fill = 0;
}

void reset_loc_types(void) { loc_type_fill = 0; }

void note_global_type(type_ref t) {
  if (local_type_index(t) >= 0) global_holds_local = true;
}

// Entries of loc_types are reused after each reset: a new one starts clean
// so that no earlier dimension, list or record shows through.
static type_ref make_entry(type_entry *e, int16_t kind, type_ref father) {
  *e = type_entry{kind, father, 0, nullptr, nullptr};
  return e;
}

type_ref new_glo_type(int16_t kind, type_ref father) {
  if (glo_type_fill >= GLO_TYPES_SIZE) fatal_msg("compiler limit : global type table overflow\n");
  note_global_type(father);
  return make_entry(&glo_types[glo_type_fill++], kind, father);
}

type_ref new_loc_type(int16_t kind, type_ref father) {
  if (loc_type_fill >= LOC_TYPES_SIZE) fatal_msg("compiler limit : local type table overflow\n");
  return make_entry(&loc_types[loc_type_fill++], kind, father);
}

type_ref ptr_to(type_ref t) {
  if (t == type_int) return ptr_int;
  if (t == type_char) return ptr_char;
  if (t == type_void) return ptr_void;
  return new_loc_type(kind_pointer, t);
}

proto_entry *add_proto(proto_entry *head, type_ref type) {
  if (proto_fill >= PROTO_TABLE_SIZE) fatal_msg("compiler limit : prototype table overflow\n");
  proto_entry *e = &proto_table[proto_fill++];
  e->word = 0;
  e->type = type;
  e->next = nullptr;
  if (!head) return e;
  proto_entry *last = head;
  while (last->next) last = last->next;
  last->next = e;
  return head;
}

int16_t calc_size(type_ref t) {
  if (t == type_int) return 4;
  if (t == type_char) return 1;
  if (t == type_void) return 0;
  if (t) {
    switch (t->kind) {
      case kind_pointer:
      case kind_function:
      case kind_reference:
        return 4;
      case kind_array:
        return static_cast<int16_t>(calc_size(t->father) * t->dim);
      case kind_struct:
        if (t->srec->members) return t->srec->size;
        error_msg("struct/unoin '%s' : unknown size", shown_name(t->srec->name));
        return 0;
      default:
        break;
    }
  }
  internal_error("calc_size", "misc", MISC_REVISION, 341);
}

int same_type(type_ref a, type_ref b) {
  if (is_leaf_type(a) || is_leaf_type(b)) return a == b;
  for (;;) {
    if (a->kind != b->kind) return 0;
    if (a->kind == kind_function && !same_params(a->params, b->params)) return 0;
    // A pointer to void matches a pointer to any leaf type.
    if (a->kind == kind_pointer && is_leaf_type(a->father) && is_leaf_type(b->father) &&
        (a->father == type_void || b->father == type_void))
      return 1;
    a = a->father;
    b = b->father;
    if (is_leaf_type(a) || is_leaf_type(b)) return a == b;
  }
}

// Empty parentheses leave a head with nothing behind it: such a list
// matches every other.
int same_params(proto_entry *p, proto_entry *q) {
  p = p ? p->next : nullptr;
  q = q ? q->next : nullptr;
  if (!p || !q) return 1;
  while (p && q && same_type(p->type, q->type)) {
    p = p->next;
    q = q->next;
  }
  return !p && !q;
}

// A list that is a leading part of the other counts as the same.
int same_members(member_rec *m, member_rec *n) {
  while (m && n) {
    if (m->name != n->name) return 0;
    if (!same_type(m->type, n->type)) return 0;
    m = m->next;
    n = n->next;
  }
  return 1;
}

int arg_match(type_ref actual, type_ref formal) {
  if (is_leaf_type(actual) || is_leaf_type(formal))
    return (actual == type_int && formal == type_char) ||
           (actual == type_char && formal == type_int) || formal == type_ellipsis ||
           actual == formal;
  if ((is_array(actual) && is_pointer(formal)) || (is_pointer(actual) && is_array(formal))) {
    actual = actual->father;
    formal = formal->father;
  }
  return same_type(actual, formal);
}

void format_type_ref(type_ref t, char text[TYPE_REF_TEXT]) {
  int segment = 0, offset = 0;
  int i;
  if (!t) {
    offset = 0;
  } else if ((i = entry_index(t, basic_types, 5)) >= 1) {
    offset = i;
  } else if ((i = entry_index(t, glo_types, GLO_TYPES_SIZE)) >= 0) {
    segment = GLO_TYPES_SEGMENT;
    offset = i * TYPE_ENTRY_BYTES;
  } else if ((i = entry_index(t, loc_types, LOC_TYPES_SIZE)) >= 0) {
    segment = LOC_TYPES_SEGMENT;
    offset = i * TYPE_ENTRY_BYTES;
  } else {
    segment = 0xFFFF;
    offset = 0xFFFF;
  }
  snprintf(text, TYPE_REF_TEXT, "%04X:%04X", static_cast<uint16_t>(segment),
           static_cast<uint16_t>(offset));
}

static const char *const kind_names[] = {
    "pointer     ", "array       ", "function    ", "reference   ", "struct/union",
};

// The structs whose member block is being printed: a member that leads
// back to one of them (a list node's pointer to its own struct) prints
// that struct's head line only, so the dump always ends.
const int DUMP_NESTING = GLO_STRUCTS_SIZE + LOC_STRUCTS_SIZE;
static type_ref dumping[DUMP_NESTING];
static int dump_depth;

static void dump_struct(type_ref t) {
  char id[TYPE_REF_TEXT], father[TYPE_REF_TEXT];
  format_type_ref(t, id);
  format_type_ref(t->father, father);
  struct_rec *r = t->srec;
  printf("             [%s] %s \"%-10s\" father=%s size=%d\n", id, kind_names[kind_struct],
         shown_name(r->name), father, r->size);
  for (int i = 0; i < dump_depth; ++i)
    if (dumping[i] == t) return;
  if (dump_depth >= DUMP_NESTING) return;
  dumping[dump_depth++] = t;
  printf("             ----------- member\n");
  for (member_rec *m = r->members; m; m = m->next) {
    printf("             member \"%-10s\" offset=%d\n", shown_name(m->name), m->offset);
    dump_type(m->type);
  }
  printf("             -----------\n");
  --dump_depth;
}

void dump_type(type_ref t) {
  while (!is_leaf_type(t)) {
    char id[TYPE_REF_TEXT], father[TYPE_REF_TEXT];
    format_type_ref(t, id);
    format_type_ref(t->father, father);
    const char *kind = t->kind >= kind_pointer && t->kind <= kind_struct ? kind_names[t->kind] : "";
    printf("             [%s] %s father=%s size=%d\n", id, kind, father, t->dim);
    t = t->father;
  }
  if (t == type_void)
    printf("             [void]\n");
  else if (t == type_char)
    printf("             [char]\n");
  else if (t == type_int)
    printf("             [int ]\n");
  else if (t == type_ellipsis)
    printf("             [... ]\n");
  else if (t)
    dump_struct(t);
}

void dump_params(const proto_entry *head) {
  for (const proto_entry *p = head ? head->next : nullptr; p; p = p->next) dump_type(p->type);
}
