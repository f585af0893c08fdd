// Source maps: what the stand-ins keep beside the modules and the image so
// that a run can speak in source terms.  The toolchain's own files carry no
// such knowledge, so it travels in text files of our own:
//
//   prog.o.map    written by uvas beside each module it makes: the source
//                 the module was compiled from, and where each function,
//                 label, data line, line comment and address operand of
//                 the ".ua" text landed (module-relative addresses)
//   prog.ux.map   written by uvcc and uvorun beside the image they link:
//                 each module's place in the image and its map
//
// The text form, one record a line, numbers in decimal:
//
//   uvo module map 1              first line of a module's map
//   uvo image map 1               first line of an image's map
//   file SIZE SUM                 the size and checksum of the file it
//                                 belongs to (the module, the image)
//   module BASE SIZE NAME         image maps: a module at image offset BASE
//                                 of SIZE bytes, made from input NAME; the
//                                 records up to the next module line are its
//   source NAME                   the source file the module came from
//   folder PATH                   the folder a relative NAME is found from
//   function A p|l NAME           a function (public or static) at A
//   object A NAME                 a public data name at A
//   code A                        instructions from A on
//   data A C|I|A [dup]            a data line of that letter from A on
//   label A @N | &N               a code or data label placed at A
//   line A N                      a "; Line N" comment: the code from A on
//                                 is source line N's
//   ref A MNEMONIC [OPERAND]      the instruction at A as the ".ua" wrote
//                                 it, for an address operand or a call
//
// Names and paths take the rest of their line; a backslash, a newline and
// a CR in them are written \\, \n and \r.  The records of a module come in
// the order of its ".ua" text, so their addresses never go down.
//
// Example: examples/hello.u through uvcc gives the module map
//
//   uvo module map 1
//   file 93 2000732533
//   source examples/hello.u
//   folder /home/user/uvo
//   label 0 &0
//   data 0 C
//   function 14 p main
//   code 14
//   line 17 7
//   ref 18 lao &0
//   label 33 @1
//
// Every map is outside input to its readers: a malformed one is refused
// with the line and the fault, and every number is checked against the
// module and the image it claims to describe.
#ifndef UVO_STANDIN_SRCMAP_H
#define UVO_STANDIN_SRCMAP_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum map_record_kind : uint8_t {
  REC_FUNCTION,
  REC_OBJECT,
  REC_CODE,
  REC_DATA,
  REC_LABEL,
  REC_LINE,
  REC_REF,
};

struct map_record {
  map_record_kind kind;
  uint32_t addr;        // module-relative
  char mark = 0;        // function: 'p' or 'l'; data: its letter; label: '@' or '&'
  bool dup = false;     // data: written as "dup n"
  int32_t number = 0;   // line: the line number; label: the label number
  std::string name;     // function, object: the name; ref: the mnemonic
  std::string operand;  // ref: the operand as written ("" for none)
};

struct map_module {
  std::string name;  // image maps: the input the module was made from
  uint32_t base = 0, size = 0;
  std::string source;  // "" when the ".ua" named none
  std::string folder;  // "" when unknown
  std::vector<map_record> records;
};

struct image_map {
  std::vector<map_module> modules;  // by address
};

// The first lines of the two kinds of map.
extern const char module_map_head[];
extern const char image_map_head[];
// A map lies beside its module or image, under the file's name and this.
extern const char map_extension[];

// The checksum of a map's file line (32-bit FNV-1a), continued from sum.
constexpr uint32_t CHECKSUM_START = 2166136261u;
uint32_t checksum(const uint8_t *bytes, size_t size, uint32_t sum = CHECKSUM_START);
// The size and checksum of a whole file; false when it can not be read.
bool file_checksum(const std::string &path, uint32_t *size, uint32_t *sum);

// The text of a module's map (head, file line, source, folder, records).
std::string module_map_text(const map_module &m, uint32_t file_size, uint32_t file_sum);
// An image map's head and file line, and one module's part of it.
std::string image_map_start(uint32_t file_size, uint32_t file_sum);
std::string image_map_module(const map_module &m);

enum map_result { MAP_MISSING, MAP_BAD, MAP_OK };

// The lines of the file at path, read as DOS text (a last line without its
// newline counts too): MAP_MISSING when it can not be opened, MAP_BAD with
// the reason in *why when it can not be read or holds more than limit
// characters.
map_result read_text_lines(const std::string &path, size_t limit, std::vector<std::string> *lines,
                           std::string *why);

// Reads the map of a module of module_size bytes whose file has the given
// size and checksum.  MAP_BAD with *why ("line 3: bad number", "it does
// not match 'x.o'") when it is malformed or belongs to another file.
map_result read_module_map(const std::string &path, uint32_t module_size, uint32_t file_size,
                           uint32_t file_sum, map_module *m, std::string *why);
// Reads the map of an image file of the given size and checksum; its
// modules must lie one after another inside the image, past its start.
map_result read_image_map(const std::string &path, uint32_t file_size, uint32_t file_sum,
                          image_map *map, std::string *why);

// Where an image address lies: its module, and when the address is in
// one of the module's code runs, its function and the last line comment
// at or before it in that function.  Each is null when unknown.
struct position {
  const map_module *module = nullptr;
  const map_record *function = nullptr;
  const map_record *line = nullptr;
};
position find_position(const image_map &map, uint32_t addr);

// "prog.u(7) in main", "prog.u in main" (no line comment before the
// address), "main" (a module without a source), "code address N".
std::string position_text(const position &p, uint32_t addr);

// The ref record of the instruction at addr, or null.
const map_record *ref_at(const image_map &map, uint32_t addr);
// The first function that starts at addr, or null.
const map_record *function_at(const image_map &map, uint32_t addr);

#endif
