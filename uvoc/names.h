// The name table: every distinct name the compiler meets (the names the
// scanner reads, the keywords, the names the stages make) is kept here
// once, and a name is handed on as its entry, so two names are the same
// exactly when their entries are.  An entry says what the name is: a
// keyword, by its token code, and otherwise whatever the symbol tables
// hold under it, from the first entry of each table that bears it
// (symtab.cpp keeps those).  So the scanner's one lookup of a name tells a
// keyword, a typedef name and any other symbol, and serves the expression
// that uses the name as well.
#ifndef UVOC_NAMES_H
#define UVOC_NAMES_H

#include <cstddef>
#include <cstdint>

struct name_entry {
  const char *text;  // NUL-terminated; kept for the whole run
  unsigned length;   // of text, without the NUL
  uint32_t hash;     // of text (name_hash_step)
  int keyword;       // the token code of a keyword; 0 for every other name
  // The first entry of glo_syms and of loc_syms that bears the name, or
  // -1 (symtab.cpp tells when such a mark stands).
  int first_glo_sym;
  int first_loc_sym;
  name_entry *next;  // the next entry of its hash chain
};

// A name's hash, built a byte at a time from 0: its bytes read as a number
// in base 31, mod 2^32.  The scanner builds it while it reads the name.
inline uint32_t name_hash_step(uint32_t hash, unsigned char c) { return hash * 31 + c; }

// The entry of the name of `length` characters at text whose hash is
// given, made when the name is new.  A name may hold any bytes but NUL.
name_entry *intern_name(const char *text, size_t length, uint32_t hash);
name_entry *intern_text(const char *text);

// The text of a name, or null for none (an unnamed parameter).
inline const char *name_text(const name_entry *name) { return name ? name->text : nullptr; }
// The text of a name as messages and listings show it: "(null)" for none,
// as printf shows a null string.
inline const char *shown_name(const name_entry *name) { return name ? name->text : "(null)"; }

#endif
