// The two output streams and the writers of assembly lines.
#ifndef UVOC_CODE_H
#define UVOC_CODE_H

#include <cstdint>
#include <cstdio>
#include <cstring>

// The code stream is held in memory and goes to its temporary file only
// when it outgrows its buffer; the data stream is buffered in front of the
// output file.
extern FILE *code_file;  // the code stream's temporary file: null until it is needed
extern FILE *out_file;   // the data stream: the output file itself

// The data location counter whose values number the data labels.
extern uint16_t data_offset;

// "l\t&<label>\n" on the data stream.  The counter is 16 bits: once it has
// wrapped, a number already placed would name two places, which ends the
// run as a compiler limit.
void place_data_label(uint16_t label);
// Forgets the data labels placed, for tests that start the counter over.
void forget_data_labels(void);

void out_code(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void out_data(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Hands everything buffered to code_file and out_file and flushes them, for
// readers of those files.
void flush_code_streams(void);
// Writes the data stream and then the whole code stream into out_file.
// False when a write into it failed.
bool append_code_stream(void);

// Instruction lines: "\t<name>\n", "\t<name><letter>\n",
// "\t<name>\t<operand>\n" and "\t<name><letter>\t<operand>\n".  The writers
// take the mnemonic's length, which strlen gives for nothing where the
// mnemonic is a literal, so that they copy it without looking for its end.
void write_op(const char *name, size_t length);
void write_typed_op(const char *name, size_t length, char letter);
void write_op_operand(const char *name, size_t length, int32_t operand);
void write_typed_op_operand(const char *name, size_t length, char letter, int32_t operand);
inline void emit_op(const char *name) { write_op(name, strlen(name)); }
inline void emit_typed_op(const char *name, char letter) {
  write_typed_op(name, strlen(name), letter);
}
inline void emit_op_operand(const char *name, int32_t operand) {
  write_op_operand(name, strlen(name), operand);
}
inline void emit_typed_op_operand(const char *name, char letter, int32_t operand) {
  write_typed_op_operand(name, strlen(name), letter, operand);
}

// A mnemonic chosen from a table, with its length: the writers take it as
// they take a literal one.
struct mnemonic {
  const char *text;  // null when there is no instruction
  size_t length;
};
inline mnemonic mnemonic_of(const char *text) { return {text, strlen(text)}; }
const mnemonic NO_MNEMONIC = {nullptr, 0};
inline void emit_op(mnemonic m) { write_op(m.text, m.length); }
inline void emit_typed_op(mnemonic m, char letter) { write_typed_op(m.text, m.length, letter); }

// Instruction lines whose operand is a name or a data label, with the type
// letter when there is one and "+<offset>" when the offset is not 0:
// "\t<name>[<letter>]\t<symbol>[+<offset>]\n" (a null symbol shows as
// "(null)") and "\t<name>[<letter>]\t&<label>[+<offset>]\n".
void write_symbol_op(const char *name, size_t length, bool has_letter, char letter,
                     const char *symbol, int offset);
void write_data_op(const char *name, size_t length, bool has_letter, char letter, int label,
                   int offset);
inline void emit_symbol_op(const char *name, const char *symbol, int offset) {
  write_symbol_op(name, strlen(name), false, 0, symbol, offset);
}
inline void emit_typed_symbol_op(const char *name, char letter, const char *symbol, int offset) {
  write_symbol_op(name, strlen(name), true, letter, symbol, offset);
}
inline void emit_data_op(const char *name, int label, int offset) {
  write_data_op(name, strlen(name), false, 0, label, offset);
}
inline void emit_typed_data_op(const char *name, char letter, int label, int offset) {
  write_data_op(name, strlen(name), true, letter, label, offset);
}

// "<kind>\t<symbol>\n": a function's entry line.
void emit_name_line(char kind, const char *symbol);
// ";\n": the comment line around a function's frame.
void emit_comment_line(void);
// "; <symbol> = <offset>\n": where a parameter or local lives in the frame;
// a null symbol shows as "(null)".
void emit_frame_comment(const char *symbol, int offset);

// Code labels: 1, 2, 3, ... for the whole run; 0 means "no label".
int new_label(void);
void place_label(int label);
void emit_jump(int label);
void emit_true_jump(int label);   // "\ttjp\t@<label>\n": when the value is true
void emit_false_jump(int label);  // "\tfjp\t@<label>\n": when the value is false
void emit_line_comment(void);

#endif
