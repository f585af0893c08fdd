// The output file of a run, written whole or not at all.  A plain file is
// made under a unique temporary name in the folder of the file it will
// replace and renamed over that file only when the run has succeeded: the
// output name never holds a partial result, and two runs on one output
// never write into one file.  A failed run removes the temporary file and
// leaves no file under the output name; an interrupted run (INT, TERM, HUP,
// PIPE) removes the temporary file and leaves an earlier file as it was.
// Only a kill that cannot be caught leaves a temporary file behind.
//
// An output name that is a symbolic link stays one: the result replaces the
// file the link leads to.  An output that is no plain file (a device, a
// pipe, or the file a standard stream is writing) is written directly and
// is never renamed over or removed.
#ifndef UVO_COMMON_OUTPUT_H
#define UVO_COMMON_OUTPUT_H

#include <cstdio>

enum out_fate {
  OUT_KEEP,     // the result takes the output name
  OUT_DELETE,   // the run failed: no file is left under the output name
  OUT_ABANDON,  // the temporary file goes; the output name is left alone
};

enum out_result {
  OUT_DONE,
  OUT_WRITE_FAILED,   // a kept output's stream reported a write error: settled as OUT_DELETE
  OUT_RENAME_FAILED,  // a kept output could not take its name: the temporary file is gone
};

struct output_file {
  char *name;          // the output name as given
  char *final_path;    // the file the result replaces: name, or where its links lead
  char *temp_name;     // null when the output is written directly
  FILE *stream;        // null once closed
  out_fate exit_fate;  // how an exit before close_output settles it (OUT_DELETE at first)
  bool settled;
  output_file *next_pending;  // the list of outputs whose temporary file is still there
};

// Opens the output that will bear name, for fopen's mode ("w" or "wb"); the
// temporary file's name is temp_stem and six unique characters.  False when
// the output cannot be made: the folder takes no new file, an existing file
// may not be written, or the name is empty, a folder or a loop of links.
bool open_output(output_file *o, const char *name, const char *mode, const char *temp_stem);
// Closes the output (once; later calls do nothing) and settles its name as
// fate says.
out_result close_output(output_file *o, out_fate fate);

#endif
