// The labels of statements: the targets of break and continue, and the
// named labels of goto.
#ifndef UVOC_LABELS_H
#define UVOC_LABELS_H

#include <cstdint>

#include "uvoc.h"

struct label_entry {
  int16_t number;    // the code label placed for the name
  name_entry *name;  // saved by save_loc_name
  int16_t defined;
  int16_t references;  // later lookups that found the entry
};

// Current jump targets; 0 means there is none.
extern int break_label;
extern int continue_label;

// Empties the label stack and the named labels; run at each function head.
void reset_statement_tables(void);
void push_labels(void);
void pop_labels(void);
label_entry *find_label(const name_entry *name);
label_entry *enter_label(name_entry *name, int defined);
RULE_OPERATION void check_labels(void);

#endif
