#include "build.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fname.h"
#include "imagemap.h"
#include "place.h"
#include "process.h"
#include "srcmap.h"

enum input_kind { IN_SOURCE, IN_ASSEMBLY, IN_EXECUTABLE, IN_OBJECT };

struct input {
  std::string path;  // as given
  std::string base;  // the last component up to its first '.'
  input_kind kind = IN_OBJECT;
  bool used = false;    // the goal does something with it
  std::string out;      // its final output (-c, -S, -E); "" for standard output
  std::string out_map;  // the final name of its module's map (-c); "" for none
  std::string dep;      // its dependency file (-c, -S, -E with -MD)
  std::string target;   // the target its dependency rule names
};

// A finished file in the work folder and the name it takes at the end.
struct final_output {
  std::string from, to;
};

static const build_request *req;
static std::string work;          // the work folder
static bool private_work;         // made by us, removed at the end
static std::string work_prefix;   // work + "/"
static std::string shown_prefix;  // what messages lose of the work folder's names
static std::vector<final_output> finals;
static std::vector<std::string> output_names;  // every final name of the run
static std::vector<std::string> stale_maps;    // maps of older modules, removed at the end

static const char *const goal_option[] = {"", "-c", "-S", "-E"};
// What a goal keeps of a source: the work file's extension, and the
// extension of its default output.
static const char *const goal_work_file[] = {".ux", ".o", ".ua", ".u"};
static const char *const goal_default[] = {".ux", ".o", ".ua", ""};

__attribute__((format(printf, 1, 2))) static void say(const char *fmt, ...) {
  fprintf(stderr, "%s: ", req->prog);
  va_list ap;
  va_start(ap, fmt);
  vfprintf(stderr, fmt, ap);
  va_end(ap);
  fputc('\n', stderr);
}

static std::string last_component(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The kind of an input is told by its last extension.
static input_kind kind_of(const std::string &path) {
  std::string name = last_component(path);
  size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  if (ext == ".u") return IN_SOURCE;
  if (ext == ".ua") return IN_ASSEMBLY;
  if (ext == ".exe") return IN_EXECUTABLE;
  return IN_OBJECT;
}

// A user's file name as an argument of a step: one that begins with '-' or
// '@' would be read as an option or a response file.
static std::string as_argument(const std::string &path) {
  return !path.empty() && (path[0] == '-' || path[0] == '@') ? "./" + path : path;
}

// name made absolute and without "." components or doubled slashes, so
// that two spellings of one new file compare equal.
static std::string plain_path(const std::string &name) {
  std::string full = name;
  if (full.empty() || full[0] != '/') {
    char *cwd = getcwd(nullptr, 0);
    full = std::string(cwd ? cwd : ".") + "/" + full;
    free(cwd);
  }
  std::string out;
  size_t i = 0;
  while (i < full.size()) {
    size_t end = full.find('/', i);
    if (end == std::string::npos) end = full.size();
    std::string part = full.substr(i, end - i);
    if (!part.empty() && part != ".") out += "/" + part;
    i = end + 1;
  }
  return out;
}

static bool same_name(const std::string &a, const std::string &b) {
  return a == b || same_file(a.c_str(), b.c_str()) || plain_path(a) == plain_path(b);
}

static int remove_entry(const char *path, const struct stat *, int, struct FTW *) {
  remove(path);
  return 0;
}

void end_build() {
  if (private_work && !work.empty()) nftw(work.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
  work.clear();
}

// A failed or stopped run leaves none of its outputs, the ones already in
// place neither, so that none is taken for the result of this run.
static void remove_outputs() {
  for (const std::string &name : output_names) remove_output(name);
}

void stop_if_signalled() {
  int sig = end_signal();
  if (!sig) return;
  remove_outputs();
  end_build();
  die_of_signal(sig);
}

static bool make_folders(const std::string &dir) {
  size_t i = 0;
  while (i <= dir.size()) {
    size_t end = dir.find('/', i);
    if (end == std::string::npos) end = dir.size();
    std::string sofar = dir.substr(0, end);
    if (!sofar.empty() && mkdir(sofar.c_str(), 0777) != 0 && errno != EEXIST) return false;
    i = end + 1;
  }
  struct stat st;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

static bool make_work_folder() {
  if (!req->keep.empty()) {
    if (!make_folders(req->keep)) {
      say("can not make folder '%s'", req->keep.c_str());
      return false;
    }
    work = req->keep;
    private_work = false;
  } else {
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + req->prog + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
      say("can not make a temporary folder '%s': %s", pattern.c_str(), strerror(errno));
      return false;
    }
    work = buf.data();
    private_work = true;
  }
  work_prefix = work + "/";
  shown_prefix = private_work ? work_prefix : "";
  return true;
}

// text without any mention of the private folder.
static std::string shown(std::string text) {
  if (shown_prefix.empty()) return text;
  size_t at = 0;
  while ((at = text.find(shown_prefix, at)) != std::string::npos)
    text.erase(at, shown_prefix.size());
  return text;
}

// What a step says besides its warnings and errors, shown only with -v: the
// compiler's first line (the name of the file it read, which -v shows as
// the user's source), and the loader's line for each module it loads.
struct chatter {
  std::string first_line;
  std::string first_shown;
  const std::vector<std::string> *modules = nullptr;
};

static std::string sift(const std::string &messages, const chatter &c, bool failed) {
  std::string text = messages;
  std::string first = c.first_line + "\n";
  if (!c.first_line.empty() && text.compare(0, first.size(), first) == 0) {
    text.erase(0, first.size());
    if (req->verbose) text.insert(0, c.first_shown + "\n");
  }
  // A failed link keeps the loader's lines: the last module named is the
  // one a fatal error is about.
  if (c.modules && !req->verbose && !failed) {
    std::string kept;
    size_t i = 0;
    while (i < text.size()) {
      size_t nl = text.find('\n', i);
      size_t end = nl == std::string::npos ? text.size() : nl;
      std::string line = text.substr(i, end - i);
      bool echo = false;
      for (const std::string &m : *c.modules) echo = echo || m == line;
      if (!echo) kept += text.substr(i, end + 1 - i);
      i = end + 1;
    }
    text = kept;
  }
  return shown(text);
}

// Runs one step; what and whose name it in the failure line ("compiling
// src/a.u failed").
static bool step(const char *what, const std::string &whose, const std::vector<std::string> &argv,
                 const chatter &c = chatter(), const std::string &folder = "") {
  stop_if_signalled();
  if (req->verbose && folder.empty()) fprintf(stderr, "%s\n", command_text(argv).c_str());
  if (req->verbose && !folder.empty())
    fprintf(stderr, "cd %s && %s\n", command_text({folder}).c_str(), command_text(argv).c_str());
  std::string messages;
  run_result r = run_program(argv, &messages, folder);
  stop_if_signalled();
  bool ok = r.started && r.status == 0;
  std::string text = sift(messages, c, !ok);
  fwrite(text.data(), 1, text.size(), stderr);
  if (!r.started) say("can not run '%s': %s", argv[0].c_str(), r.errno_text.c_str());
  if (r.signal) say("'%s' was stopped by signal %d", last_component(argv[0]).c_str(), r.signal);
  if (!ok && whose.empty()) say("%s failed", what);
  if (!ok && !whose.empty()) say("%s %s failed", what, whose.c_str());
  return ok;
}

static std::string tool(const char *name) { return req->tools + "/" + name; }

// Takes one input through its steps up to what the goal needs; the object
// module's name goes to *object.
static bool make_one(const input &in, std::string *object) {
  if (in.kind == IN_OBJECT) {
    *object = as_argument(in.path);
    return true;
  }
  std::string stem = work_prefix + in.base;
  *object = stem + ".o";
  if (in.kind == IN_ASSEMBLY)
    return step("assembling", in.path, {tool("uvas"), "-o", *object, as_argument(in.path)});
  if (in.kind == IN_EXECUTABLE)
    return step("converting", in.path, {tool("exe2ub"), as_argument(in.path), *object});

  std::vector<std::string> cpp = {tool("uvocpp")};
  cpp.insert(cpp.end(), req->cpp_options.begin(), req->cpp_options.end());
  if (req->deps) {
    std::vector<std::string> dep = {"-MD", "-MF", stem + ".d", "-MQ", in.target};
    cpp.insert(cpp.end(), dep.begin(), dep.end());
  }
  cpp.push_back(as_argument(in.path));
  cpp.push_back(stem + ".u");
  if (!step("preprocessing", in.path, cpp)) return false;
  if (req->goal == GOAL_PREPROCESSED) return true;
  // The compiler runs in the work folder on the base name, which it writes
  // into its output and prints first.
  chatter c;
  c.first_line = as_argument(in.base + ".u");
  c.first_shown = in.path;
  std::vector<std::string> compile = {tool("uvoc"), "-o", as_argument(in.base + ".ua"),
                                      c.first_line};
  if (!step("compiling", in.path, compile, c, work)) return false;
  if (req->goal == GOAL_ASSEMBLY) return true;
  // The map names the user's source, not the preprocessed copy uvoc read.
  return step("assembling", in.path, {tool("uvas"), "-n", in.path, "-o", *object, stem + ".ua"});
}

// Appends the file at path to out; false when it can not be read or out
// takes no more.
static bool append_file(const std::string &path, FILE *out) {
  FILE *in = fopen(path.c_str(), "rb");
  if (!in) return false;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, in)) > 0) fwrite(buf, 1, n, out);
  // A write that failed leaves its mark on out: a close or a flush later
  // need not report it.
  bool ok = !ferror(in) && !ferror(out);
  fclose(in);
  return ok;
}

// The name of the map beside an output, or "" for an output that takes
// none (a device, which is written into).
static std::string map_beside(const std::string &output) {
  return output.empty() || is_device(output) ? "" : output + map_extension;
}

static std::string image_dep_name(const std::string &image_name) {
  return req->dep_file.empty() ? replace_extension(image_name.c_str(), ".d") : req->dep_file;
}

// The checks made before any step, and the final names; false after a
// refusal has been printed.
static bool check(std::vector<input> &inputs, std::string *image_name) {
  build_goal goal = req->goal;
  int used = 0, sources = 0;
  for (input &in : inputs) {
    in.base = replace_extension(last_component(in.path).c_str(), "");
    in.kind = kind_of(in.path);
    in.used = goal == GOAL_IMAGE || (goal == GOAL_OBJECTS && in.kind != IN_OBJECT) ||
              in.kind == IN_SOURCE;
    used += in.used;
    sources += in.used && in.kind == IN_SOURCE;
  }
  if (goal != GOAL_IMAGE && used > 1 && !req->output.empty()) {
    say("can not use -o with %s and several files", goal_option[goal]);
    return false;
  }
  if (goal != GOAL_IMAGE && sources > 1 && !req->dep_file.empty()) {
    say("can not use -MF with %s and several files", goal_option[goal]);
    return false;
  }
  // The work folder holds each module under its base name.
  for (size_t i = 0; i < inputs.size(); i++) {
    const input &a = inputs[i];
    if (!a.used || a.kind == IN_OBJECT) continue;
    for (size_t j = 0; j < i; j++) {
      const input &b = inputs[j];
      if (b.used && b.kind != IN_OBJECT && b.base == a.base) {
        say("two modules named '%s'", a.base.c_str());
        return false;
      }
    }
  }
  bool ok = true;
  for (const input &in : inputs) {
    if (!is_readable_input(in.path)) {
      say("can not open file '%s'", in.path.c_str());
      ok = false;
    }
  }
  if (!ok) return false;
  for (const input &in : inputs) {
    if (!in.used) say("warning: '%s' is not used with %s", in.path.c_str(), goal_option[goal]);
  }

  std::vector<std::string> &names = output_names;
  if (goal == GOAL_IMAGE) {
    *image_name = req->output.empty() ? inputs[0].base + ".ux" : req->output;
    if (req->place) names.push_back(*image_name);
    if (req->place && !map_beside(*image_name).empty()) names.push_back(map_beside(*image_name));
    if (req->deps && sources > 0) names.push_back(image_dep_name(*image_name));
  }
  for (input &in : inputs) {
    if (!in.used) continue;
    if (goal == GOAL_IMAGE) {
      in.target = *image_name;
      continue;
    }
    in.out = req->output.empty() ? (goal == GOAL_PREPROCESSED ? "" : in.base + goal_default[goal])
                                 : req->output;
    if (!in.out.empty()) names.push_back(in.out);
    if (goal == GOAL_OBJECTS && !map_beside(in.out).empty()) {
      // A T module has no map: an older module's beside it must go.
      if (in.kind == IN_EXECUTABLE) {
        stale_maps.push_back(map_beside(in.out));
      } else {
        in.out_map = map_beside(in.out);
      }
      names.push_back(map_beside(in.out));
    }
    if (req->deps && in.kind == IN_SOURCE) {
      // -E to standard output makes no file: the rule names the object
      // module the source would give.
      in.target = in.out.empty() ? in.base + ".o" : in.out;
      in.dep = req->dep_file.empty() ? replace_extension(in.target.c_str(), ".d") : req->dep_file;
      names.push_back(in.dep);
    }
  }
  for (size_t i = 0; i < names.size(); i++) {
    for (const input &in : inputs) {
      if (same_file(names[i].c_str(), in.path.c_str())) {
        say("output '%s' is the input file", names[i].c_str());
        return false;
      }
    }
    for (size_t j = 0; j < i; j++) {
      if (same_name(names[i], names[j])) {
        say("two outputs named '%s'", names[i].c_str());
        return false;
      }
    }
  }
  return true;
}

static void warn_of(const std::string &text) { say("warning: %s", text.c_str()); }

// The image's map beside it in the work folder, made from the modules'
// maps (a module given as an object takes the map beside it, if any).
static bool map_image(const std::vector<input> &inputs, const std::string &linked,
                      const std::string &image_name) {
  std::vector<linked_module> modules;
  for (const input &in : inputs) {
    linked_module m;
    m.name = in.path;
    m.path = in.kind == IN_OBJECT ? in.path : work_prefix + in.base + ".o";
    if (in.kind != IN_EXECUTABLE) m.map_path = m.path + map_extension;
    modules.push_back(m);
  }
  std::string map = linked + map_extension;
  if (!write_image_map(linked, map, modules, warn_of)) {
    say("can not write file '%s'", shown(map).c_str());
    return false;
  }
  if (req->place && !map_beside(image_name).empty())
    finals.push_back({map, map_beside(image_name)});
  return true;
}

// Links the objects into the image, and gathers the dependency rules of
// every source into the image's one dependency file.
static bool link(const std::vector<input> &inputs, const std::vector<std::string> &objects,
                 const std::string &image_name, std::string *image) {
  std::string linked = work_prefix + inputs[0].base + ".ux";
  std::vector<std::string> argv = {tool("uvl"), "-o", linked};
  argv.insert(argv.end(), objects.begin(), objects.end());
  chatter c;
  c.modules = &objects;
  if (!step("linking", "", argv, c)) return false;
  *image = linked;
  if (req->place) finals.push_back({linked, image_name});
  if (!map_image(inputs, linked, image_name)) return false;
  if (!req->deps) return true;
  // No base name holds a '.', so this name is no module's.
  std::string all = work_prefix + ".deps";
  FILE *f = fopen(all.c_str(), "wb");
  bool ok = f != nullptr, any = false;
  for (const input &in : inputs) {
    if (in.kind != IN_SOURCE) continue;
    any = true;
    if (f && !append_file(work_prefix + in.base + ".d", f)) ok = false;
  }
  if (f && fclose(f) != 0) ok = false;
  if (!ok) {
    say("can not write file '%s'", image_dep_name(image_name).c_str());
    return false;
  }
  if (any) finals.push_back({all, image_dep_name(image_name)});
  return true;
}

int build(const build_request &request, std::string *image) {
  req = &request;
  finals.clear();
  output_names.clear();
  stale_maps.clear();
  std::vector<input> inputs;
  for (const std::string &f : request.files) {
    input in;
    in.path = f;
    inputs.push_back(in);
  }
  std::string image_name;
  if (!check(inputs, &image_name)) return 1;
  if (!make_work_folder()) return 1;

  // Each input through its steps; a failure stops that input only, so that
  // one run reports the faults of every file.
  bool ok = true;
  std::vector<std::string> objects;
  for (const input &in : inputs) {
    if (!in.used) continue;
    std::string object;
    if (!make_one(in, &object)) {
      ok = false;
      continue;
    }
    objects.push_back(object);
    std::string stem = work_prefix + in.base;
    if (request.goal != GOAL_IMAGE && !in.out.empty())
      finals.push_back({stem + goal_work_file[request.goal], in.out});
    if (!in.out_map.empty()) finals.push_back({stem + ".o" + map_extension, in.out_map});
    if (!in.dep.empty()) finals.push_back({stem + ".d", in.dep});
  }
  if (ok && request.goal == GOAL_IMAGE) ok = link(inputs, objects, image_name, image);
  stop_if_signalled();
  if (ok && request.goal == GOAL_PREPROCESSED) {
    for (const input &in : inputs) {
      if (in.used && in.out.empty() && !append_file(work_prefix + in.base + ".u", stdout))
        ok = false;
    }
    if (fflush(stdout) != 0 || ferror(stdout)) {
      stop_if_signalled();
      say("can not write to standard output");
      ok = false;
    }
  }
  if (ok) {
    hold_end_signals();
    for (const final_output &f : finals) {
      if (!place_file(f.from, f.to)) {
        say("can not write file '%s'", f.to.c_str());
        ok = false;
        break;
      }
    }
    if (ok) {
      for (const std::string &name : stale_maps) remove_output(name);
    }
    release_end_signals();
  }
  if (!ok) {
    remove_outputs();
    return 1;
  }
  return 0;
}
