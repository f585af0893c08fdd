// The machine in source terms: the image's map (prog.ux.map beside
// prog.ux, read when it is first needed), the position and call chain of
// a fault, and the position lines of the trace.
#ifndef UVO_STANDIN_POSITIONS_H
#define UVO_STANDIN_POSITIONS_H

#include <cstdint>
#include <string>

#include "srcmap.h"

// The image file the map must belong to: its name, size and checksum.
void set_image_file(const std::string &name, uint32_t file_size, uint32_t file_sum);

// The image's map, or null when there is none or it can not be used (a
// malformed map, or one of another image, is reported once on standard
// error: "uvm: the map 'prog.ux.map' is not used: why").
const image_map *machine_map();

// For a fault at code address at, while the frame whose mark is
// frame_mark runs: "file(line) in function: what", then each caller,
// innermost first, on standard error.  Nothing when no frame's module
// names its source.
void print_fault_chain(uint32_t at, uint32_t frame_mark, const char *what);

// Before the trace line of the instruction at addr: its position, when it
// differs from the last one printed.
void trace_position(uint32_t addr);

#endif
