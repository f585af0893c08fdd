// The two output streams and the writers of assembly lines.
#ifndef UVOC_CODE_H
#define UVOC_CODE_H

#include <cstdint>
#include <cstdio>

extern FILE *code_file;  // the code stream (a temporary file)
extern FILE *out_file;   // the data stream: the output file itself

// The data location counter whose values number the data labels.
extern uint16_t data_offset;

void out_code(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void out_data(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Code labels: 1, 2, 3, ... for the whole run; 0 means "no label".
int new_label(void);
void place_label(int label);
void emit_jump(int label);
void emit_line_comment(void);

#endif
