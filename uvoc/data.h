// Static data, external definitions and the symbol listing.
#ifndef UVOC_DATA_H
#define UVOC_DATA_H

#include "uvoc.h"

// ------------------------------------------------------------ static data
// Initializer items are pool records of the kinds INIT_EXPR and
// INIT_BRACES (uvoc.h).

// The data of one object of class global, static or extern; init is its
// initializer item or null.
void emit_data(sym_entry *e, pool_list *init);
// Each writes the data of one object or sub-object of type t from the items
// starting at item and returns the items it did not consume (null when all
// were used); name is the declared object's, for messages.
pool_list *emit_init(const char *name, type_ref t, pool_list *item);
pool_list *emit_array(const char *name, type_ref t, pool_list *item);
pool_list *emit_struct(const char *name, type_ref t, pool_list *item);

// ------------------------------------------------- listing and externals
void put_externs(void);
void list_symbols(void);

// The printed identity of a glo_syms entry in the -s listing, "0003:OOOO"
// with offset index * 16 (an entry's size on the target), in the style of
// format_type_ref.
const int SYM_REF_TEXT = 10;
void format_sym_ref(const sym_entry *e, char text[SYM_REF_TEXT]);

#endif
