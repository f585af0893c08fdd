// Reading a ".ux" file, shared by the machine and the listing: the magic
// 'C' '1', then an image of 134 to 65280 bytes.
#ifndef UVO_STANDIN_UXFILE_H
#define UVO_STANDIN_UXFILE_H

#include <cstdint>
#include <string>

constexpr uint32_t IMAGE_LIMIT = 65280;
constexpr uint32_t START_ADDRESS = 128;  // the call of main
constexpr uint32_t START_END = 134;      // the start sequence ends here
constexpr uint32_t MAGIC_BYTES = 2;

// Reads the image of the file name into image (room for IMAGE_LIMIT + 1
// bytes); *size is the image's size and *file_sum the whole file's
// checksum (srcmap.h).  "" when it is good, else the fault: "can not open
// file 'x'", "can not read file 'x'", "'x' is not an executable", "'x'
// has a bad image size".
std::string read_ux_file(const std::string &name, uint8_t *image, uint32_t *size,
                         uint32_t *file_sum);

#endif
