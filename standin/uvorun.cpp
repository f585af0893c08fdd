// uvorun: takes uvo programs through every step (see build.h), as uvcc
// does, and runs the image on the machine (uvm).  It prints what the
// program prints and ends with the program's exit status; a failed step
// ends the run with status 1.  The intermediate files go to a private
// temporary folder, or to the folder given with -k, which keeps them.
//
// usage: uvorun [-v] [-k dir] [-Idir | -Dname[=value]]... [-t] [-s] [-l steps]
//               [-r recvfile] [-i infile] file...
// The options come before the files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "build.h"
#include "process.h"

static const char usage_text[] =
    "usage: uvorun [-v] [-k dir] [-Idir | -Dname[=value]]... [-t] [-s] [-l steps] [-r recvfile] "
    "[-i infile] file...\n";

[[noreturn]] static void usage() {
  fputs(usage_text, stderr);
  exit(1);
}

int main(int argc, char **argv) {
  build_request req;
  req.prog = "uvorun";
  req.place = false;
  std::vector<std::string> machine;  // the options for uvm
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; i++) {
    std::string a = argv[i];
    bool takes_value = a == "-k" || a == "-l" || a == "-r" || a == "-i";
    if (takes_value && i + 1 >= argc) usage();
    if (a == "-v") {
      req.verbose = true;
    } else if (a == "-k") {
      req.keep = argv[++i];
    } else if (a.size() > 2 && (a.compare(0, 2, "-I") == 0 || a.compare(0, 2, "-D") == 0)) {
      req.cpp_options.push_back(a);
    } else if (a == "-t" || a == "-s") {
      machine.push_back(a);
    } else if (takes_value) {
      machine.push_back(a);
      machine.push_back(argv[++i]);
    } else {
      usage();
    }
  }
  if (i >= argc) usage();
  for (; i < argc; i++) req.files.push_back(argv[i]);

  catch_end_signals();
  req.tools = own_folder(argv[0]);
  std::string image;
  if (build(req, &image) != 0) {
    stop_if_signalled();
    end_build();
    return 1;
  }
  std::vector<std::string> run = {req.tools + "/uvm"};
  run.insert(run.end(), machine.begin(), machine.end());
  run.push_back(image);
  if (req.verbose) fprintf(stderr, "%s\n", command_text(run).c_str());
  fflush(stderr);
  run_result r = run_program(run, nullptr);
  stop_if_signalled();
  end_build();
  if (!r.started) {
    fprintf(stderr, "uvorun: can not run '%s': %s\n", run[0].c_str(), r.errno_text.c_str());
    return 1;
  }
  // The program's own end, as when the machine was the last command.
  if (r.signal) die_of_signal(r.signal);
  return r.status;
}
