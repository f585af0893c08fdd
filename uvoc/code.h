// The two output streams and the writers of assembly lines.
#ifndef UVOC_CODE_H
#define UVOC_CODE_H

#include <cstdint>
#include <cstdio>

// The code stream is held in memory and goes to its temporary file only
// when it outgrows its buffer; the data stream is buffered in front of the
// output file.
extern FILE *code_file;  // the code stream's temporary file
extern FILE *out_file;   // the data stream: the output file itself

// The data location counter whose values number the data labels.
extern uint16_t data_offset;

// Asks the system to back the code stream's buffer with one huge page;
// called once, before the first line.
void prepare_code_stream(void);

void out_code(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void out_data(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Hands the buffered data stream to out_file: at the exit of a failed run,
// whose output file keeps what was written.
void flush_data_stream(void);
// Hands everything buffered to code_file and out_file and flushes them, for
// readers of those files.
void flush_code_streams(void);
// Writes the data stream and then the whole code stream into out_file.
// False when a write into it failed.
bool append_code_stream(void);

// Instruction lines: "\t<name>\n", "\t<name><letter>\n",
// "\t<name>\t<operand>\n" and "\t<name><letter>\t<operand>\n".
void emit_op(const char *name);
void emit_typed_op(const char *name, char letter);
void emit_op_operand(const char *name, long operand);
void emit_typed_op_operand(const char *name, char letter, long operand);

// Code labels: 1, 2, 3, ... for the whole run; 0 means "no label".
int new_label(void);
void place_label(int label);
void emit_jump(int label);
void emit_true_jump(int label);   // "\ttjp\t@<label>\n": when the value is true
void emit_false_jump(int label);  // "\tfjp\t@<label>\n": when the value is false
void emit_line_comment(void);

#endif
