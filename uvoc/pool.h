// The node pool: expression nodes and the parser's small records.
#ifndef UVOC_POOL_H
#define UVOC_POOL_H

#include "uvoc.h"

void pool_init(void);

#endif
