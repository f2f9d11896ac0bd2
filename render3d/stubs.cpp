// The stand-ins of render3d/stubs.h.
#include "render3d/stubs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "render2d/cavsurface.h"

namespace {

// Turns each drawing or label call into a short text for one recorder, so a test can follow a
// frame without anything being drawn. setuptitle3d and setglfontbase also return false, so a
// caller that tests the result goes no further with the title or the label. The cavity path is
// separate: installcavitygl registers an adapter that passes polygons on to dofaceo and endfaceo,
// which do nothing and report nothing.
std::function<void(const std::string&)> recorder;

void recordcommand(const std::string& call) {
  if (recorder) recorder(call);
}

std::string withtarget(const char* name, int target) { return std::string(name) + "(" + std::to_string(target) + ")"; }

// Hands the cavity polygons to the OpenGL back end's entry points.
class CavityGl : public CavityTarget {
 public:
  void material(unsigned) override {}
  void face(int i, int j, int k, int visible, int inner) override { dofaceo(i, j, k, visible, inner); }
  void endface(double dx, double dy, double dz, double nx, double ny, double nz) override {
    endfaceo(dx, dy, dz, nx, ny, nz);
  }
};

}  // namespace

void setStub3dRecorder(std::function<void(const std::string&)> r) { recorder = std::move(r); }

void setopenglfontgtk() { recordcommand("setopenglfontgtk()"); }
bool setuptitle3d(double, double, double) {
  recordcommand("setuptitle3d()");
  return false;
}
void drawtitle3d(double, double, double, double, double, int) { recordcommand("drawtitle3d()"); }
void atlabel(int i, int kind, double, double, double, double) {
  recordcommand("atlabel(" + std::to_string(i) + "," + std::to_string(kind) + ")");
}
bool setglfontbase(_letter*) {
  recordcommand("setglfontbase()");
  return false;
}
void atlabelgl(int kind, int item, double, double, double, double, const char* text, unsigned, unsigned, double,
               double, int, int, int) {
  recordcommand("atlabelgl(" + std::to_string(kind) + "," + std::to_string(item) + "," + text + ")");
}

void labelgl(double, double, double, double, const char* text, unsigned, unsigned, double, double, int, int length,
             int) {
  // At most length characters are read, so the text may lack a terminator within that length; a
  // null text or a negative length gives an empty label. "abc" with length 2 is recorded as
  // labelgl(ab).
  recordcommand("labelgl(" + std::string(text ? text : "", text ? strnlen(text, static_cast<std::size_t>(std::max(length, 0))) : 0) + ")");
}

void povraycav() { recordcommand("povraycav()"); }
void drawprotback3d(int target) { recordcommand(withtarget("drawprotback3d", target)); }

void installcavitygl() {
  // Static because setcavitytarget receives its address, which must stay valid after this function
  // returns; a repeated call passes the same object again.
  static CavityGl gl;
  setcavitytarget(0, &gl);
}
void dofaceo(int, int, int, int, int) {}
void endfaceo(double, double, double, double, double, double) {}
