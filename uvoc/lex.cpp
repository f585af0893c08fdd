// The source reader with its line control, and the token scanner.
#include "lex.h"

#include <cstring>

#include "code.h"
#include "decl.h"
#include "diag.h"

FILE *src_stream;
int16_t pushback_char;
sem_value token_value;
char name_buffer[NAME_LIMIT + 1];

const int CTRL_Z = 0x1A;

// ------------------------------------------------------- source reader

// A byte of the source that DOS text mode may change: a CR standing before a
// LF is dropped, and a Ctrl-Z ends the input.  Every byte that needs a look
// (CR, Ctrl-Z, the end) is at most CTRL_Z.  The source is read by this reader
// alone, so the unlocked stdio calls are safe.
static int dos_text_char(int c) {
  if (c == '\r') {
    int d = getc_unlocked(src_stream);
    if (d == '\n') return '\n';
    if (d != EOF) ungetc(d, src_stream);
    return c;
  }
  if (c == CTRL_Z) {
    // Parked at the Ctrl-Z, every later read sees the end as well.
    ungetc(c, src_stream);
    return END_OF_INPUT;
  }
  return c;  // EOF is END_OF_INPUT
}

// next_char, inline for the scanner's own loops.
static inline int take_char(void) {
  int c;
  if (pushback_char != 0) {
    c = pushback_char;
    pushback_char = 0;
  } else {
    c = getc_unlocked(src_stream);
    if (c <= CTRL_Z) c = dos_text_char(c);
  }
  if (c == '\n') ++src_line;
  return c;
}

int next_char(void) { return take_char(); }

void unget_char(int c) {
  pushback_char = static_cast<int16_t>(c);
  if (c == '\n') --src_line;
}

static inline bool is_blank(int c) { return c == ' ' || c == '\t'; }
static inline bool is_digit(int c) { return c >= '0' && c <= '9'; }
static inline bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
static inline bool is_name_char(int c) { return is_letter(c) || is_digit(c) || c == '_'; }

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
    src_line = static_cast<int16_t>(src_line * 10 + (c - '0'));
    c = next_char();
  }
  --src_line;
  while (is_blank(c)) c = next_char();
  if (c != '"') return;
  set_src_file_name(scan_string());
}

void read_directive(void) {
  int c = skip_blanks();
  if (is_digit(c)) {
    read_line_number(c);
    return;
  }
  if (!is_letter(c)) return;
  scan_identifier(c);
  if (strcmp(name_buffer, "line") == 0) {
    c = skip_blanks();
    if (!is_digit(c)) {
      error_msg("bad #line");
      return;
    }
    read_line_number(c);
  } else if (strcmp(name_buffer, "pragma") == 0 || strcmp(name_buffer, "p") == 0) {
    do {
      c = next_char();
    } while (c != '\n' && c != END_OF_INPUT);
  } else {
    error_msg("bad # command");
  }
}

// --------------------------------------------------------------- scanner

const keyword_entry keyword_table[KEYWORD_COUNT] = {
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

// The sorted table keeps the keywords of one first letter together: the
// range of each letter, found once, holds the only candidates for a name.
const int LETTERS = 26;
static int8_t letter_first[LETTERS];
static int8_t letter_end[LETTERS];
static bool letters_found;

static void find_letter_ranges(void) {
  for (int k = KEYWORD_COUNT - 1; k >= 0; --k) {
    int i = keyword_table[k].text[0] - 'a';
    if (letter_end[i] == 0) letter_end[i] = static_cast<int8_t>(k + 1);
    letter_first[i] = static_cast<int8_t>(k);
  }
  letters_found = true;
}

static int find_keyword(const char *text) {
  if (!letters_found) find_letter_ranges();
  unsigned i = static_cast<unsigned char>(text[0]) - 'a';
  if (i >= LETTERS) return 0;
  for (int k = letter_first[i]; k < letter_end[i]; ++k)
    if (keyword_table[k].text[1] == text[1] && strcmp(text, keyword_table[k].text) == 0)
      return keyword_table[k].code;
  return 0;
}

int scan_identifier(int c) {
  int n = 0;
  bool reported = false;
  for (; is_name_char(c); c = take_char()) {
    if (n < NAME_LIMIT) {
      name_buffer[n++] = static_cast<char>(c);
    } else if (!reported) {
      error_msg("identifier too long");
      reported = true;
    }
  }
  unget_char(c);
  name_buffer[n] = '\0';
  int keyword = find_keyword(name_buffer);
  if (keyword != 0) return keyword;
  type_ref t = find_typedef(name_buffer);
  if (t) {
    token_value.ptr = t;
    return TYPEDEF_NAME;
  }
  token_value.ptr = name_buffer;
  return IDENTIFIER;
}

// The worth of c as a digit: 0-9, then 10-35 for the letters; 36 (no digit
// of any base) for everything else.
static int digit_worth(int c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 36;
}

int scan_number(int c) {
  uint32_t base = 10;
  if (c == '0') {
    c = next_char();
    if (c == 'x' || c == 'X') {
      base = 16;
      c = next_char();
    } else {
      base = 8;
    }
  }
  uint32_t value = 0;
  for (uint32_t worth; (worth = static_cast<uint32_t>(digit_worth(c))) < base; c = take_char())
    value = value * base + worth;
  unget_char(c);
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
  pending_literals[pending_count].text = text;
  ++pending_count;
  token_value.code = CONST_STRING;
  token_value.num = static_cast<int16_t>(label);
  data_offset = static_cast<uint16_t>(data_offset + (string_store + string_fill - text));
  return CONSTANT;
}

// Whether the next character is `next`; any other character is given back.
static inline bool followed_by(int next) {
  int c = next_char();
  if (c == next) return true;
  unget_char(c);
  return false;
}

int get_token(void) {
  for (;;) {
    int c;
    do {
      c = take_char();
    } while (is_blank(c) || c == '\n');
    if (is_letter(c) || c == '_') return scan_identifier(c);
    if (is_digit(c)) return scan_number(c);
    if (c == '\'') return scan_char_constant();
    if (c == '"') return scan_string_literal();
    if (c == END_OF_INPUT) return 0;
    token_value.code = static_cast<int16_t>(c);
    switch (c) {
      case '+':
      case '-': {
        int d = next_char();
        if (d == c) return incdecop;
        if (d == '=') return assignop;
        if (c == '-' && d == '>') return strucop;
        unget_char(d);
        return addop;
      }
      case '*':
      case '^':
        return followed_by('=') ? assignop : c;
      case '/': {
        int d = next_char();
        if (d == '*') {
          skip_comment();
          continue;
        }
        if (d == '=') return assignop;
        unget_char(d);
        return mulop;
      }
      case '%':
        return followed_by('=') ? assignop : mulop;
      case '<':
      case '>': {
        int d = next_char();
        if (d == c) return followed_by('=') ? assignop : shiftop;
        if (d == '=') {
          token_value.code = c == '<' ? COMPOP_LE : COMPOP_GE;
          return compop;
        }
        unget_char(d);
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
        int d = next_char();
        if (d == c) return c == '&' ? logand : logor;
        if (d == '=') return assignop;
        unget_char(d);
        return c;
      }
      case '#':
        read_directive();
        continue;
      default:
        return c;  // punctuation, or a character the parser refuses
    }
  }
}
