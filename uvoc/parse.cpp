// The table-driven LALR(1) parse driver.
#include "parse.h"

#include "lex.h"

int error_status;
