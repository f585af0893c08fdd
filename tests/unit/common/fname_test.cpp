#include "fname.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileName, ExtensionStartsAtFirstDotOfLastComponent) {
  struct {
    const char *path;
    size_t want;
  } cases[] = {
      {"prog", 4},        {"prog.c", 4},       {"a.b.c", 1},     {"dir.x\\prog", 10},
      {"dir.x/prog", 10}, {"c:prog.u", 6},     {"sub/a.b.o", 5}, {"", 0},
      {".u", 0},          {"d:\\x.y\\z.w", 8}, {"dir/", 4},
  };
  for (auto &c : cases) EXPECT_EQ(find_extension(c.path), c.want) << c.path;
}

TEST(FileName, DoubleByteTrailIsNotASeparator) {
  // 0x95 0x5C is one Shift JIS character; its trail byte is the code of '\'.
  const char path[] = "\x95\x5C.u";
  EXPECT_EQ(find_extension(path), 2u);
  // A lead byte at the very end has no trail byte and is an ordinary byte.
  const char lone[] = "a\\b.x\x95";
  EXPECT_EQ(find_extension(lone), 3u);
  // A trail byte 0x2E ('.') is not in the trail range, so the '.' counts.
  const char dot[] = "\x95.u";
  EXPECT_EQ(find_extension(dot), 1u);
}

TEST(FileName, ReplaceExtension) {
  EXPECT_EQ(replace_extension("prog", ".ua"), "prog.ua");
  EXPECT_EQ(replace_extension("prog.c", ".ua"), "prog.ua");
  EXPECT_EQ(replace_extension("a.b.c", ".ua"), "a.ua");
  EXPECT_EQ(replace_extension("sub/a.b.o", ".ux"), "sub/a.ux");
  EXPECT_EQ(replace_extension("dir.x/prog", ".ua"), "dir.x/prog.ua");
}

}  // namespace
