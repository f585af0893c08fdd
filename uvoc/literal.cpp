// The string store: the text of the string literals of one statement or
// declaration, their data labels, and the data lines that write them.
#include <cstdio>
#include <cstring>

#include "code.h"
#include "diag.h"
#include "lex.h"
#include "limits.h"
#include "sjis.h"

char string_store[STRING_STORE_SIZE];
int string_fill;
literal_entry pending_literals[PENDING_LITERALS_SIZE];
int16_t pending_count;

static void store_char(int c) {
  if (string_fill == STRING_STORE_SIZE) fatal_msg("compiler limit : string buffer overflow");
  string_store[string_fill++] = static_cast<char>(c);
}

void missing_quote(void) { error_msg("missing quote"); }

char *scan_string(void) {
  char *text = string_store + string_fill;
  for (;;) {
    int c = next_char();
    if (c == '"') break;
    if (c == '\n' || c == END_OF_INPUT) {
      unget_char(c);
      missing_quote();
      break;
    }
    if (c == '\\') {
      int d = next_char();
      if (d == '\n') continue;  // the literal goes on on the next line
      unget_char(d);
      if (d == END_OF_INPUT) continue;  // nothing to escape: the literal ends unclosed
    }
    store_char(scan_escape(c) & 0xFF);
    if (is_sjis_lead(c)) {
      // The trail byte may equal a backslash or a quote: it is kept as it is.
      int trail = next_char();
      if (trail == END_OF_INPUT) {
        unget_char(trail);
      } else {
        store_char(trail);
      }
    }
  }
  store_char('\0');
  return text;
}

char *take_literal(int label) {
  for (int i = 0; i < pending_count; ++i) {
    if (!pending_literals[i].taken && pending_literals[i].label == static_cast<uint16_t>(label)) {
      pending_literals[i].taken = true;
      return pending_literals[i].text;
    }
  }
  return nullptr;
}

// The text of a "dC" line collects here and goes out in pieces, so a text
// of any length fits.
const int DATA_LINE_PIECE = 256;
const int ITEM_ROOM = 8;  // the widest item with its separators: ",'x'" or ",255"

static bool is_quoted_byte(unsigned char b) { return b >= 32 && b != '\''; }

void write_literal_data(const char *text) {
  char line[DATA_LINE_PIECE] = "dC\t";
  int n = 3;
  bool first = true, in_run = false;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
    if (n > DATA_LINE_PIECE - ITEM_ROOM) {
      line[n] = '\0';
      out_data("%s", line);
      n = 0;
    }
    if (is_quoted_byte(*p)) {
      if (!in_run) {
        if (!first) line[n++] = ',';
        line[n++] = '\'';
        in_run = true;
      }
      line[n++] = static_cast<char>(*p);
    } else {
      if (in_run) line[n++] = '\'';
      in_run = false;
      if (!first) line[n++] = ',';
      n += snprintf(line + n, sizeof line - n, "%d", *p);
    }
    first = false;
  }
  if (in_run) line[n++] = '\'';
  if (!first) line[n++] = ',';
  line[n] = '\0';
  out_data("%s0\n", line);
  data_offset = static_cast<uint16_t>(data_offset + strlen(text) + 1);
}

void flush_literals(void) {
  for (int i = 0; i < pending_count; ++i) {
    if (pending_literals[i].taken) continue;
    place_data_label(pending_literals[i].label);
    write_literal_data(pending_literals[i].text);
  }
  reset_string_store();
}

void reset_string_store(void) {
  string_fill = 0;
  pending_count = 0;
}
