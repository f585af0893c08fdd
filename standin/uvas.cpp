// uvas: the stand-in assembler.  Reads the ".ua" text the compiler writes
// and writes one C module for the loader: the module's bytes (data and code
// in the order of the text), then a 'P' record for each public name, an 'S'
// record for each module-local address that the bytes refer to, and an 'E'
// record for each name defined elsewhere.  Every address field in the bytes
// holds its addend (the k of name+k, else 0); the loader adds the target.
//
// Beside the module goes its map (srcmap.h): the source the ".ua" names
// in its code section's head (or the one given with -n), and where each
// function, label, data line, "; Line N" comment and address operand
// landed, so that the driver can tell a run's addresses in source terms.
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "args.h"
#include "fname.h"
#include "isa.h"
#include "place.h"
#include "srcmap.h"
#include "textio.h"

static const char input_extension[] = ".ua";
static const char output_extension[] = ".o";

// The loader places modules from image offset 134 and refuses images past
// 65280 bytes, so no module can be larger than the difference.
constexpr int IMAGE_LIMIT = 65280;
constexpr int MODULE_START = 134;
constexpr int MODULE_LIMIT = IMAGE_LIMIT - MODULE_START;
// Longest line taken: a string item of a 1024-byte literal made only of
// control characters takes four characters a byte.
constexpr int LINE_LIMIT = 8192;
// A module record's name field is 32 bytes including the zero byte.
constexpr int NAME_FIELD = 32;
constexpr int NAME_LIMIT = NAME_FIELD - 1;
constexpr int NAME_TABLE_SIZE = 4096;
// Code and data label numbers are printed as signed 16-bit numbers.
constexpr int LABEL_MIN = -32768;
constexpr int LABEL_MAX = 32767;
constexpr int LABEL_TABLE_SIZE = LABEL_MAX - LABEL_MIN + 1;
// Every address field follows an opcode, so a module holds at most one
// for each five bytes.
constexpr int FIXUP_LIMIT = MODULE_LIMIT / 5 + 1;
constexpr uint32_t UNPLACED = 0xFFFFFFFF;

struct name_entry {
  char name[NAME_FIELD];
  uint32_t value;               // module-relative, or UNPLACED
  bool is_public;               // from a "p" line; a "l" line defines a local name
  int first_fixup, last_fixup;  // chain of the places that refer to it, -1 = none
};

struct label_entry {
  uint32_t value;
  int first_fixup, last_fixup;
  int first_use;  // line of the first reference
};

struct fixup {
  uint32_t place;  // module offset of the 32-bit field
  int next;
};

static const char *in_name;
static int line_number;
static int error_count;

static uint8_t module_bytes[MODULE_LIMIT];
static int module_size;
static bool module_full;

static name_entry name_table[NAME_TABLE_SIZE];
static int name_count;
// A table of every label number, of which only the entries between the
// lowest and the highest number met so far are set up: a module uses a few
// labels, and setting up all 65536 of each kind took longer than
// assembling a small module.
struct label_table {
  label_entry *entry;
  int low, high;  // the entries set up, by index; none while high < low
};
static label_table code_labels = {nullptr, 0, -1};
static label_table data_labels = {nullptr, 0, -1};
static fixup fixups[FIXUP_LIMIT];
static int fixup_count;

// The module's map, filled in as the text is read.  A name's record waits
// in pending_names until the next line that makes bytes tells a function
// (an instruction) from data.
static map_module module_map;
static std::vector<size_t> pending_names;
static bool in_code;  // the last bytes made were instructions
// The code section's head: ";", "; name", ";", "; code section".  The
// comment lines just read, the newest last; any other line clears them.
static std::vector<std::string> recent_comments;
static std::string head_source;
static std::string source_name;  // what the map records: -n, else the head's

static void error_at(int line, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
static void error_at(int line, const char *fmt, ...) {
  printf("%s(%d) : error : ", in_name, line);
  va_list ap;
  va_start(ap, fmt);
  vprintf(fmt, ap);
  va_end(ap);
  printf("\n");
  ++error_count;
}

static void bad_operand(const char *text) { error_at(line_number, "bad operand '%s'", text); }
static void bad_data_item(const char *text) { error_at(line_number, "bad data item '%s'", text); }
static void bad_name(const char *text) { error_at(line_number, "bad name '%s'", text); }

static bool in_range(const char *text, int64_t value, int64_t lo, int64_t hi) {
  if (value >= lo && value <= hi) return true;
  error_at(line_number, "number out of range '%s'", text);
  return false;
}

// Faults of the run itself, not of a line.
[[noreturn]] static void run_failure(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] static void run_failure(const char *fmt, ...) {
  printf("uvas : ");
  va_list ap;
  va_start(ap, fmt);
  vprintf(fmt, ap);
  va_end(ap);
  printf("\n");
  exit(1);
}

static FILE *open_file(const char *name, const char *mode) {
  FILE *f = fopen(name, mode);
  if (!f) run_failure("can not open file '%s'", name);
  return f;
}

[[noreturn]] static void usage(void) {
  fprintf(stderr, "usage: uvas [-o outfile] [-n source] infile\n");
  exit(1);
}

// ---- the module's bytes ----

static void emit_byte(int b) {
  if (module_size >= MODULE_LIMIT) {
    if (!module_full) error_at(line_number, "module larger than %d bytes", MODULE_LIMIT);
    module_full = true;
    return;
  }
  module_bytes[module_size++] = (uint8_t)b;
}

static void emit_word(uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) emit_byte((v >> (8 * i)) & 0xFF);
}

// ---- the module's map ----

static bool is_blank(int c);
static bool scan_number(const char **p, int64_t *value);

static void add_record(map_record_kind kind, char mark = 0) {
  map_record r{};
  r.kind = kind;
  r.addr = (uint32_t)module_size;
  r.mark = mark;
  std::vector<map_record> &recs = module_map.records;
  // Line comments and empty data lines make no bytes and could repeat
  // without end; one of them where one of its kind just stood replaces
  // it (an address takes the last line comment anyway), so the map stays
  // as small as the module allows.
  if ((kind == REC_LINE || kind == REC_DATA) && !recs.empty() && recs.back().kind == kind &&
      recs.back().addr == r.addr) {
    recs.back() = r;
    return;
  }
  recs.push_back(r);
}

// The names waiting for the next line that makes bytes are functions when
// it is an instruction, data names otherwise.
static void settle_names(bool code) {
  for (size_t i : pending_names) module_map.records[i].kind = code ? REC_FUNCTION : REC_OBJECT;
  pending_names.clear();
}

static void note_instruction(const char *mnemonic, const op_info *op, const char *operand) {
  settle_names(true);
  if (!in_code) add_record(REC_CODE);
  in_code = true;
  // What the code alone does not tell: the names and labels of address
  // operands, and the letters of calls.
  bool is_address =
      op->operand == OPND_DATA || op->operand == OPND_LABEL || op->operand == OPND_PROC;
  if (!is_address && op->letter != '*') return;
  add_record(REC_REF);
  module_map.records.back().name = mnemonic;
  module_map.records.back().operand = operand;
}

static void note_data(char letter, bool dup) {
  settle_names(false);
  in_code = false;
  add_record(REC_DATA, letter);
  module_map.records.back().dup = dup;
}

// The comment lines the map keeps: the code section's head and the line
// comments before the code of each expression statement.
static void comment_line(const char *line) {
  static const char line_comment[] = "; Line ";
  if (strcmp(line, "; code section") == 0 && recent_comments.size() >= 3) {
    const std::string *c = &recent_comments[recent_comments.size() - 3];
    if (c[0] == ";" && c[2] == ";" && c[1].compare(0, 2, "; ") == 0 && c[1].size() > 2)
      head_source = c[1].substr(2);
  }
  if (strncmp(line, line_comment, sizeof line_comment - 1) == 0) {
    const char *p = line + sizeof line_comment - 1;
    int64_t n;
    if (scan_number(&p, &n) && n >= 1 && n <= INT32_MAX) {
      while (is_blank(*p)) ++p;
      if (!*p) {
        add_record(REC_LINE);
        module_map.records.back().number = (int32_t)n;
      }
    }
  }
  recent_comments.push_back(line);
  if (recent_comments.size() > 3) recent_comments.erase(recent_comments.begin());
}

// Chains a new place onto a target's list.
static void add_fixup(int *first, int *last) {
  if (module_full || fixup_count >= FIXUP_LIMIT) return;
  fixups[fixup_count] = {(uint32_t)module_size, -1};
  if (*last < 0) {
    *first = fixup_count;
  } else {
    fixups[*last].next = fixup_count;
  }
  *last = fixup_count++;
}

// ---- text scanning ----

static bool is_blank(int c) { return c == ' ' || c == '\t'; }
static bool is_name_start(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
static bool is_name_char(int c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

// Reads a decimal number with an optional '-' at *p and moves *p past it.
// Fails on no digits; values far out of every range are kept out of range.
static bool scan_number(const char **p, int64_t *value) {
  const char *s = *p;
  bool negative = *s == '-';
  if (negative) ++s;
  if (*s < '0' || *s > '9') return false;
  int64_t v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    if (v < (int64_t)1 << 40) v = v * 10 + (*s - '0');
  }
  *value = negative ? -v : v;
  *p = s;
  return true;
}

// A whole operand that is a number between lo and hi.
static bool number_operand(const char *text, int64_t lo, int64_t hi, int64_t *value) {
  const char *p = text;
  if (!scan_number(&p, value) || *p) {
    error_at(line_number, "bad number '%s'", text);
    return false;
  }
  return in_range(text, *value, lo, hi);
}

// Reads a name at *p into buf; reports one that is too long.
static bool scan_name(const char **p, char *buf) {
  const char *s = *p;
  if (!is_name_start((unsigned char)*s)) return false;
  while (is_name_char((unsigned char)*s)) ++s;
  int len = (int)(s - *p);
  if (len > NAME_LIMIT) {
    error_at(line_number, "name longer than %d characters '%.*s'", NAME_LIMIT, len, *p);
    return false;
  }
  memcpy(buf, *p, len);
  buf[len] = 0;
  *p = s;
  return true;
}

static name_entry *find_name(const char *name) {
  for (int i = 0; i < name_count; ++i) {
    if (strcmp(name_table[i].name, name) == 0) return &name_table[i];
  }
  if (name_count >= NAME_TABLE_SIZE) {
    // Reported once; later names share a scratch entry, as no module is
    // written after an error.
    static name_entry scratch;
    static bool reported;
    if (!reported) error_at(line_number, "more than %d names in one module", NAME_TABLE_SIZE);
    reported = true;
    scratch = {"", UNPLACED, false, -1, -1};
    return &scratch;
  }
  name_entry *e = &name_table[name_count++];
  strcpy(e->name, name);
  e->value = UNPLACED;
  e->first_fixup = e->last_fixup = -1;
  return e;
}

// A label number "@n" or "&n" after its mark; returns its table entry, or
// null with *reported set when the fault has had its message.
static label_entry *scan_label(const char **p, label_table *table, bool *reported) {
  int64_t n;
  const char *s = *p + 1;
  *reported = false;
  if (!scan_number(&s, &n)) return nullptr;
  if (n < LABEL_MIN || n > LABEL_MAX) {
    error_at(line_number, "label number out of range '%.*s'", (int)(s - *p), *p);
    *reported = true;
    return nullptr;
  }
  *p = s;
  int at = (int)(n - LABEL_MIN);
  const label_entry unused = {UNPLACED, -1, -1, 0};
  if (table->high < table->low) {
    table->low = table->high = at;
    table->entry[at] = unused;
  }
  while (at < table->low) table->entry[--table->low] = unused;
  while (at > table->high) table->entry[++table->high] = unused;
  return &table->entry[at];
}

static void use_label(label_entry *l) {
  if (l->first_fixup < 0 && l->value == UNPLACED) l->first_use = line_number;
  add_fixup(&l->first_fixup, &l->last_fixup);
}

// ---- instructions ----

// Writes an address field for "&n", "&n+k", "name", "name+k" (k may be
// written "+-4" or "-4"); with allow_offset false only a bare name.
static void address_operand(const char *text, bool allow_offset) {
  const char *p = text;
  label_entry *label = nullptr;
  name_entry *name = nullptr;
  char buf[NAME_FIELD];
  bool reported;
  if (*p == '&' && allow_offset) {
    label = scan_label(&p, &data_labels, &reported);
    if (!label) return reported ? (void)0 : bad_operand(text);
  } else if (is_name_start((unsigned char)*p)) {
    if (!scan_name(&p, buf)) return;
    name = find_name(buf);
  } else {
    return bad_operand(text);
  }
  int64_t k = 0;
  if (*p && allow_offset) {
    if (*p == '+') ++p;
    if (!scan_number(&p, &k) || *p) return bad_operand(text);
    if (!in_range(text, k, INT16_MIN, INT16_MAX)) return;
  } else if (*p) {
    return bad_operand(text);
  }
  if (label) {
    use_label(label);
  } else {
    add_fixup(&name->first_fixup, &name->last_fixup);
  }
  emit_word((uint32_t)k, 4);
}

static void code_label_operand(const char *text) {
  const char *p = text;
  bool reported = false;
  label_entry *label = *p == '@' ? scan_label(&p, &code_labels, &reported) : nullptr;
  if (reported) return;
  if (!label || *p) return bad_operand(text);
  use_label(label);
  emit_word(0, 4);
}

static void routine_operand(const char *text) {
  int number = find_routine(text);
  if (!number) {
    error_at(line_number, "unknown run-time routine '%s'", text);
    return;
  }
  emit_word(number, 2);
}

// An instruction line: blanks, the mnemonic with its letter, then
// optionally blanks and one operand.
static void instruction_line(char *line) {
  char *p = line;
  while (is_blank(*p)) ++p;
  char *mnemonic = p;
  while (*p && !is_blank(*p)) ++p;
  char *operand = p;
  while (is_blank(*operand)) ++operand;
  *p = 0;
  const op_info *op = find_op(mnemonic, 0);
  size_t len = strlen(mnemonic);
  if (!op && len > 1) {
    char letter = mnemonic[len - 1];
    mnemonic[len - 1] = 0;
    op = find_op(mnemonic, letter);
    mnemonic[len - 1] = letter;
  }
  if (!op) {
    error_at(line_number, "unknown instruction '%s'", mnemonic);
    return;
  }
  note_instruction(mnemonic, op, operand);
  if (op->operand == OPND_NONE) {
    if (*operand) error_at(line_number, "'%s' takes no operand", mnemonic);
    emit_byte(op->code);
    return;
  }
  if (!*operand) {
    error_at(line_number, "'%s' needs an operand", mnemonic);
    return;
  }
  int64_t v;
  switch (op->operand) {
    case OPND_CONST:
      if (!number_operand(operand, INT32_MIN, INT32_MAX, &v)) return;
      emit_byte(op->code);
      emit_word((uint32_t)v, 4);
      break;
    case OPND_FRAME:
    case OPND_SIZE:
      if (!number_operand(operand, INT16_MIN, INT16_MAX, &v)) return;
      emit_byte(op->code);
      emit_word((uint32_t)v, 2);
      break;
    case OPND_DATA:
    case OPND_PROC:
      emit_byte(op->code);
      address_operand(operand, op->operand == OPND_DATA);
      break;
    case OPND_LABEL:
      emit_byte(op->code);
      code_label_operand(operand);
      break;
    case OPND_ROUTINE:
      emit_byte(op->code);
      routine_operand(operand);
      break;
    case OPND_NONE:
      break;
  }
}

// ---- label, name and data lines ----

static void place_label(label_entry *l, char mark, int n) {
  if (l->value != UNPLACED) {
    error_at(line_number, "label %c%d placed twice", mark, n);
    return;
  }
  l->value = module_size;
  add_record(REC_LABEL, mark);
  module_map.records.back().number = n;
}

static void define_name(const char *name, bool is_public) {
  name_entry *e = find_name(name);
  if (e->value != UNPLACED) {
    error_at(line_number, "'%s' defined twice", name);
    return;
  }
  e->value = module_size;
  e->is_public = is_public;
  pending_names.push_back(module_map.records.size());
  add_record(REC_OBJECT, is_public ? 'p' : 'l');
  module_map.records.back().name = name;
}

// "l\t@n", "l\t&n", "l\tname", "p\tname" and "e\tname".
static void label_line(char kind, const char *text) {
  const char *p = text;
  char buf[NAME_FIELD];
  if (kind == 'l' && (*p == '@' || *p == '&')) {
    char mark = *p;
    bool reported;
    label_table *table = mark == '@' ? &code_labels : &data_labels;
    label_entry *l = scan_label(&p, table, &reported);
    if (reported) return;
    if (!l || *p) {
      error_at(line_number, "bad label '%s'", text);
      return;
    }
    place_label(l, mark, (int)(l - table->entry) + LABEL_MIN);
    return;
  }
  if (!scan_name(&p, buf)) {
    // A name too long has had its message.
    if (!is_name_start((unsigned char)*p)) bad_name(text);
    return;
  }
  if (*p) return bad_name(text);
  if (kind == 'e') {
    find_name(buf);  // an external's records come from its uses
  } else {
    define_name(buf, kind == 'p');
  }
}

// One data value of the letter's size; char items keep the low byte.
static void data_value(int size, int64_t v) { emit_word((uint32_t)v, size); }

// "dC\tdup n", a single value, or a list of values and (for 'C') quoted runs.
static void data_line(char letter, const char *text) {
  int size = letter == 'C' ? 1 : 4;
  bool dup = strncmp(text, "dup", 3) == 0 && is_blank(text[3]);
  note_data(letter, dup);
  if (dup) {
    const char *p = text + 3;
    while (is_blank(*p)) ++p;
    int64_t n;
    if (!number_operand(p, 0, MODULE_LIMIT, &n)) return;
    for (int64_t i = 0; i < n * size && !module_full; ++i) emit_byte(0);
    return;
  }
  const char *p = text;
  for (;;) {
    if (*p == '\'' && letter == 'C') {
      const char *end = strchr(p + 1, '\'');
      if (!end) {
        error_at(line_number, "missing quote");
        return;
      }
      for (const char *q = p + 1; q < end; ++q) emit_byte((unsigned char)*q);
      p = end + 1;
    } else {
      int64_t v;
      if (!scan_number(&p, &v) || v < INT32_MIN || v > UINT32_MAX) return bad_data_item(text);
      data_value(size, v);
    }
    if (!*p) return;
    if (*p != ',') return bad_data_item(text);
    ++p;
  }
}

static void assemble_line(char *line) {
  // The head names the source as uvoc was given it, trailing blanks and all.
  if (line[0] == ';') return comment_line(line);
  recent_comments.clear();
  // Trailing blanks never belong to an operand (a quoted run ends at its
  // quote), so they go; a line of blanks is empty.
  size_t len = strlen(line);
  while (len && is_blank(line[len - 1])) line[--len] = 0;
  if (!len) return;
  if (is_blank(line[0])) {
    instruction_line(line);
    return;
  }
  char kind = line[0];
  if ((kind == 'l' || kind == 'p' || kind == 'e') && is_blank(line[1])) {
    const char *p = line + 1;
    while (is_blank(*p)) ++p;
    label_line(kind, p);
    return;
  }
  if (kind == 'd' && line[1] && is_blank(line[2])) {
    const char *p = line + 2;
    while (is_blank(*p)) ++p;
    if (!strchr("CIA", line[1])) {
      error_at(line_number, "unknown data letter '%c'", line[1]);
      return;
    }
    data_line(line[1], p);
    return;
  }
  error_at(line_number, "unknown line '%s'", line);
}

// Reads one line (without its newline) as DOS text; false at the end.
static bool read_line(text_reader *r, char *buf, bool *too_long, bool *has_nul) {
  int len = 0, c;
  *too_long = *has_nul = false;
  while ((c = text_getc(r)) != EOF && c != '\n') {
    if (c == 0) *has_nul = true;
    if (len < LINE_LIMIT) {
      buf[len++] = (char)c;
    } else {
      *too_long = true;
    }
  }
  buf[len] = 0;
  return c != EOF || len > 0;
}

// ---- records ----

// The module file is made in memory: its checksum goes into the map.
static std::string module_file;

static void put_byte(int b) { module_file += (char)(b & 0xFF); }

static void put_word(uint32_t v) {
  for (int i = 0; i < 4; ++i) put_byte(v >> (8 * i));
}

static void put_name(const char *name) {
  char field[NAME_FIELD] = {0};
  strcpy(field, name);
  module_file.append(field, NAME_FIELD);
}

static void put_places(int first) {
  int count = 0;
  for (int i = first; i >= 0; i = fixups[i].next) ++count;
  put_word(count);
  for (int i = first; i >= 0; i = fixups[i].next) put_word(fixups[i].place);
}

// Labels referred to but never placed, reported at their first use.
static void check_labels(const label_table *table, char mark) {
  for (int n = table->low; n <= table->high; ++n) {
    label_entry *l = &table->entry[n];
    if (l->first_fixup >= 0 && l->value == UNPLACED) {
      error_at(l->first_use, "label %c%d never placed", mark, n + LABEL_MIN);
    }
  }
}

static void put_label_records(const label_table *table) {
  for (int n = table->low; n <= table->high; ++n) {
    label_entry *l = &table->entry[n];
    if (l->first_fixup < 0) continue;
    put_byte('S');
    put_word(l->value);
    put_places(l->first_fixup);
  }
}

static void make_module(void) {
  put_byte('C');
  put_word(module_size);
  module_file.append((const char *)module_bytes, module_size);
  for (int i = 0; i < name_count; ++i) {
    name_entry *e = &name_table[i];
    if (e->value != UNPLACED && e->is_public) {
      put_byte('P');
      put_name(e->name);
      put_word(e->value);
      put_places(e->first_fixup);
    } else if (e->value != UNPLACED) {
      if (e->first_fixup < 0) continue;
      put_byte('S');
      put_word(e->value);
      put_places(e->first_fixup);
    } else if (e->first_fixup >= 0) {
      put_byte('E');
      put_name(e->name);
      put_places(e->first_fixup);
    }
  }
  put_label_records(&code_labels);
  put_label_records(&data_labels);
}

// ---- the outputs ----

// Writes text into a new file beside name; false when it fails, with
// the new file gone (*opened false when none could be made).
static bool write_beside(const std::string &name, const std::string &text, std::string *temp,
                         bool *opened) {
  int fd = make_beside(name, temp);
  *opened = fd >= 0;
  if (fd < 0) return false;
  bool written = write_all(fd, text.data(), text.size());
  bool ok = close(fd) == 0 && written;
  if (!ok) remove(temp->c_str());
  return ok;
}

// A device named as the output (/dev/null) is written into, and gets no
// map beside it.
static void write_into_device(const std::string &output) {
  FILE *out = open_file(output.c_str(), "wb");
  fwrite(module_file.data(), 1, module_file.size(), out);
  bool failed = ferror(out);
  if (fclose(out) != 0 || failed) run_failure("can not write file '%s'", output.c_str());
}

static std::string map_text(void) {
  module_map.source = source_name;
  char *cwd = getcwd(nullptr, 0);
  if (cwd) module_map.folder = cwd;
  free(cwd);
  uint32_t sum = checksum((const uint8_t *)module_file.data(), module_file.size());
  return module_map_text(module_map, (uint32_t)module_file.size(), sum);
}

// Puts the module and its map in place, each written beside its name
// first, so that no run leaves half of either; after a failure neither
// is left, nor an older one under their names.
static void write_outputs(const std::string &output, const std::string &map_name) {
  if (is_device(output)) return write_into_device(output);
  std::string module_temp, map_temp;
  const std::string *failed = nullptr;
  bool opened;
  if (!write_beside(output, module_file, &module_temp, &opened)) {
    if (!opened) run_failure("can not open file '%s'", output.c_str());
    failed = &output;
  } else if (!write_beside(map_name, map_text(), &map_temp, &opened)) {
    failed = &map_name;
  } else if (!place_file(map_temp, map_name)) {
    failed = &map_name;
  } else if (!place_file(module_temp, output)) {
    failed = &output;
  }
  if (!failed) return;
  remove(module_temp.c_str());
  remove(map_temp.c_str());
  remove_output(output);
  remove_output(map_name);
  run_failure("can not write file '%s'", failed->c_str());
}

static int assemble(int argc, char **argv) {
  const char *out_arg = nullptr, *source_arg = nullptr;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    char opt = argv[i][1];
    if (opt != 'o' && opt != 'n') usage();
    const char *value = option_value(argv[i] + 1, &i, argc, argv);
    if (!value) usage();
    if (opt == 'o') {
      out_arg = value;
    } else {
      source_arg = value;
    }
  }
  if (i + 1 != argc) usage();
  std::string source = argv[i];
  if (!source[find_extension(source.c_str())]) source += input_extension;
  std::string output = out_arg ? out_arg : replace_extension(source.c_str(), output_extension);
  in_name = source.c_str();

  std::string map_name = output + map_extension;
  FILE *in = open_file(in_name, "rb");
  if (same_file(in_name, output.c_str()))
    run_failure("output '%s' is the input file", output.c_str());
  if (same_file(in_name, map_name.c_str()))
    run_failure("output '%s' is the input file", map_name.c_str());
  code_labels.entry = (label_entry *)malloc(LABEL_TABLE_SIZE * sizeof(label_entry));
  data_labels.entry = (label_entry *)malloc(LABEL_TABLE_SIZE * sizeof(label_entry));
  if (!code_labels.entry || !data_labels.entry) run_failure("out of memory");

  static char line[LINE_LIMIT + 1];
  static unsigned char block[TEXT_BLOCK_SIZE + 1];
  text_reader reader;
  text_open(&reader, in, block, TEXT_BLOCK_SIZE);
  bool too_long, has_nul;
  while (read_line(&reader, line, &too_long, &has_nul)) {
    ++line_number;
    if (too_long) {
      error_at(line_number, "line longer than %d characters", LINE_LIMIT);
    } else if (has_nul) {
      error_at(line_number, "NUL character in line");
    } else {
      assemble_line(line);
    }
  }
  if (ferror(in)) run_failure("can not read file '%s'", in_name);
  fclose(in);
  check_labels(&code_labels, '@');
  check_labels(&data_labels, '&');
  // A module from an earlier run must not outlive a failed one, nor its
  // map; a device named as the output stays.
  if (error_count) {
    remove_output(output);
    remove_output(map_name);
    return 1;
  }
  settle_names(false);
  source_name = source_arg ? source_arg : head_source;
  make_module();
  write_outputs(output, map_name);
  return 0;
}

int main(int argc, char **argv) {
  try {
    return assemble(argc, argv);
  } catch (const std::bad_alloc &) {
    run_failure("out of memory");
  }
}
