// The source maps: their checksum, their text read back, every refusal of
// a malformed map, and the lookups of an address.
#include "srcmap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// A map file of the test's own, removed at the end.
struct temp_file {
  std::string path;
  explicit temp_file(const std::string &text) {
    char name[] = "/tmp/srcmap-test-XXXXXX";
    int fd = mkstemp(name);
    path = name;
    FILE *f = fdopen(fd, "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }
  ~temp_file() { remove(path.c_str()); }
};

uint32_t sum_of(const std::string &s) {
  return checksum(reinterpret_cast<const uint8_t *>(s.data()), s.size());
}

TEST(Checksum, IsFnv1a) {
  // The published FNV-1a values.
  EXPECT_EQ(sum_of(""), 0x811c9dc5u);
  EXPECT_EQ(sum_of("a"), 0xe40c292cu);
  EXPECT_EQ(sum_of("foobar"), 0xbf9cf968u);
  // Continued over pieces, it is the sum of the whole.
  EXPECT_EQ(checksum(reinterpret_cast<const uint8_t *>("bar"), 3, sum_of("foo")), sum_of("foobar"));
}

TEST(Checksum, OfAFile) {
  temp_file f("foobar");
  uint32_t size, sum;
  ASSERT_TRUE(file_checksum(f.path, &size, &sum));
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(sum, 0xbf9cf968u);
  EXPECT_FALSE(file_checksum("/nonexistent/file", &size, &sum));
}

void add(map_module *m, map_record_kind kind, uint32_t addr, char mark = 0, int32_t number = 0,
         const char *name = "", const char *operand = "") {
  map_record r{};
  r.kind = kind;
  r.addr = addr;
  r.mark = mark;
  r.number = number;
  r.name = name;
  r.operand = operand;
  m->records.push_back(r);
}

// A module of 40 bytes: data, then f (static, one line), then g.
map_module sample_module() {
  map_module m;
  m.source = "dir\\odd name\n.u";
  m.folder = "/home/u";
  add(&m, REC_LABEL, 0, '&', 0);
  add(&m, REC_DATA, 0, 'C');
  add(&m, REC_OBJECT, 4, 0, 0, "table");
  add(&m, REC_DATA, 4, 'I');
  m.records.back().dup = true;
  add(&m, REC_FUNCTION, 12, 'l', 0, "f");
  add(&m, REC_CODE, 12);
  add(&m, REC_LINE, 15, 0, 3);
  add(&m, REC_REF, 16, 0, 0, "lao", "&0+4");
  add(&m, REC_LABEL, 21, '@', -2);
  add(&m, REC_FUNCTION, 22, 'p', 0, "g");
  add(&m, REC_REF, 25, 0, 0, "cuiI");
  add(&m, REC_LINE, 30, 0, 9);
  return m;
}

const char sample_text[] =
    "uvo module map 1\n"
    "file 99 12345\n"
    "source dir\\\\odd name\\n.u\n"
    "folder /home/u\n"
    "label 0 &0\n"
    "data 0 C\n"
    "object 4 table\n"
    "data 4 I dup\n"
    "function 12 l f\n"
    "code 12\n"
    "line 15 3\n"
    "ref 16 lao &0+4\n"
    "label 21 @-2\n"
    "function 22 p g\n"
    "ref 25 cuiI\n"
    "line 30 9\n";

TEST(ModuleMap, TextIsTheRecordsInOrder) {
  EXPECT_EQ(module_map_text(sample_module(), 99, 12345), sample_text);
}

TEST(ModuleMap, ReadsBackWhatWasWritten) {
  temp_file f(sample_text);
  map_module m;
  std::string why;
  ASSERT_EQ(read_module_map(f.path, 40, 99, 12345, &m, &why), MAP_OK) << why;
  EXPECT_EQ(m.source, "dir\\odd name\n.u");
  EXPECT_EQ(m.folder, "/home/u");
  EXPECT_EQ(m.size, 40u);
  map_module want = sample_module();
  ASSERT_EQ(m.records.size(), want.records.size());
  for (size_t i = 0; i < want.records.size(); ++i) {
    const map_record &a = m.records[i], &b = want.records[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.addr, b.addr) << i;
    EXPECT_EQ(a.mark, b.mark) << i;
    EXPECT_EQ(a.dup, b.dup) << i;
    EXPECT_EQ(a.number, b.number) << i;
    EXPECT_EQ(a.name, b.name) << i;
    EXPECT_EQ(a.operand, b.operand) << i;
  }
}

TEST(ModuleMap, MissingAndForeign) {
  map_module m;
  std::string why;
  EXPECT_EQ(read_module_map("/nonexistent/x.o.map", 40, 99, 12345, &m, &why), MAP_MISSING);
  temp_file f(sample_text);
  EXPECT_EQ(read_module_map(f.path, 40, 98, 12345, &m, &why), MAP_BAD);
  EXPECT_EQ(why, "it belongs to another file");
  EXPECT_EQ(read_module_map(f.path, 40, 99, 12346, &m, &why), MAP_BAD);
  EXPECT_EQ(why, "it belongs to another file");
}

TEST(ModuleMap, ReadAsDosText) {
  std::string text =
      "uvo module map 1\r\nfile 99 12345\r\ncode 0\r\nline 3 7\r\n\x1a"
      "garbage";
  temp_file f(text);
  map_module m;
  std::string why;
  ASSERT_EQ(read_module_map(f.path, 40, 99, 12345, &m, &why), MAP_OK) << why;
  ASSERT_EQ(m.records.size(), 2u);
  EXPECT_EQ(m.records[1].number, 7);
}

// Each malformed body line (after a good head) and the fault it gets,
// for a module of 40 bytes.
struct bad_case {
  const char *body;
  const char *why;
};

const bad_case bad_bodies[] = {
    {"", "line 3: unknown line"},
    {"lines 0 1", "line 3: unknown line"},
    {"line 0", "line 3: bad line number"},
    {"line 0 0", "line 3: bad line number"},
    {"line 0 -5", "line 3: bad line number"},
    {"line 0 2147483648", "line 3: bad line number"},
    {"line 0 07", "line 3: bad line number"},
    {"line 41 1", "line 3: bad address"},
    {"line -1 1", "line 3: bad address"},
    {"line 4294967296 1", "line 3: bad address"},
    {"line 99999999999 1", "line 3: bad address"},
    {"line 01 1", "line 3: bad address"},
    {"line x 1", "line 3: bad address"},
    {"line  1 1", "line 3: bad address"},
    {"line 1 1 1", "line 3: unexpected text"},
    {"code 5\ncode 4", "line 4: address out of order"},
    {"function 0 x f", "line 3: bad function"},
    {"function 0 p", "line 3: bad function"},
    {"object 0", "line 3: bad object"},
    {"data 0 X", "line 3: bad data"},
    {"data 0 C twice", "line 3: bad data"},
    {"data 0", "line 3: bad data"},
    {"label 0 @", "line 3: bad label"},
    {"label 0 #1", "line 3: bad label"},
    {"label 0 @32768", "line 3: bad label"},
    {"label 0 &-32769", "line 3: bad label"},
    {"ref 0", "line 3: bad ref"},
    {"ref 0 lao bad\\escape", "line 3: bad ref"},
    {"source a\\", "line 3: bad source"},
    {"source", "line 3: bad source"},
    {"source a\nsource b", "line 4: source out of place"},
    {"code 0\nfolder /x", "line 4: folder out of place"},
};

TEST(ModuleMap, EveryMalformedLineIsRefusedWithItsFault) {
  for (const bad_case &c : bad_bodies) {
    temp_file f(std::string("uvo module map 1\nfile 1 2\n") + c.body + "\n");
    map_module m;
    std::string why;
    EXPECT_EQ(read_module_map(f.path, 40, 1, 2, &m, &why), MAP_BAD) << c.body;
    EXPECT_EQ(why, c.why) << c.body;
  }
}

TEST(ModuleMap, MalformedHeads) {
  const bad_case heads[] = {
      {"", "line 1: not a map"},
      {"uvo image map 1\nfile 1 2\n", "line 1: not a map"},
      {"uvo module map 2\nfile 1 2\n", "line 1: not a map"},
      {"uvo module map 1\n", "line 2: no file line"},
      {"uvo module map 1\nfile 1\n", "line 2: bad file line"},
      {"uvo module map 1\nfile 1 2 3\n", "line 2: bad file line"},
      {"uvo module map 1\nfiles 1 2\n", "line 2: bad file line"},
  };
  for (const bad_case &c : heads) {
    temp_file f(c.body);
    map_module m;
    std::string why;
    EXPECT_EQ(read_module_map(f.path, 40, 1, 2, &m, &why), MAP_BAD) << c.body;
    EXPECT_EQ(why, c.why) << c.body;
  }
}

TEST(ModuleMap, EveryPrefixIsReadWithoutHarm) {
  // Cut anywhere, a map is taken or refused; a cut at a line's end is a
  // good map of fewer records.
  std::string text = sample_text;
  for (size_t n = 0; n <= text.size(); ++n) {
    temp_file f(text.substr(0, n));
    map_module m;
    std::string why;
    map_result r = read_module_map(f.path, 40, 99, 12345, &m, &why);
    EXPECT_NE(r, MAP_MISSING);
    size_t head = text.find('\n', text.find('\n') + 1) + 1;
    if (n >= head && text[n - 1] == '\n') {
      EXPECT_EQ(r, MAP_OK) << n << ": " << why;
    }
  }
}

// An image of 200 bytes (a file of 202) with two modules.
std::string image_text(const std::string &modules) {
  return "uvo image map 1\nfile 202 7\n" + modules;
}

TEST(ImageMap, ModulesMustLieInTheImageInOrder) {
  const bad_case cases[] = {
      {"code 0\n", "line 3: no module line"},
      {"module 133 10 a.o\n", "line 3: module outside the image"},
      {"module 134 67 a.o\n", "line 3: module outside the image"},
      {"module 134 10 a.o\nmodule 143 10 b.o\n", "line 4: module outside the image"},
      {"module 134 10\n", "line 3: bad module line"},
      {"module 134 a.o\n", "line 3: bad module line"},
      {"module 134 10 a.o\nline 11 1\n", "line 4: bad address"},
  };
  for (const bad_case &c : cases) {
    temp_file f(image_text(c.body));
    image_map map;
    std::string why;
    EXPECT_EQ(read_image_map(f.path, 202, 7, &map, &why), MAP_BAD) << c.body;
    EXPECT_EQ(why, c.why) << c.body;
  }
  temp_file f(image_text("module 134 10 a.o\nmodule 144 56 b.o\n"));
  image_map map;
  std::string why;
  EXPECT_EQ(read_image_map(f.path, 202, 7, &map, &why), MAP_OK) << why;
  EXPECT_EQ(read_image_map(f.path, 203, 7, &map, &why), MAP_BAD);
  EXPECT_EQ(why, "it belongs to another file");
}

// The sample module as an image map holds it: made from input name,
// placed at 150 of an image.
map_module placed_module(const char *name) {
  map_module m = sample_module();
  m.name = name;
  m.base = 150;
  m.size = 40;
  return m;
}

TEST(ImageMap, TextOfAModuleReadsBack) {
  map_module m = placed_module("lib/x.o");
  std::string text = image_map_start(202, 7) + image_map_module(m);
  EXPECT_EQ(text.substr(0, 44), "uvo image map 1\nfile 202 7\nmodule 150 40 lib");
  temp_file f(text);
  image_map map;
  std::string why;
  ASSERT_EQ(read_image_map(f.path, 202, 7, &map, &why), MAP_OK) << why;
  ASSERT_EQ(map.modules.size(), 1u);
  EXPECT_EQ(map.modules[0].name, "lib/x.o");
  EXPECT_EQ(map.modules[0].base, 150u);
  EXPECT_EQ(map.modules[0].records.size(), m.records.size());
}

// The sample module placed at 150 of an image.
image_map sample_image() {
  image_map map;
  map.modules.push_back(placed_module("x.o"));
  return map;
}

TEST(Positions, FunctionsAndTheirLines) {
  image_map map = sample_image();
  struct {
    uint32_t addr;
    const char *text;
  } cases[] = {
      {149, "code address 149"},           // before the module
      {150, "code address 150"},           // its data
      {161, "code address 161"},           // the last data byte
      {162, "dir\\odd name\n.u in f"},     // f's start: no line comment before
      {164, "dir\\odd name\n.u in f"},     // still before it
      {165, "dir\\odd name\n.u(3) in f"},  // at the line comment
      {171, "dir\\odd name\n.u(3) in f"},  // at the label, still line 3
      {172, "dir\\odd name\n.u in g"},     // g: f's line is not g's
      {180, "dir\\odd name\n.u(9) in g"},
      {189, "dir\\odd name\n.u(9) in g"},  // the module's last byte
      {190, "code address 190"},           // past it
  };
  for (const auto &c : cases) {
    EXPECT_EQ(position_text(find_position(map, c.addr), c.addr), c.text) << c.addr;
  }
  map.modules[0].source.clear();
  EXPECT_EQ(position_text(find_position(map, 180), 180), "g");
}

TEST(Positions, RefsAndFunctionStarts) {
  image_map map = sample_image();
  const map_record *r = ref_at(map, 166);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->name, "lao");
  EXPECT_EQ(r->operand, "&0+4");
  EXPECT_EQ(ref_at(map, 165), nullptr);
  EXPECT_EQ(ref_at(map, 175)->name, "cuiI");
  ASSERT_NE(function_at(map, 172), nullptr);
  EXPECT_EQ(function_at(map, 172)->name, "g");
  EXPECT_EQ(function_at(map, 173), nullptr);
  EXPECT_EQ(function_at(map, 154), nullptr);  // table is data
  EXPECT_EQ(function_at(image_map(), 172), nullptr);
}

// Maps damaged byte by byte are read and, when taken, looked up at every
// address without harm (the sanitized build checks each access).
TEST(ImageMap, DamagedMapsAreReadAndLookedUpSafely) {
  std::string good = image_map_start(202, 7) + image_map_module(placed_module("x.o"));
  const char replacements[] = {'0', '9', ' ', '\n', '\\', '-', 'p', '@'};
  int taken = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    for (char c : replacements) {
      std::string text = good;
      text[at] = c;
      temp_file f(text);
      image_map map;
      std::string why;
      map_result r = read_image_map(f.path, 202, 7, &map, &why);
      ASSERT_NE(r, MAP_MISSING);
      if (r == MAP_BAD) {
        EXPECT_FALSE(why.empty());
        continue;
      }
      ++taken;
      for (uint32_t addr = 0; addr < 210; ++addr) {
        position p = find_position(map, addr);
        EXPECT_FALSE(position_text(p, addr).empty());
        ref_at(map, addr);
        function_at(map, addr);
      }
    }
  }
  // Some replacements keep a good map (a digit for a digit, mostly).
  EXPECT_GT(taken, 0);
}

}  // namespace
