/*
 * Gives each compiler test empty tables and zeroed counters, creating the pool just once per
 * process.
 */
#include "compiler_state.h"

#include "diag.h"
#include "pool.h"
#include "symtab.h"

void restart_compiler_tables(void) {
  static bool made = false;
  if (!made) {
    pool_init();
    init_tables();
    made = true;
  }
  pool_reset();
  reset_locals();
  glo_sym_fill = 0;
  error_count = 0;
  warning_count = 0;
  src_line = 0;
}
