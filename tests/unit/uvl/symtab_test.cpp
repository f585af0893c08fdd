/*
 * Lets references and definitions of symbols meet in either order and reads the patched words back
 * from the image. A reference to an unknown name waits in reference_table until define_symbol
 * patches its places; a known one is patched at once. Places count from module_base, and patching
 * adds to what the word already holds.
 */
#include <cstring>
#include <string>

#include "mem.h"
#include "uvl_test.h"

namespace {

// The places go to the heap because a waiting reference needs them after the vector is gone.
uint32_t *places_of(std::vector<uint32_t> v) {
  auto *p = static_cast<uint32_t *>(must_malloc(v.size() * sizeof(uint32_t)));
  for (size_t i = 0; i < v.size(); ++i) p[i] = v[i];
  return p;
}

void refer(const char *name, std::vector<uint32_t> places) {
  reference_symbol(copy_name(name), static_cast<uint16_t>(places.size()), places_of(places));
}

// Names that live as long as the tables do.
const char *kept(const std::string &s) { return copy_name(s.c_str()); }

class SymtabTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh_run(); }
};

TEST_F(SymtabTest, ReferencesBeforeAndAfterTheDefinitionGetTheSameValue) {
  image_buffer[200] = 5;  // an addend
  refer("x", {200 - MODULES_START, 204 - MODULES_START});
  EXPECT_EQ(reference_count, 1);
  EXPECT_EQ(word_at(200), 5u);
  define_symbol("x", 0x12345);
  // Moves the base as a further module would, so places 0 and 4 now mean 300 and 304.
  module_base = 300;
  refer("x", {0, 4});
  // The word held 5, and 0x12345 + 5 = 0x1234A.
  EXPECT_EQ(word_at(200), 0x1234Au);
  EXPECT_EQ(word_at(204), 0x12345u);
  EXPECT_EQ(word_at(300), 0x12345u);
  EXPECT_EQ(word_at(304), 0x12345u);
  EXPECT_EQ(reference_table[0].state, REF_RESOLVED);
  EXPECT_EQ(error_count, 0);
}

TEST_F(SymtabTest, PatchAddsWithCarryAndWraps) {
  image_buffer[140] = 0xFF;
  image_buffer[141] = 0xFF;
  // 0xFFFF + 1 carries into the third byte. Below, 0xFFFFFFFF + 2 drops the carry out of the
  // fourth byte and leaves 1.
  patch_word(140, 1);
  EXPECT_EQ(word_at(140), 0x10000u);
  memset(image_buffer + 150, 0xFF, 4);
  patch_word(150, 2);
  EXPECT_EQ(word_at(150), 1u);
}

TEST_F(SymtabTest, RedefinitionKeepsTheFirstValue) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(define_symbol("f", 10));
  EXPECT_FALSE(define_symbol("f", 20));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "error : 'f' redefined\n");
  EXPECT_EQ(error_count, 1);
  refer("f", {0});
  EXPECT_EQ(word_at(MODULES_START), 10u);
}

TEST_F(SymtabTest, NamesCompareCaseSensitively) {
  define_symbol("Main", 1);
  refer("main", {0});
  EXPECT_EQ(word_at(MODULES_START), 0u);
  EXPECT_EQ(reference_count, 1);
}

TEST_F(SymtabTest, ResolvedEntriesAreTakenAgainFirst) {
  refer("a", {0});
  refer("b", {4});
  refer("c", {8});
  define_symbol("a", 1);
  define_symbol("c", 3);
  // a and c have left entries 0 and 2 resolved. d takes 0, e takes 2 and f is appended as entry 3,
  // so the report, which follows the table, reads d, b, e, f.
  refer("d", {12});
  refer("e", {16});
  refer("f", {20});
  EXPECT_EQ(reference_count, 4);
  testing::internal::CaptureStdout();
  report_unresolved();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "error : unsolved external 'd'\n"
            "error : unsolved external 'b'\n"
            "error : unsolved external 'e'\n"
            "error : unsolved external 'f'\n");
  EXPECT_EQ(error_count, 4);
}

TEST_F(SymtabTest, OneDefinitionResolvesEveryWaitingRecord) {
  // A second reference to a waiting name gets a record of its own, so the definition must not stop
  // at the first match.
  refer("g", {0});
  refer("g", {4});
  define_symbol("g", 7);
  EXPECT_EQ(word_at(MODULES_START), 7u);
  EXPECT_EQ(word_at(MODULES_START + 4), 7u);
  testing::internal::CaptureStdout();
  report_unresolved();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(SymtabTest, SymbolTableHoldsOneLessThanItsSize) {
  for (int i = 0; i < SYMBOL_LIMIT - 1; ++i) define_symbol(kept("s" + std::to_string(i)), 0);
  EXPECT_EQ(symbol_count, SYMBOL_LIMIT - 1);
  EXPECT_FATAL(define_symbol("last", 0), "Too many labels");
}

TEST_F(SymtabTest, ReferenceTableHoldsOneLessThanItsSize) {
  // All the references can share place 0, since nothing is patched while the names stay undefined.
  for (int i = 0; i < REFERENCE_LIMIT - 1; ++i) refer(("r" + std::to_string(i)).c_str(), {0});
  EXPECT_EQ(reference_count, REFERENCE_LIMIT - 1);
  EXPECT_FATAL(refer("last", {0}), "Too many labels");
}

TEST_F(SymtabTest, AFullReferenceTableTakesAResolvedEntry) {
  for (int i = 0; i < REFERENCE_LIMIT - 1; ++i) refer(("r" + std::to_string(i)).c_str(), {0});
  // Resolving r7 frees entry 7 without lowering reference_count. The new reference must look for
  // such an entry before it tests the limit, or it would end as in the test above.
  define_symbol("r7", 0);
  refer("late", {0});
  EXPECT_EQ(reference_count, REFERENCE_LIMIT - 1);
  EXPECT_STREQ(reference_table[7].name, "late");
}

}  // namespace
