// The line-marker filter of uvocpp: which lines lose their flag numbers,
// and that every other byte passes unchanged.
#include "linemark.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

struct marker_case {
  const char *line;
  const char *kept;
};

// Only a whole marker with flags loses them; every near miss is kept.
const marker_case marker_cases[] = {
    {"# 1 \"a.u\" 1", "# 1 \"a.u\""},
    {"# 12 \"a b.u\" 2 3 4", "# 12 \"a b.u\""},
    {"# 1 \"\" 1", "# 1 \"\""},
    {"# 7 \"say \\\"hi\\\".u\" 2", "# 7 \"say \\\"hi\\\".u\""},
    {"# 7 \"dir\\\\\" 1", "# 7 \"dir\\\\\""},
    {"# 3 \"\xe9t\xe9\x82\\.u\" 3", "# 3 \"\xe9t\xe9\x82\\.u\""},
    {"# 1 \"a.u\"", "# 1 \"a.u\""},
    {"# 1 \"a.u\" ", "# 1 \"a.u\" "},
    {"# 1 \"a.u\" 1x", "# 1 \"a.u\" 1x"},
    {"# 1 \"a.u\"  1", "# 1 \"a.u\"  1"},
    {"# 1 \"a.u\" 1 ", "# 1 \"a.u\" 1 "},
    {"# 1 \"a.u\" 1\r", "# 1 \"a.u\" 1\r"},
    {"#  1 \"a.u\" 1", "#  1 \"a.u\" 1"},
    {"# x \"a.u\" 1", "# x \"a.u\" 1"},
    {"#1 \"a.u\" 1", "#1 \"a.u\" 1"},
    {"# 1 a.u 1", "# 1 a.u 1"},
    {"# 1  \"a.u\" 1", "# 1  \"a.u\" 1"},
    {"# 1 \"a.u 1", "# 1 \"a.u 1"},
    {"# 1 \"a.u\\\" 1", "# 1 \"a.u\\\" 1"},
    {"# 1 \"a.u\\", "# 1 \"a.u\\"},
    {"int x; # 1 \"a\" 1", "int x; # 1 \"a\" 1"},
    {"", ""},
    {"#", "#"},
};

TEST(LineMarker, KeepsTheMarkerWithoutItsFlags) {
  for (const marker_case &c : marker_cases) {
    std::string line = c.line;
    EXPECT_EQ(std::string(c.line, marker_keep(line.data(), line.size())), c.kept) << c.line;
  }
}

// The filter through a pipe: a NUL byte, a long line and a last line
// without a newline pass, markers lose their flags.
TEST(LineMarker, FiltersAStream) {
  std::string long_line(200000, 'x');
  std::string text = std::string("# 1 \"a.u\" 1\nint a;\0b\n", 22) + long_line + "\n# 2 \"b.u\" 2";
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  FILE *out = tmpfile();
  ASSERT_NE(out, nullptr);
  // The text fits no pipe buffer: a child writes it while the filter reads.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(p[0]);
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = write(p[1], text.data() + done, text.size() - done);
      if (n <= 0) _exit(1);
      done += n;
    }
    _exit(0);
  }
  close(p[1]);
  EXPECT_TRUE(filter_markers(p[0], out));
  close(p[0]);
  rewind(out);
  std::string got;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, out)) > 0) got.append(buf, n);
  fclose(out);
  std::string want = std::string("# 1 \"a.u\"\nint a;\0b\n", 20) + long_line + "\n# 2 \"b.u\"";
  EXPECT_EQ(got, want);
}

}  // namespace
