// Identifier pools and symbol tables of the two scopes, the making of every
// table and the emptying of the local scope, frame layout at function entry
// and the unreferenced-name warnings at function end.
#include "symtab.h"

#include <cstring>

#include "code.h"
#include "diag.h"
#include "limits.h"
#include "names.h"
#include "page.h"
#include "types.h"

// The pools hold no text of their own: a saved name is its entry of the
// name table, which keeps every text once.  A pool counts the bytes that a
// copy of the name and its NUL would take, so that its limit is met where
// a pool of copies meets it: a name saved twice counts twice.
static int glo_name_fill;
static int loc_name_fill;

sym_entry *glo_syms;
sym_entry *loc_syms;
int glo_sym_fill;
int loc_sym_fill;
int func_level;

// The leading entries of loc_syms made inside a function (its parameters
// and body names); all of them come before any made at file scope.
static int body_sym_fill;

// A lookup finds the first (oldest) entry of the name, the one a walk of
// the table from its start finds, through the mark its name table entry
// keeps (first_glo_sym, first_loc_sym).  A mark is set when the name's
// first entry is made, and only then: when the name has no mark that
// stands, or one behind the new entry (an entry made without a name and
// named later).  A mark stands while the table holds its entry, that is
// while it lies below the fill and still bears the name: the fill is set
// back at every emptying, and by a declarator that drops the parameters
// of an inner list, whose entries are then made anew.  So a mark that
// stands is always the name's first entry, and a name without one has no
// entry at all.
static bool mark_stands(int mark, const sym_entry *table, int fill, const name_entry *name) {
  return mark >= 0 && mark < fill && table[mark].name == name;
}

static void mark_entry(int *mark, const sym_entry *table, int fill, int entry) {
  if (!mark_stands(*mark, table, fill, table[entry].name) || *mark > entry) *mark = entry;
}

// A char scalar still takes a whole slot of the frame.
const int CHAR_SLOT = 4;

void init_tables(void) {
  glo_syms = static_cast<sym_entry *>(take_table_room(GLO_SYMS_SIZE * sizeof(sym_entry)));
  loc_syms = static_cast<sym_entry *>(take_table_room(LOC_SYMS_SIZE * sizeof(sym_entry)));
  glo_structs = static_cast<struct_rec *>(take_table_room(GLO_STRUCTS_SIZE * sizeof(struct_rec)));
  loc_structs = static_cast<struct_rec *>(take_table_room(LOC_STRUCTS_SIZE * sizeof(struct_rec)));
  glo_members = static_cast<member_rec *>(take_table_room(GLO_MEMBERS_SIZE * sizeof(member_rec)));
  loc_members = static_cast<member_rec *>(take_table_room(LOC_MEMBERS_SIZE * sizeof(member_rec)));
  init_type_tables();
  glo_name_fill = 0;
  glo_sym_fill = 0;
  glo_struct_fill = 0;
  glo_member_fill = 0;
  func_level = 0;
  reset_locals();
}

void reset_locals(void) {
  keep_global_types();
  loc_name_fill = 0;
  loc_sym_fill = 0;
  body_sym_fill = 0;
  reset_loc_types();
  loc_struct_fill = 0;
  loc_member_fill = 0;
}

// The copy may not bring the pool to its size: the last byte stays unused.
static name_entry *save_name(int *fill, int size, name_entry *name, const char *overflow) {
  int bytes = static_cast<int>(name->length) + 1;
  if (bytes >= size - *fill) fatal_msg("%s", overflow);
  *fill += bytes;
  return name;
}

name_entry *save_glo_name(name_entry *name) {
  return save_name(&glo_name_fill, GLO_NAMES_SIZE, name,
                   "compiler limit : global identifier overflow\n");
}

name_entry *save_loc_name(name_entry *name) {
  return save_name(&loc_name_fill, LOC_NAMES_SIZE, name,
                   "compiler limit : local Identifier overflow\n");
}

name_entry *save_scope_name(name_entry *name) {
  return func_level == 0 ? save_glo_name(name) : save_loc_name(name);
}

sym_entry *new_glo_sym(name_entry *name) {
  if (glo_sym_fill >= GLO_SYMS_SIZE) fatal_msg("compiler limit : global symbol table overflow\n");
  sym_entry *e = &glo_syms[glo_sym_fill++];
  memset(e, 0, sizeof *e);
  if (name) name_glo_sym(e, name);
  return e;
}

void name_glo_sym(sym_entry *e, name_entry *name) {
  e->name = name;
  mark_entry(&name->first_glo_sym, glo_syms, glo_sym_fill, static_cast<int>(e - glo_syms));
}

sym_entry *new_loc_sym(name_entry *name) {
  if (loc_sym_fill >= LOC_SYMS_SIZE) fatal_msg("compiler limit : local symbol table overflow\n");
  int i = loc_sym_fill++;
  sym_entry *e = &loc_syms[i];
  if (func_level > 0) body_sym_fill = loc_sym_fill;
  memset(e, 0, sizeof *e);
  e->name = name;
  if (name) mark_entry(&name->first_loc_sym, loc_syms, loc_sym_fill, i);
  return e;
}

sym_entry *find_glo_sym(const name_entry *name) {
  int mark = name->first_glo_sym;
  return mark_stands(mark, glo_syms, glo_sym_fill, name) ? &glo_syms[mark] : nullptr;
}

// The local table keeps an ended function's names until the next reset.
// At file scope they are out of scope: a prototype may name its parameters
// as the function before it did, and a typedef of the body must not leak
// a local type into the next declaration.  When the name's first entry is
// one of them, the few entries behind them are walked.
sym_entry *find_loc_sym(const name_entry *name) {
  int mark = name->first_loc_sym;
  if (!mark_stands(mark, loc_syms, loc_sym_fill, name)) return nullptr;
  int first = func_level > 0 ? 0 : body_sym_fill;
  if (mark >= first) return &loc_syms[mark];
  for (int i = first; i < loc_sym_fill; ++i)
    if (loc_syms[i].name == name) return &loc_syms[i];
  return nullptr;
}

sym_entry *find_sym(const name_entry *name) {
  sym_entry *e = find_loc_sym(name);
  return e ? e : find_glo_sym(name);
}

type_ref find_typedef(const name_entry *name) {
  sym_entry *e = find_sym(name);
  return e && e->sclass == sc_typedef ? e->type : nullptr;
}

static int16_t slot_size(type_ref t) { return t == type_char ? CHAR_SLOT : calc_size(t); }

// Frame offsets are 16-bit signed: an entry that would not fit gets no slot.
static int frame_full(const sym_entry *e, int bytes) {
  if (bytes <= MAX_TYPE_SIZE) return 0;
  error_msg("'%s' : frame larger than %d bytes", shown_name(e->name), MAX_TYPE_SIZE);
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
    if (e->type != type_void) emit_frame_comment(name_text(e->name), e->offset);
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
    emit_frame_comment(name_text(e->name), e->offset);
  }
  return -total;
}

void check_unref(void) {
  for (int i = 0; i < loc_sym_fill; ++i) {
    sym_entry *e = &loc_syms[i];
    if (e->refs != 0) continue;
    warning_msg("'%s' : unreferenced %s", shown_name(e->name),
                e->sclass == sc_parameter ? "formal parameter" : "local variable");
  }
}
