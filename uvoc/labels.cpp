// Targets of break and continue, saved across nested statements, and the
// named labels of goto, one table per function.
#include "labels.h"

#include "code.h"
#include "diag.h"
#include "func.h"
#include "limits.h"
#include "names.h"
#include "symtab.h"

// Holds the current break and continue targets and one function's goto labels. push_labels saves
// both targets but leaves them set, so a nested statement can replace them until pop_labels
// restores the outer pair. check_labels reads what find_label and enter_label recorded, so it must
// run before reset_statement_tables.
int break_label;
int continue_label;

namespace {

struct saved_targets {
  int16_t break_label;
  int16_t continue_label;
};

saved_targets label_stack[LABEL_STACK_SIZE];
int label_top;

label_entry label_table[LABEL_TABLE_SIZE];
int label_fill;

}  // namespace

void reset_statement_tables(void) {
  label_top = 0;
  label_fill = 0;
}

void push_labels(void) {
  if (label_top >= LABEL_STACK_SIZE) fatal_msg("compiler limit : label stack overflow\n");
  label_stack[label_top].break_label = static_cast<int16_t>(break_label);
  label_stack[label_top].continue_label = static_cast<int16_t>(continue_label);
  ++label_top;
}

void pop_labels(void) {
  // A completion whose head failed has nothing to restore.
  if (label_top == 0) return;
  --label_top;
  continue_label = label_stack[label_top].continue_label;
  break_label = label_stack[label_top].break_label;
}

label_entry *find_label(const name_entry *name) {
  for (int i = 0; i < label_fill; ++i) {
    if (label_table[i].name == name) {
      // Every hit counts, so even a lookup made only to test for the name silences the
      // unreferenced warning.
      ++label_table[i].references;
      return &label_table[i];
    }
  }
  return nullptr;
}

// Adds an entry without looking for a duplicate; find_label would keep returning the earlier one.
label_entry *enter_label(name_entry *name, int defined) {
  if (label_fill >= LABEL_TABLE_SIZE) fatal_msg("compiler limit : label table overflow\n");
  label_entry *e = &label_table[label_fill];
  e->name = save_loc_name(name);
  e->number = static_cast<int16_t>(new_label());
  e->defined = static_cast<int16_t>(defined);
  // The entering call is not counted: one entry and one later find_label give 1.
  e->references = 0;
  ++label_fill;
  return e;
}

void check_labels(void) {
  for (int i = 0; i < label_fill; ++i) {
    const label_entry &e = label_table[i];
    if (!e.defined)
      error_msg("label '%s' is not defined in function '%s'", e.name->text, func_name());
    else if (e.references == 0)
      warning_msg("'%s' : unreferenced label", e.name->text);
  }
}
