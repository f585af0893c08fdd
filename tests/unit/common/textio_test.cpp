/*
 * Checks that text_getc and text_gets read a file by the rules of DOS text mode, where CR LF
 * becomes LF and Ctrl-Z ends the input. The bytes of each case go through a temporary file.
 */
#include "textio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// tmpfile gives a binary stream, so CR and Ctrl-Z reach the reader unchanged. The caller closes
// it.
FILE *from(const std::string &bytes) {
  FILE *f = tmpfile();
  fwrite(bytes.data(), 1, bytes.size(), f);
  rewind(f);
  return f;
}

std::string read_all(const std::string &bytes) {
  FILE *f = from(bytes);
  std::string got;
  int c;
  while ((c = text_getc(f)) != EOF) got += static_cast<char>(c);
  EXPECT_EQ(text_getc(f), EOF);  // stays at the end
  fclose(f);
  return got;
}

TEST(TextIo, DosTextMode) {
  EXPECT_EQ(read_all("a\r\nb\r\n"), "a\nb\n");
  EXPECT_EQ(read_all("a\rb"), "a\rb");      // a lone CR stays
  EXPECT_EQ(read_all("a\r\r\n"), "a\r\n");  // only the CR before LF goes
  // The literal is split because \x1A followed directly by c and d would be read as one longer hex
  // escape.
  EXPECT_EQ(read_all("ab\x1A"
                     "cd"),
            "ab");  // Ctrl-Z ends the input
  EXPECT_EQ(read_all("x\r\n\x1A"), "x\n");
  EXPECT_EQ(read_all("x\r"), "x\r");
  EXPECT_EQ(read_all(""), "");
}

TEST(TextIo, Lines) {
  FILE *f = from("one two\r\nthree\x1Aignored\n");
  char buf[16];
  ASSERT_NE(text_gets(buf, sizeof buf, f), nullptr);
  EXPECT_STREQ(buf, "one two\n");
  ASSERT_NE(text_gets(buf, sizeof buf, f), nullptr);
  EXPECT_STREQ(buf, "three");
  EXPECT_EQ(text_gets(buf, sizeof buf, f), nullptr);
  fclose(f);
}

// Four bytes hold three characters and the null, so nine characters come as 3 + 3 + 3.
TEST(TextIo, LongLineComesInPieces) {
  FILE *f = from("abcdefgh\n");
  char buf[4];
  ASSERT_NE(text_gets(buf, sizeof buf, f), nullptr);
  EXPECT_STREQ(buf, "abc");
  ASSERT_NE(text_gets(buf, sizeof buf, f), nullptr);
  EXPECT_STREQ(buf, "def");
  ASSERT_NE(text_gets(buf, sizeof buf, f), nullptr);
  EXPECT_STREQ(buf, "gh\n");
  fclose(f);
}

}  // namespace
