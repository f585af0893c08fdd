// Names across modules: every definition goes into symbol_table; a reference
// to a name not yet defined waits in reference_table and is patched the
// moment the name is defined, so the order of the modules does not matter.
#include <cstdlib>
#include <cstring>

#include "diag.h"
#include "loader.h"
#include "mem.h"

sym_entry *symbol_table;
int symbol_count;
ref_entry *reference_table;
int reference_count;

// Thousands of names meet thousands of references, so both tables are found
// through hash indexes instead of walks that compare every name; each
// answers exactly as the walk of its table does.
//
// symbol_slots: entry number + 1 of each defined name by slot, 0 for a free
// slot (names are defined once, so a slot never changes).  reference_heads:
// per bucket the first waiting reference + 1, chained through
// reference_next in ascending entry order, the order of the table walk.
const int SYMBOL_SLOTS = 16384;      // a power of two above twice SYMBOL_LIMIT
const int REFERENCE_BUCKETS = 4096;  // a power of two
static int16_t *symbol_slots;
static int16_t *reference_heads;
static int16_t *reference_next;

void init_tables(void) {
  if (!symbol_table) {
    symbol_table = static_cast<sym_entry *>(must_calloc(SYMBOL_LIMIT, sizeof(sym_entry)));
    reference_table = static_cast<ref_entry *>(must_calloc(REFERENCE_LIMIT, sizeof(ref_entry)));
    symbol_slots = static_cast<int16_t *>(must_calloc(SYMBOL_SLOTS, sizeof(int16_t)));
    reference_heads = static_cast<int16_t *>(must_calloc(REFERENCE_BUCKETS, sizeof(int16_t)));
    reference_next = static_cast<int16_t *>(must_calloc(REFERENCE_LIMIT, sizeof(int16_t)));
  }
  for (int i = 0; i < reference_count; ++i) {
    if (reference_table[i].state == REF_WAITING) {
      free(reference_table[i].name);
      free(reference_table[i].places);
    }
  }
  symbol_count = 0;
  reference_count = 0;
  memset(symbol_slots, 0, SYMBOL_SLOTS * sizeof(int16_t));
  memset(reference_heads, 0, REFERENCE_BUCKETS * sizeof(int16_t));
}

static unsigned name_hash(const char *name) {
  unsigned h = 0;
  for (; *name; ++name) h = h * 31 + static_cast<unsigned char>(*name);
  return h;
}

char *copy_name(const char *name) {
  size_t n = strlen(name) + 1;
  char *copy = static_cast<char *>(must_malloc(n));
  memcpy(copy, name, n);
  return copy;
}

[[noreturn]] static void too_many_labels(void) { fatal_msg("Too many labels"); }

// The slot of name in symbol_slots: the one holding its entry, or the free
// slot where it belongs.
static int symbol_slot(const char *name) {
  unsigned i = name_hash(name) & (SYMBOL_SLOTS - 1);
  while (symbol_slots[i] != 0 && strcmp(symbol_table[symbol_slots[i] - 1].name, name) != 0)
    i = (i + 1) & (SYMBOL_SLOTS - 1);
  return static_cast<int>(i);
}

static const sym_entry *find_symbol(const char *name) {
  int slot = symbol_slot(name);
  return symbol_slots[slot] != 0 ? &symbol_table[symbol_slots[slot] - 1] : nullptr;
}

bool define_symbol(const char *name, uint32_t value) {
  int slot = symbol_slot(name);
  if (symbol_slots[slot] != 0) {
    error_msg("'%s' redefined", name);
    return false;
  }
  // The waiting references of the name, in table order; each leaves its
  // bucket's chain.
  int16_t *link = &reference_heads[name_hash(name) & (REFERENCE_BUCKETS - 1)];
  while (*link != 0) {
    ref_entry *r = &reference_table[*link - 1];
    if (strcmp(r->name, name) != 0) {
      link = &reference_next[*link - 1];
      continue;
    }
    *link = reference_next[*link - 1];
    for (uint16_t k = 0; k < r->count; ++k) patch_word(r->places[k], value);
    // A resolved entry is free for the next waiting reference.
    r->state = REF_RESOLVED;
    free(r->name);
    free(r->places);
    r->name = nullptr;
    r->places = nullptr;
  }
  symbol_table[symbol_count].name = name;
  symbol_table[symbol_count].value = value;
  symbol_slots[slot] = static_cast<int16_t>(symbol_count + 1);
  if (++symbol_count == SYMBOL_LIMIT) too_many_labels();
  return true;
}

void reference_symbol(char *name, uint16_t count, uint32_t *places) {
  if (const sym_entry *s = find_symbol(name)) {
    for (uint16_t k = 0; k < count; ++k) patch_word(module_base + places[k], s->value);
    free(name);
    free(places);
    return;
  }
  for (uint16_t k = 0; k < count; ++k) places[k] += module_base;
  add_reference(name, count, places);
}

void add_reference(char *name, uint16_t count, uint32_t *places) {
  int i = 0;
  while (i < reference_count && reference_table[i].state != REF_RESOLVED) ++i;
  reference_table[i] = ref_entry{REF_WAITING, name, count, places};
  int16_t *link = &reference_heads[name_hash(name) & (REFERENCE_BUCKETS - 1)];
  while (*link != 0 && *link - 1 < i) link = &reference_next[*link - 1];
  reference_next[i] = *link;
  *link = static_cast<int16_t>(i + 1);
  if (i == reference_count && ++reference_count == REFERENCE_LIMIT) too_many_labels();
}

void report_unresolved(void) {
  for (int i = 0; i < reference_count; ++i)
    if (reference_table[i].state == REF_WAITING)
      error_msg("unsolved external '%s'", reference_table[i].name);
}
