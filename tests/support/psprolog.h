// The document prolog's one-letter procedures and the portrait label procedures, written as the PostScript document writer
// writes them, for tests that hand a drawing to Ghostscript; and a Ghostscript run.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

inline const char* psprolog() {
  return "/ordict 20 dict def\n"
         "ordict /mtrx matrix put\n"
         "ordict begin\n"
         "/mtrx2 [ 0 0 0 0 0 0 ] def\n"
         "/e {\n"
         "/psmat mtrx currentmatrix def\n"
         "5 index 5 index translate\n"
         "mtrx2 0 5 index neg put\n"
         "mtrx2 1 4 index put\n"
         "mtrx2 2 4 index neg put\n"
         "mtrx2 3 5 index neg put\n"
         "mtrx2 4 0 put\n"
         "mtrx2 5 0 put\n"
         "mtrx2 concat\n"
         "7 index 7 index scale\n"
         "0 0 1 4 index 4 index arc \n"
         "8 { pop } repeat\n"
         "psmat setmatrix } bind def\n"
         "/g {setgray} bind def\n"
         "/m {moveto} bind def\n"
         "/l {lineto} bind def\n"
         "/n {newpath} bind def\n"
         "/c {closepath} bind def\n"
         "/r {grestore} bind def\n"
         "/v {gsave} bind def\n"
         "/s {stroke} bind def\n"
         "/d {setdash} bind def\n"
         "/w {setlinewidth} bind def\n"
         "/f {fill} bind def\n"
         "/a {arc} bind def\n"
         "/q {setrgbcolor} bind def\n"
         "/blab {2 index stringwidth pop 2 div newpath\n"
         "1 index 1 index add 3 index 6 index sub m\n"
         "1 index 1 index sub 3 index 6 index sub l\n"
         "1 index 1 index sub 3 index 6 index add l\n"
         "1 index 1 index add 3 index 6 index add l\n"
         "closepath fill pop pop pop pop pop} bind def\n"
         "/lab {2 index stringwidth pop 2 div\n"
         "sub exch moveto 1 -1 scale show 1 -1 scale} bind def\n";
}

// Runs "gs -q -dSAFER -dBATCH -dNOPAUSE" with `args`; the exit status (-1 when it could not
// run) and everything it printed.
inline int rungs(const std::string& args, std::string& out) {
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int st = pclose(p);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}
