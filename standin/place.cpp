#include "place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The unique part mkstemp fills in, behind a stem that tells whose it is.
static const char temp_stem[] = ".uvo-";
static const char temp_unique[] = "XXXXXX";
// Mode of a new file before the umask, as fopen would make it.
constexpr mode_t NEW_FILE_MODE = 0666;

// The folder part of name with its final '/', or "" for the current one.
static std::string folder_of(const std::string &name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

int make_beside(const std::string &name, std::string *temp) {
  std::string pattern = folder_of(name) + temp_stem + temp_unique;
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = mkstemp(buf.data());
  if (fd < 0) return -1;
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, NEW_FILE_MODE & ~mask);
  *temp = buf.data();
  return fd;
}

bool write_all(int fd, const char *data, size_t size) {
  for (size_t done = 0; done < size;) {
    ssize_t w = write(fd, data + done, size - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += (size_t)w;
  }
  return true;
}

// Copies the file from into the open file to_fd; false on a read or write
// failure.
static bool copy_into(const std::string &from, int to_fd) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!write_all(to_fd, buf, (size_t)n)) {
      ok = false;
      break;
    }
  }
  close(in);
  return ok;
}

bool is_device(const std::string &name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool is_readable_input(const std::string &name) {
  struct stat st;
  return access(name.c_str(), R_OK) == 0 && stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool place_file(const std::string &from, const std::string &to) {
  if (is_device(to)) {
    int fd = open(to.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = copy_into(from, fd);
    return close(fd) == 0 && ok;
  }
  if (rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  std::string temp;
  int fd = make_beside(to, &temp);
  if (fd < 0) return false;
  struct stat from_st;
  if (stat(from.c_str(), &from_st) == 0) fchmod(fd, from_st.st_mode & 07777);
  bool ok = copy_into(from, fd);
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), to.c_str()) == 0) return true;
  remove(temp.c_str());
  return false;
}

void remove_output(const std::string &name) {
  struct stat st;
  if (lstat(name.c_str(), &st) != 0) return;
  if (S_ISLNK(st.st_mode)) {
    // A link to a device stays; a link to a file or to nothing goes, as a
    // new output would have replaced it.
    struct stat target;
    if (stat(name.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) return;
  } else if (!S_ISREG(st.st_mode)) {
    return;
  }
  remove(name.c_str());
}
