// Identifier pools, symbol tables, struct tables and declaration processing.
#ifndef UVOC_DECL_H
#define UVOC_DECL_H

#include "uvoc.h"

void init_tables(void);

#endif
