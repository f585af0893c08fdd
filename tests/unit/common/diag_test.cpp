/*
 * Checks the message routines by the text they print and the counters they raise. The capture
 * helper clears both counters, runs a function with standard output caught and returns the text
 * with the counts, so a test can compare all three. File name and line are global state, so the
 * tests that print set them before they call capture.
 */
#include "diag.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Captured {
  std::string out;
  int errors;
  int warnings;
};

// Runs fn with standard output captured and the counters cleared.
template <typename Fn>
Captured capture(Fn fn) {
  error_count = 0;
  warning_count = 0;
  testing::internal::CaptureStdout();
  fn();
  fflush(stdout);
  return {testing::internal::GetCapturedStdout(), error_count, warning_count};
}

TEST(Diag, ErrorCarriesPositionAndCounts) {
  set_src_file_name("prog.u");
  src_line = 12;
  Captured c = capture([] { error_msg("'%s' : undefined", "x"); });
  EXPECT_EQ(c.out, "prog.u(12) : error : 'x' : undefined\n");
  EXPECT_EQ(c.errors, 1);
  EXPECT_EQ(c.warnings, 0);
}

TEST(Diag, WarningCountsOnlyWarnings) {
  set_src_file_name("a.u");
  src_line = 3;
  Captured c = capture([] { warning_msg("'%s' : unreferenced %s", "i", "local variable"); });
  EXPECT_EQ(c.out, "a.u(3) : warning : 'i' : unreferenced local variable\n");
  EXPECT_EQ(c.errors, 0);
  EXPECT_EQ(c.warnings, 1);
}

TEST(Diag, LineZeroHasNoPrefix) {
  set_src_file_name("a.u");
  src_line = 0;
  Captured c = capture([] { error_msg("syntax error"); });
  EXPECT_EQ(c.out, "error : syntax error\n");
  EXPECT_EQ(capture([] { print_position(); }).out, "");
}

TEST(Diag, FormatEndingInNewlineGivesEmptyLine) {
  set_src_file_name("s.u");
  src_line = 7;
  // The text brings its own newline and error_msg adds another, so an empty line follows the
  // message.
  Captured c = capture([] { error_msg("struct/unoin '%s' redefinition\n", "tag"); });
  EXPECT_EQ(c.out, "s.u(7) : error : struct/unoin 'tag' redefinition\n\n");
}

TEST(Diag, ArgumentTextIsNotAFormat) {
  set_src_file_name("p.u");
  src_line = 1;
  Captured c = capture([] { error_msg("'%s' : undefined", "%d%s"); });
  EXPECT_EQ(c.out, "p.u(1) : error : '%d%s' : undefined\n");
}

TEST(Diag, LongFileNameIsKeptWhole) {
  std::string name(300, 'd');
  name += ".u";
  set_src_file_name(name.c_str());
  src_line = 2;
  Captured c = capture([] { print_position(); });
  EXPECT_EQ(c.out, name + "(2) : ");
}

TEST(Diag, RevisionNumber) {
  // The number is cut out as digits and dots: "1.2.3x" ends before the x, and a text without
  // digits gives an empty result.
  struct {
    const char *in, *want;
  } cases[] = {
      {"$Revision: 1.17 $", "1.17"}, {"$Revision: 1.9 $", "1.9"}, {"$Revision: 1.24 $", "1.24"},
      {"1.2.3x", "1.2.3"},           {"no digits", ""},
  };
  for (auto &c : cases) EXPECT_STREQ(revision_number(c.in), c.want) << c.in;
}

}  // namespace
