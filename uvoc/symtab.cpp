// Identifier pools and symbol tables of the two scopes, the emptying of the
// local scope, frame layout at function entry and the unreferenced-name
// warnings at function end.
#include <cstring>

#include "code.h"
#include "decl.h"
#include "diag.h"
#include "func.h"
#include "lex.h"
#include "mem.h"
#include "page.h"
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

// The leading entries of loc_syms made inside a function (its parameters
// and body names); all of them come before any made at file scope.
static int body_sym_fill;

// The scanner asks for every name it reads whether it is a typedef name,
// and expressions look up every name they use: names are looked up far
// more often than they are declared.  Each symbol table has a hash index
// that finds the first (oldest) entry of a name at once, exactly the entry
// a walk of the table from its start finds.  The index takes the table's
// entries in order up to the first one that has no name yet; the entries
// from there on are walked.
struct index_slot {
  uint64_t head;    // of the name's key (see name_key)
  unsigned length;  // of the name
  int16_t entry;    // entry number + 1; 0 for a free slot
};

struct name_index {
  index_slot *slots;
  int16_t *taken;  // the slots in use, for the emptying
  unsigned mask;   // the slot count, a power of two, less one
  int indexed;     // the leading entries of the table that are in the index
  int taken_count;
};

const int GLO_INDEX_SIZE = 2 * GLO_SYMS_SIZE;
const int LOC_INDEX_SIZE = 2 * LOC_SYMS_SIZE;
static_assert((GLO_INDEX_SIZE & (GLO_INDEX_SIZE - 1)) == 0, "a power of two");
static_assert((LOC_INDEX_SIZE & (LOC_INDEX_SIZE - 1)) == 0, "a power of two");
// The slots lie in the run's first page, at addresses known when linking.
static_assert(sizeof(index_slot) * (GLO_INDEX_SIZE + LOC_INDEX_SIZE) <= INDEX_ROOM_SIZE,
              "the indexes fit their room");
static index_slot *const glo_slots = reinterpret_cast<index_slot *>(run_page.index_room);
static index_slot *const loc_slots = glo_slots + GLO_INDEX_SIZE;
static int16_t glo_taken[GLO_SYMS_SIZE];  // a slot per indexed entry at most
static int16_t loc_taken[LOC_SYMS_SIZE];
static name_index glo_index = {glo_slots, glo_taken, GLO_INDEX_SIZE - 1, 0, 0};
static name_index loc_index = {loc_slots, loc_taken, LOC_INDEX_SIZE - 1, 0, 0};

static void clear_index(name_index *ix) {
  for (int i = 0; i < ix->taken_count; ++i) ix->slots[ix->taken[i]].entry = 0;
  ix->taken_count = 0;
  ix->indexed = 0;
}

// What the scanner's lookup of the name in name_buffer found, for the
// expression that uses the name right after: it stands while no entry has
// been made since (one made without a name is named before the scanner
// reads on), the local table has not been cut and the same local entries
// are in scope.
struct name_lookup {
  sym_entry *entry;  // local first, then global; null for neither
  uint64_t changes;  // table_changes at the lookup
  int loc_fill;
  int first_local;  // the first local entry in scope
};

// Counts every new entry, every reset and every keyword scanned (a name
// not looked up, left in name_buffer); 64 bits never wrap around.
static uint64_t table_changes = 1;
static name_lookup last_lookup;  // of none: changes is 0

void forget_name_lookup(void) { ++table_changes; }

// A declaration saves its name, looks it up and enters it: the key made at
// the saving serves the two others.  The text of a saved name stays as it
// is (the pools are only added to) until the local pool is emptied.
static const char *keyed_text;  // the name saved last; null for none
static name_key keyed_name;     // its key

// key_of out of line: the lookups it serves then need fewer registers.
__attribute__((noinline)) static name_key key_of_text(const char *text) { return key_of(text); }

// The key is handed on by reference and read a field at a time where it is
// used: a copy would read the length and the hash, just stored as two
// words, as one, which waits for the stores to reach the cache.  Another
// name's key is made in the caller's *room: a lookup that brings its index
// up to date keys the names it adds while its own key is still in use.
static inline const name_key &key_for(const char *text, name_key *room) {
  if (text == keyed_text) return keyed_name;
  *room = key_of_text(text);
  return *room;
}

// A char scalar still takes a whole slot of the frame.
const int CHAR_SLOT = 4;

void init_tables(void) {
  glo_names = static_cast<char *>(take_table_room(GLO_NAMES_SIZE));
  loc_names = static_cast<char *>(take_table_room(LOC_NAMES_SIZE));
  keyed_text = nullptr;
  glo_syms = static_cast<sym_entry *>(take_table_room(GLO_SYMS_SIZE * sizeof(sym_entry)));
  loc_syms = static_cast<sym_entry *>(take_table_room(LOC_SYMS_SIZE * sizeof(sym_entry)));
  glo_structs = static_cast<struct_rec *>(take_table_room(GLO_STRUCTS_SIZE * sizeof(struct_rec)));
  loc_structs = static_cast<struct_rec *>(take_table_room(LOC_STRUCTS_SIZE * sizeof(struct_rec)));
  glo_members = static_cast<member_rec *>(take_table_room(GLO_MEMBERS_SIZE * sizeof(member_rec)));
  loc_members = static_cast<member_rec *>(take_table_room(LOC_MEMBERS_SIZE * sizeof(member_rec)));
  init_type_tables();
  proto_table = static_cast<proto_entry *>(take_table_room(PROTO_TABLE_SIZE * sizeof(proto_entry)));
  glo_name_fill = 0;
  glo_sym_fill = 0;
  clear_index(&glo_index);
  glo_struct_fill = 0;
  glo_member_fill = 0;
  proto_fill = 0;
  func_level = 0;
  reset_locals();
}

void reset_locals(void) {
  ++table_changes;
  keep_global_types();
  loc_name_fill = 0;
  keyed_text = nullptr;
  loc_sym_fill = 0;
  body_sym_fill = 0;
  clear_index(&loc_index);
  reset_loc_types();
  loc_struct_fill = 0;
  loc_member_fill = 0;
}

// The copy may not bring the pool to its size: the last byte stays unused.
// Names are short: the text is measured while it is copied, and the head
// of its key is gathered from the bytes as they go (read back as one word
// right behind their stores, the copy would have to wait for them).
static char *save_name(char *pool, int *fill, int size, const char *text, const char *overflow) {
  const size_t room = static_cast<size_t>(size - *fill);
  char *p = pool + *fill;
  size_t n = 0;  // characters copied
  uint64_t head = 0;
  for (;; ++n) {
    if (n + 1 >= room) fatal_msg("%s", overflow);
    char c = text[n];
    p[n] = c;
    if (c == '\0') break;
    if (n < static_cast<size_t>(NAME_HEAD)) head |= head_byte(c, static_cast<unsigned>(n));
  }
  *fill += static_cast<int>(n + 1);
  keyed_text = p;
  keyed_name = key_with_head(head, p, static_cast<unsigned>(n));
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

// A table whose fill was set back below what its index holds (a declarator
// drops the parameters of an inner list) is indexed anew.
static void note_cut(name_index *ix, int fill) {
  if (ix->indexed > fill) clear_index(ix);
}

__attribute__((noinline)) static sym_entry *walk_table(sym_entry *table, int fill,
                                                       const char *text) {
  for (int i = 0; i < fill; ++i)
    if (table[i].name && same_text(table[i].name, text)) return &table[i];
  return nullptr;
}

// The slot of the name among the slots of an index (mask + 1 of them): the
// one holding its first indexed entry, or the free slot where that entry
// belongs.
static inline index_slot *probe_slots(index_slot *slots, unsigned mask, const sym_entry *table,
                                      const char *text, const name_key &key) {
  for (unsigned i = key.hash & mask;; i = (i + 1) & mask) {
    index_slot *s = &slots[i];
    if (s->entry == 0) return s;
    if (is_same_name(key, text, s->head, s->length, table[s->entry - 1].name)) return s;
  }
}

static inline index_slot *probe(const name_index *ix, const sym_entry *table, const char *text,
                                const name_key &key) {
  return probe_slots(ix->slots, ix->mask, table, text, key);
}

// Takes the next entry of the table, which has a name, into the index.
static void index_next(name_index *ix, const sym_entry *table) {
  const char *name = table[ix->indexed].name;
  name_key room;
  const name_key &key = key_for(name, &room);
  index_slot *s = probe(ix, table, name, key);
  if (s->entry == 0) {  // else a later entry of a name already there
    s->head = key.head;
    s->length = key.length;
    s->entry = static_cast<int16_t>(ix->indexed + 1);
    ix->taken[ix->taken_count++] = static_cast<int16_t>(s - ix->slots);
  }
  ++ix->indexed;
}

// Takes the entries named since they were made into the index, and all
// entries again after a cut.
__attribute__((noinline)) static void update_index(name_index *ix, const sym_entry *table,
                                                   int fill) {
  note_cut(ix, fill);
  while (ix->indexed < fill && table[ix->indexed].name) index_next(ix, table);
}

sym_entry *new_glo_sym(char *name) {
  if (glo_sym_fill >= GLO_SYMS_SIZE) fatal_msg("compiler limit : global symbol table overflow\n");
  note_cut(&glo_index, glo_sym_fill);
  ++table_changes;
  sym_entry *e = &glo_syms[glo_sym_fill++];
  memset(e, 0, sizeof *e);
  e->name = name;
  if (name && glo_index.indexed == glo_sym_fill - 1) index_next(&glo_index, glo_syms);
  return e;
}

sym_entry *new_loc_sym(char *name) {
  if (loc_sym_fill >= LOC_SYMS_SIZE) fatal_msg("compiler limit : local symbol table overflow\n");
  note_cut(&loc_index, loc_sym_fill);
  ++table_changes;
  sym_entry *e = &loc_syms[loc_sym_fill++];
  if (func_level > 0) body_sym_fill = loc_sym_fill;
  memset(e, 0, sizeof *e);
  e->name = name;
  if (name && loc_index.indexed == loc_sym_fill - 1) index_next(&loc_index, loc_syms);
  return e;
}

// The entry a slot found by a probe holds, or null.
static inline sym_entry *slot_entry(const index_slot *s, sym_entry *table) {
  return s->entry != 0 ? &table[s->entry - 1] : nullptr;
}

// The entry of the name in the index, or null.
static inline sym_entry *indexed_entry(const name_index *ix, sym_entry *table, const char *text,
                                       const name_key &key) {
  return slot_entry(probe(ix, table, text, key), table);
}

// find_indexed when the index lacks entries of the table.  Out of line, so
// that the common case calls nothing.
__attribute__((noinline)) static sym_entry *find_unindexed(name_index *ix, sym_entry *table,
                                                           int fill, const char *text,
                                                           const name_key &key) {
  update_index(ix, table, fill);
  sym_entry *e = indexed_entry(ix, table, text, key);
  if (e || ix->indexed == fill) return e;
  return walk_table(table + ix->indexed, fill - ix->indexed, text);
}

static inline sym_entry *find_indexed(name_index *ix, sym_entry *table, int fill, const char *text,
                                      const name_key &key) {
  if (ix->indexed != fill) return find_unindexed(ix, table, fill, text, key);
  return indexed_entry(ix, table, text, key);
}

sym_entry *find_glo_sym(const char *text) {
  name_key room;
  return find_indexed(&glo_index, glo_syms, glo_sym_fill, text, key_for(text, &room));
}

// The local table keeps an ended function's names until the next reset.
// At file scope they are out of scope: a prototype may name its parameters
// as the function before it did, and a typedef of the body must not leak
// a local type into the next declaration.  The few entries behind them are
// walked.
static inline int first_local(void) { return func_level > 0 ? 0 : body_sym_fill; }

static inline sym_entry *find_local(const char *text, const name_key &key) {
  int first = first_local();
  if (first > 0) return walk_table(loc_syms + first, loc_sym_fill - first, text);
  return find_indexed(&loc_index, loc_syms, loc_sym_fill, text, key);
}

sym_entry *find_loc_sym(const char *text) {
  name_key room;
  return find_local(text, key_for(text, &room));
}

// A local name of any class hides a global one of the same name.
static inline sym_entry *find_visible(const char *text, const name_key &key) {
  sym_entry *e = find_local(text, key);
  return e ? e : find_indexed(&glo_index, glo_syms, glo_sym_fill, text, key);
}

// Out of line, so that an expression's use of a name the scanner has
// just looked up needs nothing of the search.
__attribute__((noinline)) static sym_entry *find_sym_anywhere(const char *text) {
  return find_visible(text, key_of_text(text));
}

sym_entry *find_sym(const char *text) {
  if (text == name_buffer && last_lookup.changes == table_changes &&
      last_lookup.loc_fill == loc_sym_fill && last_lookup.first_local == first_local())
    return last_lookup.entry;
  return find_sym_anywhere(text);
}

static inline type_ref typedef_type(const sym_entry *e) {
  return e && e->sclass == sc_typedef ? e->type : nullptr;
}

__attribute__((noinline)) static type_ref find_typedef_anywhere(const char *text,
                                                                const name_key &key) {
  sym_entry *e = find_visible(text, key);
  if (text == name_buffer) last_lookup = {e, table_changes, loc_sym_fill, first_local()};
  return typedef_type(e);
}

// Inside a function both indexes nearly always hold their whole tables;
// then the two indexes are asked with no call, and the scanner that this
// is inlined into needs no registers saved.  Their slots are named by
// their fixed places, so that the scanner need not read where they are and
// how many.  Anything else is the general search, out of line.
type_ref find_typedef_keyed(const char *text, const name_key &key) {
  if (text != name_buffer || func_level <= 0 || loc_index.indexed != loc_sym_fill ||
      glo_index.indexed != glo_sym_fill)
    return find_typedef_anywhere(text, key);
  sym_entry *e =
      slot_entry(probe_slots(loc_slots, LOC_INDEX_SIZE - 1, loc_syms, text, key), loc_syms);
  if (!e) e = slot_entry(probe_slots(glo_slots, GLO_INDEX_SIZE - 1, glo_syms, text, key), glo_syms);
  last_lookup = {e, table_changes, loc_sym_fill, 0};
  return typedef_type(e);
}

type_ref find_typedef(const char *text) { return find_typedef_keyed(text, key_of_text(text)); }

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
    if (e->type != type_void) emit_frame_comment(e->name, e->offset);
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
    emit_frame_comment(e->name, e->offset);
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
