// The two output streams and the writers of their lines (code.h).
//
// Each stream collects in a buffer of its own in the run's first page
// (page.h) and goes to its file a buffer at a time.  The instruction lines,
// most of the output, have writers of their own fixed forms that put the
// line straight into the buffer, with no format to read: for
// emit_typed_op_operand("lod", 'I', -8) write_typed_op_operand puts the
// tab, then "lod" (four bytes moved at once, the NUL behind the three
// letters included and then written over), then 'I', a tab, the digits of
// -8 and the newline, and the stream holds "\tlodI\t-8\n".  Every other
// line goes through a format of the C library (out_code, out_data).
#include "code.h"

#include <charconv>
#include <cstdarg>
#include <cstring>

#include "diag.h"
#include "page.h"

FILE *code_file;
FILE *out_file;
uint16_t data_offset;

static uint16_t label_counter = 1;

// The room of a number: the numbers of the code are of 16 or 32 bits, and
// the longest has ten digits and a sign.
const size_t NUMBER_SIZE = 11;
// The room an instruction line needs after its mnemonic: the type letter,
// a tab, the operand and the newline.
const size_t OPERAND_SIZE = NUMBER_SIZE + 3;
// The characters of a text copied between two tests of the room.
const size_t RUN_STEP = 8;
// The block size of the copy of the code stream's file into the output.
const size_t COPY_BUFFER_SIZE = 1 << 16;

// A stream's text on its way to the stream's file.  The writers fill the
// buffer directly, and a full buffer goes to the file with one fwrite: what
// the file holds comes before what the buffer holds.
struct line_buffer {
  FILE **file;  // the stream's file (the driver and the tests set it)
  char *text;
  size_t size;
  size_t fill;   // characters in text
  bool spilled;  // the file has received some of the stream
};

static line_buffer code_stream = {&code_file, run_page.code_text, sizeof run_page.code_text, 0,
                                  false};
static line_buffer data_stream = {&out_file, run_page.data_text, sizeof run_page.data_text, 0,
                                  false};

// The stream's file.  The code stream's temporary file is made only when
// the stream first outgrows its buffer: most runs never need one.
static FILE *file_of(line_buffer *b) {
  if (!*b->file) {
    *b->file = tmpfile();
    if (!*b->file) fatal_msg("can not create temporary file");
    // The writers buffer the stream themselves, so every write reaches the
    // file at once and a failed one sets its error indicator at once.
    setvbuf(*b->file, nullptr, _IONBF, 0);
  }
  return *b->file;
}

// Hands the buffer's text up to `end` to the file and returns the start of
// the emptied buffer.  A failed write shows in the file's error indicator,
// which the driver tests.
static char *empty_buffer(line_buffer *b, char *end) {
  size_t n = static_cast<size_t>(end - b->text);
  if (n != 0) {
    fwrite(b->text, 1, n, file_of(b));
    b->spilled = true;
  }
  b->fill = 0;
  return b->text;
}

// Writes the decimal digits of value at out (which has NUMBER_SIZE
// characters of room) and returns the end of them.
static char *put_number(char *out, int32_t value) {
  return std::to_chars(out, out + NUMBER_SIZE, value).ptr;
}

// The room limit of a buffer: below it a step of a text and the end of an
// instruction line after it fit.
static char *room_limit(line_buffer *b) { return b->text + b->size - RUN_STEP - OPERAND_SIZE; }

// Copies text (a name or a mnemonic, of any length) into the buffer at out
// and returns the new end of the buffer's text.  The room is tested
// against the buffer's room limit once every RUN_STEP characters.
static char *put_text(line_buffer *b, char *out, const char *text) {
  for (;;) {
    if (out >= room_limit(b)) out = empty_buffer(b, out);
    size_t n = 0;
    while (n < RUN_STEP && text[n] != '\0') {
      out[n] = text[n];
      ++n;
    }
    text += n;
    out += n;
    if (n < RUN_STEP) return out;
  }
}

// The writer of the format lines, by the C library's formatting straight
// into the stream's buffer.  A line that does not fit behind the text
// already there is made again in the emptied buffer, or, longer than the
// whole buffer, written to the file directly.
static void put_line(line_buffer *b, const char *fmt, va_list args) {
  va_list again;
  va_copy(again, args);
  size_t room = b->size - b->fill;
  int n = vsnprintf(b->text + b->fill, room, fmt, args);
  if (n >= 0 && static_cast<size_t>(n) < room) {
    b->fill += static_cast<size_t>(n);
  } else if (n >= 0) {
    empty_buffer(b, b->text + b->fill);
    if (static_cast<size_t>(n) < b->size) {
      b->fill = static_cast<size_t>(vsnprintf(b->text, b->size, fmt, again));
    } else {
      vfprintf(file_of(b), fmt, again);
      b->spilled = true;
    }
  }
  va_end(again);
}

void out_code(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  put_line(&code_stream, fmt, args);
  va_end(args);
}

void out_data(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  put_line(&data_stream, fmt, args);
  va_end(args);
}

static void flush_data_stream(void) {
  empty_buffer(&data_stream, run_page.data_text + data_stream.fill);
}

void flush_code_streams(void) {
  if (code_file) {
    empty_buffer(&code_stream, run_page.code_text + code_stream.fill);
    fflush(code_file);
  }
  if (out_file) {
    flush_data_stream();
    fflush(out_file);
  }
}

bool append_code_stream(void) {
  flush_data_stream();
  if (ferror(out_file)) return false;
  if (code_stream.spilled) {
    static char copy_buffer[COPY_BUFFER_SIZE];
    rewind(code_file);
    size_t n;
    while ((n = fread(copy_buffer, 1, sizeof copy_buffer, code_file)) > 0) {
      fwrite(copy_buffer, 1, n, out_file);
      if (ferror(out_file)) return false;
    }
  }
  fwrite(run_page.code_text, 1, code_stream.fill, out_file);
  code_stream.fill = 0;
  // A buffered file fails only when flushed: test once more after the flush.
  return fflush(out_file) == 0 && !ferror(out_file);
}

// One bit for every data label number, set when the label is placed.
const size_t LABEL_WORD_BITS = 64;
static uint64_t placed_data_labels[(UINT16_MAX + 1) / LABEL_WORD_BITS];

void place_data_label(uint16_t label) {
  uint64_t &word = placed_data_labels[label / LABEL_WORD_BITS];
  uint64_t bit = uint64_t{1} << (label % LABEL_WORD_BITS);
  // After an error the output is not kept, and the substitutes of a faulty
  // statement (the values of a foreach whose target has no size take no
  // room) may repeat a label: the run goes on to report the rest.
  if ((word & bit) && error_count == 0) fatal_msg("compiler limit : data label overflow\n");
  word |= bit;
  out_data("l\t&%d\n", static_cast<int16_t>(label));
}

void forget_data_labels(void) { memset(placed_data_labels, 0, sizeof placed_data_labels); }

int new_label(void) {
  // Past 65535 the counter would give 0, which means "no label", and then
  // numbers already placed.
  if (label_counter == 0) fatal_msg("compiler limit : code label overflow\n");
  return static_cast<int16_t>(label_counter++);
}

// The prefix of a numbered line, kept in a block of PREFIX_SIZE characters
// so that it is copied whole with one move, however long it is.
const size_t PREFIX_SIZE = 8;
struct line_prefix {
  char text[PREFIX_SIZE];
  size_t length;
};

static constexpr line_prefix prefix_of(const char *text) {
  line_prefix prefix{};
  for (; text[prefix.length] != '\0'; ++prefix.length)
    prefix.text[prefix.length] = text[prefix.length];
  return prefix;
}

static constexpr line_prefix label_prefix = prefix_of("l\t@");
static constexpr line_prefix jump_prefix = prefix_of("\tujp\t@");
static constexpr line_prefix true_jump_prefix = prefix_of("\ttjp\t@");
static constexpr line_prefix false_jump_prefix = prefix_of("\tfjp\t@");
static constexpr line_prefix line_comment_prefix = prefix_of("; Line ");
static_assert(line_comment_prefix.length < PREFIX_SIZE, "the longest prefix fits its block");

// Where the next line of the code stream goes, with room below the room
// limit for a step of a text and the end of an instruction line.
static inline char *line_start(void) {
  line_buffer *b = &code_stream;
  char *out = b->text + b->fill;
  if (out >= room_limit(b)) out = empty_buffer(b, out);
  return out;
}

// Ends the line at out and keeps the text up to there.
static inline void line_end(char *out) {
  *out++ = '\n';
  code_stream.fill = static_cast<size_t>(out - code_stream.text);
}

// Writes the prefix, the number and a newline into the code stream: the
// most frequent lines, without the work of a format.
static inline void put_numbered_line(const line_prefix &prefix, int number) {
  char *out = line_start();
  memcpy(out, prefix.text, PREFIX_SIZE);
  line_end(put_number(out + prefix.length, number));
}

// The characters of a mnemonic copied with one move.  The mnemonics have
// three or four characters: the terminating null of a shorter one keeps the
// move inside the string.
const size_t MNEMONIC_MOVE = 4;

// Writes a tab and the mnemonic of the given length at out.
static inline char *put_mnemonic(char *out, const char *name, size_t length) {
  *out++ = '\t';
  if (length + 1 >= MNEMONIC_MOVE && length <= MNEMONIC_MOVE) {
    memcpy(out, name, MNEMONIC_MOVE);
    return out + length;
  }
  return put_text(&code_stream, out, name);
}

// Writes a name at out, "(null)" for none as printf shows it.
static inline char *put_name(char *out, const char *symbol) {
  if (!symbol) symbol = "(null)";
  return put_text(&code_stream, out, symbol);
}

// Writes a tab and a name.
static inline char *put_symbol(char *out, const char *symbol) {
  *out++ = '\t';
  return put_name(out, symbol);
}

// Writes "+<offset>" when the offset is not 0.
static inline char *put_offset(char *out, int offset) {
  if (offset == 0) return out;
  *out++ = '+';
  return put_number(out, offset);
}

void write_op(const char *name, size_t length) {
  line_end(put_mnemonic(line_start(), name, length));
}

void write_typed_op(const char *name, size_t length, char letter) {
  char *out = put_mnemonic(line_start(), name, length);
  *out++ = letter;
  line_end(out);
}

void write_op_operand(const char *name, size_t length, int32_t operand) {
  char *out = put_mnemonic(line_start(), name, length);
  *out++ = '\t';
  line_end(put_number(out, operand));
}

void write_typed_op_operand(const char *name, size_t length, char letter, int32_t operand) {
  char *out = put_mnemonic(line_start(), name, length);
  *out++ = letter;
  *out++ = '\t';
  line_end(put_number(out, operand));
}

void write_symbol_op(const char *name, size_t length, bool has_letter, char letter,
                     const char *symbol, int offset) {
  char *out = put_mnemonic(line_start(), name, length);
  if (has_letter) *out++ = letter;
  line_end(put_offset(put_symbol(out, symbol), offset));
}

void write_data_op(const char *name, size_t length, bool has_letter, char letter, int label,
                   int offset) {
  char *out = put_mnemonic(line_start(), name, length);
  if (has_letter) *out++ = letter;
  *out++ = '\t';
  *out++ = '&';
  out = put_number(out, label);
  // The offset may need more room than is left behind the label.
  if (out >= room_limit(&code_stream)) out = empty_buffer(&code_stream, out);
  line_end(put_offset(out, offset));
}

void emit_name_line(char kind, const char *symbol) {
  char *out = line_start();
  *out++ = kind;
  line_end(put_symbol(out, symbol));
}

void emit_comment_line(void) {
  char *out = line_start();
  *out++ = ';';
  line_end(out);
}

void emit_frame_comment(const char *symbol, int offset) {
  char *out = line_start();
  *out++ = ';';
  *out++ = ' ';
  out = put_name(out, symbol);
  *out++ = ' ';
  *out++ = '=';
  *out++ = ' ';
  line_end(put_number(out, offset));
}

void place_label(int label) { put_numbered_line(label_prefix, label); }

void emit_jump(int label) { put_numbered_line(jump_prefix, label); }

void emit_true_jump(int label) { put_numbered_line(true_jump_prefix, label); }

void emit_false_jump(int label) { put_numbered_line(false_jump_prefix, label); }

void emit_line_comment(void) { put_numbered_line(line_comment_prefix, src_line); }
