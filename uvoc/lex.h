// The source reader (characters and line control) and the token scanner
// with its store of string literals.
//
// Files: lex.cpp (the reader and the scanner), literal.cpp (the string
// store and the data lines of literals).
#ifndef UVOC_LEX_H
#define UVOC_LEX_H

#include <cstdint>
#include <cstdio>

#include "limits.h"
#include "uvoc.h"

// ------------------------------------------------------- source reader
extern FILE *src_stream;  // the source, opened by the driver

const int SRC_BLOCK_SIZE = 1 << 16;  // bytes of the source read at once

const int END_OF_INPUT = -1;  // next_char's value at the end of the input

// One character given back by the scanner; 0 means the slot is empty.
extern int16_t pushback_char;

// The next character (0..255), or -1 at the end of the input and on every
// later call.  A newline counts src_line up.
int next_char(void);
// Gives c back (replacing what was there); a newline counts src_line down.
void unget_char(int c);
// Reads and obeys one directive; the '#' has been read.
void read_directive(void);
// Starts reading src_stream where it stands: called once the source is
// open, and by the tests for each new source.
void restart_reader(void);

// ---------------------------------------------------------- token codes
// Codes 256 and 257 belong to the parser (error and illegal symbols); the
// single-character tokens use the character's own code.
const int IDENTIFIER = 258;
const int CONSTANT = 259;
const int TYPEDEF_NAME = 260;
const int IF = 261;
const int ELSE = 262;
const int WHILE = 263;
const int FOR = 264;
const int FOREACH = 265;
const int DO = 266;
const int WAIT = 267;
const int SWITCH = 268;
const int BREAK = 269;
const int CONTINUE = 270;
const int RETURN = 271;
const int GOTO = 272;
const int CASE = 273;
const int DEFAULT = 274;
const int TIMEOUT = 275;
const int AUTO = 276;
const int STATIC = 277;
const int EXTERN = 278;
const int INTERN = 279;
const int TYPEDEF = 280;
const int OPERATOR = 281;
const int VOID = 282;
const int CHAR = 283;
const int INT = 284;
const int SIZEOF = 285;
const int STRUCT = 286;
const int UNION = 287;
const int addop = 288;
const int shiftop = 289;
const int mulop = 290;
const int compop = 291;
const int eqop = 292;
const int assignop = 293;
const int incdecop = 294;
const int unop = 295;
const int strucop = 296;
const int logor = 297;
const int logand = 298;

// Word 0 of a CONSTANT's value: what kind of constant it is.
const int16_t CONST_CHAR = 1;
const int16_t CONST_INT = 2;
const int16_t CONST_STRING = 3;

// Word 0 of compop for "<=" and ">=".
const int16_t COMPOP_LE = 40;
const int16_t COMPOP_GE = 41;

// --------------------------------------------------------------- scanner
// Marks the keywords in the name table (names.h), where the scanner finds
// them as it finds every name; called once before the first token.
void enter_keywords(void);
// The value of the token just returned.  An IDENTIFIER's is its name's
// entry in the name table.
extern sem_value token_value;

// Returns the next token's code and leaves its value in token_value;
// 0 at the end of the input.
int get_token(void);
// A name starting with c: keyword, TYPEDEF_NAME or IDENTIFIER.
int scan_identifier(int c);
// A number starting with the digit c: CONSTANT of kind 2.
int scan_number(int c);
// The value of the character c, or of the escape sequence when c is a
// backslash.
int scan_escape(int c);
// Reads a string literal's text (the opening quote has been read) into the
// string store; returns where the text begins there.
char *scan_string(void);
// Skips a comment whose "/*" has been read.
void skip_comment(void);
// Reports a character constant or string literal left unclosed.
void missing_quote(void);

// -------------------------------------------------------- string literals
// A literal taken by an initializer is marked as such, not by a label
// number: every number, 65535 too, may be a literal's label.
struct literal_entry {
  uint16_t label;  // data label number
  bool taken;      // written by an initializer, not by flush_literals
  char *text;      // in string_store
};

extern char string_store[STRING_STORE_SIZE];
extern int string_fill;  // bytes of string_store in use
extern literal_entry pending_literals[PENDING_LITERALS_SIZE];
extern int16_t pending_count;

// Marks the first pending literal with this label as taken and returns its
// text; null when there is none.
char *take_literal(int label);
// Writes text as one "dC" data line and advances data_offset by its size.
void write_literal_data(const char *text);
// Writes every pending literal not taken, with its label, then empties the
// store.
void flush_literals(void);
// Empties the string store and the list of pending literals.
void reset_string_store(void);

#endif
