#include "textio.h"

int text_getc(FILE *f) {
  int c = getc(f);
  if (c == 0x1A) {
    // Leave the stream parked at the Ctrl-Z so later reads see the end too.
    ungetc(c, f);
    return EOF;
  }
  if (c == '\r') {
    int d = getc(f);
    if (d == '\n') return '\n';
    if (d != EOF) ungetc(d, f);
  }
  return c;
}

char *text_gets(char *buf, int size, FILE *f) {
  int n = 0;
  while (n + 1 < size) {
    int c = text_getc(f);
    if (c == EOF) break;
    buf[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (n == 0) return nullptr;
  buf[n] = '\0';
  return buf;
}
