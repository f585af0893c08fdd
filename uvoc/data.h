// Static data, external definitions, the symbol listing and operator names.
#ifndef UVOC_DATA_H
#define UVOC_DATA_H

#include "uvoc.h"

void put_externs(void);
// The data of one object of class global, static or extern; init is its
// initializer item or null.
void emit_data(sym_entry *e, pool_list *init);
// The encoded name of an operator function; the text lives until the next
// call.
const char *make_func_name(const char *op_text, proto_entry *head);
void list_symbols(void);

#endif
