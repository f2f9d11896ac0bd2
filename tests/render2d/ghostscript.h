// Ghostscript as the reader of the PostScript the renderer writes: a document made of the
// document prolog, a font and a drawing, and a run of gs on it.
#pragma once

#include <fstream>
#include <string>

#include "../support/psprolog.h"
#include "../support/tempdir.h"

namespace gs {

// Runs Ghostscript on `file` with `device`; returns its exit status and output.
inline int runGs(const std::string& device, const std::string& file, std::string& out) {
  return rungs("-sDEVICE=" + device + " '" + file + "'", out);
}

inline std::string writeDoc(const TempDir& dir, const std::string& body) {
  std::string path = dir.file("t.ps");
  std::ofstream(path) << "%!PS-Adobe-3.0\n"
                      << psprolog() << "/Times-Roman findfont 40 scalefont setfont\n"
                      << body << "end showpage\n";
  return path;
}

}  // namespace gs
