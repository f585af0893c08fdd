// uvl: loads object modules into one image, resolves their names and writes
// the executable file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "args.h"
#include "diag.h"
#include "fname.h"
#include "loader.h"
#include "mem.h"
#include "textio.h"

static const char banner[] = "uvo loader  ver. 0.99A";
static const char default_extension[] = ".ux";
// The executable is written under this name and six unique characters, in
// its own folder, until the run is over (output.h).
static const char temp_stem[] = "$$uvl$$.";
constexpr char RESPONSE_MARK = '@';
// What separates the names in a response file.
static const char response_separators[] = "\n\t ";

// The names the program defines before any module is read, bound to the
// eight slots at the start of the image.
static const struct {
  const char *name;
  uint32_t value;
} predefined[] = {
    {"stdin", 0},   {"stdout", 4},  {"stderr", 8},  {"stdaux", 12},
    {"stdprn", 16}, {"stdlog", 20}, {"sysbuf", 24}, {"_osversion", 28},
};

// The input names in the order they are taken.  Response files are read
// before anything is written, so that the output can be checked against
// every name they hold; one that cannot be read then is opened again in
// its turn, where its failure is reported.
enum input_kind { INPUT_OBJECT, INPUT_RESPONSE, INPUT_UNREAD_RESPONSE };
struct input_name {
  input_kind kind;
  std::string name;
};
static std::vector<input_name> inputs;

static const char *out_arg;  // the -o name, or null
static output_file output;

[[noreturn]] static void usage(void) {
  fprintf(stderr, "%s\n%s\n", banner, "usage: uvl [-o outfile] infile...");
  exit(1);
}

// Returns the index of the first input argument.
static int read_options(int argc, char **argv) {
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    for (const char *opt = argv[i] + 1; *opt; ++opt) {
      if (*opt != 'o') usage();
      out_arg = option_value(opt, &i, argc, argv);
      if (!out_arg) usage();
      break;
    }
  }
  if (i >= argc) usage();
  return i;
}

// Appends the names of a response file, read as DOS text, to list.
static void read_response(FILE *f, std::vector<input_name> *list) {
  static unsigned char block[TEXT_BLOCK_SIZE + 1];
  text_reader r;
  text_open(&r, f, block, TEXT_BLOCK_SIZE);
  std::string name;
  for (;;) {
    int c = text_getc(&r);
    if (c == EOF || strchr(response_separators, c)) {
      if (!name.empty()) list->push_back({INPUT_OBJECT, name});
      name.clear();
      if (c == EOF) return;
    } else {
      name += static_cast<char>(c);
    }
  }
}

static void collect_inputs(int argc, char **argv) {
  for (int i = 0; i < argc; ++i) {
    if (argv[i][0] != RESPONSE_MARK) {
      inputs.push_back({INPUT_OBJECT, argv[i]});
      continue;
    }
    const char *name = argv[i] + 1;
    std::vector<input_name> names;
    FILE *f = fopen(name, "rb");
    if (f) read_response(f, &names);
    bool read = f && !ferror(f);
    if (f) fclose(f);
    inputs.push_back({read ? INPUT_RESPONSE : INPUT_UNREAD_RESPONSE, name});
    if (read) inputs.insert(inputs.end(), names.begin(), names.end());
  }
}

// Stops the run before the input name is opened when it is the output
// file, which would otherwise be replaced by the image made from it; the
// file is left as it is.  Before the output has a name there is nothing to
// compare.
static void refuse_output_as_input(const char *name, const char *out_name) {
  if (out_name && same_file(name, out_name)) {
    output.exit_fate = OUT_ABANDON;
    fatal_msg("output file '%s' is the same file as '%s'", out_name, name);
  }
}

// Opens the output under name, once every known input is checked against it.
static void start_output(const char *name) {
  for (const input_name &in : inputs) refuse_output_as_input(in.name.c_str(), name);
  must_open_output(&output, name, "wb", temp_stem);
  fwrite(EXE_MAGIC, 1, EXE_MAGIC_SIZE, output.stream);
}

static void load_object(const char *name) {
  if (!output.name) {
    // Without -o the first module names the executable.
    std::string default_name = replace_extension(name, default_extension);
    start_output(default_name.c_str());
  }
  refuse_output_as_input(name, output.name);
  FILE *f = must_fopen(name, "rb");
  printf("%s\n", name);
  read_object_module(f);
  fclose(f);
}

static void load_inputs(void) {
  for (size_t i = 0; i < inputs.size(); ++i) {
    const input_name &in = inputs[i];
    if (in.kind == INPUT_OBJECT) {
      load_object(in.name.c_str());
    } else if (in.kind == INPUT_UNREAD_RESPONSE) {
      // Normally this reports the failure; a file that has appeared since
      // is read now, and its names are checked as they are loaded.
      refuse_output_as_input(in.name.c_str(), output.name);
      FILE *f = must_fopen(in.name.c_str(), "rb");
      std::vector<input_name> names;
      read_response(f, &names);
      fclose(f);
      for (const input_name &late : names) load_object(late.name.c_str());
    }
  }
}

int main(int argc, char **argv) {
  src_line = 0;  // the loader's messages carry no position
  int first_input = read_options(argc, argv);
  init_image();
  init_tables();
  collect_inputs(argc - first_input, argv + first_input);
  // A fatal error ends the run through exit, which leaves no output.
  if (out_arg) start_output(out_arg);
  error_count = 0;

  // main's address goes into the start-up sequence, before any module.
  load_offset = 0;
  module_base = 0;
  uint32_t *main_place = static_cast<uint32_t *>(must_malloc(sizeof(uint32_t)));
  *main_place = MAIN_PLACE;
  reference_symbol(copy_name("main"), 1, main_place);
  load_offset = MODULES_START;

  for (const auto &p : predefined) define_symbol(p.name, p.value);
  load_inputs();

  if (error_count == 0) report_unresolved();
  if (error_count == 0 && output.stream) write_image(output.stream);
  if (output.stream && (fflush(output.stream) != 0 || ferror(output.stream)))
    error_msg("out of disk space");
  if (!close_checked_output(&output, error_count != 0 ? OUT_DELETE : OUT_KEEP))
    error_msg("out of disk space");
  return error_count != 0 ? 1 : 0;
}
