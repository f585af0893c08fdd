// Identifier pools and symbol tables (being written).
#include "decl.h"

sym_entry *glo_syms;
sym_entry *loc_syms;
int glo_sym_fill;
int loc_sym_fill;
int func_level;

void init_tables(void) {}
void reset_locals(void) {}
char *save_glo_name(const char *) { return nullptr; }
char *save_loc_name(const char *) { return nullptr; }
sym_entry *new_glo_sym(char *) { return nullptr; }
sym_entry *new_loc_sym(char *) { return nullptr; }
sym_entry *find_glo_sym(const char *) { return nullptr; }
sym_entry *find_loc_sym(const char *) { return nullptr; }
type_ref find_typedef(const char *) { return nullptr; }
int alloc_frame(void) { return 0; }
void check_unref(void) {}
