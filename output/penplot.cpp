// The pen-plot run.
#include "output/penplot.h"

#include <cstdio>
#include <string>

#include "core/alerts.h"
#include "core/atomicfile.h"
#include "core/busycursor.h"
#include "core/choosers.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "output/pendraw.h"
#include "output/penplotstream.h"
#include "output/penreach.h"
#include "output/penwork.h"
#include "render2d/crystalplot.h"
#include "render2d/depthsort.h"
#include "render2d/driver.h"
#include "render2d/overlays.h"
#include "render2d/scalefit.h"
#include "render2d/sinks.h"

namespace {

std::string chooseplotfile() {
  const SaveFileRequest request =
      outputrequest("Write a Pen-Plot File", "pgl", "Pen-plot files (*.pgl)|*.pgl;*.PGL");
  return uihooks().choosesavefile(request);
}

// The plot sink for the run, the previous one back afterwards.
class PlotSinkScope {
 public:
  explicit PlotSinkScope(OutSink* sink) : previous_(plotsink()) { setplotsink(sink); }
  ~PlotSinkScope() { setplotsink(previous_); }
  PlotSinkScope(const PlotSinkScope&) = delete;
  PlotSinkScope& operator=(const PlotSinkScope&) = delete;

 private:
  OutSink* previous_;
};

// The plot file, each line written through at once: the line that cannot be written is the
// one reported.
class PlotFileSink : public OutSink {
 public:
  explicit PlotFileSink(AtomicFile& file) : file_(file) {}
  void write(const char* data, size_t length) override {
    if (!good_) return;
    good_ = std::fwrite(data, 1, length, file_.fp()) == length && std::fflush(file_.fp()) == 0 && !file_.failed();
  }
  bool good() const override { return good_; }

 private:
  AtomicFile& file_;
  bool good_ = true;
};

bool stopped() { return wxgen.calcerr != 0; }

// One part of the drawing in its own pen, when pens are changed.
void part(int pen, int kind) {
  if (wxgen.penchange != 0) chpen(pen);
  if (!stopped()) plot(kind, 0);
}

// One image: its pen, back crystal edges, atoms and bonds, front edges, cell and axes, then
// for a single image the marks and the grid. Stops where the drawing or a write fails.
void plotimage(bool single) {
  bc.curpen = -1;
  if (wxgen.penchange == 0 && wxgen.pentype == 2) chpen(wxgen.pennum);
  if (stopped()) return;
  if (bc.resort == 1 && bc.crysatoms != 2) {
    sortht(bc.nsort);
    if (stopped()) return;
    bc.resort = 0;
  }
  // Which items can hide which, for this image's depth list and view.
  PenReachScope reach;
  if (bc.crysatoms != 1 && bc.backedges != 0) part(bc.backedgepen, 1);
  if (stopped()) return;
  if (bc.crysatoms != 2 && bc.nsort != 0) pendraw();
  if (stopped()) return;
  if (bc.crysatoms != 1) part(bc.frontedgepen, 0);
  if (stopped()) return;
  if (bc.axcell != 0) part(bc.axespen, 2);
  if (stopped() || !single) return;
  if (bc.markon) atomark();
  if (stopped()) return;
  if (bc.gridon) plgrid();
}

}  // namespace

void ppout(double xoff, double yoff, double ylen, double xlen) {
  const std::string path = chooseplotfile();
  if (path.empty()) return;
  AtomicFile file(path);
  if (!file.open()) {
    msgbox("File open failed", "Message");
    return;
  }
  PlotFileSink sink(file);
  PlotSinkScope scope(&sink);
  hlforget();
  stpeep();
  setwatch(1);

  const bool portrait = wxgen.upright == 0;
  const double across = portrait ? xlen : ylen, down = portrait ? ylen : xlen;
  const bool stereo = getstpair();
  wxgen.nviews = stereo ? 2 : 1;
  wxgen.imgshift = stereo ? across * 0.25 : 0;
  if (wxgen.scalemode != 2) {
    wxgen.imgcenx = across / (2 * wxgen.nviews);
    wxgen.imgceny = down / 2;
  }
  maxscale(wxgen.imgcenx, wxgen.imgceny, wxgen.penscale);
  bc.plotclip[0] = -across / 2;
  bc.plotclip[1] = across / 2;
  bc.plotclip[2] = -down / 2;
  bc.plotclip[3] = down / 2;
  bc.plotseg[0] = xlen / 2 + xoff;
  bc.plotseg[1] = portrait ? 2 * wxgen.ppmaxy - (ylen / 2 + yoff) : ylen / 2 + yoff;

  wxgen.outdevice = OutDevice::plotter;
  wxgen.devkind = DevKind::plotter;
  cmxon();
  double turned = 0;
  bool turnedany = false;
  if (!stopped()) {
    for (wxgen.viewno = 1; wxgen.viewno <= wxgen.nviews; ++wxgen.viewno) {
      if (stereo) {
        // The images a quarter of the frame left and right of its centre, each turned.
        const bool first = wxgen.viewno == 1;
        bc.plotseg[portrait ? 0 : 1] += first ? -wxgen.imgshift : 2 * wxgen.imgshift;
        const double angle = first ? wxgen.stangle : -2 * wxgen.stangle;
        stereoturn(angle);
        turned += angle;
        turnedany = true;
      }
      plotimage(!stereo);
      if (stopped()) break;
    }
  }
  if (turnedany) stereoturn(-turned);
  cmxoff();

  if (!sink.good())
    file.abandon();  // reported by the line that failed
  else if (!file.commit())
    msgbox("File write failed", "Message");
  setwatch(0);
  // What the hidden-line drawing had to report, once each, now that the file is closed.
  hlreport();
  enpeep();
}
