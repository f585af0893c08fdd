// Starting other programs for the stand-ins that chain steps (uvcc,
// uvorun, uvocpp): each program is started directly, never through a
// shell, so no file name can change what a command does.  The signals that
// end a run are caught, passed on to the program running at the time, and
// left for the caller to honour once it has cleaned up.
#ifndef UVO_STANDIN_PROCESS_H
#define UVO_STANDIN_PROCESS_H

#include <string>
#include <vector>

// How a program ended.
struct run_result {
  bool started;  // false: it could not be started (errno_text says why)
  int status;    // its exit status, when it exited
  int signal;    // the signal that killed it, else 0
  std::string errno_text;
};

// The folder of the running program, symbolic links resolved, without a
// final '/': the stand-ins look for their siblings there.
std::string own_folder(const char *argv0);

// Catches SIGINT, SIGTERM, SIGHUP and SIGPIPE.  A caught signal is passed on
// to the program being waited for and recorded; end_signal returns it (0
// while none came).
void catch_end_signals();
int end_signal();

// Ends the process as the signal would have ended it.
[[noreturn]] void die_of_signal(int sig);

// Holds the caught signals back while a few files are put in place, so that
// a run is never stopped half way through that.
void hold_end_signals();
void release_end_signals();

// Runs argv (argv[0] a path) and waits for it.  With messages non-null,
// its standard output and standard error are read into *messages;
// otherwise it shares ours.  With folder not empty it runs there.
run_result run_program(const std::vector<std::string> &argv, std::string *messages,
                       const std::string &folder = "");

// Starts argv (argv[0] a path, or a name looked up in PATH when search is
// true) with its standard output into a pipe; *fd is the pipe's reading
// end and *pid the program.  wait_program waits for it.
run_result start_piped(const std::vector<std::string> &argv, int *fd, int *pid, bool search);
run_result wait_program(int pid);

// argv as a shell would take it back, for -v.
std::string command_text(const std::vector<std::string> &argv);

#endif
