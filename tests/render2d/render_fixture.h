// A clean renderer state for the device-layer and driver tests: fresh records with the few
// start-up values the primitives read, a recording draw target as the current device, a
// string as the PostScript sink, and the output devices' routines, whose calls are kept.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/colour.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/stubcalls.h"
#include "output/outputdevices.h"
#include "render2d/devicehooks.h"
#include "render2d/drawtarget.h"
#include "render2d/sinks.h"

// The calls the drawing recorded, the plotter's lines, pens and cut segments among them,
// oldest first, as "name(arguments)", e.g. "chpen(1)".
inline std::vector<std::string>& pendingcalls() {
  static std::vector<std::string> calls;
  return calls;
}

class RenderTest : public ::testing::Test {
 protected:
  RecordTarget target;
  StringSink ps;

  void SetUp() override {
    delallpt();  // the arrays a test before left; the records below forget their pointers
    bc = ct_bc{};
    wxgen = _wxgen{};
    for (_letter* let : {&atmlet, &bndlet, &anglet, &maglet, &axilet, &dlglet}) *let = _letter{};
    mlabel = _mlabel{};
    for (int i = 0; i < 16; ++i) {
      int g = (15 - i) * 17;
      bc.greycref[i] = static_cast<unsigned>(rgb2cref(g, g, g));
    }
    bc.whitecref = 0xffffff;
    bc.blackcref = 0;
    bc.maxshadeno = 15;
    bc.nshadecol = 31;
    bc.shadeang = 15;
    bc.darkest = 0.1;
    bc.colfactor = 1;
    bc.labelscale = 1;
    wxgen.dashlen = 0.2;
    wxgen.dashratio = 0.45;
    wxgen.devdpi = 72;
    wxgen.psdpi = 300;
    wxgen.scaledpi = 300;
    wxgen.aspect = 1;
    wxgen.upright = 1;
    wxgen.curdc = &target;
    setpssink(&ps);
    installoutputdevices();
    // The renderer's tests see the plotter lines and pens it asks for, not the plot file.
    DeviceHooks hooks = devicehooks();
    hooks.cmxplt = [](double x1, double y1, double x2, double y2, int style) {
      std::ostringstream call;
      call << "cmxplt(" << x1 << "," << y1 << "," << x2 << "," << y2 << "," << style << ")";
      recordcommand(call.str());
    };
    hooks.chpen = [](int pen) { recordcommand("chpen(" + std::to_string(pen) + ")"); };
    hooks.overbond = [](int kind, int&, int pass, double& x1, double& y1, double& x2, double& y2, double t1,
                        double t2) {
      std::ostringstream call;
      call << "overbond(" << kind << "," << pass << "," << x1 << "," << y1 << "," << x2 << "," << y2 << "," << t1
           << "," << t2 << ")";
      recordcommand(call.str());
    };
    installdevicehooks(hooks);
    pendingcalls().clear();
    setStubRecorder([](const std::string& call) { pendingcalls().push_back(call); });
  }

  void TearDown() override {
    setStubRecorder(nullptr);
    installdevicehooks({});
    setpssink(nullptr);
    wxgen.curdc = nullptr;
  }

  // The PostScript written so far, one line per entry.
  std::vector<std::string> pslines() const {
    std::vector<std::string> out;
    std::istringstream in(ps.text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  // The drawing calls as text lines.
  std::vector<std::string> drawn() const {
    std::vector<std::string> out;
    for (const auto& c : target.drawings()) out.push_back(c.str());
    return out;
  }
};
