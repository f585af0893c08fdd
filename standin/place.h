// Putting finished outputs in place.  An output is made under another name
// and takes its own only when the whole run has succeeded, so that a failed
// or stopped run never leaves a partial file under an output name.  With
// it, the tests of a name that uvocpp and the driver share: an output that
// is a device, an input that can be read.
#ifndef UVO_STANDIN_PLACE_H
#define UVO_STANDIN_PLACE_H

#include <cstddef>
#include <string>

// A new file beside name (in its folder) with a unique name, open for
// writing with the mode a new file gets; *temp receives its name.  -1 when
// the folder takes no new file.
int make_beside(const std::string &name, std::string *temp);

// Writes the size bytes at data to the open file fd; false when a write
// fails.
bool write_all(int fd, const char *data, size_t size);

// Moves the finished file from to the name to: a rename when both lie on
// one file system, else a copy beside to and a rename.  An existing to that
// is not a plain file (a device such as /dev/null, a pipe) is written into
// instead and stays.  False when it fails; from is then left alone and to
// is as it was.
bool place_file(const std::string &from, const std::string &to);

// Whether name is something other than a plain file or a folder (a device
// such as /dev/null, a pipe): an output so named is written into.
bool is_device(const std::string &name);

// Whether name is an input that can be read: readable, and not a folder.
bool is_readable_input(const std::string &name);

// Removes name unless it is something other than a plain file (a device
// named as an output is never removed).
void remove_output(const std::string &name);

#endif
