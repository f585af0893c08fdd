// The code stream makes its temporary file only when it outgrows its
// buffer, and the tables made at the start share the buffers' memory until
// their room is used up.  Each test runs in a process of its own under
// ctest; run by hand, the binary runs them in the order written, the small
// program first.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "code.h"
#include "page.h"

namespace {

std::string contents(FILE *f) {
  rewind(f);
  std::string text;
  for (int ch; (ch = getc(f)) != EOF;) text += static_cast<char>(ch);
  return text;
}

TEST(CodeFile, ASmallProgramMakesNoTemporaryFile) {
  code_file = nullptr;
  out_file = tmpfile();
  ASSERT_NE(out_file, nullptr);
  out_code("; code section\n");
  out_data("; data section\n");
  out_code("\tldcI\t%d\n", 7);
  out_data("dI\t%d\n", 1);
  EXPECT_EQ(code_file, nullptr);
  ASSERT_TRUE(append_code_stream());
  EXPECT_EQ(code_file, nullptr);
  EXPECT_EQ(contents(out_file), "; data section\ndI\t1\n; code section\n\tldcI\t7\n");
  fclose(out_file);
  out_file = nullptr;
}

// 300000 lines of 10 to 16 bytes: more than the whole huge page holds.
TEST(CodeFile, ABigProgramMakesItAndKeepsEveryLineInOrder) {
  code_file = nullptr;
  out_file = tmpfile();
  ASSERT_NE(out_file, nullptr);
  out_data("; data section\n");
  std::string code;
  for (int i = 0; i < 300000; ++i) {
    out_code("\tldcI\t%d\n", i);
    code += "\tldcI\t" + std::to_string(i) + "\n";
  }
  ASSERT_GT(code.size(), 2u << 20);
  EXPECT_NE(code_file, nullptr);
  ASSERT_TRUE(append_code_stream());
  EXPECT_EQ(contents(out_file), "; data section\n" + code);
  fclose(out_file);
  fclose(code_file);
  out_file = nullptr;
  code_file = nullptr;
}

// Blocks of the room and, once it is used up, of the heap: every one
// zeroed, aligned for any record, and apart from all the others.
TEST(TableRoom, BlocksAreZeroedAlignedAndApartPastTheRoomsEnd) {
  const size_t block = 10000;  // not a multiple of the alignment
  const int count = 40;        // 400,000 bytes: past the room's 196,608
  std::vector<unsigned char *> blocks;
  for (int k = 0; k < count; ++k) {
    auto *p = static_cast<unsigned char *>(take_table_room(block));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << k;
    size_t nonzero = 0;
    for (size_t i = 0; i < block; ++i) nonzero += p[i] != 0;
    EXPECT_EQ(nonzero, 0u) << k;
    for (size_t i = 0; i < block; ++i) p[i] = static_cast<unsigned char>(k + 1);
    blocks.push_back(p);
  }
  // A block that overlapped a later one would have lost its mark.
  for (int k = 0; k < count; ++k) {
    size_t wrong = 0;
    for (size_t i = 0; i < block; ++i) wrong += blocks[k][i] != static_cast<unsigned char>(k + 1);
    EXPECT_EQ(wrong, 0u) << k;
  }
}

}  // namespace
