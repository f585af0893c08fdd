// The loader finds symbols and waiting references through hash indexes;
// every answer must be the one a walk of its table from the start gives:
// the defined entry of a name, and the waiting references of a name
// patched in table order, a taken-again entry in its place.
#include <string>

#include "mem.h"
#include "uvl_test.h"

namespace {

void refer(const char *name, uint32_t place) {
  uint32_t *places = static_cast<uint32_t *>(must_malloc(sizeof(uint32_t)));
  places[0] = place;
  reference_symbol(copy_name(name), 1, places);
}

class LoaderIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh_run(); }
};

// Two references to x whose words overlap by two bytes: the sums depend on
// which is patched first.  Entry 0, taken again after a's definition, is
// patched before entry 1 although it was made later.
TEST_F(LoaderIndexTest, WaitingReferencesArePatchedInTableOrder) {
  const uint8_t before[] = {0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x01};
  const uint8_t after[] = {0x00, 0x00, 0x00, 0x01, 0x01, 0x01};
  for (int i = 0; i < 6; ++i) image_buffer[MODULES_START + i] = before[i];
  refer("a", 100);
  refer("x", 0);
  define_symbol("a", 0);
  refer("x", 2);
  ASSERT_EQ(reference_count, 2);
  ASSERT_STREQ(reference_table[0].name, "x");
  define_symbol("x", 0x100);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(image_buffer[MODULES_START + i], after[i]) << i;
  EXPECT_EQ(reference_table[0].state, REF_RESOLVED);
  EXPECT_EQ(reference_table[1].state, REF_RESOLVED);
}

std::string name(int i) { return "n" + std::to_string(i); }

// A table filled up: each name finds its own value, before and after its
// definition, and only the names never defined stay waiting.
TEST_F(LoaderIndexTest, AFullTableFindsEveryName) {
  const int names = SYMBOL_LIMIT - 1;
  for (int i = 0; i < 1000; ++i) refer(name(i).c_str(), 4 * i);
  for (int i = 0; i < names; ++i) define_symbol(copy_name(name(i).c_str()), i + 1);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(word_at(MODULES_START + 4 * i), uint32_t(i + 1)) << i;
  module_base = MODULES_START + 4000;
  for (int i = 0; i < names; i += 7) refer(name(i).c_str(), 4 * (i / 7));
  for (int i = 0; i < names; i += 7)
    ASSERT_EQ(word_at(module_base + 4 * (i / 7)), uint32_t(i + 1)) << i;
  refer(name(names).c_str(), 0);
  refer("other", 0);
  testing::internal::CaptureStdout();
  report_unresolved();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "error : unsolved external 'n6655'\n"
            "error : unsolved external 'other'\n");
}

// A name defined again is refused and leaves its waiting neighbours alone.
TEST_F(LoaderIndexTest, ARedefinitionPatchesNothing) {
  define_symbol("r", 5);
  refer("s", 0);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(define_symbol("r", 9));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "error : 'r' redefined\n");
  refer("r", 4);
  EXPECT_EQ(word_at(MODULES_START + 4), 5u);
  EXPECT_EQ(word_at(MODULES_START), 0u);
  EXPECT_EQ(reference_table[0].state, REF_WAITING);
}

}  // namespace
