/*
 * Checks on real files how an output reaches its final name. open_output normally starts a
 * temporary file in the target's folder, and close_output then renames it, or removes it with or
 * without the old target, as the fate says. For a device or a folder that takes no new file,
 * temp_name is null and the stream writes to the target itself. Each test works in its own folder,
 * removed afterwards.
 */
#include "output.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "uvl_test.h"

namespace {

std::string slurp(const std::string &path) {
  FILE *f = fopen(path.c_str(), "rb");
  // Tells a missing file from an empty one, which gives "".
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

class OutputTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/uvl-output-XXXXXX";
    dir = mkdtemp(pattern);
  }
  void TearDown() override { system(("rm -rf '" + dir + "'").c_str()); }
};

TEST_F(OutputTest, TwoOutputsInOneFolderNeverShareAFile) {
  out_file a{}, b{};
  open_output(&a, (dir + "/a.ux").c_str());
  open_output(&b, (dir + "/b.ux").c_str());
  ASSERT_NE(a.temp_name, nullptr);
  ASSERT_NE(b.temp_name, nullptr);
  EXPECT_STRNE(a.temp_name, b.temp_name);
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // test.
  EXPECT_EQ(std::string(a.temp_name).rfind(dir + "/$$uvl$$.", 0), 0u);
  fputs("first", a.stream);
  fputs("second", b.stream);
  close_output(&b, OUT_KEEP);
  close_output(&a, OUT_KEEP);
  EXPECT_EQ(slurp(dir + "/a.ux"), "first");
  EXPECT_EQ(slurp(dir + "/b.ux"), "second");
  EXPECT_EQ(slurp(a.temp_name), "<none>");
}

TEST_F(OutputTest, TheFinalNameIsReplacedOnlyAtTheEnd) {
  spit(dir + "/p.ux", "old");
  out_file o{};
  open_output(&o, (dir + "/p.ux").c_str());
  fputs("new", o.stream);
  // Without the flush, "new" could still sit in the stream's buffer and the old text would prove
  // nothing.
  fflush(o.stream);
  EXPECT_EQ(slurp(dir + "/p.ux"), "old");
  close_output(&o, OUT_KEEP);
  EXPECT_EQ(slurp(dir + "/p.ux"), "new");
}

TEST_F(OutputTest, DeleteRemovesTheOldFileAbandonKeepsIt) {
  spit(dir + "/d.ux", "old");
  spit(dir + "/k.ux", "old");
  out_file d{}, k{};
  open_output(&d, (dir + "/d.ux").c_str());
  open_output(&k, (dir + "/k.ux").c_str());
  close_output(&d, OUT_DELETE);
  close_output(&k, OUT_ABANDON);
  EXPECT_EQ(slurp(dir + "/d.ux"), "<none>");
  EXPECT_EQ(slurp(d.temp_name), "<none>");
  EXPECT_EQ(slurp(dir + "/k.ux"), "old");
  EXPECT_EQ(slurp(k.temp_name), "<none>");
}

TEST_F(OutputTest, NewFileModeFollowsTheUmask) {
  // The usual 0666 without the bits of 027 gives 0640. The umask belongs to the whole process, so
  // it is put back before anything is asserted.
  mode_t old = umask(027);
  out_file o{};
  open_output(&o, (dir + "/m.ux").c_str());
  close_output(&o, OUT_KEEP);
  umask(old);
  struct stat st;
  ASSERT_EQ(stat((dir + "/m.ux").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(OutputTest, ANameWithoutFolderGoesToTheCurrentFolder) {
  // Given a null buffer, getcwd allocates one, which is freed below.
  char *here = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  out_file o{};
  open_output(&o, "plain.ux");
  EXPECT_EQ(std::string(o.temp_name).rfind("$$uvl$$.", 0), 0u);
  close_output(&o, OUT_KEEP);
  EXPECT_EQ(slurp("plain.ux"), "");
  ASSERT_EQ(chdir(here), 0);
  free(here);
}

TEST_F(OutputTest, AFailedRenameIsReportedAndLeavesNoTemporaryFile) {
  out_file o{};
  open_output(&o, (dir + "/r.ux").c_str());
  ASSERT_NE(o.temp_name, nullptr);
  // The folder is made after the open, so only the rename meets it; a file can not be renamed over
  // a folder, even by root.
  ASSERT_EQ(mkdir((dir + "/r.ux").c_str(), 0755), 0);  // a folder takes its place
  src_line = 0;
  error_count = 0;
  testing::internal::CaptureStdout();
  close_output(&o, OUT_KEEP);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "error : can not replace file '" + dir + "/r.ux'\n");
  EXPECT_EQ(error_count, 1);
  EXPECT_EQ(slurp(o.temp_name), "<none>");
}

TEST_F(OutputTest, ADeviceIsWrittenInPlaceAndNeverRemoved) {
  std::string dev = dir + "/null";
  // Device 1, 3 is the null device on Linux. Making a node needs privileges, hence the skip.
  if (mknod(dev.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no mknod here";
  for (out_fate fate : {OUT_KEEP, OUT_DELETE, OUT_ABANDON}) {
    out_file o{};
    open_output(&o, dev.c_str());
    EXPECT_EQ(o.temp_name, nullptr);
    fputs("image", o.stream);
    close_output(&o, fate);
    struct stat st;
    ASSERT_EQ(stat(dev.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
}

// A folder that takes no new file, holding a file that may be written: the
// file is written in place.  Root may write anywhere, so the check runs as
// nobody then.
TEST_F(OutputTest, AFolderThatTakesNoNewFileIsWrittenInPlace) {
  std::string ro = dir + "/ro", name = ro + "/p.ux";
  // mkdtemp makes the folder with mode 0700, which would keep the unprivileged user of the child
  // process out.
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(ro.c_str(), 0755), 0);
  spit(name, "old");
  ASSERT_EQ(chmod(name.c_str(), 0666), 0);
  ASSERT_EQ(chmod(ro.c_str(), 0555), 0);
  // The block runs in a child process, so giving up root does not affect the later tests. The
  // group goes first, because after setuid there is no right left to change it. Exit code 2 means
  // the switch failed, 3 that the output was wrong.
  EXPECT_EXIT(
      {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) exit(2);
        out_file o{};
        open_output(&o, name.c_str());
        fputs("new", o.stream);
        close_output(&o, OUT_KEEP);
        exit(o.temp_name == nullptr && slurp(name) == "new" ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  // Without write permission on the folder, TearDown could not delete the file in it unless run by
  // root.
  chmod(ro.c_str(), 0755);
}

}  // namespace
