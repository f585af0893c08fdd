// The output writer: a result takes its name whole or not at all, through
// links, beside other runs, across exits and stop signals.
#include "output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "diag.h"
#include "mem.h"

namespace {

const char stem[] = "$$test$$.";
const uid_t NOBODY = 65534;

std::string slurp(const std::string &path) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return "<none>";
  std::string s;
  int c;
  while ((c = getc(f)) != EOF) s += static_cast<char>(c);
  fclose(f);
  return s;
}

void spit(const std::string &path, const std::string &text) {
  FILE *f = fopen(path.c_str(), "wb");
  fputs(text.c_str(), f);
  fclose(f);
}

bool is_link(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The names in folder, sorted.
std::vector<std::string> names_in(const std::string &folder) {
  std::vector<std::string> names;
  std::string command = "ls -A '" + folder + "'";
  FILE *p = popen(command.c_str(), "r");
  char line[512];
  while (p && fgets(line, sizeof line, p)) {
    line[strcspn(line, "\n")] = '\0';
    names.push_back(line);
  }
  if (p) pclose(p);
  std::sort(names.begin(), names.end());
  return names;
}

using names = std::vector<std::string>;

// In a death test's child: as the user nobody when running as root, whom
// permission bits bind.
void become_nobody(void) {
  if (getuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) exit(2);
}

// folder holds one file, p.ux, whose text is "old".  Opened as nobody, the
// output p.ux is refused, and the file stays as it was and alone.
void expect_earlier_output_refused(const std::string &folder) {
  std::string name = folder + "/p.ux";
  EXPECT_EXIT(
      {
        become_nobody();
        output_file o{};
        bool opened = open_output(&o, name.c_str(), "wb", stem);
        bool alone = names_in(folder) == names{"p.ux"};
        exit(!opened && slurp(name) == "old" && alone ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

class OutputTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    char pattern[] = "/tmp/uvo-output-XXXXXX";
    dir = mkdtemp(pattern);
  }
  void TearDown() override {
    chmod(dir.c_str(), 0755);
    int ignored = system(("chmod -R u+w '" + dir + "' 2>/dev/null; rm -rf '" + dir + "'").c_str());
    (void)ignored;
  }
  std::string at(const char *name) { return dir + "/" + name; }
};

TEST_F(OutputTest, TwoOutputsInOneFolderNeverShareAFile) {
  output_file a{}, b{};
  ASSERT_TRUE(open_output(&a, at("a.ux").c_str(), "wb", stem));
  ASSERT_TRUE(open_output(&b, at("b.ux").c_str(), "wb", stem));
  ASSERT_NE(a.temp_name, nullptr);
  ASSERT_NE(b.temp_name, nullptr);
  EXPECT_STRNE(a.temp_name, b.temp_name);
  EXPECT_EQ(std::string(a.temp_name).rfind(dir + "/$$test$$.", 0), 0u);
  fputs("first", a.stream);
  fputs("second", b.stream);
  EXPECT_EQ(close_output(&b, OUT_KEEP), OUT_DONE);
  EXPECT_EQ(close_output(&a, OUT_KEEP), OUT_DONE);
  EXPECT_EQ(slurp(at("a.ux")), "first");
  EXPECT_EQ(slurp(at("b.ux")), "second");
  EXPECT_EQ(names_in(dir), (names{"a.ux", "b.ux"}));
}

TEST_F(OutputTest, TheFinalNameIsReplacedOnlyAtTheEnd) {
  spit(at("p.ux"), "old text, longer than the new");
  output_file o{};
  ASSERT_TRUE(open_output(&o, at("p.ux").c_str(), "wb", stem));
  fputs("new", o.stream);
  fflush(o.stream);
  EXPECT_EQ(slurp(at("p.ux")), "old text, longer than the new");
  EXPECT_EQ(close_output(&o, OUT_KEEP), OUT_DONE);
  EXPECT_EQ(slurp(at("p.ux")), "new");
  // A second close changes nothing.
  EXPECT_EQ(close_output(&o, OUT_DELETE), OUT_DONE);
  EXPECT_EQ(slurp(at("p.ux")), "new");
}

TEST_F(OutputTest, DeleteRemovesTheOldFileAbandonKeepsIt) {
  spit(at("d.ux"), "old");
  spit(at("k.ux"), "old");
  output_file d{}, k{};
  ASSERT_TRUE(open_output(&d, at("d.ux").c_str(), "wb", stem));
  ASSERT_TRUE(open_output(&k, at("k.ux").c_str(), "wb", stem));
  fputs("new", d.stream);
  fputs("new", k.stream);
  EXPECT_EQ(close_output(&d, OUT_DELETE), OUT_DONE);
  EXPECT_EQ(close_output(&k, OUT_ABANDON), OUT_DONE);
  EXPECT_EQ(names_in(dir), (names{"k.ux"}));
  EXPECT_EQ(slurp(at("k.ux")), "old");
}

TEST_F(OutputTest, NewFileModeFollowsTheUmask) {
  mode_t old = umask(027);
  output_file o{};
  ASSERT_TRUE(open_output(&o, at("m.ux").c_str(), "wb", stem));
  close_output(&o, OUT_KEEP);
  umask(old);
  struct stat st;
  ASSERT_EQ(stat(at("m.ux").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// As a plain fopen would leave it: the file rewritten keeps its mode.
TEST_F(OutputTest, AReplacedFileKeepsItsMode) {
  for (mode_t mode : {0600, 0755, 0640}) {
    spit(at("m.ux"), "old");
    ASSERT_EQ(chmod(at("m.ux").c_str(), mode), 0);
    output_file o{};
    ASSERT_TRUE(open_output(&o, at("m.ux").c_str(), "wb", stem));
    close_output(&o, OUT_KEEP);
    struct stat st;
    ASSERT_EQ(stat(at("m.ux").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode);
  }
}

TEST_F(OutputTest, ANameWithoutFolderGoesToTheCurrentFolder) {
  char *here = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  output_file o{};
  ASSERT_TRUE(open_output(&o, "plain.ux", "wb", stem));
  EXPECT_EQ(std::string(o.temp_name).rfind("$$test$$.", 0), 0u);
  close_output(&o, OUT_KEEP);
  EXPECT_EQ(slurp("plain.ux"), "");
  ASSERT_EQ(chdir(here), 0);
  free(here);
}

TEST_F(OutputTest, AFailedRenameIsReportedAndLeavesNoTemporaryFile) {
  output_file o{};
  must_open_output(&o, at("r.ux").c_str(), "wb", stem);
  ASSERT_NE(o.temp_name, nullptr);
  ASSERT_EQ(mkdir(at("r.ux").c_str(), 0755), 0);  // a folder takes its place
  ASSERT_EQ(mkdir(at("r.ux/inside").c_str(), 0755), 0);
  src_line = 0;
  error_count = 0;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(close_checked_output(&o, OUT_KEEP));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "error : can not replace file '" + dir + "/r.ux'\n");
  EXPECT_EQ(error_count, 1);
  EXPECT_EQ(names_in(dir), (names{"r.ux"}));
  EXPECT_EQ(names_in(at("r.ux")), (names{"inside"}));
}

// A write error shows when the output is kept: no file is left under the
// name, neither the new nor the earlier one.  The size limit makes the
// write fail (its signal ignored, as the loader's and the compiler's
// writes would see it when the disk is full).
TEST_F(OutputTest, AWriteErrorLeavesNoOutput) {
  spit(at("w.ux"), "old");
  EXPECT_EXIT(
      {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = 4;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) exit(2);
        output_file o{};
        if (!open_output(&o, at("w.ux").c_str(), "wb", stem)) exit(3);
        setvbuf(o.stream, nullptr, _IONBF, 0);
        fputs("more than four bytes", o.stream);
        bool reported = !close_checked_output(&o, OUT_KEEP);
        exit(reported && names_in(dir).empty() ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(OutputTest, ADeviceIsWrittenDirectlyAndNeverRemoved) {
  std::string dev = at("null");
  if (mknod(dev.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no mknod here";
  for (out_fate fate : {OUT_KEEP, OUT_DELETE, OUT_ABANDON}) {
    output_file o{};
    ASSERT_TRUE(open_output(&o, dev.c_str(), "wb", stem));
    EXPECT_EQ(o.temp_name, nullptr);
    fputs("image", o.stream);
    EXPECT_EQ(close_output(&o, fate), OUT_DONE);
    struct stat st;
    ASSERT_EQ(stat(dev.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
  EXPECT_EQ(names_in(dir), (names{"null"}));
}

// /dev/stdout and its like name the file that standard output writes: the
// output goes into the stream where it stands, as it always has; so it does
// when the file is named as the output itself.  The names are the links of
// /proc, which lead to the file the stream writes.
TEST_F(OutputTest, TheFileOfStandardOutputIsWrittenDirectly) {
  std::string file = at("captured");
  for (std::string name : {std::string("/proc/self/fd/1"), file}) {
    SCOPED_TRACE(name);
    EXPECT_EXIT(
        {
          FILE *f = fopen(file.c_str(), "w");
          if (!f || dup2(fileno(f), STDOUT_FILENO) < 0) exit(2);
          output_file o{};
          if (!open_output(&o, name.c_str(), "w", stem)) exit(3);
          bool direct = o.temp_name == nullptr;
          fputs("text", o.stream);
          close_output(&o, OUT_KEEP);
          bool alone = names_in(dir) == names{"captured"};
          exit(direct && alone && slurp(file) == "text" ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Standard output into a pipe, named by its link in /proc: written directly.
TEST_F(OutputTest, APipeIsWrittenDirectly) {
  EXPECT_EXIT(
      {
        int ends[2];
        if (pipe(ends) != 0 || dup2(ends[1], STDOUT_FILENO) < 0) exit(2);
        output_file o{};
        if (!open_output(&o, "/proc/self/fd/1", "w", stem)) exit(3);
        bool direct = o.temp_name == nullptr;
        fputs("text", o.stream);
        close_output(&o, OUT_KEEP);
        char got[5] = {};
        bool read_back = read(ends[0], got, 4) == 4 && strcmp(got, "text") == 0;
        exit(direct && read_back ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(OutputTest, NamesThatCannotBeAnOutputAreRefused) {
  ASSERT_EQ(mkdir(at("folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink("loop2", at("loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", at("loop2").c_str()), 0);
  for (std::string name : {std::string(), at("folder"), at("loop1"), at("missing/x.ux")}) {
    output_file o{};
    EXPECT_FALSE(open_output(&o, name.c_str(), "wb", stem)) << name;
    EXPECT_EQ(o.stream, nullptr) << name;
  }
  EXPECT_EQ(names_in(dir), (names{"folder", "loop1", "loop2"}));
  EXPECT_EXIT(
      {
        dup2(2, 1);
        output_file o{};
        must_open_output(&o, at("folder").c_str(), "wb", stem);
      },
      ::testing::ExitedWithCode(1), "fatal error : can not open file '" + at("folder") + "'\n");
}

// A folder that takes no new file cannot hold the result until it is whole:
// the output is refused, and the file in it stays as it was.  Root may
// write anywhere, so the check runs as nobody then.
TEST_F(OutputTest, AFolderThatTakesNoNewFileIsRefused) {
  std::string ro = at("ro"), name = ro + "/p.ux";
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(ro.c_str(), 0755), 0);
  spit(name, "old");
  ASSERT_EQ(chmod(name.c_str(), 0666), 0);
  ASSERT_EQ(chmod(ro.c_str(), 0555), 0);
  expect_earlier_output_refused(ro);
}

// A file the user may not write is refused as a plain fopen refuses it,
// though the folder would take the replacement.
TEST_F(OutputTest, AFileTheUserMayNotWriteIsRefused) {
  std::string name = at("p.ux");
  ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
  spit(name, "old");
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
  expect_earlier_output_refused(dir);
}

// The link stays a link: a kept result replaces the file it leads to
// (through a chain of links, relative ones read from the link's folder); a
// failed run removes the link and leaves that file alone.
TEST_F(OutputTest, ALinkLeadsTheResultToItsFile) {
  ASSERT_EQ(mkdir(at("t").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(at("l").c_str(), 0755), 0);
  ASSERT_EQ(symlink("../t/target", at("l/middle").c_str()), 0);
  ASSERT_EQ(symlink("middle", at("l/out").c_str()), 0);
  struct {
    out_fate fate;
    const char *target;
    bool link_stays;
  } cases[] = {
      {OUT_KEEP, "new", true},
      {OUT_DELETE, "old", false},
      {OUT_ABANDON, "old", true},
  };
  for (auto &c : cases) {
    spit(at("t/target"), "old");
    if (!is_link(at("l/out"))) {
      ASSERT_EQ(symlink("middle", at("l/out").c_str()), 0);
    }
    output_file o{};
    ASSERT_TRUE(open_output(&o, at("l/out").c_str(), "wb", stem));
    EXPECT_EQ(std::string(o.temp_name).rfind(dir + "/l/../t/$$test$$.", 0), 0u) << o.temp_name;
    fputs("new", o.stream);
    close_output(&o, c.fate);
    EXPECT_EQ(slurp(at("t/target")), c.target) << c.fate;
    EXPECT_EQ(is_link(at("l/out")), c.link_stays) << c.fate;
    EXPECT_EQ(names_in(at("t")), (names{"target"})) << c.fate;
  }
}

TEST_F(OutputTest, ALinkToNoFileMakesTheFile) {
  ASSERT_EQ(symlink(at("made").c_str(), at("out").c_str()), 0);
  output_file o{};
  ASSERT_TRUE(open_output(&o, at("out").c_str(), "wb", stem));
  fputs("new", o.stream);
  close_output(&o, OUT_KEEP);
  EXPECT_TRUE(is_link(at("out")));
  EXPECT_EQ(slurp(at("made")), "new");
}

// Another name of the same file keeps the earlier text unless the run
// succeeds under this name; then only this name has the new one.
TEST_F(OutputTest, AHardLinkNeverSeesAFailedRun) {
  for (out_fate fate : {OUT_KEEP, OUT_DELETE, OUT_ABANDON}) {
    remove(at("a").c_str());
    remove(at("b").c_str());
    spit(at("a"), "old");
    ASSERT_EQ(link(at("a").c_str(), at("b").c_str()), 0);
    output_file o{};
    ASSERT_TRUE(open_output(&o, at("a").c_str(), "wb", stem));
    fputs("new", o.stream);
    close_output(&o, fate);
    EXPECT_EQ(slurp(at("b")), "old") << fate;
    EXPECT_EQ(slurp(at("a")), fate == OUT_KEEP ? "new" : fate == OUT_DELETE ? "<none>" : "old");
  }
}

// An exit while the output is open (a fatal error) settles it by its exit
// fate: at first a failed run's, which leaves no file under the name.
TEST_F(OutputTest, AnExitBeforeTheCloseLeavesNoOutput) {
  for (out_fate fate : {OUT_DELETE, OUT_ABANDON}) {
    spit(at("p.ux"), "old");
    SCOPED_TRACE(fate);
    EXPECT_EXIT(
        {
          output_file o{};
          if (!open_output(&o, at("p.ux").c_str(), "wb", stem)) exit(3);
          if (fate != OUT_DELETE) o.exit_fate = fate;
          fputs("new", o.stream);
          exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(names_in(dir), fate == OUT_DELETE ? names{} : names{"p.ux"});
    if (fate == OUT_ABANDON) {
      EXPECT_EQ(slurp(at("p.ux")), "old");
    }
  }
}

// A stop signal ends the run with status 1, removes the temporary file and
// leaves the earlier file as it was.
TEST_F(OutputTest, AStopSignalRemovesTheTemporaryFile) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    spit(at("p.ux"), "old");
    SCOPED_TRACE(strsignal(sig));
    EXPECT_EXIT(
        {
          output_file o{};
          if (!open_output(&o, at("p.ux").c_str(), "wb", stem)) exit(3);
          fputs("new", o.stream);
          fflush(o.stream);
          raise(sig);
          exit(4);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(names_in(dir), (names{"p.ux"}));
    EXPECT_EQ(slurp(at("p.ux")), "old");
  }
}

// A signal the run was started to ignore stays ignored; once the output is
// settled, the signals act as they did before.
TEST_F(OutputTest, TheSignalsKeepTheirActionsOutsideTheOutput) {
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        output_file o{};
        if (!open_output(&o, at("p.ux").c_str(), "wb", stem)) exit(3);
        raise(SIGHUP);
        fputs("new", o.stream);
        close_output(&o, OUT_KEEP);
        if (slurp(at("p.ux")) != "new") exit(4);
        raise(SIGTERM);
        exit(5);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
