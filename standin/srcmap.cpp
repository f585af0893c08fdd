// Source maps: their text form, reading and checking, and the lookups of
// an address (see srcmap.h for the format).
#include "srcmap.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "textio.h"
#include "uxfile.h"

// check_head compares a map's whole first line with one of these, so a change to either makes the
// maps already written unreadable.
const char module_map_head[] = "uvo module map 1";
const char image_map_head[] = "uvo image map 1";
const char map_extension[] = ".map";
// The first word of each kind of record, by map_record_kind.
static const char *const record_word[] = {"function", "object", "code", "data",
                                          "label",    "line",   "ref"};
constexpr size_t RECORD_KINDS = sizeof record_word / sizeof record_word[0];
// This catches a missing word, not a wrong order: body_line turns the index of a word straight
// into a map_record_kind, so the table must follow the enum.
static_assert(RECORD_KINDS == REC_REF + 1, "a word for every kind of record");

// Larger maps are refused unread: an image of 64K bytes has far fewer
// records than this many bytes of map would hold.
constexpr size_t MAP_FILE_LIMIT = 64u << 20;
constexpr int32_t LABEL_MIN = -32768;
constexpr int32_t LABEL_MAX = 32767;
constexpr uint32_t FNV_PRIME = 16777619u;

// FNV-1a: xor the byte in, then multiply, modulo 2^32. The sum so far is passed in, so a file
// summed block by block gives the same result as in one piece.
uint32_t checksum(const uint8_t *bytes, size_t size, uint32_t sum) {
  for (size_t i = 0; i < size; ++i) sum = (sum ^ bytes[i]) * FNV_PRIME;
  return sum;
}

bool file_checksum(const std::string &path, uint32_t *size, uint32_t *sum) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buf[65536];
  uint64_t total = 0;
  uint32_t s = CHECKSUM_START;
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
    s = checksum(buf, n, s);
    total += n;
  }
  // A file whose size does not fit 32 bits fails, since the map's file line could not state it.
  // The outputs are set even then, so only the result says whether they count.
  bool ok = !ferror(f) && total <= UINT32_MAX;
  fclose(f);
  *size = (uint32_t)total;
  *sum = s;
  return ok;
}

// ---- writing ----

static std::string escaped(const std::string &text) {
  // Keeps a name on one line of the map. The backslash is doubled so that line_reader::rest can
  // tell a real one from an escape; spaces stay, which is why such a name comes last on its line.
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

static void add_line(std::string *out, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
// Text beyond 127 characters is cut off, so only fixed words, marks and numbers go through here;
// names of any length are appended by the callers.
static void add_line(std::string *out, const char *fmt, ...) {
  char buf[128];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  *out += buf;
}

// The order is what body_line demands: source and folder before the first record. An empty one is
// left out, because rest refuses an empty field. The records are written as they stand, so they
// must already be in order of address.
static void add_body(std::string *out, const map_module &m) {
  if (!m.source.empty()) *out += "source " + escaped(m.source) + "\n";
  if (!m.folder.empty()) *out += "folder " + escaped(m.folder) + "\n";
  for (const map_record &r : m.records) {
    switch (r.kind) {
      case REC_FUNCTION:
        add_line(out, "function %u %c ", r.addr, r.mark);
        *out += escaped(r.name) + "\n";
        break;
      case REC_OBJECT:
        add_line(out, "object %u ", r.addr);
        *out += escaped(r.name) + "\n";
        break;
      case REC_CODE:
        add_line(out, "code %u\n", r.addr);
        break;
      case REC_DATA:
        // For example "data 12 C dup", or "data 12 C" without the flag.
        add_line(out, "data %u %c%s\n", r.addr, r.mark, r.dup ? " dup" : "");
        break;
      case REC_LABEL:
        // The mark and the number form one word, as in "label 40 @-3"; the reader splits off the
        // first character.
        add_line(out, "label %u %c%d\n", r.addr, r.mark, r.number);
        break;
      case REC_LINE:
        add_line(out, "line %u %d\n", r.addr, r.number);
        break;
      case REC_REF:
        add_line(out, "ref %u ", r.addr);
        *out += escaped(r.name);
        if (!r.operand.empty()) *out += " " + escaped(r.operand);
        *out += "\n";
        break;
    }
  }
}

std::string module_map_text(const map_module &m, uint32_t file_size, uint32_t file_sum) {
  std::string out = std::string(module_map_head) + "\n";
  add_line(&out, "file %u %u\n", file_size, file_sum);
  add_body(&out, m);
  return out;
}

std::string image_map_start(uint32_t file_size, uint32_t file_sum) {
  std::string out = std::string(image_map_head) + "\n";
  add_line(&out, "file %u %u\n", file_size, file_sum);
  return out;
}

// The caller appends this text to that of image_map_start, module after module by rising base,
// since read_image_map refuses any other order. The records keep addresses relative to the base.
std::string image_map_module(const map_module &m) {
  std::string out;
  add_line(&out, "module %u %u ", m.base, m.size);
  out += escaped(m.name) + "\n";
  add_body(&out, m);
  return out;
}

// ---- reading ----

map_result read_text_lines(const std::string &path, size_t limit, std::vector<std::string> *lines,
                           std::string *why) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return MAP_MISSING;
  // The block is static and shared by all calls, so two reads can not run at once.
  static unsigned char block[TEXT_BLOCK_SIZE + 1];
  text_reader r;
  text_open(&r, f, block, TEXT_BLOCK_SIZE);
  std::string line;
  size_t total = 0;
  int c;
  while ((c = text_getc(&r)) != EOF) {
    // The character that goes over the limit is counted and then ends the loop, so a file of
    // exactly limit bytes passes and total > limit below tells a larger one.
    if (++total > limit) break;
    if (c == '\n') {
      lines->push_back(line);
      line.clear();
    } else {
      line += (char)c;
    }
  }
  bool failed = ferror(f);
  fclose(f);
  if (failed) {
    *why = "it can not be read";
    return MAP_BAD;
  }
  if (total > limit) {
    *why = "it is too large";
    return MAP_BAD;
  }
  // A last line without a newline still counts; after a final newline no empty line is added.
  if (!line.empty()) lines->push_back(line);
  return MAP_OK;
}

// A map's decimal number from s: digits only, at most 10 of them, and no
// leading zero.
static bool plain_decimal(const char *s, uint64_t *n) {
  size_t len = strlen(s);
  // Ten digits hold every 32-bit value, and even 9999999999 fits v, so the sum can not overflow.
  // Callers check the range themselves. "0" is good, "007" is not.
  if (!len || len > 10 || (s[0] == '0' && len > 1)) return false;
  uint64_t v = 0;
  for (const char *p = s; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (uint64_t)(*p - '0');
  }
  *n = v;
  return true;
}

// A line taken apart word by word; the last field of some records is the
// rest of the line.
struct line_reader {
  // Only a reference is kept, so the string must outlive the reader. at is the start of the next
  // field, or the text's size when all is read.
  const std::string &text;
  size_t at = 0;
  bool word(std::string *w) {
    // Fields are parted by exactly one space: a second one leaves at on a space, and the next word
    // fails.
    if (at >= text.size() || text[at] == ' ') return false;
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    *w = text.substr(at, end - at);
    at = end < text.size() ? end + 1 : end;
    return !w->empty();
  }
  // A decimal number of at most max, written without sign or leading zero.
  bool number(uint32_t *v, uint32_t max) {
    std::string w;
    uint64_t n;
    if (!word(&w) || !plain_decimal(w.c_str(), &n) || n > max) return false;
    *v = (uint32_t)n;
    return true;
  }
  bool rest(std::string *r) {
    if (at >= text.size()) return false;
    std::string raw = text.substr(at);
    at = text.size();
    r->clear();
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\\') {
        *r += raw[i];
        continue;
      }
      // A backslash at the very end gives 0 here and is refused like an unknown escape.
      char e = ++i < raw.size() ? raw[i] : 0;
      if (e == '\\') {
        *r += '\\';
      } else if (e == 'n') {
        *r += '\n';
      } else if (e == 'r') {
        *r += '\r';
      } else {
        return false;
      }
    }
    return !r->empty();
  }
  bool done() const { return at >= text.size(); }
};

// A signed number such as a label's or a line's, between lo and hi.
static bool signed_number(const std::string &w, int32_t lo, int32_t hi, int32_t *v) {
  // An empty w, as from a bare "@" label, is harmless here: w[0] is then the zero character, and
  // plain_decimal refuses the empty text. Adding negative to the pointer skips the sign.
  bool negative = w[0] == '-';
  uint64_t magnitude;
  if (!plain_decimal(w.c_str() + negative, &magnitude)) return false;
  int64_t n = negative ? -(int64_t)magnitude : (int64_t)magnitude;
  if (n < lo || n > hi) return false;
  *v = (int32_t)n;
  return true;
}

// One line of a module's part: source, folder or a record.  Returns the
// fault, or "" when the line is good.
static std::string body_line(const std::string &text, map_module *m) {
  line_reader r{text};
  std::string kind;
  if (!r.word(&kind)) return "unknown line";
  if (kind == "source" || kind == "folder") {
    std::string *field = kind == "source" ? &m->source : &m->folder;
    // Each may come once, and only before the module's first record.
    if (!m->records.empty() || !field->empty()) return kind + " out of place";
    if (!r.rest(field)) return "bad " + kind;
    return "";
  }
  map_record rec{};
  size_t k = 0;
  while (k < RECORD_KINDS && kind != record_word[k]) ++k;
  if (k == RECORD_KINDS) return "unknown line";
  rec.kind = (map_record_kind)k;
  // An address equal to the module's size is allowed, so a record may mark its end.
  if (!r.number(&rec.addr, m->size)) return "bad address";
  // records_beyond searches by halves and relies on this order. Equal addresses are fine, and
  // their order in the file is kept.
  if (!m->records.empty() && rec.addr < m->records.back().addr) return "address out of order";
  std::string w;
  switch (rec.kind) {
    case REC_FUNCTION:
      if (!r.word(&w) || (w != "p" && w != "l")) return "bad function";
      rec.mark = w[0];
      if (!r.rest(&rec.name)) return "bad function";
      break;
    case REC_OBJECT:
      if (!r.rest(&rec.name)) return "bad object";
      break;
    case REC_CODE:
      break;
    case REC_DATA:
      if (!r.word(&w) || (w != "C" && w != "I" && w != "A")) return "bad data";
      rec.mark = w[0];
      // The flag is optional: word fails when the line has ended. It also fails on a stray space,
      // but then the done test below refuses the line.
      if (r.word(&w)) {
        if (w != "dup") return "bad data";
        rec.dup = true;
      }
      break;
    case REC_LABEL:
      if (!r.word(&w) || (w[0] != '@' && w[0] != '&') ||
          !signed_number(w.substr(1), LABEL_MIN, LABEL_MAX, &rec.number))
        return "bad label";
      rec.mark = w[0];
      break;
    case REC_LINE:
      if (!r.word(&w) || !signed_number(w, 1, INT32_MAX, &rec.number)) return "bad line number";
      break;
    case REC_REF:
      if (!r.word(&rec.name)) return "bad ref";
      if (!r.done() && !r.rest(&rec.operand)) return "bad ref";
      break;
  }
  if (!r.done()) return "unexpected text";
  m->records.push_back(rec);
  return "";
}

// Takes the index in lines, which counts from 0, and reports it counting from 1.
static map_result bad(std::string *why, size_t line, const std::string &fault) {
  *why = "line " + std::to_string(line + 1) + ": " + fault;
  return MAP_BAD;
}

// The head line and the file line, which must name the file's own size
// and checksum.
static map_result check_head(const std::vector<std::string> &lines, const char *head,
                             uint32_t file_size, uint32_t file_sum, std::string *why) {
  if (lines.empty() || lines[0] != head) return bad(why, 0, "not a map");
  if (lines.size() < 2) return bad(why, 1, "no file line");
  line_reader r{lines[1]};
  std::string w;
  uint32_t size, sum;
  if (!r.word(&w) || w != "file" || !r.number(&size, UINT32_MAX) || !r.number(&sum, UINT32_MAX) ||
      !r.done())
    return bad(why, 1, "bad file line");
  // Size and checksum together tie the map to one build of its file, so a map left over from an
  // earlier build is not used for wrong positions.
  if (size != file_size || sum != file_sum) {
    *why = "it belongs to another file";
    return MAP_BAD;
  }
  return MAP_OK;
}

map_result read_module_map(const std::string &path, uint32_t module_size, uint32_t file_size,
                           uint32_t file_sum, map_module *m, std::string *why) {
  std::vector<std::string> lines;
  map_result got = read_text_lines(path, MAP_FILE_LIMIT, &lines, why);
  if (got != MAP_OK) return got;
  got = check_head(lines, module_map_head, file_size, file_sum, why);
  if (got != MAP_OK) return got;
  *m = map_module();
  // Set before the records are read, since body_line checks their addresses against it. After a
  // fault m keeps what was read so far, so it is of use only with MAP_OK.
  m->size = module_size;
  for (size_t i = 2; i < lines.size(); ++i) {
    std::string fault = body_line(lines[i], m);
    if (!fault.empty()) return bad(why, i, fault);
  }
  return MAP_OK;
}

map_result read_image_map(const std::string &path, uint32_t file_size, uint32_t file_sum,
                          image_map *map, std::string *why) {
  std::vector<std::string> lines;
  map_result got = read_text_lines(path, MAP_FILE_LIMIT, &lines, why);
  if (got != MAP_OK) return got;
  got = check_head(lines, image_map_head, file_size, file_sum, why);
  if (got != MAP_OK) return got;
  // Without this test the unsigned subtraction below would wrap to a huge image size and let any
  // module pass.
  if (file_size < MAGIC_BYTES) return bad(why, 1, "bad file line");
  uint32_t image_size = file_size - MAGIC_BYTES;
  uint64_t next = START_END;  // where the next module may start
  map->modules.clear();
  for (size_t i = 2; i < lines.size(); ++i) {
    // Any other line belongs to the latest module, so one that comes before the first module line
    // is a fault.
    if (lines[i].compare(0, 7, "module ") != 0) {
      if (map->modules.empty()) return bad(why, i, "no module line");
      std::string fault = body_line(lines[i], &map->modules.back());
      if (!fault.empty()) return bad(why, i, fault);
      continue;
    }
    line_reader r{lines[i]};
    std::string w;
    map_module m;
    r.word(&w);
    if (!r.number(&m.base, UINT32_MAX) || !r.number(&m.size, UINT32_MAX) || !r.rest(&m.name))
      return bad(why, i, "bad module line");
    // Modules must rise and not overlap, though gaps may lie between them; module_at depends on
    // it. After a module at 100 of size 50, next is 150, and a base of 140 is refused. The sum is
    // made in 64 bits so that it can not wrap.
    if (m.base < next || (uint64_t)m.base + m.size > image_size)
      return bad(why, i, "module outside the image");
    next = (uint64_t)m.base + m.size;
    map->modules.push_back(m);
  }
  return MAP_OK;
}

// ---- lookups ----

// The module holding addr, or null.
static const map_module *module_at(const image_map &map, uint32_t addr) {
  size_t lo = 0, hi = map.modules.size();
  while (lo < hi) {  // the first module that starts beyond addr
    size_t mid = (lo + hi) / 2;
    if (map.modules[mid].base <= addr) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == 0) return nullptr;
  // The last module that starts at or before addr. Where an empty module shares its base with the
  // next one, this picks the later.
  const map_module *m = &map.modules[lo - 1];
  // addr is not below the base here, so the difference can not wrap; an address in a gap or past
  // the last module gives null.
  return addr - m->base < m->size ? m : nullptr;
}

// The index of the first record beyond rel (records are by address).
static size_t records_beyond(const map_module &m, uint32_t rel) {
  size_t lo = 0, hi = m.records.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (m.records[mid].addr <= rel) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

position find_position(const image_map &map, uint32_t addr) {
  position p;
  p.module = module_at(map, addr);
  if (!p.module) return p;
  const std::vector<map_record> &recs = p.module->records;
  uint32_t rel = addr - p.module->base;
  // The run the address lies in must be code; then, walking back, the
  // last line comment before the function's start, and the function.
  size_t end = records_beyond(*p.module, rel);
  bool in_code = false;
  for (size_t i = end; i-- > 0;) {
    if (recs[i].kind == REC_CODE || recs[i].kind == REC_DATA) {
      in_code = recs[i].kind == REC_CODE;
      break;
    }
  }
  if (!in_code) return p;
  const map_record *line = nullptr;
  for (size_t i = end; i-- > 0;) {
    const map_record &r = recs[i];
    // Walking back, the first line record met is the nearest. One that stands before the
    // function's record is not reached, so a function without lines gets none from its neighbour.
    if (r.kind == REC_LINE && !line) line = &r;
    if (r.kind == REC_FUNCTION) {
      p.function = &r;
      p.line = line;
      return p;
    }
  }
  return p;
}

// From least to most known: "code address 170", "inner", "prog.u in inner", "prog.u(3) in inner".
std::string position_text(const position &p, uint32_t addr) {
  if (!p.function) return "code address " + std::to_string(addr);
  if (p.module->source.empty()) return p.function->name;
  std::string text = p.module->source;
  if (p.line) text += "(" + std::to_string(p.line->number) + ")";
  return text + " in " + p.function->name;
}

const map_record *ref_at(const image_map &map, uint32_t addr) {
  const map_module *m = module_at(map, addr);
  if (!m) return nullptr;
  uint32_t rel = addr - m->base;
  // Only records at exactly this address count, and of several refs there the last in the map is
  // returned.
  for (size_t i = records_beyond(*m, rel); i-- > 0 && m->records[i].addr == rel;) {
    if (m->records[i].kind == REC_REF) return &m->records[i];
  }
  return nullptr;
}

const map_record *function_at(const image_map &map, uint32_t addr) {
  const map_module *m = module_at(map, addr);
  if (!m) return nullptr;
  uint32_t rel = addr - m->base;
  const map_record *found = nullptr;
  for (size_t i = records_beyond(*m, rel); i-- > 0 && m->records[i].addr == rel;) {
    // The walk goes on after a match, so of several functions at one address the first in the map
    // is returned, unlike in ref_at.
    if (m->records[i].kind == REC_FUNCTION) found = &m->records[i];
  }
  return found;
}
