// The source reader with its line control, and the token scanner.
//
// The scanner's fast path takes the common tokens straight from the
// reader's block (get_token): in "\n    x = y;" the newline and the four
// blanks behind it are skipped by skip_layout, which compares four blanks
// at once; x is read in place by scan_name, which finds its end and builds
// its hash in one loop and looks it up in the name table without copying
// it; the one blank before '=' is stepped over; '=', which may begin "==",
// goes to scan_token with the character read; y as x; and ';', a token of
// its own whatever follows, is returned at once.  Everything else (a name
// that may go on in the next block, a character given back, a CR or a
// Ctrl-Z) takes the general path through take_char.
#include "lex.h"

#include <cstring>

#include "code.h"
#include "diag.h"
#include "limits.h"
#include "names.h"
#include "page.h"
#include "sjis.h"
#include "symtab.h"
#include "textio.h"

FILE *src_stream;
int16_t pushback_char;
sem_value token_value;

// Line numbers wrap round as the 32-bit counter they are, instead of
// overflowing: a line directive may give any number.
static inline int line_plus(int line, int step) {
  return static_cast<int>(static_cast<unsigned>(line) + static_cast<unsigned>(step));
}

// ---------------------------------------------------- character classes

// What the scanner asks of a byte, one table look each.
const uint8_t CC_NAME_START = 1;  // a letter or '_'
const uint8_t CC_DIGIT = 2;
const uint8_t CC_BLANK = 4;    // blank or tab
const uint8_t CC_PLAIN = 8;    // plain text (textio.h) other than the newline, which is counted
const uint8_t CC_SINGLE = 16;  // a token of its own, with nothing read behind it
const uint8_t CC_NEWLINE = 32;
const uint8_t CC_NAME = CC_NAME_START | CC_DIGIT;
const uint8_t CC_LAYOUT = CC_BLANK | CC_NEWLINE;

const uint8_t NO_DIGIT = 36;  // the worth of a character that is no digit of any base

struct class_table {
  uint8_t of[256];
  uint8_t worth[256];  // as a digit: 0-9, then 10-35 for the letters; NO_DIGIT
};

static constexpr class_table make_class_table(void) {
  class_table t = {};
  for (int c = 0; c < 256; ++c) {
    bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
    if (upper || lower || c == '_') t.of[c] |= CC_NAME_START;
    if (digit) t.of[c] |= CC_DIGIT;
    if (c == ' ' || c == '\t') t.of[c] |= CC_BLANK;
    if (c == '\n') t.of[c] |= CC_NEWLINE;
    if (text_is_plain(static_cast<unsigned char>(c)) && c != '\n') t.of[c] |= CC_PLAIN;
    t.worth[c] = digit ? c - '0' : upper ? c - 'A' + 10 : lower ? c - 'a' + 10 : NO_DIGIT;
  }
  for (const char *p = ";,()[]{}?:."; *p; ++p) t.of[static_cast<unsigned char>(*p)] |= CC_SINGLE;
  return t;
}

static constexpr class_table char_classes = make_class_table();

// The classes of a character; the end of the input has none.
static inline unsigned char_class(int c) { return c >= 0 ? char_classes.of[c] : 0; }

static inline bool is_blank(int c) { return char_class(c) & CC_BLANK; }
static inline bool is_digit(int c) { return char_class(c) & CC_DIGIT; }
static inline bool is_name_char(int c) { return char_class(c) & CC_NAME; }
static inline bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
static inline unsigned digit_worth(int c) { return c >= 0 ? char_classes.worth[c] : NO_DIGIT; }

// ------------------------------------------------------- source reader

// The source comes in blocks through the DOS text reader (textio.h), whose
// block the scanner looks at in place.  The byte behind the last one read
// is always 0, which is no plain byte and ends every run of blanks or name
// characters: nothing in the block is looked at past it but the widest
// look, which the room behind it takes.  The source is read by this reader
// alone.
const int BLANK_RUN = 4;  // blanks compared at once
// The widest look behind the closing 0: the blanks behind a newline.
static_assert(sizeof run_page.source_block >= SRC_BLOCK_SIZE + 1 + BLANK_RUN,
              "the page holds the block and the look behind it");
static_assert(END_OF_INPUT == EOF, "the reader's end of input is next_char's");
static text_reader source;

void restart_reader(void) { text_open(&source, src_stream, run_page.source_block, SRC_BLOCK_SIZE); }

// next_char, inline for the scanner's own loops.
static inline int take_char(void) {
  int c;
  if (pushback_char != 0) {
    c = pushback_char;
    pushback_char = 0;
  } else if (char_classes.of[*source.pos] & CC_PLAIN) {
    return *source.pos++;
  } else {
    c = text_read_special(&source);
  }
  if (c == '\n') src_line = line_plus(src_line, 1);
  return c;
}

int next_char(void) { return take_char(); }

void unget_char(int c) {
  pushback_char = static_cast<int16_t>(c);
  if (c == '\n') src_line = line_plus(src_line, -1);
}

// peek_char for a byte that is not plain, or a character given back.  Out
// of line, as scan_token and get_token below, so that the loops that call
// them keep their registers: inlined, the three cost a compile of the
// benchmark's program 2 to 3% of its time (measured by wall clock).
__attribute__((noinline)) static int peek_special(void) {
  int c = take_char();
  unget_char(c);
  return c;
}

// The character next_char would give, left unread.  A plain byte is looked
// at in the block; anything else is read and given back.
static inline int peek_char(void) {
  if (pushback_char == 0 && (char_classes.of[*source.pos] & CC_PLAIN)) return *source.pos;
  return peek_special();
}

static int skip_blanks(void) {
  int c;
  do {
    c = next_char();
  } while (is_blank(c));
  return c;
}

// The line number of a line directive, from its first digit c.  The number
// is built in src_line itself, so that a newline read right behind the
// digits is counted onto it; one less is kept because the newline that ends
// the directive line adds it back.
static void read_line_number(int c) {
  src_line = 0;
  while (is_digit(c)) {
    src_line = line_plus(static_cast<int>(static_cast<unsigned>(src_line) * 10u), c - '0');
    c = next_char();
  }
  src_line = line_plus(src_line, -1);
  while (is_blank(c)) c = next_char();
  if (c != '"') return;
  set_src_file_name(scan_string());
}

// A name, read by the scanner (below).
static name_entry *read_name(int c);

void read_directive(void) {
  int c = skip_blanks();
  if (is_digit(c)) {
    read_line_number(c);
    return;
  }
  if (!is_letter(c)) return;
  const char *word = read_name(c)->text;
  if (strcmp(word, "line") == 0) {
    c = skip_blanks();
    if (!is_digit(c)) {
      error_msg("bad #line");
      return;
    }
    read_line_number(c);
  } else if (strcmp(word, "pragma") == 0 || strcmp(word, "p") == 0) {
    do {
      c = next_char();
    } while (c != '\n' && c != END_OF_INPUT);
  } else {
    error_msg("bad # command");
  }
}

// --------------------------------------------------------------- scanner

struct keyword_entry {
  const char *text;
  int code;
};

static constexpr keyword_entry keyword_table[] = {
    {"auto", AUTO},
    {"break", BREAK},
    {"case", CASE},
    {"char", CHAR},
    {"continue", CONTINUE},
    {"default", DEFAULT},
    {"do", DO},
    {"else", ELSE},
    {"extern", EXTERN},
    {"for", FOR},
    {"foreach", FOREACH},
    {"goto", GOTO},
    {"if", IF},
    {"int", INT},
    {"intern", INTERN},
    {"operator", OPERATOR},
    {"return", RETURN},
    {"sizeof", SIZEOF},
    {"static", STATIC},
    {"struct", STRUCT},
    {"switch", SWITCH},
    {"timeout", TIMEOUT},
    {"typedef", TYPEDEF},
    {"union", UNION},
    {"void", VOID},
    {"wait", WAIT},
    {"while", WHILE},
};

void enter_keywords(void) {
  for (const keyword_entry &k : keyword_table) intern_text(k.text)->keyword = k.code;
}

// The token of a name: its keyword; TYPEDEF_NAME, with the type as the
// value, when the name stands for a typedef; otherwise IDENTIFIER, with the
// name as the value, which stays the name's whatever is scanned after it.
static int name_token(name_entry *name) {
  if (name->keyword != 0) return name->keyword;
  type_ref t = find_typedef(name);
  if (t) {
    token_value.ptr = t;
    return TYPEDEF_NAME;
  }
  token_value.ptr = name;
  return IDENTIFIER;
}

// A name starting with c, read through take_char.
static name_entry *read_name(int c) {
  char text[NAME_LIMIT];
  unsigned n = 0;
  uint32_t hash = 0;
  bool reported = false;
  for (; is_name_char(c); c = take_char()) {
    if (n < static_cast<unsigned>(NAME_LIMIT)) {
      text[n++] = static_cast<char>(c);
      hash = name_hash_step(hash, static_cast<unsigned char>(c));
    } else if (!reported) {
      error_msg("identifier too long");
      reported = true;
    }
  }
  unget_char(c);
  return intern_name(text, n, hash);
}

int scan_identifier(int c) { return name_token(read_name(c)); }

// A name starting at p, the next byte of the block, which get_token has
// seen to be a letter or '_'.  Most names are short and lie in the block
// whole: such a name is looked up in place, with the byte behind it left
// unread (as good as given back).  A name that is too long or may go on in
// the next block is read by scan_identifier.
static int scan_name(const unsigned char *p) {
  uint32_t hash = name_hash_step(0, *p);  // get_token has seen the first
  const unsigned char *behind = p + 1;
  for (; char_classes.of[*behind] & CC_NAME; ++behind) hash = name_hash_step(hash, *behind);
  size_t n = static_cast<size_t>(behind - p);
  if (n > static_cast<size_t>(NAME_LIMIT) || behind == source.end) {
    source.pos = p;
    return scan_identifier(take_char());
  }
  // A NUL given back is lost (the empty pushback slot reads 0): it goes.
  source.pos = behind + (*behind == '\0');
  return name_token(intern_name(reinterpret_cast<const char *>(p), n, hash));
}

int scan_number(int c) {
  uint32_t base = 10;
  uint32_t value = digit_worth(c);
  int d = peek_char();
  if (c == '0') {
    base = 8;
    if (d == 'x' || d == 'X') {
      take_char();
      base = 16;
      d = peek_char();
    }
  }
  for (uint32_t worth; (worth = digit_worth(d)) < base; d = peek_char()) {
    take_char();
    value = value * base + worth;
  }
  token_value.code = CONST_INT;
  token_value.num = static_cast<int32_t>(value);
  return CONSTANT;
}

static inline bool is_octal(int c) { return c >= '0' && c <= '7'; }

// The letters of the one-letter escapes and the codes they stand for.
static const char escape_letters[] = "ntbrfvae";
static const int escape_codes[] = {10, 9, 8, 13, 12, 11, 7, 27};

int scan_escape(int c) {
  if (c != '\\') return c;
  int d = next_char();
  if (is_octal(d)) {
    int value = 0;
    for (int n = 0; n < 3 && is_octal(d); ++n, d = next_char()) value = value * 8 + (d - '0');
    unget_char(d);
    return value;
  }
  if (d == 'x') {
    int value = 0;
    d = next_char();
    for (int n = 0; n < 2 && digit_worth(d) < 16; ++n, d = next_char())
      value = value * 16 + digit_worth(d);
    unget_char(d);
    return value;
  }
  if (d > 0) {
    const char *letter = strchr(escape_letters, d);
    if (letter) return escape_codes[letter - escape_letters];
  }
  return d;  // the character itself: \\, \', \", \? and any other
}

void skip_comment(void) {
  for (;;) {
    int c = next_char();
    if (c == END_OF_INPUT) fatal_msg("unexpected EOF");
    if (c == '*') {
      int d = next_char();
      if (d == '/') return;
      unget_char(d);  // a second star may still close the comment
    } else if (is_sjis_lead(c)) {
      next_char();
    }
  }
}

// Character constant; the opening quote has been read.
static int scan_char_constant(void) {
  int value = scan_escape(next_char()) & 0xFF;
  int c = next_char();
  if (c != '\'') {
    unget_char(c);
    missing_quote();
  }
  token_value.code = CONST_CHAR;
  token_value.num = value;
  return CONSTANT;
}

// String literal token: the text goes into the store and the literal gets
// its data label at once.
static int scan_string_literal(void) {
  char *text = scan_string();
  if (pending_count == PENDING_LITERALS_SIZE)
    fatal_msg("compiler limit : too many string literals");
  uint16_t label = data_offset;
  pending_literals[pending_count].label = label;
  pending_literals[pending_count].taken = false;
  pending_literals[pending_count].text = text;
  ++pending_count;
  token_value.code = CONST_STRING;
  token_value.num = static_cast<int16_t>(label);
  data_offset = static_cast<uint16_t>(data_offset + (string_store + string_fill - text));
  return CONSTANT;
}

// Whether the next character is `next`, which is then read.
static inline bool followed_by(int next) {
  if (peek_char() != next) return false;
  take_char();
  return true;
}

// Skips the blanks, tabs and newlines in the block from p on, counting the
// lines; returns where something else begins.
static const unsigned char *skip_layout(const unsigned char *p) {
  for (; char_classes.of[*p] & CC_LAYOUT; ++p) {
    if (*p != '\n') continue;
    src_line = line_plus(src_line, 1);
    // Indentation comes in runs of blanks: four at a time.  The block has
    // room behind its closing 0 for the look.
    while (memcmp(p + 1, "    ", BLANK_RUN) == 0) p += BLANK_RUN;
  }
  return p;
}

// scan_token's argument when get_token has read nothing.
const int NOTHING_READ = -2;

// Any token, read through take_char: what get_token does not take from the
// block in place.  c is the token's first character when get_token has read
// it, or NOTHING_READ.
__attribute__((noinline)) static int scan_token(int c) {
  for (;; c = NOTHING_READ) {
    if (c == NOTHING_READ) {
      do {
        c = take_char();
      } while (is_blank(c) || c == '\n');
    }
    unsigned cls = char_class(c);
    if (cls & CC_NAME_START) return scan_identifier(c);
    if (cls & CC_DIGIT) return scan_number(c);
    if (c == '\'') return scan_char_constant();
    if (c == '"') return scan_string_literal();
    if (c == END_OF_INPUT) return 0;
    token_value.code = static_cast<int16_t>(c);
    switch (c) {
      case '+':
      case '-': {
        int d = peek_char();
        int token = d == c                 ? incdecop
                    : d == '='             ? assignop
                    : c == '-' && d == '>' ? strucop
                                           : addop;
        if (token != addop) take_char();
        return token;
      }
      case '*':
      case '^':
        return followed_by('=') ? assignop : c;
      case '/': {
        int d = peek_char();
        if (d == '*') {
          take_char();
          skip_comment();
          continue;
        }
        if (d != '=') return mulop;
        take_char();
        return assignop;
      }
      case '%':
        return followed_by('=') ? assignop : mulop;
      case '<':
      case '>': {
        int d = peek_char();
        if (d == c) {
          take_char();
          return followed_by('=') ? assignop : shiftop;
        }
        if (d == '=') {
          take_char();
          token_value.code = c == '<' ? COMPOP_LE : COMPOP_GE;
        }
        return compop;
      }
      case '=':
        return followed_by('=') ? eqop : '=';
      case '!':
        return followed_by('=') ? eqop : unop;
      case '~':
        return unop;
      case '&':
      case '|': {
        int d = peek_char();
        if (d != c && d != '=') return c;
        take_char();
        if (d == '=') return assignop;
        return c == '&' ? logand : logor;
      }
      case '#':
        read_directive();
        continue;
      default:
        return c;  // punctuation, or a character the parser refuses
    }
  }
}

// Kept out of the parse driver: inlined there, it costs the driver's loop
// more than the call.
__attribute__((noinline)) int get_token(void) {
  // Names and the single-character tokens, the most of a program, and the
  // layout before them are taken from the block in place; so is the first
  // character of any other token that is a plain byte.
  if (pushback_char == 0) {
    // The one blank between two tokens is stepped over; the byte behind it
    // is read at once, not after the step, so the classes come sooner.
    const unsigned char *p = source.pos;
    int c = p[0] == ' ' ? p[1] : p[0];
    p += p[0] == ' ';
    unsigned cls = char_classes.of[c];
    if (cls & CC_LAYOUT) {
      p = skip_layout(p);
      c = *p;
      cls = char_classes.of[c];
    }
    if (cls & CC_NAME_START) return scan_name(p);
    source.pos = p;
    if (cls & CC_SINGLE) {
      source.pos = p + 1;
      token_value.code = static_cast<int16_t>(c);
      return c;
    }
    if (cls & CC_PLAIN) {
      source.pos = p + 1;
      return scan_token(c);
    }
  }
  return scan_token(NOTHING_READ);
}
