// Ghostscript as the reader of the PostScript the renderer writes: the one-letter procedures
// of the document prolog, and a run of gs on a document made of them and a drawing.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "../support/tempdir.h"

namespace gs {

inline const char* kGs = "/usr/bin/gs";

// The one-letter procedures the drawing uses, as the document prolog defines them.
inline const char* kProlog =
    "%!PS-Adobe-3.0\n"
    "/ordict 20 dict def ordict begin\n"
    "/mtrx2 matrix def /psmat matrix def\n"
    "/e {psmat currentmatrix pop 5 index 5 index translate\n"
    "mtrx2 0 5 index neg put mtrx2 1 4 index put mtrx2 2 4 index neg put\n"
    "mtrx2 3 5 index neg put mtrx2 4 0 put mtrx2 5 0 put mtrx2 concat\n"
    "7 index 7 index scale 0 0 1 4 index 4 index arc 8 { pop } repeat\n"
    "psmat setmatrix } bind def\n"
    "/g {setgray} bind def /m {moveto} bind def /l {lineto} bind def\n"
    "/n {newpath} bind def /c {closepath} bind def /r {grestore} bind def\n"
    "/v {gsave} bind def /s {stroke} bind def /d {setdash} bind def\n"
    "/w {setlinewidth} bind def /f {fill} bind def /a {arc} bind def\n"
    "/q {setrgbcolor} bind def\n"
    "/Times-Roman findfont 40 scalefont setfont\n";

// Runs Ghostscript on `file` with `device`; returns its exit status and output.
inline int runGs(const std::string& device, const std::string& file, std::string& out) {
  std::string cmd = std::string(kGs) + " -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=" + device +
                    " '" + file + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int st = pclose(p);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

inline std::string writeDoc(const TempDir& dir, const std::string& body) {
  std::string path = dir.file("t.ps");
  std::ofstream(path) << kProlog << body << "end showpage\n";
  return path;
}

}  // namespace gs
