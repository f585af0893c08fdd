/*
 * Checks and loads an executable in one pass, giving back a fault text in place of an error code.
 */
#include "uxfile.h"

#include <cstdio>

#include "srcmap.h"

std::string read_ux_file(const std::string &name, uint8_t *image, uint32_t *size,
                         uint32_t *file_sum) {
  FILE *f = fopen(name.c_str(), "rb");
  if (!f) return "can not open file '" + name + "'";
  uint8_t magic[MAGIC_BYTES];
  size_t got = fread(magic, 1, MAGIC_BYTES, f);
  // Asks for one byte more than the limit, so 65281 bytes read betray an image that is too long.
  size_t n = got == MAGIC_BYTES ? fread(image, 1, IMAGE_LIMIT + 1, f) : 0;
  bool failed = ferror(f);
  fclose(f);
  if (failed) return "can not read file '" + name + "'";
  if (got != MAGIC_BYTES || magic[0] != 'C' || magic[1] != '1')
    return "'" + name + "' is not an executable";
  if (n < START_END || n > IMAGE_LIMIT) return "'" + name + "' has a bad image size";
  *size = (uint32_t)n;
  *file_sum = checksum(image, n, checksum(magic, MAGIC_BYTES));
  return "";
}
