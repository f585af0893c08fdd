// A fault's call chain: the running frame's mark holds the return address
// into its caller and the caller's own mark, and so on down to main, whose
// call is the start sequence's.  The chain is read from memory that the
// program may have damaged, so each mark must lie in the stack and above
// the one before (callers' frames lie higher), which also ends the walk.
//
// Example: main calls outer at line 12, outer calls inner at line 7, and
// inner follows a null pointer at line 3 of prog.u:
//
//   prog.u(3) in inner: null address
//     called from prog.u(7) in outer
//     called from prog.u(12) in main
//   uvm: stopped at code address 170: null address
#include "positions.h"

#include <cstdio>
#include <new>
#include <vector>

#include "isa.h"
#include "machine.h"
#include "uxfile.h"

// A long chain shows its innermost and its outermost calls.
constexpr size_t CHAIN_SHOWN = 20;
constexpr size_t CHAIN_HEAD = 15;

static std::string image_name;
static uint32_t image_file_size, image_file_sum;

void set_image_file(const std::string &name, uint32_t file_size, uint32_t file_sum) {
  image_name = name;
  image_file_size = file_size;
  image_file_sum = file_sum;
}

const image_map *machine_map() {
  static bool tried;
  static image_map map;
  static bool usable;
  if (tried) return usable ? &map : nullptr;
  tried = true;
  std::string name = image_name + map_extension, why;
  map_result r;
  try {
    r = read_image_map(name, image_file_size, image_file_sum, &map, &why);
  } catch (const std::bad_alloc &) {
    r = MAP_BAD;
    why = "out of memory";
  }
  if (r == MAP_BAD)
    fprintf(stderr, "uvm: the map '%s' is not used: %s\n", name.c_str(), why.c_str());
  usable = r == MAP_OK;
  return usable ? &map : nullptr;
}

// A word of memory, or 0 beyond it: the walk never faults.
static uint32_t word_at(uint32_t addr) {
  if ((uint64_t)addr + 4 > MEMORY_SIZE) return 0;
  return little_endian(memory + addr, 4);
}

static uint8_t byte_at_code(uint32_t addr) { return addr < image_size ? memory[addr] : 0; }

// The call that returns to ret: a cup five bytes before it, or a cui one
// byte before it.
static uint32_t call_before(uint32_t ret) {
  if (ret >= 5 && byte_at_code(ret - 5) == OP_CUP) return ret - 5;
  return ret - 1;
}

struct chain_line {
  std::string text;
  size_t count;  // the same call this many times in a row
};

void print_fault_chain(uint32_t at, uint32_t frame_mark, const char *what) {
  const image_map *map = machine_map();
  if (!map) return;
  std::vector<uint32_t> calls;  // the callers' calls, innermost first
  bool damaged = false;
  for (uint32_t mark = frame_mark, below = 0; mark; mark = word_at(mark + MARK_FRAME)) {
    if (!mark_in_stack(mark) || mark <= below) {
      damaged = true;
      break;
    }
    uint32_t ret = word_at(mark + MARK_RETURN);
    if (ret >= START_ADDRESS && ret < START_END) break;
    calls.push_back(call_before(ret));
    below = mark;
  }
  position here = find_position(*map, at);
  bool known = here.function && !here.module->source.empty();
  std::vector<chain_line> lines;
  for (uint32_t call : calls) {
    position p = find_position(*map, call);
    known = known || (p.function && !p.module->source.empty());
    std::string text = position_text(p, call);
    if (!lines.empty() && lines.back().text == text) {
      ++lines.back().count;
    } else {
      lines.push_back({text, 1});
    }
  }
  if (!known) return;
  fprintf(stderr, "%s: %s\n", position_text(here, at).c_str(), what);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines.size() > CHAIN_SHOWN && i == CHAIN_HEAD) {
      size_t skipped = lines.size() - CHAIN_SHOWN;
      size_t calls_skipped = 0;
      for (size_t j = i; j < i + skipped; ++j) calls_skipped += lines[j].count;
      fprintf(stderr, "  ... %zu calls more\n", calls_skipped);
      i += skipped - 1;
      continue;
    }
    fprintf(stderr, "  called from %s", lines[i].text.c_str());
    if (lines[i].count > 1) fprintf(stderr, " (%zu times)", lines[i].count);
    fputc('\n', stderr);
  }
  if (damaged) fprintf(stderr, "  (the rest of the call chain is damaged)\n");
}

void trace_position(uint32_t addr) {
  static const map_record *last_function, *last_line;
  const image_map *map = machine_map();
  if (!map) return;
  position p = find_position(*map, addr);
  if (p.function == last_function && p.line == last_line) return;
  last_function = p.function;
  last_line = p.line;
  if (p.function) fprintf(stderr, "%s\n", position_text(p, addr).c_str());
}
