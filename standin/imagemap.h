// The driver's image map: after the link, where the loader placed each
// module and what each module's own map says of it, written beside the
// image for uvm and uvlist (the format is in srcmap.h).
//
// The loader places the modules one after another from image offset 134
// in the order of its command line: a C module ('C', its size S, the S
// bytes) where the last one ended, a T module ('T', the form, its size S)
// at the next multiple of 16.  So every module's place follows from the
// sizes in their heads, without a word from the loader.
#ifndef UVO_STANDIN_IMAGEMAP_H
#define UVO_STANDIN_IMAGEMAP_H

#include <string>
#include <vector>

struct linked_module {
  std::string path;      // the module file the loader read
  std::string map_path;  // its map, when there is one
  std::string name;      // the input the user gave for it
};

// Writes the map of the image at image_path to map_path, from the modules
// in link order.  A module whose map is missing tells only its size; one
// whose map is malformed or belongs to another file is reported through
// warn (with the text "the map 'x.o.map' is not used: why") and is taken
// as if it had none.  When the modules' sizes do not add up to the image,
// the map names no module.  False when map_path can not be written.
bool write_image_map(const std::string &image_path, const std::string &map_path,
                     const std::vector<linked_module> &modules,
                     void (*warn)(const std::string &text));

#endif
