#include "imagemap.h"

#include <cstdint>
#include <cstdio>

#include "isa.h"
#include "srcmap.h"
#include "uxfile.h"

constexpr uint32_t T_ALIGN = 16;
constexpr int HEAD_BYTES = 6;  // 'C' and S, or 'T', the form and S

// The size of the module in the file's head and whether it is a T module;
// false when the head is not one the loader takes.
static bool module_head(const std::string &path, uint32_t *size, bool *t_module) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t head[HEAD_BYTES] = {0};
  size_t got = fread(head, 1, HEAD_BYTES, f);
  fclose(f);
  if (got >= 5 && head[0] == 'C') {
    *size = little_endian(head + 1, 4);
    *t_module = false;
    return true;
  }
  if (got == HEAD_BYTES && head[0] == 'T' && (head[1] == '1' || head[1] == '2')) {
    *size = little_endian(head + 2, 4);
    *t_module = true;
    return true;
  }
  return false;
}

// Each module's place and map, or false when the heads do not add up to
// an image of image_size bytes.
static bool place_modules(const std::vector<linked_module> &modules, uint32_t image_size,
                          std::vector<map_module> *placed, void (*warn)(const std::string &text)) {
  uint64_t at = START_END;  // the first module follows the start sequence
  for (const linked_module &lm : modules) {
    uint32_t size;
    bool t_module;
    if (!module_head(lm.path, &size, &t_module)) return false;
    if (t_module) at = (at + T_ALIGN - 1) / T_ALIGN * T_ALIGN;
    if (at + size > image_size) return false;
    map_module m;
    uint32_t file_size, file_sum;
    std::string why;
    if (!lm.map_path.empty() && file_checksum(lm.path, &file_size, &file_sum) &&
        read_module_map(lm.map_path, size, file_size, file_sum, &m, &why) == MAP_BAD) {
      warn("the map '" + lm.map_path + "' is not used: " + why);
      m = map_module();
    }
    m.name = lm.name;
    m.base = (uint32_t)at;
    m.size = size;
    placed->push_back(m);
    at += size;
  }
  return at == image_size;
}

bool write_image_map(const std::string &image_path, const std::string &map_path,
                     const std::vector<linked_module> &modules,
                     void (*warn)(const std::string &text)) {
  uint32_t file_size = 0, file_sum = 0;
  std::string text;
  if (file_checksum(image_path, &file_size, &file_sum) && file_size >= MAGIC_BYTES) {
    text = image_map_start(file_size, file_sum);
    std::vector<map_module> placed;
    if (place_modules(modules, file_size - MAGIC_BYTES, &placed, warn)) {
      for (const map_module &m : placed) text += image_map_module(m);
    }
  }
  FILE *f = fopen(map_path.c_str(), "wb");
  if (!f) return false;
  fwrite(text.data(), 1, text.size(), f);
  bool failed = ferror(f);
  return fclose(f) == 0 && !failed;
}
