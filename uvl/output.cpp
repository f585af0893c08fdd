#include "output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "diag.h"
#include "loader.h"
#include "mem.h"

// The temporary file: this stem, then what mkstemp makes unique.
static const char temp_stem[] = "$$uvl$$.";
static const char temp_unique[] = "XXXXXX";
// Mode of a new file before the umask, as fopen would make it.
constexpr mode_t NEW_FILE_MODE = 0666;

// The folder part of name, with its final '/', or "" for the current one.
static std::string folder_of(const char *name) {
  const char *slash = strrchr(name, '/');
  return slash ? std::string(name, slash + 1 - name) : std::string();
}

void open_output(out_file *o, const char *name) {
  o->name = copy_name(name);
  o->temp_name = nullptr;
  struct stat st;
  if (name[0] == '\0' || (stat(name, &st) == 0 && !S_ISREG(st.st_mode))) {
    // must_fopen refuses a folder or an empty name in the usual words.
    o->stream = must_fopen(name, "wb");
    return;
  }
  std::string pattern = folder_of(name) + temp_stem + temp_unique;
  o->temp_name = copy_name(pattern.c_str());
  int fd = mkstemp(o->temp_name);
  if (fd < 0) {
    // A folder that takes no new file: the output is opened under its own
    // name, which either works or reports the name that was asked for.
    free(o->temp_name);
    o->temp_name = nullptr;
    o->stream = must_fopen(name, "wb");
    return;
  }
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, NEW_FILE_MODE & ~mask);
  o->stream = fdopen(fd, "wb");
  if (!o->stream) {
    close(fd);
    o->stream = must_fopen(o->temp_name, "wb");
  }
}

void close_output(out_file *o, out_fate fate) {
  if (!o->stream) return;
  fclose(o->stream);
  o->stream = nullptr;
  if (!o->temp_name) return;
  if (fate != OUT_KEEP) {
    remove(o->temp_name);
    if (fate == OUT_DELETE) remove(o->name);
    return;
  }
  if (rename(o->temp_name, o->name) != 0) {
    remove(o->temp_name);
    error_msg("can not replace file '%s'", o->name);
  }
}
