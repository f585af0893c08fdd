// File names: the extension scan shared by the compiler and the loader, and
// the identity test that keeps an output from overwriting an input.
#ifndef UVO_COMMON_FNAME_H
#define UVO_COMMON_FNAME_H

#include <string>

// Offset of the extension of path: the FIRST '.' of the last path
// component (after the last ':', '\\' or '/', double-byte characters being
// stepped over whole), or the offset of the terminating NUL when there is
// none.
size_t find_extension(const char *path);

// path with its extension (if any) replaced by ext.
std::string replace_extension(const char *path, const char *ext);

// Whether the two names denote one existing file (same device and inode).
bool same_file(const char *a, const char *b);

#endif
