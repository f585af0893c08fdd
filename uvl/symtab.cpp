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

void init_tables(void) {
  if (!symbol_table) {
    symbol_table = static_cast<sym_entry *>(must_calloc(SYMBOL_LIMIT, sizeof(sym_entry)));
    reference_table = static_cast<ref_entry *>(must_calloc(REFERENCE_LIMIT, sizeof(ref_entry)));
  }
  for (int i = 0; i < reference_count; ++i) {
    if (reference_table[i].state == REF_WAITING) {
      free(reference_table[i].name);
      free(reference_table[i].places);
    }
  }
  symbol_count = 0;
  reference_count = 0;
}

char *copy_name(const char *name) {
  size_t n = strlen(name) + 1;
  char *copy = static_cast<char *>(must_malloc(n));
  memcpy(copy, name, n);
  return copy;
}

[[noreturn]] static void too_many_labels(void) { fatal_msg("Too many labels"); }

static const sym_entry *find_symbol(const char *name) {
  for (int i = 0; i < symbol_count; ++i)
    if (strcmp(symbol_table[i].name, name) == 0) return &symbol_table[i];
  return nullptr;
}

bool define_symbol(const char *name, uint32_t value) {
  if (find_symbol(name)) {
    error_msg("'%s' redefined", name);
    return false;
  }
  for (int i = 0; i < reference_count; ++i) {
    ref_entry *r = &reference_table[i];
    if (r->state != REF_WAITING || strcmp(r->name, name) != 0) continue;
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
  if (i == reference_count && ++reference_count == REFERENCE_LIMIT) too_many_labels();
}

void report_unresolved(void) {
  for (int i = 0; i < reference_count; ++i)
    if (reference_table[i].state == REF_WAITING)
      error_msg("unsolved external '%s'", reference_table[i].name);
}
