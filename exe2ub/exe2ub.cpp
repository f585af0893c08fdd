// exe2ub: turns an MZ executable without relocation entries into a raw
// image: the load image, then the zero-filled extra memory its header asks
// for, with the whole length stored as a word at offset 2.  That is where a
// T module keeps its size, so an image that begins with a T-module header
// becomes a module the loader can place.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fname.h"
#include "output.h"

// The part of the MZ header read here, and the words in it.
static const long mz_header_size = 28;
static const int mz_last_page_bytes = 2;
static const int mz_page_count = 4;
static const int mz_reloc_count = 6;
static const int mz_header_paras = 8;
static const int mz_min_extra_paras = 10;

static const long page_size = 512;
static const long para_size = 16;

// The length word is 16 bits, so no output may reach 64K.
static const long image_limit = 65536;
static const long length_offset = 2;

// The image is written under this name and six unique characters, in the
// output's folder, until the run is over (output.h); a run that fails
// leaves no output.
static const char temp_stem[] = "$$exe2ub$$.";
static output_file out;

[[noreturn]] static void cannot_open(const char *name) {
  fprintf(stderr, "Cannot open '%s'\n", name);
  exit(1);
}

[[noreturn]] static void invalid_exe(const char *name) {
  fprintf(stderr, "Invalid exe file '%s'\n", name);
  exit(1);
}

[[noreturn]] static void read_error(const char *name) {
  fprintf(stderr, "File read error '%s'\n", name);
  exit(1);
}

static long word_at(const unsigned char *bytes, int offset) {
  return bytes[offset] | bytes[offset + 1] << 8;
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: exe2ub infile outfile\n");
    return 1;
  }
  const char *in_name = argv[1];
  const char *out_name = argv[2];

  FILE *in = fopen(in_name, "rb");
  if (!in) cannot_open(in_name);
  // By identity, not by name: a link or another spelling of the input's
  // path must not be replaced either.
  if (same_file(in_name, out_name)) {
    fprintf(stderr, "Output file '%s' is the input file\n", out_name);
    return 1;
  }
  // Opened before the input is checked, so that an output that cannot be
  // made is reported first.
  if (!open_output(&out, out_name, "wb", temp_stem)) cannot_open(out_name);

  unsigned char header[mz_header_size];
  if (fread(header, sizeof header, 1, in) != 1) invalid_exe(in_name);
  if (header[0] != 'M' || header[1] != 'Z') invalid_exe(in_name);
  if (word_at(header, mz_reloc_count) != 0) {
    fprintf(stderr, "'%s' has relocation table. I could not convert it.\n", in_name);
    return 1;
  }

  // The sizes are worked out wide and checked, so that a header whose
  // 16-bit sums would wrap is refused instead of steering a read or a
  // write past the buffer.
  long pages = word_at(header, mz_page_count);
  long last_page = word_at(header, mz_last_page_bytes);
  long header_bytes = word_at(header, mz_header_paras) * para_size;
  long extra_bytes = word_at(header, mz_min_extra_paras) * para_size;
  if (pages == 0 || last_page > page_size) invalid_exe(in_name);
  long file_bytes = (pages - 1) * page_size + (last_page != 0 ? last_page : page_size);
  if (header_bytes < mz_header_size || header_bytes > file_bytes) invalid_exe(in_name);
  long image_bytes = file_bytes - header_bytes;
  long out_bytes = image_bytes + extra_bytes;
  if (out_bytes >= image_limit) invalid_exe(in_name);

  long buffer_bytes = out_bytes > header_bytes ? out_bytes : header_bytes;
  unsigned char *buffer = static_cast<unsigned char *>(calloc(buffer_bytes, 1));
  if (!buffer) {
    fprintf(stderr, "Out of memory\n");
    return 1;
  }
  // The rest of the header is read only to reach the load image; where it
  // reaches past the image it must not show in the zero memory behind it.
  long header_rest = header_bytes - mz_header_size;
  if (header_rest > 0 && fread(buffer, header_rest, 1, in) != 1) read_error(in_name);
  memset(buffer, 0, static_cast<size_t>(header_rest));
  if (image_bytes == 0 || fread(buffer, image_bytes, 1, in) != 1) read_error(in_name);

  buffer[length_offset] = out_bytes & 0xFF;
  buffer[length_offset + 1] = out_bytes >> 8 & 0xFF;
  // A buffered write can fail as late as the close.
  if (fwrite(buffer, out_bytes, 1, out.stream) != 1 || close_output(&out, OUT_KEEP) != OUT_DONE) {
    fprintf(stderr, "File write error '%s'\n", out_name);
    return 1;
  }
  fclose(in);
  free(buffer);
  return 0;
}
