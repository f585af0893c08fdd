// The driver over the tables of recover.grammar, where recovery reduces.
#include <gtest/gtest.h>

#include "script.h"

namespace {

const int X = 301, C = 303, D = 304, E = 305, Z = 306;

int reduced_value = -1;

void watch(int rule, const sem_value *, const sem_value *rhs) {
  if (rule == rule::a_c) reduced_value = rhs[0].code;
}

TEST(ParseRecovery, ErrorActionThatReduces) {
  // z fails after c d.  Popping the state after d finds [a_c] for error in
  // the state after c; after the reduction z fails again, is discarded, and
  // error is shifted behind A.
  script_result r = run_script({C, D, Z}, watch);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events, " t303 t304 t306 [a_c] [s_error] t0");
  EXPECT_EQ(r.printed, "error : syntax error\n");
  EXPECT_EQ(reduced_value, SCRIPT_VALUE_BASE);  // c's value
}

TEST(ParseRecovery, CorrectInputs) {
  script_result r = run_script({C, X});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events, " t303 t301 [b_c] [s_x] t0");
  r = run_script({C, D, E, X});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.events, " t303 t304 t305 [b_cde] t301 [s_x] t0");
  EXPECT_EQ(r.printed, "");
}

TEST(ParseRecovery, EmptiedStackAbandons) {
  // x at the start: no state on the stack acts on error.
  script_result r = run_script({X});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.events, " t301");
  EXPECT_EQ(r.printed, "error : syntax error\n");
}

}  // namespace
