// The road from uvo sources to objects or an image, shared by uvcc and
// uvorun.  Each input is taken through its steps in a work folder, under
// its own base name (src/prog.u gives prog.u preprocessed, prog.ua,
// prog.o), so that a step's message that names an intermediate file reads
// as the user's name once the folder's path is dropped from it:
//
//   file.u    uvocpp, uvoc, uvas      file.ua   uvas
//   file.exe  exe2ub                  other     an object module, as it is
//
// then everything is linked by uvl.  The finished outputs take their names
// only when every step has succeeded; a failed or stopped run leaves none of
// them (an older file under an output name is removed, as each step does
// with its own output).
#ifndef UVO_STANDIN_BUILD_H
#define UVO_STANDIN_BUILD_H

#include <string>
#include <vector>

enum build_goal {
  GOAL_IMAGE,         // link everything into one image
  GOAL_OBJECTS,       // -c: an object module for each input that makes one
  GOAL_ASSEMBLY,      // -S: the assembly text of each source
  GOAL_PREPROCESSED,  // -E: the preprocessed text of each source
};

struct build_request {
  const char *prog = "uvcc";  // the name in front of the driver's own messages
  std::string tools;          // the folder of the sibling programs
  build_goal goal = GOAL_IMAGE;
  std::vector<std::string> files;
  std::vector<std::string> cpp_options;  // -Idir, -Dname=v, -Uname words for uvocpp
  std::string output;                    // -o; empty: the default name
  bool deps = false;                     // -MD
  std::string dep_file;                  // -MF; empty: the output's name with ".d"
  bool verbose = false;                  // -v: commands and the steps' chatter
  std::string keep;   // a work folder that is kept (uvorun -k); empty: a private one
  bool place = true;  // false: the image stays in the work folder, to be run
};

// Builds what req asks for.  0 when every step succeeded, with *image the
// linked image for GOAL_IMAGE; 1 after a refusal or a failed step, whose
// messages have been printed on standard error.  A caught signal ends the
// process here, after the cleanup.  The work folder stays until end_build.
int build(const build_request &req, std::string *image);

// Removes the private work folder and what is in it.
void end_build();

// end_build, then the process ends as the caught signal would end it;
// nothing when no signal came.
void stop_if_signalled();

#endif
