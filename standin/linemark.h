// The line-marker filter of uvocpp.  cpp marks where text comes from with
// lines such as
//     # 1 "defs.u" 1
// whose flag numbers after the name the compiler would read as program
// text.  A line made of '#', a blank, a number, a blank, a quoted name (in
// which a backslash escapes the next character) and one or more blank-led
// numbers loses the numbers:
//     # 1 "defs.u" 1 3   ->   # 1 "defs.u"
// Every other line is kept byte for byte.
#ifndef UVO_STANDIN_LINEMARK_H
#define UVO_STANDIN_LINEMARK_H

#include <cstddef>
#include <cstdio>

// How many bytes of the line (without its newline) to keep: len, or the
// length up to the closing quote of a marker's name.
size_t marker_keep(const char *line, size_t len);

// Copies the text read from fd to out, filtered line by line.  False when
// reading fd failed.
bool filter_markers(int fd, FILE *out);

#endif
