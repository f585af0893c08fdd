// Reading text files written on DOS the way DOS text mode reads them: a CR
// standing before a LF is dropped and a Ctrl-Z (0x1A) ends the input.  The
// one reader of such text for every program.
//
// The file comes in blocks into a buffer the caller gives, where a scanner
// may look at the bytes in place: the byte behind the last one read is
// always 0, so a loop over a run of plain bytes stops there at the latest.
// Only the bytes that are no plain text (CR, Ctrl-Z, NUL and the end of the
// block) need the reader's own step.  Reading "ab\r\ncd\x1Aef" gives a, b,
// the newline, c, d and then the end of the input at every later read;
// "a\rb" keeps its lone CR.
#ifndef UVO_COMMON_TEXTIO_H
#define UVO_COMMON_TEXTIO_H

#include <cstddef>
#include <cstdio>

const int TEXT_CTRL_Z = 0x1A;
// The block size of the readers of small files (response files, assembly
// text); the compiler's source has a block of its own.
const size_t TEXT_BLOCK_SIZE = 4096;

struct text_reader {
  FILE *file;
  unsigned char *block;      // room for size bytes and the 0 behind them
  size_t size;               // bytes read at once
  const unsigned char *pos;  // the next byte
  const unsigned char *end;  // behind the last byte read; *end is 0
  bool drained;              // the file has given its last byte
};

// Starts reading f into block, which has room for size + 1 bytes.
void text_open(text_reader *r, FILE *f, unsigned char *block, size_t size);

// Whether a byte of the block is read as it is, without the reader's step.
constexpr bool text_is_plain(unsigned char c) { return c != 0 && c != '\r' && c != TEXT_CTRL_Z; }

// The next character when the byte at pos is not plain, or EOF.  At a
// Ctrl-Z the reader stays, so every later read sees the end as well.
int text_read_special(text_reader *r);

// The next character, or EOF at the end of the input (and at every later
// call).  A failed read ends the input too; the file's error indicator
// tells it.
inline int text_getc(text_reader *r) {
  if (text_is_plain(*r->pos)) return *r->pos++;
  return text_read_special(r);
}

#endif
