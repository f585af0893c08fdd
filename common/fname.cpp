/*
 * Scans file names for their extension without splitting double-byte characters, and compares
 * files by identity.
 */
#include "fname.h"

#include <sys/stat.h>

#include <cstring>

#include "sjis.h"

size_t find_extension(const char *path) {
  const unsigned char *s = reinterpret_cast<const unsigned char *>(path);
  size_t component = 0;
  size_t i = 0;
  while (s[i]) {
    // A trail byte may be 0x5C, a backslash. The NUL is no trail byte, so a cut-off pair never
    // skips the end.
    if (is_sjis_lead(s[i]) && is_sjis_trail(s[i + 1])) {
      i += 2;
      continue;
    }
    if (s[i] == ':' || s[i] == '\\' || s[i] == '/') component = i + 1;
    ++i;
  }
  // For "dir.x/a.b.c" this starts at 6 and returns 7.
  for (i = component; s[i]; ++i) {
    if (is_sjis_lead(s[i]) && is_sjis_trail(s[i + 1])) {
      ++i;
      continue;
    }
    if (s[i] == '.') return i;
  }
  return i;
}

std::string replace_extension(const char *path, const char *ext) {
  return std::string(path, find_extension(path)) + ext;
}

bool same_file(const char *a, const char *b) {
  struct stat sa, sb;
  if (stat(a, &sa) != 0 || stat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
