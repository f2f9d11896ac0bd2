// The fourth back end: every function accepts its arguments and draws nothing.
#include "render3d/targets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

// Takes every call of the fourth back end without drawing. The calls that report go through note
// or calltext as a name and numbers, while scenetrace has its own callback, so traversal entries
// and back-end calls can be watched separately. The functions with empty bodies leave no record.
// The two buffers are plain storage: D3Drenderpoly records only its count and kind, not the
// vertices or normals in them.
double verts[16][3];
double norms[16][3];

namespace {

std::function<void(const std::string&)> recorder;
std::function<void(const std::string&)> tracer;

// The call as text, numbers in %g, for the recorder only.
template <typename... Args>
std::string calltext(const char* name, Args... args) {
  // Each argument is converted to double and printed with six significant digits, so large
  // integers lose their low digits: the colour 16777215 appears as 1.67772e+07. Text compared with
  // a recording must allow for that.
  std::string call = std::string(name) + "(";
  bool first = true;
  // With no arguments, as from D3Dblendon, the fold below expands to nothing and the lambda stays
  // unused, hence the attribute; the result is then "D3Dblendon()".
  [[maybe_unused]] auto add = [&](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    if (!first) call += ',';
    call += text;
    first = false;
  };
  (add(static_cast<double>(args)), ...);
  return call + ")";
}

// Tests the recorder before formatting, so a silent back end spends no time building strings
// during a traversal.
template <typename... Args>
void note(const char* name, Args... args) {
  if (recorder) recorder(calltext(name, args...));
}

}  // namespace

void setD3Drecorder(std::function<void(const std::string&)> r) { recorder = std::move(r); }

void setSceneTrace(std::function<void(const std::string&)> r) { tracer = std::move(r); }
void scenetrace(const char* name, int a) {
  if (tracer) tracer(std::string(name) + "(" + std::to_string(a) + ")");
}
void scenetrace(const char* name, int a, int b) {
  if (tracer) tracer(std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
}

// The material pointer is left out of the record, so two calls that differ only in material look
// the same.
void D3Dcolmat(unsigned colour, _mater*) { note("D3Dcolmat", colour); }
void D3Dcoline(unsigned colour) { note("D3Dcoline", colour); }
void D3Dline(double x1, double y1, double z1, double x2, double y2, double z2, double r, double len, int code) {
  note("D3Dline", x1, y1, z1, x2, y2, z2, r, len, code);
}
void D3Ddoline(double x1, double y1, double z1, double x2, double y2, double z2) {
  note("D3Ddoline", x1, y1, z1, x2, y2, z2);
}
void D3Dsphere(int g, double r, double x, double y, double z) { note("D3Dsphere", g, r, x, y, z); }
void D3Ddrawatom(int g, double r, double x, double y, double z) { note("D3Ddrawatom", g, r, x, y, z); }
void D3Dlinedash(double x1, double y1, double z1, double x2, double y2, double z2, unsigned colour, _mater*,
                 int cyl, int dashed, double r) {
  note("D3Dlinedash", x1, y1, z1, x2, y2, z2, colour, cyl, dashed, r);
}
void D3Drenderpoly(int n, int kind) { note("D3Drenderpoly", n, kind); }
void D3Dblendon() { note("D3Dblendon"); }
void D3Dblendoff() { note("D3Dblendoff"); }
void D3Dgenlabel(int kind, int item, double depth, double x, double y, double forward, const char* text, unsigned,
                 unsigned, double, double, int, int length, int) {
  // This call bypasses note because the label text is added after the closing parenthesis, so it
  // has to test for an empty recorder itself.
  if (!recorder) return;
  // Reads no further than length or the terminator, whichever comes first; null text or a negative
  // length leaves the brackets empty.
  const std::string shown = text ? std::string(text, strnlen(text, static_cast<std::size_t>(std::max(length, 0)))) : "";
  recorder(calltext("D3Dgenlabel", kind, item, depth, x, y, forward) + "[" + shown + "]");
}
void dofaced(int i, int j, int k, int visible, int inner) { note("dofaced", i, j, k, visible, inner); }
void endfaced(double dx, double dy, double dz, double nx, double ny, double nz) {
  note("endfaced", dx, dy, dz, nx, ny, nz);
}
void D3Dpolydraw(int centre, double, double, double, double) { note("D3Dpolydraw", centre); }
void D3Dchoosefont(int) {}
void D3DTextOut(int, int, char*, _letter*, int, int) {}
void D3Ddofullscreen(int, int, int) {}
void D3DshutDown() {}
void unloadlibs() {}

void OutputGlError(const char*) {}
