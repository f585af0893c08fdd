/*
 * Starts programs with posix_spawn and turns the way each one ends into a run_result. start does
 * the spawning for run_program and start_piped, and wait_program collects the child. They share
 * two flags with the signal handler: running_pid, set by start and cleared by wait_program, names
 * the one child a signal is passed to, and caught_signal keeps the first signal for end_signal.
 * After start_piped the caller owns the pipe's reading end and must still call wait_program. The
 * rest finds the program's own folder and prints a command in shell form.
 */
#include "process.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char **environ;

static const int end_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The handler touches both, so they have the type that C++ lets a handler read and write whole.
// running_pid is 0 when there is no child, and the handler tests for that because kill with pid 0
// would signal our whole process group.
static volatile sig_atomic_t caught_signal = 0;
static volatile sig_atomic_t running_pid = 0;

// A terminal's interrupt reaches the running program too, but a signal
// sent to us alone must stop it as well.  The program's own broken pipe is
// its own affair, and ours never concerns it.
static void on_end_signal(int sig) {
  if (!caught_signal) caught_signal = sig;
  pid_t pid = running_pid;
  if (pid > 0 && sig != SIGPIPE) kill(pid, sig);
}

void catch_end_signals() {
  struct sigaction act;
  memset(&act, 0, sizeof act);
  act.sa_handler = on_end_signal;
  sigemptyset(&act.sa_mask);
  // A read or wait that the handler interrupts is resumed where the system allows it; the loops
  // below retry on EINTR for the rest.
  act.sa_flags = SA_RESTART;
  for (int sig : end_signals) {
    struct sigaction old;
    // A signal our caller ignores (nohup, a background job) stays ignored.
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &act, nullptr);
  }
}

int end_signal() { return caught_signal; }

[[noreturn]] void die_of_signal(int sig) {
  // The default action must be back and the signal unblocked before raise, or the handler would
  // run again or the signal stay pending. _exit is reached only if the process survives that;
  // SIGINT (2) then gives 130.
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

static void mask_end_signals(int how) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : end_signals) sigaddset(&set, sig);
  sigprocmask(how, &set, nullptr);
}

// Blocked signals stay pending, so one that arrives in between reaches the handler at the release.
void hold_end_signals() { mask_end_signals(SIG_BLOCK); }
void release_end_signals() { mask_end_signals(SIG_UNBLOCK); }

// The path of name found in PATH, or "" when it is not there.
static std::string search_path(const char *name) {
  const char *path = getenv("PATH");
  if (!path) return "";
  std::string dirs = path;
  size_t start = 0;
  // The <= lets an empty last entry count: "/bin:" has size 5, and the pass with start 5 yields an
  // empty entry, which stands for the current folder.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

std::string own_folder(const char *argv0) {
  std::string exe;
  std::vector<char> buf(PATH_MAX);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) break;
    // readlink cuts a long path silently, so a result that fills the buffer may be incomplete and
    // is read again into one twice as large.
    if (static_cast<size_t>(n) < buf.size()) {
      exe.assign(buf.data(), n);
      break;
    }
    buf.resize(buf.size() * 2);
  }
  if (exe.empty()) {
    // Without /proc: the name we were started by, looked up as a shell would.
    std::string name = strchr(argv0, '/') ? std::string(argv0) : search_path(argv0);
    char *real = name.empty() ? nullptr : realpath(name.c_str(), nullptr);
    if (real) {
      exe = real;
      free(real);
    } else {
      exe = name;
    }
  }
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return exe.substr(0, slash);
}

// The pointers borrow the strings of argv, which must stay unchanged while the result is in use.
static std::vector<char *> c_argv(const std::vector<std::string> &argv) {
  std::vector<char *> v;
  for (const std::string &a : argv) v.push_back(const_cast<char *>(a.c_str()));
  v.push_back(nullptr);
  return v;
}

static run_result not_started(int err) {
  run_result r{false, 0, 0, strerror(err)};
  return r;
}

run_result wait_program(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      running_pid = 0;
      return not_started(errno);
    }
  }
  // Once the child is collected its number may be given to another process, so the handler must no
  // longer signal it.
  running_pid = 0;
  run_result r{true, 0, 0, ""};
  if (WIFEXITED(status)) {
    r.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    r.signal = WTERMSIG(status);
    r.status = 128 + r.signal;
  }
  return r;
}

// Starts argv with standard output (and, when both_streams, standard error)
// going to the pipe's writing end out_fd; -1 shares ours.
static run_result start(const std::vector<std::string> &argv, int out_fd, bool both_streams,
                        bool search, const std::string &folder, pid_t *pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (out_fd >= 0) {
    // The copy made by dup2 stays open in the new program, while the pipe's own ends close there
    // because of O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
    if (both_streams) posix_spawn_file_actions_adddup2(&actions, out_fd, STDERR_FILENO);
  }
  std::vector<char *> v = c_argv(argv);
  int err = search ? posix_spawnp(pid, v[0], &actions, nullptr, v.data(), environ)
                   : posix_spawn(pid, v[0], &actions, nullptr, v.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return not_started(err);
  // Set before caught_signal is tested: a later signal finds the pid in the handler, an earlier
  // one is seen by the test.
  running_pid = *pid;
  // A signal that came while it was being started is passed on now.
  if (caught_signal && caught_signal != SIGPIPE) kill(*pid, caught_signal);
  run_result r{true, 0, 0, ""};
  return r;
}

run_result start_piped(const std::vector<std::string> &argv, int *fd, int *pid, bool search) {
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) return not_started(errno);
  pid_t child = 0;
  run_result r = start(argv, p[1], false, search, "", &child);
  close(p[1]);
  if (!r.started) {
    close(p[0]);
    return r;
  }
  *fd = p[0];
  *pid = child;
  return r;
}

run_result run_program(const std::vector<std::string> &argv, std::string *messages,
                       const std::string &folder) {
  pid_t pid = 0;
  if (!messages) {
    run_result r = start(argv, -1, false, false, folder, &pid);
    return r.started ? wait_program(pid) : r;
  }
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) return not_started(errno);
  run_result r = start(argv, p[1], true, false, folder, &pid);
  // Our copy of the writing end must go, or the read loop would never see the end of the pipe.
  close(p[1]);
  if (!r.started) {
    close(p[0]);
    return r;
  }
  char buf[4096];
  // Reading to the end comes before waiting; a child that filled the pipe would otherwise block
  // while we waited for it.
  for (;;) {
    ssize_t n = read(p[0], buf, sizeof buf);
    if (n > 0) {
      messages->append(buf, n);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(p[0]);
  return wait_program(pid);
}

// Characters a shell takes literally in a word.
static bool plain_word(const std::string &w) {
  // An empty argument needs quotes, or it would vanish from the command.
  if (w.empty()) return false;
  for (unsigned char c : w) {
    if (!(isalnum(c) || strchr("_-./=+,:@%", c))) return false;
  }
  return true;
}

std::string command_text(const std::vector<std::string> &argv) {
  std::string text;
  for (const std::string &a : argv) {
    if (!text.empty()) text += ' ';
    if (plain_word(a)) {
      text += a;
      continue;
    }
    text += '\'';
    // A quote can not stand inside single quotes, so it closes them, adds \' and opens them again:
    // it's becomes 'it'\''s'.
    for (char c : a) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    text += '\'';
  }
  return text;
}
