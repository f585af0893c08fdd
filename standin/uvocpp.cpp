// uvocpp: prepares a uvo source with the system's C preprocessor (cpp from
// gcc) so that the compiler can read the result.  cpp's output comes
// through a pipe and loses the flag numbers of its line markers (see
// linemark.h); -undef keeps cpp's own macros (such as unix and linux) out
// of uvo programs, -nostdinc keeps the host's C headers out (the library's
// own are found instead), and -x c makes cpp read a ".u" file as C text.
// -MD has cpp write a make dependency file.
//
// The output (and the dependency file) is written under a temporary name
// beside it and renamed into place when cpp has succeeded; after a failure
// neither is left.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fname.h"
#include "linemark.h"
#include "place.h"
#include "process.h"

static const char usage_text[] =
    "usage: uvocpp [-Idir | -I dir | -Dname[=value] | -Uname]... [-MD [-MF file] [-MT target | "
    "-MQ target]...] source output\n";

// The preprocessor and the options every run gives it.
static const char *const recipe[] = {"cpp", "-undef", "-nostdinc", "-x", "c"};

[[noreturn]] static void usage() {
  fputs(usage_text, stderr);
  exit(1);
}

// The temporary files, removed when the run fails or is stopped.
static std::vector<std::string> temps;

static void remove_temps() {
  for (const std::string &t : temps) remove(t.c_str());
  temps.clear();
}

// The temporary file that stands for the output name until the end, or
// name itself when it is a device or a pipe, written in place.
static FILE *open_beside(const std::string &name, std::string *temp) {
  if (is_device(name)) {
    temp->clear();
    return fopen(name.c_str(), "w");
  }
  int fd = make_beside(name, temp);
  if (fd < 0) return nullptr;
  temps.push_back(*temp);
  FILE *f = fdopen(fd, "w");
  if (!f) close(fd);
  return f;
}

[[noreturn]] static void fail(const std::string &out, const std::string &dep) {
  remove_temps();
  remove_output(out);
  if (!dep.empty()) remove_output(dep);
  if (end_signal()) die_of_signal(end_signal());
  exit(1);
}

int main(int argc, char **argv) {
  std::vector<std::string> options;
  std::vector<std::string> targets;  // -MT target, -MQ target, in order
  bool deps = false;
  std::string dep_file;
  int i = 1;
  // The last two arguments are the source and the output.
  for (; i < argc - 2; i++) {
    std::string a = argv[i];
    bool takes_value = a == "-I" || a == "-MF" || a == "-MT" || a == "-MQ";
    if (takes_value && i + 1 >= argc - 2) usage();
    if (a == "-I" || a == "-I-") {
      // A folder named "-" would read as cpp's own -I- option.
      std::string dir = a == "-I" ? argv[++i] : "-";
      options.push_back("-I" + (dir == "-" ? std::string("./-") : dir));
    } else if (a == "-MF") {
      dep_file = argv[++i];
    } else if (a == "-MT" || a == "-MQ") {
      targets.push_back(a);
      targets.push_back(argv[++i]);
    } else if (a == "-MD") {
      deps = true;
    } else if (a.size() > 2 && (a.compare(0, 2, "-I") == 0 || a.compare(0, 2, "-D") == 0 ||
                                a.compare(0, 2, "-U") == 0)) {
      options.push_back(a);
    } else {
      usage();
    }
  }
  if (argc - i != 2) usage();
  if (!deps && (!dep_file.empty() || !targets.empty())) usage();
  std::string src = argv[i], out = argv[i + 1];
  if (src[0] == '-' || out[0] == '-' || out.empty()) usage();
  if (deps && dep_file.empty()) dep_file = replace_extension(out.c_str(), ".d");

  if (!is_readable_input(src)) {
    fprintf(stderr, "uvocpp: can not open file '%s'\n", src.c_str());
    return 1;
  }
  for (const std::string *o : {&out, &dep_file}) {
    if (!o->empty() && same_file(src.c_str(), o->c_str())) {
      fprintf(stderr, "uvocpp: output '%s' is the input file\n", o->c_str());
      return 1;
    }
  }
  if (deps && (dep_file == out || same_file(dep_file.c_str(), out.c_str()))) {
    fprintf(stderr, "uvocpp: two outputs named '%s'\n", out.c_str());
    return 1;
  }

  catch_end_signals();
  std::vector<std::string> cmd(std::begin(recipe), std::end(recipe));
  cmd.insert(cmd.end(), options.begin(), options.end());
  // The library's headers (stdio.h and the others) lie in lib/uvo/include
  // beside the bin folder that holds this program, in the build tree and in
  // an installed tree alike.  A plain -I after the user's folders lets them
  // win; -isystem would have cpp wrap every macro of the headers in line
  // markers, even in the middle of a line.
  cmd.push_back("-I");
  cmd.push_back(own_folder(argv[0]) + "/../lib/uvo/include");
  std::string dep_temp;
  if (deps) {
    FILE *d = open_beside(dep_file, &dep_temp);
    if (!d) {
      fprintf(stderr, "uvocpp: can not write file '%s'\n", dep_file.c_str());
      fail(out, dep_file);
    }
    fclose(d);
    cmd.push_back("-MD");
    cmd.push_back("-MF");
    cmd.push_back(dep_temp.empty() ? dep_file : dep_temp);
    cmd.insert(cmd.end(), targets.begin(), targets.end());
  }
  cmd.push_back(src);

  std::string out_temp;
  FILE *f = open_beside(out, &out_temp);
  if (!f) {
    fprintf(stderr, "uvocpp: can not write file '%s'\n", out.c_str());
    fail(out, dep_file);
  }
  int fd = -1, pid = 0;
  run_result r = start_piped(cmd, &fd, &pid, true);
  if (!r.started) {
    fprintf(stderr, "uvocpp: can not run cpp: %s\n", r.errno_text.c_str());
    fclose(f);
    fail(out, dep_file);
  }
  bool read_ok = filter_markers(fd, f);
  close(fd);
  r = wait_program(pid);
  bool write_ok = fflush(f) == 0 && !ferror(f);
  write_ok = fclose(f) == 0 && write_ok;
  if (end_signal() || !read_ok || r.status != 0) fail(out, dep_file);
  if (!write_ok) {
    fprintf(stderr, "uvocpp: can not write file '%s'\n", out.c_str());
    fail(out, dep_file);
  }
  hold_end_signals();
  bool placed = out_temp.empty() || rename(out_temp.c_str(), out.c_str()) == 0;
  if (!placed) fprintf(stderr, "uvocpp: can not write file '%s'\n", out.c_str());
  if (placed && !dep_temp.empty() && rename(dep_temp.c_str(), dep_file.c_str()) != 0) {
    fprintf(stderr, "uvocpp: can not write file '%s'\n", dep_file.c_str());
    placed = false;
  }
  release_end_signals();
  if (!placed) fail(out, dep_file);
  return 0;
}
