// Outputs written whole or not at all (output.h).
#include "output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

// Mode of a new file before the umask, as fopen would make it.
constexpr mode_t NEW_FILE_MODE = 0666;
// The permission bits an existing output passes on to its replacement.
constexpr mode_t PERMISSION_BITS = 0777;
// What mkstemp replaces with unique characters.
static const char temp_unique[] = "XXXXXX";
// Links followed before a name is taken for a loop, as the system does.
const int MAX_LINK_HOPS = 40;
// The signals that end a run early and are caught to remove the temporary
// file: the terminal's interrupt and hang-up, the polite kill, and a reader
// of standard output that has gone.
static const int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
const int STOP_SIGNAL_COUNT = sizeof stop_signals / sizeof stop_signals[0];

// The outputs whose temporary file exists.  The list changes only while the
// stop signals are blocked, so the handler always finds it whole.
static output_file *pending;
static struct sigaction previous_actions[STOP_SIGNAL_COUNT];
static bool exit_hook_set;

// The folder part of name, with its final '/', or "" for the current one.
static std::string folder_of(const std::string &name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The text of the symbolic link path; false when it cannot be read.
static bool read_link(const std::string &path, std::string *text) {
  for (size_t size = 256;; size *= 2) {
    text->resize(size);
    ssize_t n = readlink(path.c_str(), &(*text)[0], size);
    if (n < 0) return false;
    if (static_cast<size_t>(n) < size) {
      text->resize(static_cast<size_t>(n));
      return true;
    }
  }
}

// The file that name leads to through its symbolic links (which need not
// exist yet); false for a loop or a link that cannot be read.
static bool follow_links(const char *name, std::string *path) {
  *path = name;
  for (int hops = 0; hops <= MAX_LINK_HOPS; ++hops) {
    struct stat st;
    if (lstat(path->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string text;
    if (!read_link(*path, &text) || text.empty()) return false;
    *path = text[0] == '/' ? text : folder_of(*path) + text;
  }
  return false;
}

// Whether st is the file that standard output or standard error writes:
// /dev/stdout and the like name the stream, which keeps writing where it is.
static bool is_standard_stream(const struct stat &st) {
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream;
    if (fstat(fd, &stream) == 0 && stream.st_dev == st.st_dev && stream.st_ino == st.st_ino)
      return true;
  }
  return false;
}

// Ends the run when a stop signal arrives: only calls that are safe in a
// handler, on names made beforehand.
static void on_stop_signal(int) {
  for (output_file *o = pending; o; o = o->next_pending) unlink(o->temp_name);
  _exit(1);
}

static void block_stop_signals(sigset_t *old) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : stop_signals) sigaddset(&set, sig);
  sigprocmask(SIG_BLOCK, &set, old);
}

// The handler is set while a temporary file exists.  A signal the run was
// told to ignore (nohup) stays ignored.
static void set_stop_handlers(void) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = on_stop_signal;
  sigfillset(&action.sa_mask);
  for (int i = 0; i < STOP_SIGNAL_COUNT; ++i) {
    sigaction(stop_signals[i], nullptr, &previous_actions[i]);
    if (previous_actions[i].sa_handler != SIG_IGN) sigaction(stop_signals[i], &action, nullptr);
  }
}

static void restore_stop_handlers(void) {
  for (int i = 0; i < STOP_SIGNAL_COUNT; ++i)
    sigaction(stop_signals[i], &previous_actions[i], nullptr);
}

// An exit before the output is closed (a fatal error, a failure of the
// converter) settles it as its exit fate says.
static void settle_at_exit(void) {
  while (pending) close_output(pending, pending->exit_fate);
}

// Makes the temporary file for o and puts o on the pending list, with the
// stop signals blocked so that no signal finds the file unlisted.
static int make_temp_file(output_file *o) {
  sigset_t old;
  block_stop_signals(&old);
  int fd = mkstemp(o->temp_name);
  if (fd >= 0) {
    if (!pending) set_stop_handlers();
    o->next_pending = pending;
    pending = o;
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (fd >= 0 && !exit_hook_set) exit_hook_set = atexit(settle_at_exit) == 0;
  return fd;
}

// Puts the temporary file in the final file's place; false when it cannot.
// An existing plain file is swapped with the temporary file, which then
// holds the earlier text and is removed: a rename over an existing file
// makes ext4 write the new file's blocks out at once, which cost the
// benchmark's compile a sixth of its time.  Either way the final name
// holds one whole file at every moment.
static bool put_in_place(output_file *o) {
  struct stat st;
  if (lstat(o->final_path, &st) == 0 && S_ISREG(st.st_mode) &&
      renameat2(AT_FDCWD, o->temp_name, AT_FDCWD, o->final_path, RENAME_EXCHANGE) == 0) {
    unlink(o->temp_name);
    return true;
  }
  // No earlier file, or a file system that cannot swap two names.
  return rename(o->temp_name, o->final_path) == 0;
}

// Removes the temporary file (or puts it in place of the final file when
// keep) and takes o off the pending list; false when that fails.
static bool drop_temp_file(output_file *o, bool keep) {
  sigset_t old;
  block_stop_signals(&old);
  bool renamed = keep && put_in_place(o);
  if (!renamed) unlink(o->temp_name);
  for (output_file **p = &pending; *p; p = &(*p)->next_pending) {
    if (*p == o) {
      *p = o->next_pending;
      break;
    }
  }
  if (!pending) restore_stop_handlers();
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return renamed;
}

// The mode a new file gets from fopen: NEW_FILE_MODE under the umask.
static mode_t new_file_mode(void) {
  mode_t mask = umask(0);
  umask(mask);
  return NEW_FILE_MODE & ~mask;
}

// The replacement of an existing file keeps its owner and group where the
// run may give them (root may give any; others a group of their own).
static void pass_on_owner(int fd, const struct stat &st) {
  if (fchown(fd, st.st_uid, st.st_gid) == 0) return;
  if (fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0) return;
}

bool open_output(output_file *o, const char *name, const char *mode, const char *temp_stem) {
  memset(o, 0, sizeof *o);
  o->exit_fate = OUT_DELETE;
  if (name[0] == '\0') return false;
  o->name = strdup(name);
  if (!o->name) return false;
  // What the name stands for as the system sees it, the links of /proc
  // (/dev/stdout to a pipe) included.
  struct stat st;
  bool exists = stat(name, &st) == 0;
  if (exists && (!S_ISREG(st.st_mode) || is_standard_stream(st))) {
    // A folder fails here, as fopen fails it.
    o->stream = fopen(name, mode);
    return o->stream != nullptr;
  }
  std::string path;
  if (!follow_links(name, &path)) return false;
  o->final_path = strdup(path.c_str());
  if (!o->final_path) return false;
  // A plain fopen would refuse to write the file; so does the run.
  if (exists && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  o->temp_name = strdup((folder_of(path) + temp_stem + temp_unique).c_str());
  if (!o->temp_name) return false;
  int fd = make_temp_file(o);
  if (fd < 0) {
    free(o->temp_name);
    o->temp_name = nullptr;
    return false;
  }
  if (exists) {
    pass_on_owner(fd, st);
    fchmod(fd, st.st_mode & PERMISSION_BITS);
  } else {
    fchmod(fd, new_file_mode());
  }
  o->stream = fdopen(fd, mode);
  if (!o->stream) {
    close(fd);
    drop_temp_file(o, false);
    return false;
  }
  return true;
}

out_result close_output(output_file *o, out_fate fate) {
  if (!o->name || o->settled) return OUT_DONE;
  o->settled = true;
  bool written = true;
  if (o->stream) {
    // A write that failed earlier leaves only the error indicator.
    written = !ferror(o->stream);
    written = fclose(o->stream) == 0 && written;
    o->stream = nullptr;
  }
  bool keep = fate == OUT_KEEP && written;
  // A result to be kept that was not written whole is settled as deleted.
  out_result result = fate == OUT_KEEP && !written ? OUT_WRITE_FAILED : OUT_DONE;
  if (!o->temp_name) return result;
  if (drop_temp_file(o, keep)) return OUT_DONE;
  if (keep) return OUT_RENAME_FAILED;
  // The link itself goes, never the file it leads to.
  if (fate != OUT_ABANDON) unlink(o->name);
  return result;
}
