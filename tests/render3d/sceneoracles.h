// Test support for scene files: counting texts in them, and the verdicts of POV-Ray and of
// the VRML converter of view3dscene where they are installed.
#pragma once
#include <cstdlib>
#include <string>

#include "tests/support/filecontents.h"

namespace sceneoracles {

inline int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

struct Verdict {
  int status = -1;
  std::string messages;
};

// POV-Ray parses and renders the scene at 160 x 120 without display or picture file.
inline Verdict povray(const std::string& pov) {
  const std::string log = pov + ".log";
  const std::string cmd = "cd \"$(dirname '" + pov + "')\" && povray +I'" + pov + "' +W160 +H120 -D +FN -V >'" + log +
                          "' 2>&1";
  Verdict v;
  v.status = std::system(cmd.c_str());
  v.messages = filecontents(log);
  return v;
}

// The converter reads the VRML file; it says nothing on stderr when the file is sound.
inline Verdict tovrml(const std::string& wrl) {
  const std::string err = wrl + ".err";
  const std::string cmd = "tovrmlx3d '" + wrl + "' --encoding=classic > '" + wrl + ".x3dv' 2> '" + err + "'";
  Verdict v;
  v.status = std::system(cmd.c_str());
  v.messages = filecontents(err);
  return v;
}

}  // namespace sceneoracles
