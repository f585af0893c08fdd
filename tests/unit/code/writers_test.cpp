// The line writers: every line must read exactly as printf would have
// written it, and the instruction lines as their fixed forms say.  They
// hold both streams in buffers of their own: whatever outgrows a buffer
// must reach the file whole and in order.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "code.h"
#include "diag.h"

namespace {

// Everything written to the stream so far.
std::string contents(FILE *f) {
  // The flush has to come first, because the writers may still hold text that the file has not
  // received. It settles both streams, so one call also brings the other file up to date. rewind
  // then makes it legal to read a stream that was just written.
  flush_code_streams();
  rewind(f);
  std::string text;
  // ch is an int so that a byte 0xFF stays distinct from EOF.
  for (int ch; (ch = getc(f)) != EOF;) text += static_cast<char>(ch);
  return text;
}

// Points the writers' two global streams at fresh temporary files for each test. A test may close
// one and put another in its place, since TearDown closes whatever the globals hold at the end.
struct WritersTest : ::testing::Test {
  void SetUp() override {
    code_file = tmpfile();
    out_file = tmpfile();
    ASSERT_NE(code_file, nullptr);
    ASSERT_NE(out_file, nullptr);
  }
  void TearDown() override {
    flush_code_streams();  // nothing of this test is left for the next one
    fclose(code_file);
    fclose(out_file);
    code_file = nullptr;
    out_file = nullptr;
  }
};

TEST_F(WritersTest, NumbersAtTheirLimits) {
  out_code("\tldcI\t%d\n", 0);
  out_code("\tldcI\t%d\n", -7);
  // INT_MIN has no positive counterpart in an int, so a writer that simply negated the value would
  // overflow here. LONG_MIN below raises the same case for long, and its expected text needs a
  // long of 64 bits.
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
  // An empty text adds nothing, so the expected output ends with the line before.
  out_code("%s", "");
  EXPECT_EQ(contents(code_file), "\tstoI\n\tcupV\trecvl\n; (null) = 4\n100%\n");
}

TEST_F(WritersTest, FlagsAndWidths) {
  // Width 5 puts three blanks before 22, and with the literal blank after the 1 that makes four.
  // The minus sign pads "ab" on the right instead.
  out_code("%d %5d|%-4s|%x %d\n", 1, 22, "ab", 255, 3);
  out_code("%c%3c%s\n", 'a', 'b', "c");
  EXPECT_EQ(contents(code_file), "1    22|ab  |ff 3\na  bc\n");
}

TEST_F(WritersTest, DataGoesToTheOutputFile) {
  out_data("dI\t%d\n", 5);
  // The 0 behind %s is literal text, not part of the conversion.
  out_data("%s0\n", "dC\t'abc',");
  EXPECT_EQ(contents(out_file), "dI\t5\ndC\t'abc',0\n");
  EXPECT_EQ(contents(code_file), "");
}

TEST_F(WritersTest, LongTextWhole) {
  std::string text(5000, 'x');
  out_data("dC\t'%s'\n", text.c_str());
  EXPECT_EQ(contents(out_file), "dC\t'" + text + "'\n");
}

TEST_F(WritersTest, NumbersOfEveryLength) {
  // The values stand on both sides of each power of ten, where the number of digits changes.
  out_code("%d %d %d %d %d %d %d %d %d %d\n", 9, 10, 99, 100, 999, 1000, 9999, 10000, 99999,
           100000);
  out_code("%d %d %d %d %d %d\n", -1, -10, -100, -1000, -10000, -100000);
  // Zeros inside a number must survive. A conversion that takes several digits at a time has to
  // pad its lower groups, as with the 0001 of 99990001 further down.
  out_code("%d %d %d %ld\n", 105, 1005, 100005, 1000000000000000005L);
  out_code("%ld\n", LONG_MAX);
  out_code("%d %d %d %d %d %d\n", 1000000, 10000001, 99999999, 100000000, 123456789, -99990001);
  EXPECT_EQ(contents(code_file),
            "9 10 99 100 999 1000 9999 10000 99999 100000\n"
            "-1 -10 -100 -1000 -10000 -100000\n"
            "105 1005 100005 1000000000000000005\n"
            "9223372036854775807\n"
            "1000000 10000001 99999999 100000000 123456789 -99990001\n");
}

TEST_F(WritersTest, LongLiteralRuns) {
  out_code("; a literal line longer than a few characters\n");
  out_code("\t%s\tand some more text between\t%d\tand after the number\n", "a long name", 7);
  EXPECT_EQ(contents(code_file),
            "; a literal line longer than a few characters\n"
            "\ta long name\tand some more text between\t7\tand after the number\n");
}

TEST_F(WritersTest, TextLongerThanTheDataBuffer) {
  std::string text(100000, 'y');
  // The short lines around the long text show the order: the first must not be overtaken by it,
  // nor the last be lost behind it.
  out_data("dI\t1\n");
  out_data("dC\t'%s'\n", text.c_str());
  out_data("dI\t2\n");
  EXPECT_EQ(contents(out_file), "dI\t1\ndC\t'" + text + "'\ndI\t2\n");
}

// More than the two megabytes of code the writers hold in memory.
const int MANY_LINES = 300000;

TEST_F(WritersTest, CodeOutgrowingItsBufferStaysWhole) {
  std::string code;
  for (int i = 0; i < MANY_LINES; ++i) {
    out_code("\tldcI\t%d\n", i);
    code += "\tldcI\t" + std::to_string(i) + "\n";
  }
  // Guards the test itself: 300000 lines of at least 8 bytes exceed 2097152 bytes, so the code
  // cannot have stayed in memory whole.
  ASSERT_GT(code.size(), 2u << 20);
  EXPECT_EQ(contents(code_file), code);
}

TEST_F(WritersTest, AppendPutsTheCodeBehindTheData) {
  out_code("; code section\n");
  out_data("; data section\n");
  out_code("\tmst\n");
  out_data("dI\t%d\n", 3);
  // The code was written first but must come last. Only the append brings it into out_file, so it
  // runs before the contents are read.
  ASSERT_TRUE(append_code_stream());
  EXPECT_EQ(contents(out_file), "; data section\ndI\t3\n; code section\n\tmst\n");
}

TEST_F(WritersTest, AppendTakesTheCodeThatOutgrewItsBuffer) {
  std::string code;
  for (int i = 0; i < MANY_LINES; ++i) {
    out_code("\tlodI\t-%d\n", i);
    code += "\tlodI\t-" + std::to_string(i) + "\n";
  }
  out_data("; data section\n");
  // Part of the code has already gone to code_file by now and the rest is still in memory. The
  // append must bring over both parts, in that order.
  ASSERT_TRUE(append_code_stream());
  EXPECT_EQ(contents(out_file), "; data section\n" + code);
}

TEST_F(WritersTest, FullOutputFailsTheAppend) {
  fclose(out_file);
  // Every write to /dev/full fails for lack of space. The texts are short, so it is the append's
  // result that has to report the failure.
  out_file = fopen("/dev/full", "w");
  ASSERT_NE(out_file, nullptr);
  out_data("; data section\n");
  out_code("; code section\n");
  EXPECT_FALSE(append_code_stream());
}

TEST_F(WritersTest, CodeOverflowIntoAFullFileSetsItsError) {
  fclose(code_file);
  code_file = fopen("/dev/full", "w");
  ASSERT_NE(code_file, nullptr);
  // Without stdio's own buffer a failed write sets the error flag at once. setvbuf must come
  // before any other use of the stream.
  setvbuf(code_file, nullptr, _IONBF, 0);
  out_code("\tmst\n");
  EXPECT_EQ(ferror(code_file), 0);  // still in memory
  for (int i = 0; i < MANY_LINES; ++i) out_code("\tldcI\t%d\n", i);
  EXPECT_NE(ferror(code_file), 0);
}

TEST_F(WritersTest, InstructionLinesOfEveryForm) {
  emit_op("mst");
  emit_typed_op("pur", 'I');
  emit_op_operand("ixa", 12);
  emit_typed_op_operand("lod", 'A', -8);
  emit_typed_op_operand("ldc", 'I', INT32_MIN);
  // An operand of 0 is still written, unlike the zero offset of a symbol or data operand.
  emit_op_operand("ent", 0);
  emit_jump(3);
  emit_true_jump(40);
  emit_false_jump(500);
  // A label line starts in the first column with l, while the instructions start with a tab.
  place_label(6000);
  EXPECT_EQ(contents(code_file),
            "\tmst\n\tpurI\n\tixa\t12\n\tlodA\t-8\n\tldcI\t-2147483648\n"
            "\tent\t0\n\tujp\t@3\n\ttjp\t@40\n\tfjp\t@500\nl\t@6000\n");
}

TEST_F(WritersTest, MnemonicsOfOtherLengths) {
  // The writers copy three or four characters at once; others take the loop.
  emit_op("ab");
  emit_typed_op("x", 'C');
  emit_op_operand("longer", 5);
  emit_typed_op_operand("abcdefghijklmnop", 'I', -1);
  // What mnemonic_of returns goes through the same emitters as plain text. In subI the type letter
  // is already part of the name; equ has it added by the emitter.
  emit_op(mnemonic_of("subI"));
  emit_typed_op(mnemonic_of("equ"), 'A');
  EXPECT_EQ(contents(code_file),
            "\tab\n\txC\n\tlonger\t5\n\tabcdefghijklmnopI\t-1\n\tsubI\n\tequA\n");
}

TEST_F(WritersTest, NamesAndDataLabelsAsOperands) {
  // An offset of 0 is left out. Any other follows a plus sign with its own sign kept, so -3 gives
  // flag+-3. Data labels follow the same rule behind their &.
  emit_symbol_op("lao", "count", 0);
  emit_symbol_op("lao", "table", 12);
  emit_typed_symbol_op("cup", 'V', "print", 0);
  emit_typed_symbol_op("sro", 'C', "flag", -3);
  const char *volatile no_name = nullptr;
  emit_symbol_op("ldca", no_name, 0);
  emit_data_op("lao", 7, 0);
  emit_data_op("lao", -32768, 2147483647);
  emit_typed_data_op("ldo", 'I', 40, 4);
  emit_name_line('p', "main");
  emit_name_line('l', "helper");
  emit_comment_line();
  emit_frame_comment("count", -4);
  emit_frame_comment(no_name, 8);
  emit_frame_comment("a_rather_long_parameter_name", 32767);
  EXPECT_EQ(contents(code_file),
            "\tlao\tcount\n\tlao\ttable+12\n\tcupV\tprint\n\tsroC\tflag+-3\n"
            "\tldca\t(null)\n\tlao\t&7\n\tlao\t&-32768+2147483647\n\tldoI\t&40+4\n"
            "p\tmain\nl\thelper\n;\n; count = -4\n; (null) = 8\n"
            "; a_rather_long_parameter_name = 32767\n");
}

TEST_F(WritersTest, LongNamesAndLabelLinesAcrossTheBufferEdge) {
  std::string name(40, 'n');
  std::string code;
  // emit_line_comment takes its number from this global.
  src_line = 1234;
  for (int i = 0; i < MANY_LINES / 4; ++i) {
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int. It gives
    // the longest offset, eleven characters behind the plus sign.
    emit_typed_symbol_op("ldo", 'A', name.c_str(), -2147483647 - 1);
    emit_typed_data_op("sro", 'I', -32768, -2147483647 - 1);
    emit_line_comment();
    code += "\tldoA\t" + name + "+-2147483648\n\tsroI\t&-32768+-2147483648\n; Line 1234\n";
  }
  // Each round adds 59, 26 and 12 bytes; 75000 rounds make 7275000, well past the two megabytes.
  ASSERT_GT(code.size(), 2u << 20);
  EXPECT_EQ(contents(code_file), code);
}

// Lines of the longest form, mixed with format lines, across the point where
// the code buffer goes to its file: none may be cut or overrun.
TEST_F(WritersTest, InstructionLinesAcrossTheBufferEdge) {
  std::string code;
  for (int i = 0; i < MANY_LINES / 2; ++i) {
    // Adding i keeps the operand at eleven characters throughout: the last is -2147333649. Each
    // line differs, so a lost or repeated one would show.
    emit_typed_op_operand("ldc", 'I', INT32_MIN + i);
    out_code("\tsto%c\n", 'C');
    emit_false_jump(i);
    code += "\tldcI\t" + std::to_string(INT32_MIN + i) + "\n\tstoC\n\tfjp\t@" + std::to_string(i) +
            "\n";
  }
  ASSERT_GT(code.size(), 4u << 20);
  EXPECT_EQ(contents(code_file), code);
}

}  // namespace
