// The line writers convert %d, %ld, %c and %s themselves; every line must
// read exactly as printf would have written it, the other conversions
// included.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "code.h"

// The driver's switches live in the driver, which tests do not link.
int d_flag;
int p_flag;
int s_flag;

namespace {

// Everything written to the stream so far.
std::string contents(FILE *f) {
  fflush(f);
  rewind(f);
  std::string text;
  for (int ch; (ch = getc(f)) != EOF;) text += static_cast<char>(ch);
  return text;
}

struct WritersTest : ::testing::Test {
  void SetUp() override {
    code_file = tmpfile();
    out_file = tmpfile();
    ASSERT_NE(code_file, nullptr);
    ASSERT_NE(out_file, nullptr);
  }
  void TearDown() override {
    fclose(code_file);
    fclose(out_file);
    code_file = nullptr;
    out_file = nullptr;
  }
};

TEST_F(WritersTest, NumbersAtTheirLimits) {
  out_code("\tldcI\t%d\n", 0);
  out_code("\tldcI\t%d\n", -7);
  // INT_MIN has no positive counterpart in an int, so a conversion that simply negated the number
  // would overflow here; LONG_MIN on the next line is the same case for long.
  out_code("%d|%d\n", INT_MIN, INT_MAX);
  out_code("%ld|%ld\n", LONG_MIN, 1234567890123L);
  EXPECT_EQ(contents(code_file),
            "\tldcI\t0\n\tldcI\t-7\n-2147483648|2147483647\n"
            "-9223372036854775808|1234567890123\n");
}

TEST_F(WritersTest, LettersTextsAndPercent) {
  out_code("\tsto%c\n", 'I');
  out_code("\tcup%c\t%s\n", 'V', "recvl");
  const char *volatile no_name = nullptr;  // hidden from the format check
  out_code("; %s = %d\n", no_name, 4);
  out_code("100%%\n");
  out_code("%s", "");
  EXPECT_EQ(contents(code_file), "\tstoI\n\tcupV\trecvl\n; (null) = 4\n100%\n");
}

TEST_F(WritersTest, OtherConversionsTakeTheRestOfTheArguments) {
  // From the first conversion not converted here, the rest of the line.
  out_code("%d %5d|%-4s|%x %d\n", 1, 22, "ab", 255, 3);
  // The first %c is converted by the writer and %3c is not, so the argument list must be handed on
  // with exactly one argument taken: 'b' is padded to "  b" and %s still finds "c".
  out_code("%c%3c%s\n", 'a', 'b', "c");
  EXPECT_EQ(contents(code_file), "1    22|ab  |ff 3\na  bc\n");
}

TEST_F(WritersTest, DataGoesToTheOutputFile) {
  out_data("dI\t%d\n", 5);
  out_data("%s0\n", "dC\t'abc',");
  EXPECT_EQ(contents(out_file), "dI\t5\ndC\t'abc',0\n");
  EXPECT_EQ(contents(code_file), "");
}

TEST_F(WritersTest, LongTextWhole) {
  std::string text(5000, 'x');
  out_data("dC\t'%s'\n", text.c_str());
  EXPECT_EQ(contents(out_file), "dC\t'" + text + "'\n");
}

}  // namespace
