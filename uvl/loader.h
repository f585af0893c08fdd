// The loader's shared state and the interfaces between its parts: the image
// being built, the symbol and reference tables, and the module reader.
#ifndef UVO_UVL_LOADER_H
#define UVO_UVL_LOADER_H

#include <cstdint>
#include <cstdio>

// ---- the image (image.cpp) ----

// Largest image: every module must end at or before this offset.
constexpr uint32_t IMAGE_LIMIT = 0xFF00;
// The fixed start-up sequence around the address of main.
constexpr uint32_t START_CALL_OFFSET = 128;
constexpr uint8_t START_CALL_BYTE = 0x11;
constexpr uint32_t MAIN_PLACE = 129;
constexpr uint32_t START_END_OFFSET = 133;
constexpr uint8_t START_END_BYTE = 0x58;
// Where the first module goes.
constexpr uint32_t MODULES_START = 134;
// Bytes a patch touches.
constexpr uint32_t WORD_SIZE = 4;
// The two bytes in front of the image in an executable file.
constexpr char EXE_MAGIC[] = "C1";
constexpr size_t EXE_MAGIC_SIZE = 2;

// The little-endian numbers of modules and of the image.
inline uint16_t get_u16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t get_u32(const uint8_t *p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// IMAGE_LIMIT bytes and one more that stays zero, so that a name kept inside
// the image (a T module's) always ends within the buffer.
extern uint8_t *image_buffer;
// The image size so far, and where the next module goes.
extern uint32_t load_offset;
// Where the module being read was placed; module offsets count from here.
extern uint32_t module_base;

// Allocates the image on first use, zeroes it and writes the fixed start.
void init_image(void);
// Whether the 4-byte word at base + offset lies inside the image.
bool place_in_image(uint32_t base, uint32_t offset);
// Adds value to the little-endian word at place (a checked place).
void patch_word(uint32_t place, uint32_t value);
// The image from offset 0 to load_offset, in one write.
void write_image(FILE *out);

// ---- the symbol and reference tables (symtab.cpp) ----

// Capacities; reaching either is fatal, so a run holds one entry less.
constexpr int SYMBOL_LIMIT = 6656;
constexpr int REFERENCE_LIMIT = 4096;

struct sym_entry {
  const char *name;
  uint32_t value;
};

enum ref_state : uint16_t { REF_WAITING = 0, REF_RESOLVED = 1 };

struct ref_entry {
  ref_state state;
  char *name;
  uint16_t count;
  uint32_t *places;  // absolute image offsets
};

extern sym_entry *symbol_table;
extern int symbol_count;
extern ref_entry *reference_table;
extern int reference_count;  // high-water mark: entries ever used

// A copy of name in storage of its own (from must_malloc).
char *copy_name(const char *name);
// Allocates the tables on first use and empties them.
void init_tables(void);
// Defines name (kept, not copied) and patches the references waiting for it.
// Returns false, after reporting it, when the name was defined already.
bool define_symbol(const char *name, uint32_t value);
// Patches the places (offsets from module_base) with the symbol's value, or
// keeps name and places (both from must_malloc) waiting for its definition.
void reference_symbol(char *name, uint16_t count, uint32_t *places);
// Stores a waiting reference whose places are absolute.
void add_reference(char *name, uint16_t count, uint32_t *places);
void report_unresolved(void);

// ---- object modules (module.cpp) ----

// Reads one module from f to its end and places it in the image.
void read_object_module(FILE *f);

#endif
