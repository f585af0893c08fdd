// Static data, external definitions, the symbol listing and operator names.
#ifndef UVOC_DATA_H
#define UVOC_DATA_H

#include "uvoc.h"

void put_externs(void);
void list_symbols(void);

#endif
