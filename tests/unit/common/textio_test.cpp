// The DOS text reader: what DOS text mode gives for each byte sequence,
// with blocks of every size, so that a CR LF pair or a Ctrl-Z may stand at
// any place of a block.
#include "textio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// tmpfile gives a binary stream, so CR and Ctrl-Z reach the reader unchanged. The caller closes
// it.
FILE *from(const std::string &bytes) {
  FILE *f = tmpfile();
  fwrite(bytes.data(), 1, bytes.size(), f);
  rewind(f);
  return f;
}

// Everything the reader gives, read through blocks of `size` bytes, with
// the two reads after the end that must see the end again.
std::string read_all(const std::string &bytes, size_t size) {
  FILE *f = from(bytes);
  std::vector<unsigned char> block(size + 1);
  text_reader r;
  text_open(&r, f, block.data(), size);
  std::string got;
  int c;
  while ((c = text_getc(&r)) != EOF) got += static_cast<char>(c);
  EXPECT_EQ(text_getc(&r), EOF);
  EXPECT_EQ(text_getc(&r), EOF);
  fclose(f);
  return got;
}

TEST(TextIo, DosTextModeWithEveryBlockSize) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb", "a\rb"},      // a lone CR stays
      {"a\r\r\n", "a\r\n"},  // only the CR before LF goes
      {"ab\x1A"
       "cd",
       "ab"},  // Ctrl-Z ends the input
      {"x\r\n\x1A", "x\n"},
      {"x\r", "x\r"},
      {"\r\n\r\n", "\n\n"},
      {"\x1A", ""},
      {"", ""},
      {std::string("a\0b", 3), std::string("a\0b", 3)},  // a NUL is a character
      {"\rabc\r", "\rabc\r"},
  };
  for (const auto &c : cases)
    for (size_t size = 1; size <= 8; ++size)
      EXPECT_EQ(read_all(c.bytes, size), c.text) << c.text << " in blocks of " << size;
}

// The byte behind the last one read is 0 in the block, where a scanner
// looking at the bytes in place stops.
TEST(TextIo, TheBlockEndsInAZero) {
  FILE *f = from("plain text");
  unsigned char block[TEXT_BLOCK_SIZE + 1];
  text_reader r;
  text_open(&r, f, block, TEXT_BLOCK_SIZE);
  EXPECT_EQ(*r.pos, 0);  // nothing read yet: the reader's own step comes first
  EXPECT_EQ(text_getc(&r), 'p');
  EXPECT_EQ(r.end - r.pos, 9);
  EXPECT_EQ(*r.end, 0);
  fclose(f);
}

TEST(TextIo, AFailedReadEndsTheInput) {
  FILE *f = fopen("/dev/null", "w");  // not open for reading
  ASSERT_NE(f, nullptr);
  unsigned char block[TEXT_BLOCK_SIZE + 1];
  text_reader r;
  text_open(&r, f, block, TEXT_BLOCK_SIZE);
  EXPECT_EQ(text_getc(&r), EOF);
  EXPECT_NE(ferror(f), 0);
  EXPECT_EQ(text_getc(&r), EOF);
  fclose(f);
}

}  // namespace
