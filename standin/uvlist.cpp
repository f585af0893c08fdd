// uvlist: lists an image.  With the image's map (prog.ux.map, written by
// uvcc and uvorun beside it) each module is listed as its ".ua" text read
// back from the image: its data lines with their labels and names, then
// each function from its address, with the instructions as the ".ua" wrote
// them and, for each "; Line N" comment, source line N's text.  Bytes that
// no map describes are listed as instructions where they read as ones.
//
// usage: uvlist file
//
// Example, the start of examples/hello.u's listing:
//
//   ; module hello.u: 34 bytes at 134, from hello.u
//      134  l	&0
//      134  dC	'Hello, world!',0
//      148  p	main
//      148  	ent	0
//           ; Line 7  puts("Hello, world!");
//      151  	mst
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "fname.h"
#include "optext.h"
#include "srcmap.h"
#include "uxfile.h"

static const char input_extension[] = ".ux";
// A line of bytes that are no instruction holds at most this many.
constexpr uint32_t BYTES_PER_LINE = 16;
// The first byte a quoted run of a char data line may hold, as uvoc
// writes them.
constexpr uint8_t FIRST_QUOTED = 32;

static uint8_t image[IMAGE_LIMIT + 1];
static uint32_t image_size;
static image_map map;
static bool have_map;

[[noreturn]] static void usage(void) {
  fprintf(stderr, "usage: uvlist file\n");
  exit(1);
}

[[noreturn]] static void failure(const std::string &text) {
  fprintf(stderr, "uvlist: %s\n", text.c_str());
  exit(1);
}

// ---- the source text ----

// The lines of a source file, read as DOS text; empty when none is found.
struct source_text {
  bool found = false;
  std::vector<std::string> lines;
};

static bool read_source(const std::string &path, source_text *text) {
  std::string why;
  text->found = read_text_lines(path, SIZE_MAX, &text->lines, &why) == MAP_OK;
  if (!text->found) text->lines.clear();
  return text->found;
}

// A module's source: an absolute name as it is; a relative one from the
// folder it was compiled in, then from the current folder.
static const source_text &source_of(const map_module &m) {
  static std::map<std::string, source_text> cache;
  std::string key = m.folder + '\n' + m.source;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  source_text &text = cache[key];
  if (m.source.empty()) return text;
  if (m.source[0] == '/' || m.folder.empty() || !read_source(m.folder + "/" + m.source, &text))
    read_source(m.source, &text);
  return text;
}

// The line's text without its leading and trailing blanks.
static std::string trimmed(const std::string &line) {
  size_t from = line.find_first_not_of(" \t\f\v");
  if (from == std::string::npos) return "";
  size_t to = line.find_last_not_of(" \t\f\v");
  return line.substr(from, to + 1 - from);
}

// ---- lines of the listing ----

static void print_line_comment(const map_module &m, int32_t number) {
  printf("        ; Line %d", number);
  const source_text &text = source_of(m);
  if (text.found && number >= 1 && (size_t)number <= text.lines.size()) {
    std::string t = trimmed(text.lines[number - 1]);
    if (!t.empty()) printf("  %s", t.c_str());
  }
  putchar('\n');
}

// Bytes that are no instruction, as char items.
static void print_bytes(uint32_t from, uint32_t to) {
  while (from < to) {
    uint32_t end = to - from > BYTES_PER_LINE ? from + BYTES_PER_LINE : to;
    printf("%6u  dC\t", from);
    for (uint32_t a = from; a < end; ++a) printf(a == from ? "%u" : ",%u", image[a]);
    putchar('\n');
    from = end;
  }
}

// The bytes from..to read as instructions; those that are none as bytes.
static void print_code(uint32_t from, uint32_t to) {
  uint32_t odd = from;  // the start of a run of bytes that are no instruction
  for (uint32_t at = from; at < to;) {
    const op_info *op;
    uint32_t operand, length;
    if (!decode_at(image, to, at, &op, &operand, &length)) {
      ++at;
      continue;
    }
    print_bytes(odd, at);
    printf("%6u  \t%s\n", at, instruction_text(op, operand, at, have_map ? &map : nullptr).c_str());
    at += length;
    odd = at;
  }
  print_bytes(odd, to);
}

static bool all_zero(uint32_t from, uint32_t to) {
  for (uint32_t a = from; a < to; ++a) {
    if (image[a]) return false;
  }
  return true;
}

// The items of a char data line as uvoc writes a string: runs of bytes
// from 32 up (the quote aside) quoted, other bytes as numbers.
static std::string char_items(uint32_t from, uint32_t to) {
  std::string out;
  bool quoted = false;
  for (uint32_t a = from; a < to; ++a) {
    uint8_t b = image[a];
    bool in_run = b >= FIRST_QUOTED && b != '\'';
    if (quoted && !in_run) out += '\'';
    if (!out.empty() && !(quoted && in_run)) out += ',';
    if (in_run && !quoted) out += '\'';
    quoted = in_run;
    if (in_run) {
      out += (char)b;
    } else {
      out += std::to_string(b);
    }
  }
  if (quoted) out += '\'';
  return out;
}

// One data line of the letter from..to.  A char line of one byte is a
// number (a char variable's value); a longer one reads as a string.
static void print_data(char letter, bool dup, uint32_t from, uint32_t to) {
  uint32_t size = letter == 'C' ? 1 : 4;
  uint32_t bytes = to - from;
  if (dup && bytes % size == 0 && all_zero(from, to)) {
    printf("%6u  d%c\tdup %u\n", from, letter, bytes / size);
    return;
  }
  if (!bytes) return;
  if (size == 1) {
    printf("%6u  dC\t%s\n", from,
           bytes == 1 ? std::to_string(image[from]).c_str() : char_items(from, to).c_str());
    return;
  }
  uint32_t words_end = from + bytes / 4 * 4;
  if (words_end > from) {
    printf("%6u  d%c\t", from, letter);
    for (uint32_t a = from; a < words_end; a += 4) {
      printf(a == from ? "%d" : ",%d", (int32_t)little_endian(image + a, 4));
    }
    putchar('\n');
  }
  print_bytes(words_end, to);
}

// ---- modules ----

// Where the run that starts at record i ends: at the next code or data
// record, or the module's end.
static uint32_t run_end(const map_module &m, size_t i) {
  for (size_t j = i + 1; j < m.records.size(); ++j) {
    map_record_kind k = m.records[j].kind;
    if ((k == REC_CODE || k == REC_DATA) && m.records[j].addr > m.records[i].addr)
      return m.records[j].addr;
  }
  return m.size;
}

static void list_module(const map_module &m) {
  printf("; module %s: %u bytes at %u", m.name.c_str(), m.size, m.base);
  if (!m.source.empty()) printf(", from %s", m.source.c_str());
  putchar('\n');
  if (!m.source.empty() && !source_of(m).found)
    printf("; the text of %s is not found\n", m.source.c_str());
  uint32_t at = 0;  // module-relative: what is listed so far
  bool code = true;
  for (size_t i = 0; i < m.records.size(); ++i) {
    const map_record &r = m.records[i];
    if (r.addr > at && code) print_code(m.base + at, m.base + r.addr);
    if (r.addr > at) at = r.addr;
    uint32_t addr = m.base + r.addr;
    switch (r.kind) {
      case REC_LABEL:
        printf("%6u  l\t%c%d\n", addr, r.mark, r.number);
        break;
      case REC_FUNCTION:
        printf("%6u  %c\t%s\n", addr, r.mark, r.name.c_str());
        break;
      case REC_OBJECT:
        printf("%6u  p\t%s\n", addr, r.name.c_str());
        break;
      case REC_LINE:
        print_line_comment(m, r.number);
        break;
      case REC_CODE:
        code = true;
        break;
      case REC_DATA: {
        code = false;
        uint32_t end = run_end(m, i);
        print_data(r.mark, r.dup, addr, m.base + end);
        at = end;
        break;
      }
      case REC_REF:
        break;
    }
  }
  if (code) print_code(m.base + at, m.base + m.size);
}

static int list(int argc, char **argv) {
  if (argc != 2 || argv[1][0] == '-') usage();
  std::string name = argv[1];
  if (!name[find_extension(name.c_str())]) name += input_extension;
  uint32_t sum;
  std::string fault = read_ux_file(name, image, &image_size, &sum);
  if (!fault.empty()) failure(fault);
  std::string map_name = name + map_extension, why;
  map_result got = read_image_map(map_name, image_size + MAGIC_BYTES, sum, &map, &why);
  if (got == MAP_BAD)
    fprintf(stderr, "uvlist: the map '%s' is not used: %s\n", map_name.c_str(), why.c_str());
  have_map = got == MAP_OK;

  printf("; %s: %u bytes\n", name.c_str(), image_size);
  print_code(START_ADDRESS, START_END);
  uint32_t at = START_END;
  if (have_map) {
    for (const map_module &m : map.modules) {
      if (m.base > at) {
        printf("; %u bytes between modules\n", m.base - at);
        print_code(at, m.base);
      }
      list_module(m);
      at = m.base + m.size;
    }
  }
  if (at < image_size) {
    printf(have_map ? "; %u bytes that no module holds\n" : "; no map: %u bytes of modules\n",
           image_size - at);
    print_code(at, image_size);
  }
  if (fflush(stdout) != 0 || ferror(stdout)) failure("can not write the listing");
  return 0;
}

int main(int argc, char **argv) {
  try {
    return list(argc, argv);
  } catch (const std::bad_alloc &) {
    failure("out of memory");
  }
}
