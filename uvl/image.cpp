// The executable image: a flat array in which every address is an offset
// from its first byte, written behind the magic at the end of a run.
#include <cstring>

#include "loader.h"
#include "mem.h"

uint8_t *image_buffer;
uint32_t load_offset;
uint32_t module_base;

void init_image(void) {
  if (!image_buffer) image_buffer = static_cast<uint8_t *>(must_calloc(IMAGE_LIMIT + 1, 1));
  memset(image_buffer, 0, IMAGE_LIMIT + 1);
  image_buffer[START_CALL_OFFSET] = START_CALL_BYTE;
  image_buffer[START_END_OFFSET] = START_END_BYTE;
  load_offset = 0;
  module_base = 0;
}

bool place_in_image(uint32_t base, uint32_t offset) {
  // Wide arithmetic: a huge offset must not wrap round into the image.
  return uint64_t{base} + offset + WORD_SIZE <= IMAGE_LIMIT;
}

void patch_word(uint32_t place, uint32_t value) {
  uint8_t *p = image_buffer + place;
  uint32_t word = get_u32(p) + value;
  for (uint32_t i = 0; i < WORD_SIZE; ++i) p[i] = static_cast<uint8_t>(word >> (8 * i));
}

void write_image(FILE *out) { fwrite(image_buffer, 1, load_offset, out); }
