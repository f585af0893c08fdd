/*
 * Builds object modules as byte strings, loads them through read_object_module and checks the
 * image, the load offset and the symbols, or the fatal message. A C module is c_module followed by
 * any number of records; a T module is t_head followed by its body. The loader's tables are
 * global: fresh_run resets them before each test, and loads within one test build on each other.
 */
#include <algorithm>
#include <string>

#include "uvl_test.h"

namespace {

using bytes = std::string;

// Low byte first. The casts drop the higher bits, which lets u32 pass its whole value for the
// lower half.
bytes u16(uint32_t v) { return bytes{char(v), char(v >> 8)}; }
bytes u32(uint32_t v) { return u16(v) + u16(v >> 16); }
// The name may have at most 32 characters, as a longer one would make the unsigned padding length
// wrap. At exactly 32 no closing zero is left.
bytes name32(const bytes &n) { return n + bytes(32 - n.size(), '\0'); }
bytes c_module(const bytes &image) { return "C" + u32(uint32_t(image.size())) + image; }
// The 1 is the number of places that follow. pub writes 0 there and so lists none.
bytes ext(const bytes &n, uint32_t place) { return "E" + name32(n) + u32(1) + u32(place); }
bytes pub(const bytes &n, uint32_t v) { return "P" + name32(n) + u32(v) + u32(0); }
bytes fix(uint32_t v, uint32_t place) { return "S" + u32(v) + u32(1) + u32(place); }
// The head takes 1 + 1 + 4 + 4 = 10 bytes and is counted in size, so a table offset of 10 means
// directly behind it.
bytes t_head(char form, uint32_t size, uint32_t table) {
  return bytes("T") + form + u32(size) + u32(table);
}
// Form 1 with one name at offset 10 and its closing entry.
bytes t_one(const bytes &n, uint16_t value) {
  // An entry is a 32-byte name and two 16-bit words, 36 bytes; the named entry and the zero one
  // make 72.
  return t_head('1', 10 + 72, 10) + name32(n) + u16(value) + u16(0) + bytes(36, '\0');
}
// Form 2 with one name behind its two entries.
bytes t_two(const bytes &n, uint16_t value) {
  // Name offsets count from the start of the module: 10 bytes of head and two entries of 6 put the
  // name at 22. The closing entry points at the zero behind the name, which reads as an empty
  // name.
  bytes body =
      u16(22) + u16(value) + u16(0) + u16(22 + uint32_t(n.size())) + u32(0) + n + bytes(2, '\0');
  return t_head('2', 10 + uint32_t(body.size()), 10) + body;
}

void load(const bytes &module) {
  FILE *f = tmpfile();
  fwrite(module.data(), 1, module.size(), f);
  // The stream was just written, so it has to be repositioned before it may be read.
  rewind(f);
  read_object_module(f);
  fclose(f);
}

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh_run(); }
};

struct bad_case {
  const char *what;
  bytes module;
  const char *message;
};

// Many rows miss a bound by a single byte. A place at IMAGE_LIMIT - MODULES_START - 3 puts the
// last byte of its four-byte word just past the image, and a form 2 name at offset 22 of a 22-byte
// module starts just behind its end.
const bad_case bad_cases[] = {
    {"empty file", "", "invalid object module"},
    {"unknown first byte", "X", "invalid object module"},
    {"library", "L1", "library not supported"},
    {"L and not 1", "L2", "invalid object module"},
    {"unknown record", c_module("") + "Q", "invalid object module"},
    {"unknown T form", t_head('3', 10, 10), "invalid object module"},
    {"C image past the limit", c_module(bytes(IMAGE_LIMIT - MODULES_START + 1, '\0')),
     "executable exceeds 64K"},
    {"C size that wraps in 32 bits", "C" + u32(0xFFFFFFFF), "executable exceeds 64K"},
    {"T module past the limit", t_head('1', IMAGE_LIMIT - 128 + 1, 10), "executable exceeds 64K"},
    {"C image shorter than its size", "C" + u32(8) + "abc", "invalid object module"},
    {"place word ends past the image", c_module("") + fix(0, IMAGE_LIMIT - MODULES_START - 3),
     "invalid object module"},
    {"place far outside", c_module("") + ext("x", 0xFF00), "invalid object module"},
    {"place that wraps", c_module("") + fix(0, 0xFFFFFFFF), "invalid object module"},
    {"public place outside", c_module("") + "P" + name32("p") + u32(0) + u32(1) + u32(IMAGE_LIMIT),
     "invalid object module"},
    {"name without zero", c_module("") + "P" + bytes(32, 'n') + u32(0) + u32(0),
     "invalid object module"},
    {"T size below the header", t_head('1', 9, 10), "invalid object module"},
    {"T body shorter than its size", t_head('1', 50, 10) + bytes(20, '\0'),
     "invalid object module"},
    {"T table past the end", t_head('1', 50, 50) + bytes(40, '\0'), "invalid object module"},
    {"T table inside the header", t_head('1', 82, 4) + bytes(72, '\0'), "invalid object module"},
    {"T table without its closing entry", t_head('1', 46, 10) + name32("a") + u32(0),
     "invalid object module"},
    {"T entry cut short", t_head('1', 30, 10) + "ab" + bytes(18, '\0'), "invalid object module"},
    {"T form 1 name without zero", t_head('1', 82, 10) + bytes(32, 'n') + bytes(40, '\0'),
     "invalid object module"},
    {"form 2 name outside", t_head('2', 22, 10) + u16(22) + bytes(10, '\0'),
     "invalid object module"},
    {"form 2 name without zero", t_head('2', 18, 10) + u16(16) + bytes(4, '\0') + "ab",
     "invalid object module"},
};

TEST_F(ModuleTest, RefusesEveryMalformedModule) {
  for (const bad_case &c : bad_cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FATAL(load(c.module), std::string(c.message));
  }
}

// A size of 9 is below the head and alone gives "invalid object module", as in bad_cases. The
// other message here shows that the limit is tested first.
TEST_F(ModuleTest, FullImageRefusesATModuleBeforeLookingAtItsSize) {
  load_offset = IMAGE_LIMIT;
  EXPECT_FATAL(load(t_head('1', 9, 10)), "executable exceeds 64K");
}

TEST_F(ModuleTest, SecondDefinitionStillPatchesItsOwnPlaces) {
  testing::internal::CaptureStdout();
  // The second f has value 4 and one place, 4. That place gets the module start plus 4, its own
  // value, while the symbol keeps the first definition's value.
  load(c_module(u32(0) + u32(0)) + pub("f", 0) + "P" + name32("f") + u32(4) + u32(1) + u32(4));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "error : 'f' redefined\n");
  EXPECT_EQ(symbol_table[symbol_count - 1].value, MODULES_START);
  EXPECT_EQ(word_at(MODULES_START + 4), MODULES_START + 4);
}

// The counterpart of the bad case with - 3: one byte lower, the word fits exactly.
TEST_F(ModuleTest, PlaceEndingAtTheLimitIsAccepted) {
  load(c_module("") + fix(1, IMAGE_LIMIT - MODULES_START - 4));
  EXPECT_EQ(word_at(IMAGE_LIMIT - 4), MODULES_START + 1);
}

TEST_F(ModuleTest, EmptyCModuleChangesNothing) {
  load(c_module(""));
  EXPECT_EQ(load_offset, MODULES_START);
}

TEST_F(ModuleTest, TModuleValuesTakeTheirHighHalfFromThePlace) {
  load(c_module("x"));  // the T modules go to 144
  load(t_one("a", 0x7FFF));
  EXPECT_EQ(load_offset, 144u + 82);
  load(t_two("b", 0xFFFF));  // at 240
  EXPECT_EQ(symbol_table[symbol_count - 2].value, 144u * 0x10000 + 0x7FFF);
  // The first T module ends at 226, so the next starts at 240, the next multiple of 16. The 16-bit
  // value counts as signed: 0xFFFF is -1, and 240 * 0x10000 - 1 has 239 as its high half.
  EXPECT_EQ(symbol_table[symbol_count - 1].value, 239u * 0x10000 + 0xFFFF);
  EXPECT_STREQ(symbol_table[symbol_count - 1].name, "b");
}

TEST_F(ModuleTest, FormTwoNameInTheHeaderEndsTheTable) {
  // The header is not copied, so offset 0 reads the zero its place holds.
  load(t_head('2', 16, 10) + u16(0) + u32(0));
  EXPECT_EQ(symbol_count, 0);
  EXPECT_EQ(load_offset, 144u + 16);
}

// Cut a module at every length: it loads only where a record ends.
TEST_F(ModuleTest, TruncatedAnywhereIsRefusedOrEndsAtARecord) {
  bytes image = c_module(u32(0) + u32(0));
  bytes records[] = {ext("x", 0), pub("x", 1), fix(2, 4), "N" + name32("y") + u32(0)};
  bytes whole = image;
  std::vector<size_t> ends = {image.size()};
  // Appends the record and notes the length reached, which is a length where a cut is allowed.
  for (const bytes &r : records) ends.push_back((whole += r).size());
  for (size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    // Needed for each cut, since a successful load would otherwise move load_offset on for the
    // next one.
    fresh_run();
    bool at_end = std::find(ends.begin(), ends.end(), n) != ends.end();
    if (at_end) {
      load(whole.substr(0, n));
      EXPECT_EQ(load_offset, MODULES_START + 8);
    } else {
      EXPECT_FATAL(load(whole.substr(0, n)), "invalid object module");
    }
  }
  // The head of a T module states the full size, so no shorter length is complete.
  bytes t = t_two("name", 1);
  for (size_t n = 0; n < t.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_FATAL(load(t.substr(0, n)), "invalid object module");
  }
}

}  // namespace
