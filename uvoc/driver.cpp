// uvoc: compiles one preprocessed source into assembly text.  The data
// stream goes straight into the output file; the code stream collects in
// memory (and in a temporary file when it outgrows that) and is appended
// behind the external definitions.  The output file takes its name only
// when the run has succeeded (output.h).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "args.h"
#include "code.h"
#include "data.h"
#include "diag.h"
#include "fname.h"
#include "lex.h"
#include "mem.h"
#include "options.h"
#include "page.h"
#include "parse.h"
#include "pool.h"
#include "symtab.h"

static const char banner[] = "uvo c compiler  ver. 0.99";
// The output is written under this name and six unique characters, in the
// output's folder, until the run is over.
static const char temp_stem[] = "$$uvoc$$.";
static output_file output;

[[noreturn]] static void usage(void) {
  fprintf(stderr, "%s\n%s\n", banner, "usage: uvoc [-o outfile] infile");
  exit(1);
}

[[noreturn]] static void out_of_disk_space(void) { fatal_msg("out of disk space"); }

int main(int argc, char **argv) {
  const char *out_arg = nullptr;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    const char *opt = argv[i] + 1;
    for (; *opt; ++opt) {
      if (*opt == 'd') {
        d_flag = 1;
      } else if (*opt == 'p') {
        p_flag = 1;
      } else if (*opt == 's') {
        s_flag = 1;
      } else if (*opt == 'o') {
        out_arg = option_value(opt, &i, argc, argv);
        if (!out_arg) usage();
        break;
      } else {
        usage();
      }
    }
  }
  if (argc - i != 1) usage();
  const char *input = argv[i];

  std::string source_name = input;
  if (input[find_extension(input)] == '\0') source_name += ".u";
  set_src_file_name(source_name.c_str());
  std::string out_name = out_arg ? std::string(out_arg) : replace_extension(input, ".ua");

  src_stream = must_fopen(source_name.c_str(), "r");
  // The reader takes the source in blocks of its own.
  setvbuf(src_stream, nullptr, _IONBF, 0);
  // Never write the result over the program it is made from.
  if (same_file(source_name.c_str(), out_name.c_str()))
    fatal_msg("output file '%s' is the source file", out_name.c_str());
  // The code stream makes its temporary file itself, if it needs one.  The
  // writers buffer the data stream, so every write reaches the file at once
  // and a failed one sets its error indicator at once.  A fatal error ends
  // the run through exit, which leaves no output.
  must_open_output(&output, out_name.c_str(), "w", temp_stem);
  out_file = output.stream;
  setvbuf(out_file, nullptr, _IONBF, 0);

  warning_count = 0;
  error_count = 0;
  printf("%s\n", src_file_name);

  // Before the reader and the tables touch it: they share the buffers'
  // huge page, which the source's size decides on.
  struct stat source_stat;
  prepare_first_page(fstat(fileno(src_stream), &source_stat) == 0 ? source_stat.st_size : 0);
  restart_reader();
  pool_init();
  init_tables();
  enter_keywords();

  out_code(";\n");
  out_code("; %s\n", src_file_name);
  out_code(";\n");
  out_code("; code section\n");
  out_data("; data section\n");

  parse_unit();

  out_data("; external definition\n");
  put_externs();
  if (code_file && ferror(code_file)) fatal_msg("out of disk space for compiler intermediate file");
  if (!append_code_stream()) out_of_disk_space();

  if (s_flag) list_symbols();

  fclose(src_stream);
  if (code_file) fclose(code_file);
  out_file = nullptr;
  // A failed run leaves no output behind.
  if (!close_checked_output(&output, error_count != 0 ? OUT_DELETE : OUT_KEEP)) out_of_disk_space();
  return error_count != 0 ? 1 : 0;
}
