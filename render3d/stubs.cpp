// The stand-ins of render3d/stubs.h.
#include "render3d/stubs.h"

#include <string>
#include <utility>

namespace {

std::function<void(const std::string&)> recorder;

void recordcommand(const std::string& call) {
  if (recorder) recorder(call);
}

std::string withtarget(const char* name, int target) { return std::string(name) + "(" + std::to_string(target) + ")"; }

}  // namespace

void setStub3dRecorder(std::function<void(const std::string&)> r) { recorder = std::move(r); }

void polydraw3d(int centre, double, double, double, double) {
  recordcommand("polydraw3d(" + std::to_string(centre) + ")");
}
void polyface(int target) { recordcommand(withtarget("polyface", target)); }
void poly3d(int poly, int, int, int target, int) {
  recordcommand("poly3d(" + std::to_string(poly) + "," + std::to_string(target) + ")");
}
void solidunit(int target) { recordcommand(withtarget("solidunit", target)); }
void drawplanes(int target) { recordcommand(withtarget("drawplanes", target)); }
void plot3d(int target) { recordcommand(withtarget("plot3d", target)); }
