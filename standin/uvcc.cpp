// uvcc: the driver.  Takes uvo sources, assembly text, MZ executables and
// object modules through the steps of the toolchain (see build.h) and links
// them into one image, or stops after compiling (-c), after generating
// assembly text (-S) or after preprocessing (-E).
//
// usage: uvcc [-c | -S | -E] [-o out] [-Idir | -I dir] [-Dname[=value]]
//             [-Uname] [-MD [-MF file]] [-v] file...
// Options and files may come in any order.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "build.h"
#include "process.h"

static const char usage_text[] =
    "usage: uvcc [-c | -S | -E] [-o out] [-Idir | -I dir] [-Dname[=value]] [-Uname] "
    "[-MD [-MF file]] [-v] file...\n";

[[noreturn]] static void usage() {
  fputs(usage_text, stderr);
  exit(1);
}

static bool starts(const char *arg, const char *head) {
  return strncmp(arg, head, strlen(head)) == 0 && arg[strlen(head)] != '\0';
}

int main(int argc, char **argv) {
  build_request req;
  req.prog = "uvcc";
  char goal_letter = 0;
  bool dep_file_given = false;
  for (int i = 1; i < argc; i++) {
    const char *a = argv[i];
    if (a[0] != '-') {
      req.files.push_back(a);
      continue;
    }
    std::string arg = a;
    build_goal goal = GOAL_IMAGE;
    if (arg == "-c" || arg == "-S" || arg == "-E") {
      goal = arg == "-c" ? GOAL_OBJECTS : arg == "-S" ? GOAL_ASSEMBLY : GOAL_PREPROCESSED;
      if (goal_letter && goal_letter != a[1]) {
        fputs("uvcc: only one of -c, -S and -E may be given\n", stderr);
        return 1;
      }
      goal_letter = a[1];
      req.goal = goal;
    } else if (arg == "-o" || arg == "-I" || arg == "-MF") {
      if (i + 1 >= argc) usage();
      std::string value = argv[++i];
      if (arg == "-o") req.output = value;
      if (arg == "-I") {
        req.cpp_options.push_back("-I");
        req.cpp_options.push_back(value);
      }
      if (arg == "-MF") req.dep_file = value;
      dep_file_given = dep_file_given || arg == "-MF";
    } else if (starts(a, "-MF")) {
      req.dep_file = a + 3;
      dep_file_given = true;
    } else if (starts(a, "-o")) {
      req.output = a + 2;
    } else if (starts(a, "-I") || starts(a, "-D") || starts(a, "-U")) {
      req.cpp_options.push_back(arg);
    } else if (arg == "-MD") {
      req.deps = true;
    } else if (arg == "-v") {
      req.verbose = true;
    } else {
      usage();
    }
  }
  if (req.files.empty()) usage();
  if (dep_file_given && !req.deps) {
    fputs("uvcc: -MF needs -MD\n", stderr);
    return 1;
  }
  catch_end_signals();
  req.tools = own_folder(argv[0]);
  std::string image;
  int status = build(req, &image);
  stop_if_signalled();
  end_build();
  return status;
}
