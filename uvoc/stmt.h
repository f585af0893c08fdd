// Statements: targets of break and continue, named labels of goto, and the
// actions of the statement rules.
#ifndef UVOC_STMT_H
#define UVOC_STMT_H

#include <cstdint>

#include "parse.h"

const int LABEL_STACK_SIZE = 128;  // open loops, switch, wait and foreach
const int LABEL_TABLE_SIZE = 256;  // named labels of one function

struct label_entry {
  int16_t number;  // the code label placed for the name
  char *name;      // in loc_names
  int16_t defined;
  int16_t references;  // later lookups that found the entry
};

// Current jump targets; 0 means there is none.
extern int break_label;
extern int continue_label;

void reset_statement_tables(void);
void push_labels(void);
void pop_labels(void);
label_entry *find_label(const char *name);
label_entry *enter_label(const char *name, int defined);
void check_labels(void);

// The actions of the statement rules 83-132; rule_action forwards them here.
// A nonzero return ends the parse.
int stmt_action(int rule, sem_value *result, sem_value *rhs);

#endif
