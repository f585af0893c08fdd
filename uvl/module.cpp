// Object modules.  A C module is image bytes followed by symbol and fixup
// records; a T module is an image that carries its own table of names.
// Every count and offset comes from the file, so each is checked before it
// is used: a module that points outside itself or the image, or that ends
// inside a record, is refused.
#include <cstdlib>
#include <cstring>

#include "diag.h"
#include "loader.h"
#include "mem.h"

// First bytes of the module kinds.
constexpr int C_MODULE_TAG = 'C';
constexpr int T_MODULE_TAG = 'T';
constexpr int LIBRARY_TAG = 'L';
constexpr int LIBRARY_FORM = '1';
constexpr int T_FORM_NAMED = '1';   // name table entries hold the names
constexpr int T_FORM_OFFSET = '2';  // name table entries point at the names

// C module records.
constexpr int EXTERNAL_TAG = 'E';
constexpr int EXTERNAL_TAG_ALT = 'N';
constexpr int PUBLIC_TAG = 'P';
constexpr int FIXUP_TAG = 'S';

// A name field: the name and its zero byte.
constexpr size_t NAME_FIELD_SIZE = 32;
// An offset field is 32 bits wide, but the image is smaller than 64K: only
// its low half takes part.
constexpr uint32_t OFFSET_BITS = 0xFFFF;

// T modules: the header that is not copied, the alignment of their place,
// and the entries of the two table forms (name or name offset, value, two
// unused bytes).
constexpr uint32_t T_HEADER_SIZE = 10;
constexpr uint32_t T_ALIGNMENT = 16;
constexpr uint32_t T_NAMED_ENTRY_SIZE = 36;
constexpr uint32_t T_NAMED_VALUE_AT = 32;
constexpr uint32_t T_OFFSET_ENTRY_SIZE = 6;
constexpr uint32_t T_OFFSET_VALUE_AT = 2;
constexpr uint32_t NAME_OFFSET_SIZE = 2;

[[noreturn]] static void invalid_module(void) { fatal_msg("invalid object module"); }

static void read_exact(FILE *f, void *buf, size_t n) {
  if (n != 0 && fread(buf, 1, n, f) != n) invalid_module();
}

static uint32_t read_u32(FILE *f) {
  uint8_t b[4];
  read_exact(f, b, sizeof b);
  return get_u32(b);
}

// A name field, as a string of its own.
static char *read_name(FILE *f) {
  char field[NAME_FIELD_SIZE];
  read_exact(f, field, sizeof field);
  if (!memchr(field, '\0', sizeof field)) invalid_module();
  return copy_name(field);
}

static uint32_t read_offset(FILE *f) { return read_u32(f) & OFFSET_BITS; }

// A module-relative place whose word lies inside the image.
static uint32_t read_place(FILE *f) {
  uint32_t offset = read_offset(f);
  if (!place_in_image(module_base, offset)) invalid_module();
  return offset;
}

static void check_fits(uint32_t size) {
  if (uint64_t{module_base} + size > IMAGE_LIMIT) fatal_msg("executable exceeds 64K");
}

static void patch_places(FILE *f, uint32_t count, uint32_t value) {
  for (uint32_t k = 0; k < count; ++k) patch_word(module_base + read_place(f), value);
}

static void read_external(FILE *f) {
  char *name = read_name(f);
  // A waiting reference keeps its place count in 16 bits; the high half of
  // the field is ignored.
  uint16_t count = static_cast<uint16_t>(read_u32(f));
  uint32_t *places = static_cast<uint32_t *>(must_malloc(count * sizeof(uint32_t)));
  for (uint16_t k = 0; k < count; ++k) places[k] = read_place(f);
  reference_symbol(name, count, places);
}

static void read_public(FILE *f) {
  char *name = read_name(f);
  uint32_t value = read_u32(f) + module_base;
  uint32_t count = read_u32(f);
  if (!define_symbol(name, value)) free(name);
  // A redefinition still patches its own places, with its own value.
  patch_places(f, count, value);
}

static void read_fixup(FILE *f) {
  uint32_t value = read_u32(f) + module_base;
  uint32_t count = read_u32(f);
  patch_places(f, count, value);
}

static void read_c_module(FILE *f) {
  uint32_t size = read_u32(f);
  module_base = load_offset;
  check_fits(size);
  read_exact(f, image_buffer + module_base, size);
  for (;;) {
    int tag = getc(f);
    if (tag == EOF) {
      if (ferror(f)) invalid_module();
      break;
    }
    if (tag == EXTERNAL_TAG || tag == EXTERNAL_TAG_ALT) {
      read_external(f);
    } else if (tag == PUBLIC_TAG) {
      read_public(f);
    } else if (tag == FIXUP_TAG) {
      read_fixup(f);
    } else {
      invalid_module();
    }
  }
  load_offset = module_base + size;
}

// The value of a T-module name: the high half locates the module, the low
// half is the signed offset inside it.
static uint32_t t_value(const uint8_t *p) {
  int16_t offset = static_cast<int16_t>(get_u16(p));
  return module_base * 0x10000u + static_cast<uint32_t>(int32_t{offset});
}

// Walks a table whose entries hold 32-byte name fields.  Only the bytes
// that are read must lie inside the module body, so the closing entry may
// be cut short after its first byte.
static void define_named_entries(const uint8_t *module, uint32_t size, uint32_t table) {
  for (uint64_t at = table;; at += T_NAMED_ENTRY_SIZE) {
    if (at < T_HEADER_SIZE || at >= size) invalid_module();
    const uint8_t *entry = module + at;
    if (entry[0] == '\0') return;
    if (at + T_NAMED_ENTRY_SIZE > size || !memchr(entry, '\0', NAME_FIELD_SIZE)) invalid_module();
    define_symbol(reinterpret_cast<const char *>(entry), t_value(entry + T_NAMED_VALUE_AT));
  }
}

// Walks a table whose entries point at names elsewhere in the module.
static void define_offset_entries(const uint8_t *module, uint32_t size, uint32_t table) {
  for (uint64_t at = table;; at += T_OFFSET_ENTRY_SIZE) {
    if (at < T_HEADER_SIZE || at + NAME_OFFSET_SIZE > size) invalid_module();
    const uint8_t *entry = module + at;
    uint16_t name_at = get_u16(entry);
    if (name_at >= size || !memchr(module + name_at, '\0', size - name_at)) invalid_module();
    const char *name = reinterpret_cast<const char *>(module + name_at);
    if (name[0] == '\0') return;
    if (at + T_OFFSET_ENTRY_SIZE > size) invalid_module();
    define_symbol(name, t_value(entry + T_OFFSET_VALUE_AT));
  }
}

static void read_t_module(FILE *f) {
  int form = getc(f);
  if (form != T_FORM_NAMED && form != T_FORM_OFFSET) invalid_module();
  uint32_t size = read_u32(f);
  uint32_t table = read_offset(f);
  load_offset = (load_offset + T_ALIGNMENT - 1) / T_ALIGNMENT * T_ALIGNMENT;
  module_base = load_offset;
  check_fits(size);
  if (size < T_HEADER_SIZE) invalid_module();
  // The header is not copied: the first bytes of the module's place stay
  // as they were.
  read_exact(f, image_buffer + module_base + T_HEADER_SIZE, size - T_HEADER_SIZE);
  const uint8_t *module = image_buffer + module_base;
  if (form == T_FORM_NAMED) {
    define_named_entries(module, size, table);
  } else {
    define_offset_entries(module, size, table);
  }
  load_offset = module_base + size;
}

void read_object_module(FILE *f) {
  int tag = getc(f);
  if (tag == C_MODULE_TAG) {
    read_c_module(f);
  } else if (tag == T_MODULE_TAG) {
    read_t_module(f);
  } else if (tag == LIBRARY_TAG && getc(f) == LIBRARY_FORM) {
    fatal_msg("library not supported");
  } else {
    invalid_module();
  }
}
