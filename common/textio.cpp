#include "textio.h"

void text_open(text_reader *r, FILE *f, unsigned char *block, size_t size) {
  r->file = f;
  r->block = block;
  r->size = size;
  r->pos = r->end = block;
  block[0] = 0;
  r->drained = false;
}

// Reads the next block; false at the end of the input.  A short block ends
// the file (its end or a failed read): it is not read again.
static bool read_block(text_reader *r) {
  if (r->drained) return false;
  size_t n = fread(r->block, 1, r->size, r->file);
  r->drained = n < r->size;
  r->pos = r->block;
  r->end = r->block + n;
  r->block[n] = 0;
  return n > 0;
}

int text_read_special(text_reader *r) {
  if (r->pos == r->end && !read_block(r)) return EOF;
  int c = *r->pos++;
  if (c == '\r') {
    if (r->pos == r->end && !read_block(r)) return c;
    if (*r->pos == '\n') {
      ++r->pos;
      return '\n';
    }
  } else if (c == TEXT_CTRL_Z) {
    --r->pos;
    return EOF;
  }
  return c;
}
