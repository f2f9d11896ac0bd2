// The stand-ins of render3d/stubs.h.
#include "render3d/stubs.h"

#include <string>
#include <utility>

#include "render2d/cavsurface.h"

namespace {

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

void polydraw3d(int centre, double, double, double, double) {
  recordcommand("polydraw3d(" + std::to_string(centre) + ")");
}
void polyface(int target) { recordcommand(withtarget("polyface", target)); }
void poly3d(int poly, int, int, int target, int) {
  recordcommand("poly3d(" + std::to_string(poly) + "," + std::to_string(target) + ")");
}
void povraycav() { recordcommand("povraycav()"); }
void solidunit(int target) { recordcommand(withtarget("solidunit", target)); }
void drawplanes(int target) { recordcommand(withtarget("drawplanes", target)); }
void plot3d(int target) { recordcommand(withtarget("plot3d", target)); }
void drawprotback3d(int target) { recordcommand(withtarget("drawprotback3d", target)); }

void installcavitygl() {
  static CavityGl gl;
  setcavitytarget(0, &gl);
}
void dofaceo(int, int, int, int, int) {}
void endfaceo(double, double, double, double, double, double) {}
