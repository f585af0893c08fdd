// Identifier pools and symbol tables of the two scopes, the emptying of the
// local scope, frame layout at function entry and the unreferenced-name
// warnings at function end.
#include <cstring>

#include "code.h"
#include "decl.h"
#include "diag.h"
#include "func.h"
#include "mem.h"
#include "types.h"

static char *glo_names;
static char *loc_names;
static int glo_name_fill;
static int loc_name_fill;

sym_entry *glo_syms;
sym_entry *loc_syms;
int glo_sym_fill;
int loc_sym_fill;
int func_level;

// The hash index over glo_syms (find_glo_sym): entry number + 1 by slot, 0
// for a free slot; glo_indexed entries of the table are in it.
const int GLO_INDEX_SIZE = 2 * GLO_SYMS_SIZE;  // a power of two
static int16_t glo_index[GLO_INDEX_SIZE];
static int glo_indexed;

// The leading entries of loc_syms made inside a function (its parameters
// and body names); all of them come before any made at file scope.
static int body_sym_fill;

// The local typedef entries find_typedef has seen: the entries before
// typedef_scan are looked at, and the last typedef among them is
// last_local_typedef (-1: none).
static int typedef_scan;
static int last_local_typedef;

// A char scalar still takes a whole slot of the frame.
const int CHAR_SLOT = 4;

void init_tables(void) {
  glo_names = static_cast<char *>(must_calloc(GLO_NAMES_SIZE, 1));
  loc_names = static_cast<char *>(must_calloc(LOC_NAMES_SIZE, 1));
  glo_syms = static_cast<sym_entry *>(must_calloc(GLO_SYMS_SIZE, sizeof(sym_entry)));
  loc_syms = static_cast<sym_entry *>(must_calloc(LOC_SYMS_SIZE, sizeof(sym_entry)));
  glo_structs = static_cast<struct_rec *>(must_calloc(GLO_STRUCTS_SIZE, sizeof(struct_rec)));
  loc_structs = static_cast<struct_rec *>(must_calloc(LOC_STRUCTS_SIZE, sizeof(struct_rec)));
  glo_members = static_cast<member_rec *>(must_calloc(GLO_MEMBERS_SIZE, sizeof(member_rec)));
  loc_members = static_cast<member_rec *>(must_calloc(LOC_MEMBERS_SIZE, sizeof(member_rec)));
  init_type_tables();
  proto_table = static_cast<proto_entry *>(must_calloc(PROTO_TABLE_SIZE, sizeof(proto_entry)));
  glo_name_fill = 0;
  glo_sym_fill = 0;
  memset(glo_index, 0, sizeof glo_index);
  glo_indexed = 0;
  glo_struct_fill = 0;
  glo_member_fill = 0;
  proto_fill = 0;
  func_level = 0;
  reset_locals();
}

void reset_locals(void) {
  keep_global_types();
  loc_name_fill = 0;
  loc_sym_fill = 0;
  body_sym_fill = 0;
  typedef_scan = 0;
  last_local_typedef = -1;
  reset_loc_types();
  loc_struct_fill = 0;
  loc_member_fill = 0;
}

// The copy may not bring the pool to its size: the last byte stays unused.
static char *save_name(char *pool, int *fill, int size, const char *text, const char *overflow) {
  size_t n = strlen(text) + 1;
  if (n >= static_cast<size_t>(size - *fill)) fatal_msg("%s", overflow);
  char *p = pool + *fill;
  memcpy(p, text, n);
  *fill += static_cast<int>(n);
  return p;
}

char *save_glo_name(const char *text) {
  return save_name(glo_names, &glo_name_fill, GLO_NAMES_SIZE, text,
                   "compiler limit : global identifier overflow\n");
}

char *save_loc_name(const char *text) {
  return save_name(loc_names, &loc_name_fill, LOC_NAMES_SIZE, text,
                   "compiler limit : local Identifier overflow\n");
}

sym_entry *new_glo_sym(char *name) {
  if (glo_sym_fill >= GLO_SYMS_SIZE) fatal_msg("compiler limit : global symbol table overflow\n");
  sym_entry *e = &glo_syms[glo_sym_fill++];
  memset(e, 0, sizeof *e);
  e->name = name;
  return e;
}

sym_entry *new_loc_sym(char *name) {
  if (loc_sym_fill >= LOC_SYMS_SIZE) fatal_msg("compiler limit : local symbol table overflow\n");
  sym_entry *e = &loc_syms[loc_sym_fill++];
  if (func_level > 0) body_sym_fill = loc_sym_fill;
  memset(e, 0, sizeof *e);
  e->name = name;
  return e;
}

static sym_entry *find_sym(sym_entry *table, int fill, const char *text) {
  for (int i = 0; i < fill; ++i)
    if (table[i].name && table[i].name[0] == text[0] && strcmp(table[i].name, text) == 0)
      return &table[i];
  return nullptr;
}

static unsigned name_hash(const char *text) {
  unsigned h = 0;
  for (; *text; ++text) h = h * 31 + static_cast<unsigned char>(*text);
  return h;
}

// The slot of the name in glo_index: the one holding its first entry, or the
// free slot where that entry belongs.
static int index_slot(const char *text) {
  unsigned i = name_hash(text) & (GLO_INDEX_SIZE - 1);
  while (glo_index[i] != 0 && strcmp(glo_syms[glo_index[i] - 1].name, text) != 0)
    i = (i + 1) & (GLO_INDEX_SIZE - 1);
  return static_cast<int>(i);
}

// The scanner asks for every name it reads whether it is a typedef name, so
// file-scope names are looked up far more often than they are declared.  A
// hash index over glo_syms finds the first (oldest) entry of a name at once,
// exactly the entry the linear search finds.  It is filled from the table
// itself, up to the first entry that has no name yet; entries from there on
// are searched linearly.
sym_entry *find_glo_sym(const char *text) {
  for (; glo_indexed < glo_sym_fill && glo_syms[glo_indexed].name; ++glo_indexed) {
    int slot = index_slot(glo_syms[glo_indexed].name);
    if (glo_index[slot] == 0) glo_index[slot] = static_cast<int16_t>(glo_indexed + 1);
  }
  int slot = index_slot(text);
  if (glo_index[slot] != 0) return &glo_syms[glo_index[slot] - 1];
  return find_sym(glo_syms + glo_indexed, glo_sym_fill - glo_indexed, text);
}

// The local table keeps an ended function's names until the next reset.
// At file scope they are out of scope: a prototype may name its parameters
// as the function before it did, and a typedef of the body must not leak
// a local type into the next declaration.
sym_entry *find_loc_sym(const char *text) {
  int first = func_level > 0 ? 0 : body_sym_fill;
  return find_sym(loc_syms + first, loc_sym_fill - first, text);
}

// A local name of any class hides a global typedef of the same name.  The
// scanner asks for every name it reads; most are no typedef anywhere, and
// when no local entry in sight is a typedef, such a name needs no walk of
// the local table.  The local typedefs are counted on the way: every entry
// has its class by the time the scanner reads the next name.
type_ref find_typedef(const char *text) {
  for (; typedef_scan < loc_sym_fill; ++typedef_scan)
    if (loc_syms[typedef_scan].sclass == sc_typedef) last_local_typedef = typedef_scan;
  int first = func_level > 0 ? 0 : body_sym_fill;
  sym_entry *g = find_glo_sym(text);
  bool global_typedef = g && g->sclass == sc_typedef;
  if (!global_typedef && last_local_typedef < first) return nullptr;
  sym_entry *e = find_loc_sym(text);
  if (!e) e = g;
  return e && e->sclass == sc_typedef ? e->type : nullptr;
}

static int16_t slot_size(type_ref t) { return t == type_char ? CHAR_SLOT : calc_size(t); }

// Frame offsets are 16-bit signed: an entry that would not fit gets no slot.
static int frame_full(const sym_entry *e, int bytes) {
  if (bytes <= MAX_TYPE_SIZE) return 0;
  error_msg("'%s' : frame larger than %d bytes", e->name ? e->name : "(null)", MAX_TYPE_SIZE);
  return 1;
}

int alloc_frame(void) {
  int i = 0;
  int offset = 0;
  for (; i < loc_sym_fill && loc_syms[i].sclass == sc_parameter; ++i) {
    sym_entry *e = &loc_syms[i];
    int size = slot_size(e->type);
    if (frame_full(e, offset + size)) continue;
    e->offset = static_cast<int16_t>(offset);
    if (e->type != type_void) out_code("; %s = %d\n", e->name ? e->name : "(null)", e->offset);
    offset += size;
  }
  int total = 0;
  for (; i < loc_sym_fill; ++i) {
    sym_entry *e = &loc_syms[i];
    if (e->sclass != sc_local) continue;
    int size = slot_size(e->type);
    if (frame_full(e, size - total)) continue;
    total -= size;
    e->offset = static_cast<int16_t>(total);
    out_code("; %s = %d\n", e->name, e->offset);
  }
  return -total;
}

void check_unref(void) {
  for (int i = 0; i < loc_sym_fill; ++i) {
    sym_entry *e = &loc_syms[i];
    if (e->refs != 0) continue;
    warning_msg("'%s' : unreferenced %s", e->name ? e->name : "(null)",
                e->sclass == sc_parameter ? "formal parameter" : "local variable");
  }
}
