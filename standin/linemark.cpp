#include "linemark.h"

#include <unistd.h>

#include <cerrno>
#include <string>

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Offset just past a run of digits at i, or i when there is none.
static size_t skip_digits(const char *s, size_t i, size_t len) {
  while (i < len && is_digit(s[i])) i++;
  return i;
}

size_t marker_keep(const char *line, size_t len) {
  if (len < 2 || line[0] != '#' || line[1] != ' ') return len;
  size_t i = skip_digits(line, 2, len);
  if (i == 2 || i + 1 >= len || line[i] != ' ' || line[i + 1] != '"') return len;
  i += 2;
  while (i < len && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
  if (i >= len) return len;  // no closing quote
  size_t keep = i + 1;
  // One or more flags, each a blank and a number, up to the end.
  i = keep;
  if (i == len) return len;
  while (i < len) {
    if (line[i] != ' ') return len;
    size_t end = skip_digits(line, i + 1, len);
    if (end == i + 1) return len;
    i = end;
  }
  return keep;
}

bool filter_markers(int fd, FILE *out) {
  std::string pending;  // the text of a line not yet ended
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    pending.append(buf, n);
    size_t start = 0;
    for (;;) {
      size_t nl = pending.find('\n', start);
      if (nl == std::string::npos) break;
      fwrite(pending.data() + start, 1, marker_keep(pending.data() + start, nl - start), out);
      fputc('\n', out);
      start = nl + 1;
    }
    pending.erase(0, start);
  }
  // A last line without a newline is filtered as well and stays without one.
  fwrite(pending.data(), 1, marker_keep(pending.data(), pending.size()), out);
  return true;
}
