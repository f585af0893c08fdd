// Targets of break and continue, and the named labels of goto.
#include "stmt.h"

int break_label;
int continue_label;

void reset_statement_tables(void) {}
void push_labels(void) {}
void pop_labels(void) {}
label_entry *find_label(const char *name) {
  (void)name;
  return nullptr;
}
label_entry *enter_label(const char *name, int defined) {
  (void)name;
  (void)defined;
  return nullptr;
}
void check_labels(void) {}
