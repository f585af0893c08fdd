// The executable file being written.  It is made under a unique temporary
// name in the folder of its final name and renamed over that name only at
// the end, so that a run never leaves a half-written executable under the
// final name and two runs in one folder never write into one file.
#ifndef UVO_UVL_OUTPUT_H
#define UVO_UVL_OUTPUT_H

#include <cstdio>

struct out_file {
  char *name;       // the final name
  char *temp_name;  // null when the output is written in place
  FILE *stream;     // null when no output is open
};

enum out_fate {
  OUT_KEEP,     // rename the temporary file over the final name
  OUT_DELETE,   // remove both the temporary file and any file of the final name
  OUT_ABANDON,  // remove the temporary file, leave the final name alone
};

// Opens the output that will bear name.  An existing name that is not a
// plain file (a device such as /dev/null, a pipe) is written in place, and
// so is a name in a folder where no temporary file can be made.
void open_output(out_file *o, const char *name);
// Closes the output (if open) and settles its name as fate says.  Nothing
// is ever renamed over or removed from an output written in place.
void close_output(out_file *o, out_fate fate);

#endif
