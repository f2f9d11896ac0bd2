// The powder pattern drawing, one algorithm for the device and PostScript outputs.
#include "diffraction/powderdraw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/keptresults.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/drawtarget.h"
#include "render2d/psprim.h"

namespace {

// What differs between the outputs; everything else is the shared algorithm below.
class PowderOut {
 public:
  virtual ~PowderOut() = default;
  virtual void begin() {}
  virtual void curve(const std::vector<_point>& pts) = 0;
  virtual void startlines(int k) = 0;  // wavelength line k
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  virtual void hkllabel(const std::string& text, int x, int y, int& stack) = 0;
  virtual void startaxes() = 0;
  virtual void ticklabel(const std::string& text, int x) = 0;
  virtual void header(const std::string& text, int x, int y) = 0;
  virtual void finish() {}
};

int linewidthdots(double dpi) { return std::max(1, static_cast<int>(dffrct.linewid * dpi + 0.5)); }

// The lettering of the axis labels and the header on a device at `dpi`, from font size s.
DrawFont devicefont(int s, double dpi) {
  DrawFont font;
  font.face = dffrct.font.face;
  font.size = std::max(1, std::abs(static_cast<int>(s * dpi / 72)));
  return font;
}

class DeviceOut : public PowderOut {
 public:
  DeviceOut(DrawTarget& dc, const PowderLayout& lay, int print, double dpi, int height, int yoff)
      : dc_(dc), lay_(lay), height_(height), yoff_(yoff), fontA_(devicefont(lay.s, dpi)) {
    fontB_.size = 10;
    penA_ = DrawPen::solid(0, linewidthdots(dpi));
    penB_ = print && !wxgen.prcolor ? penA_ : DrawPen::solid(0x0000ff, linewidthdots(dpi));
  }
  void begin() override {
    dc_.setFont(fontA_);
    dc_.setPen(penA_);
  }
  void curve(const std::vector<_point>& pts) override {
    flush();
    dc_.setPen(penA_);
    dc_.polyline(pts.data(), static_cast<int>(pts.size()));
  }
  void startlines(int k) override {
    flush();
    if (k == 1 || !started_) {
      if (dffrct.indexgr && !started_) dc_.setFont(fontB_);
      started_ = true;
    }
    dc_.setPen(k == 1 ? penB_ : penA_);
  }
  // Upright lines from one point the same way, one after the other (the lines of a large
  // cell's reflections at one dot of the axis), are drawn as the longest of them: the same
  // dots, without millions of calls.
  void line(int x1, int y1, int x2, int y2) override {
    const int held = held_[3] - held_[1], now = y2 - y1;
    if (pending_ && x1 == x2 && held_[0] == held_[2] && x1 == held_[0] && y1 == held_[1] &&
        ((held >= 0 && now >= 0) || (held <= 0 && now <= 0))) {
      if (std::abs(now) > std::abs(held)) held_[3] = y2;
      return;
    }
    flush();
    held_ = {x1, y1, x2, y2};
    pending_ = true;
  }
  void finish() override { flush(); }
  void hkllabel(const std::string& text, int x, int y, int& stack) override {
    flush();
    int tw, th;
    dc_.textExtent(text, tw, th);
    // Reading upwards, centred on the line, its foot a quarter of its length above y.
    dc_.upwardText(text, x - th / 2, y - tw / 4);
    stack += lay_.E;
  }
  void startaxes() override {
    flush();
    dc_.setFont(fontA_);
    dc_.setPen(penA_);
  }
  void ticklabel(const std::string& text, int x) override {
    flush();
    int tw, th;
    dc_.textExtent(text, tw, th);
    dc_.text(text, x - tw / 2, height_ - lay_.B + yoff_ - th);
  }
  void header(const std::string& text, int x, int y) override {
    flush();
    dc_.text(text, x, y);
  }

 private:
  void flush() {
    if (pending_) dc_.line(held_[0], held_[1], held_[2], held_[3]);
    pending_ = false;
  }
  DrawTarget& dc_;
  PowderLayout lay_;
  int height_, yoff_;
  DrawFont fontA_, fontB_;
  DrawPen penA_, penB_;
  bool started_ = false;
  bool pending_ = false;
  std::array<int, 4> held_{};  // the line not drawn yet
};

// A PostScript font name: a regular name only, so that a font named in a file cannot
// reach the interpreter as code.
std::string psfontname(const char* name) {
  std::string s(name, strnlen(name, sizeof dffrct.font.psfont));
  bool ok = !s.empty();
  for (unsigned char c : s) ok = ok && c > 32 && c < 127 && !std::strchr("()<>[]{}/%", c);
  return ok ? s : "Times-Roman";
}

class PsOut : public PowderOut {
 public:
  // width as the page takes it, layoutwidth and height as the layout does.
  PsOut(const PowderLayout& lay, double dpi, int width, int layoutwidth, int height, int yoff)
      : lay_(lay), dpi_(dpi), width_(width), height_(height), yoff_(yoff), portrait_(wxgen.psportrait != 0),
        room_(std::max(1, layoutwidth - 2 * lay.X0)) {}
  void begin() override {
    psprintf("/%s findfont %f scalefont setfont", psfontname(dffrct.font.psfont).c_str(), lay_.ps);
    double lw = std::max(1.0, dffrct.linewid * dpi_);
    pssetlw(lw);
    pssetgray(0.0);
    psnewpath();
  }
  void curve(const std::vector<_point>& pts) override {
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const _point p = map(pts[i].x, pts[i].y);
      if (i == 0) psmoveto(p.x, p.y);
      else pslineto(p.x, p.y);
    }
    psstroke();
  }
  void startlines(int k) override {
    if (k == 1) {
      if (!wxgen.psbw) {
        wxgen.psrgb[0] = 1.0;
        wxgen.psrgb[1] = wxgen.psrgb[2] = 0.0;
        pssetrgb();
      } else {
        psprintf("[3] 0 setdash");
        pssetgray(0.0);
      }
    } else {
      pssetgray(0.0);
      psprintf("[] 0 setdash");
    }
  }
  void line(int x1, int y1, int x2, int y2) override {
    const _point a = map(x1, y1), b = map(x2, y2);
    psmoveto(a.x, a.y);
    pslineto(b.x, b.y);
    psstroke();
  }
  void hkllabel(const std::string& text, int x, int y, int& stack) override {
    x += lay_.S;
    stack += lay_.E;
    const _point p = map(x, y);
    psmoveto(p.x, p.y);
    if (portrait_) psprintf("1 -1 scale 90 rotate %s show -90 rotate 1 -1 scale ", psstring(text).c_str());
    else psprintf("1 -1 scale %s show 1 -1 scale ", psstring(text).c_str());
  }
  void startaxes() override {
    pssetgray(0.0);
    psprintf("[] 0 setdash");
  }
  void ticklabel(const std::string& text, int x) override {
    if (portrait_) psprintf("%s %d %d lab", psstring(text).c_str(), height_ - lay_.B + yoff_, x);
    else psprintf("%s %d %d lab", psstring(text).c_str(), lay_.B - yoff_, x);
  }
  void header(const std::string& text, int x, int y) override {
    y += static_cast<int>(dpi_ * 0.1);
    const _point p = map(x, y);
    psmoveto(p.x, p.y);
    // A line wider than the frame (the cell, a long title) is shown in a font narrowed to the
    // frame, so that the frame's clip cuts none of it; the font's widths are known only to
    // the interpreter.
    psprintf("v %s%s dup stringwidth pop %d 2 copy gt {exch div currentfont exch scalefont setfont} {pop pop} ifelse "
             "show r",
             portrait_ ? "1 -1 scale " : "1 -1 scale -90 rotate ", psstring(text).c_str(), room_);
  }

 private:
  // Landscape turns the page: a layout point (x, y) goes to (width - y, x).
  _point map(int x, int y) const { return portrait_ ? _point{x, y} : _point{width_ - y, x}; }
  PowderLayout lay_;
  double dpi_;
  int width_, height_, yoff_;
  bool portrait_;
  int room_;  // across the frame for a header line
};

std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* format, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  return buf;
}

// The three lines of the header: the title, the radiation, the group and cell.
void powderheader(std::string (&lines)[3], int nwave) {
  lines[0] = wxgen.title;
  if (nwave == 1)
    lines[1] = fmt("Lambda: %8.5f  Magnif: %5.1f  FWHM: %6.3f", dffrct.lambda[0], dffrct.magnif, dffrct.fwhm);
  else
    lines[1] = fmt("Lambda(1): %8.5f  Lambda(2): %8.5f  Magnif: %5.1f  FWHM: %6.3f", dffrct.lambda[0], dffrct.lambda[1],
                   dffrct.magnif, dffrct.fwhm);
  lines[2] = fmt("Space grp: %s  Direct cell: %9.4f %9.4f %9.4f %7.2f %7.2f %7.2f", bc.sghm, bc.cellabc[0],
                 bc.cellabc[1], bc.cellabc[2], bc.cellang[0], bc.cellang[1], bc.cellang[2]);
}

int wavelengthlines() { return std::min(std::max(dffrct.nwave, 1), 2); }

// The profile of the list on npts + 1 points from tthmin, delta apart: each line adds to the
// points within 5 widths of it (the cut-off of the sum).
constexpr int KEPTPOINTS = 100000;

// The width w of a line's profile exp(-q / 2), q = ((x - t) / w)^2: it falls to half its
// height fwhm away from the line on either side (the factor is the square root of 2 ln 2), so
// that fwhm is the half width at half height.
double profilewidth() { return dffrct.fwhm / 1.1774; }

// A bin of the lines summed at once is this many widths wide.
constexpr double BINWIDTHS = 0.118;

// The point of angle t, rounded down (or up), held to first .. last before it is converted: a
// width or an angle far beyond the range (a FWHM of 1e8 degrees) overflows no int.
int pointof(double t, double tthmin, double delta, bool up, int first, int last) {
  const double i = (t - tthmin) / delta;
  const double r = up ? std::ceil(i) : std::floor(i);
  if (!(r > first)) return first;
  return r < last ? static_cast<int>(r) : last;
}
// The first and the last point that a line at t1 (or a bin of lines from t1 to t2) reaches
// within the cut-off; none when the first lies beyond the last.
int firstpoint(double t1, double tthmin, double delta, double w, int npts) {
  return pointof(t1 - 5 * w, tthmin, delta, false, 0, npts + 1);
}
int lastpoint(double t2, double tthmin, double delta, double w, int npts) {
  return pointof(t2 + 5 * w, tthmin, delta, true, -1, npts);
}

// exp(-q / 2) of a line at t on point i, q = ((x_i - t) / w)^2; -1 beyond the cut-off.
double lineshape(double tthmin, double delta, double w, int i, double t) {
  const double q = std::pow((tthmin + i * delta - t) / w, 2);
  return q <= 25 ? std::exp(-q / 2) : -1.0;
}

// Line by line: the shape of a run of lines at one angle (the list holds them together) is
// taken once, each line then adding its share in list order.
void directprofile(std::vector<double>& profile, int npts, double tthmin, double delta, int nwave, double w) {
  struct Shape {
    double t = std::nan("");
    int lo = 0, hi = -1;
    std::vector<double> e;
  } shapes[2];
  for (int r = 0; r < dffrct.nrefl; ++r)
    for (int k = 0; k < nwave; ++k) {
      const double t = dffrct.refl[r].twotheta[k], in = dffrct.refl[r].inten[k];
      Shape& shape = shapes[k];
      if (!(t == shape.t)) {
        shape.t = t;
        shape.lo = firstpoint(t, tthmin, delta, w, npts);
        shape.hi = lastpoint(t, tthmin, delta, w, npts);
        shape.e.clear();
        for (int i = shape.lo; i <= shape.hi; ++i) shape.e.push_back(lineshape(tthmin, delta, w, i, t));
      }
      for (int i = shape.lo; i <= shape.hi; ++i) {
        const double e = shape.e[static_cast<std::size_t>(i - shape.lo)];
        if (e >= 0) profile[i] += in * e;
      }
    }
}

// Millions of lines, thousands to a point: the lines of a narrow bin (BINWIDTHS widths) about
// R are summed at once. With v = (x - R) / w and e = (t - R) / w a line adds
// in exp(-(v - e)^2 / 2) = in exp(-v^2 / 2) sum_n H_n(v / sqrt2) / n! (e / sqrt2)^n
// (Hermite's generating function), so that the bin keeps the sums of in (e / sqrt2)^n alone.
// |v e| stays below 0.3: the terms' magnitudes add up to less than twice the value, the
// 16 terms leave less than 1e-18 of it, and the sum differs from line by line only in the
// last bits. Points that the cut-off gives some lines of a bin and not others take those
// lines one by one.
constexpr int TERMS = 16;
void binnedprofile(std::vector<double>& profile, int npts, double tthmin, double delta, int nwave, double w) {
  const double binwidth = BINWIDTHS * w, sqrt2 = std::sqrt(2.0);
  std::vector<double> h(TERMS);
  for (int k = 0; k < nwave; ++k) {
    int r = 0;
    while (r < dffrct.nrefl) {
      const double bin = std::floor((dffrct.refl[r].twotheta[k] - tthmin) / binwidth);
      const double R = tthmin + (bin + 0.5) * binwidth;
      double sums[TERMS] = {};
      double tmin = dffrct.refl[r].twotheta[k], tmax = tmin;
      const int first = r;
      for (; r < dffrct.nrefl; ++r) {
        const double t = dffrct.refl[r].twotheta[k];
        if (r > first && !(std::floor((t - tthmin) / binwidth) == bin)) break;
        tmin = std::min(tmin, t);
        tmax = std::max(tmax, t);
        const double tau = (t - R) / w / sqrt2, tau2 = tau * tau;
        double even = dffrct.refl[r].inten[k], odd = even * tau;
        for (int n = 0; n < TERMS; n += 2) {
          sums[n] += even;
          sums[n + 1] += odd;
          even *= tau2;
          odd *= tau2;
        }
      }
      if (!std::isfinite(tmin) || !std::isfinite(tmax)) continue;
      const int lo = firstpoint(tmin, tthmin, delta, w, npts), hi = lastpoint(tmax, tthmin, delta, w, npts);
      for (int i = lo; i <= hi; ++i) {
        const double x = tthmin + i * delta;
        const double a = lineshape(tthmin, delta, w, i, tmin), b = lineshape(tthmin, delta, w, i, tmax);
        // The lines within the cut-off at a point lie in one stretch of angles.
        if (a < 0 && b < 0 && (tmax < x || tmin > x)) continue;
        if (a < 0 || b < 0) {
          for (int j = first; j < r; ++j) {
            const double e = lineshape(tthmin, delta, w, i, dffrct.refl[j].twotheta[k]);
            if (e >= 0) profile[i] += dffrct.refl[j].inten[k] * e;
          }
          continue;
        }
        const double v = (x - R) / w, y = v / sqrt2;
        h[0] = 1;
        h[1] = 2 * y;
        for (int n = 1; n + 1 < TERMS; ++n) h[n + 1] = (2 * y * h[n] - 2 * h[n - 1]) / (n + 1);
        double s = 0;
        for (int n = TERMS - 1; n >= 0; --n) s += h[n] * sums[n];
        profile[i] += std::exp(-v * v / 2) * s;
      }
    }
  }
}

// Lines by the bin when most bins of a list hold many of them.
bool manyperbin(double tthmin, double w) {
  const double binwidth = BINWIDTHS * w;
  long bins = 0;
  double last = std::nan("");
  for (int r = 0; r < dffrct.nrefl; ++r) {
    const double bin = std::floor((dffrct.refl[r].twotheta[0] - tthmin) / binwidth);
    // A width too small for bins of their own (1e-300 degrees) leaves the lines one by one.
    if (!(std::abs(bin) < 1e15)) return false;
    if (!(bin == last)) ++bins;
    last = bin;
  }
  return dffrct.nrefl > 16 * bins;
}

// The profile kept: the last one of at most KEPTPOINTS points is given again while the
// lines, the points and the width are the same, so that a window's repaint of a pattern of
// millions of lines sums nothing.
// The lines' digest takes in their count and the lines of each reflection drawn.
struct KeptProfile {
  std::uint64_t lines = 0;
  double tthmin = 0, delta = 0, fwhm = 0;
  int npts = -2;
  std::vector<double> profile;
};
KeptProfile kept;

void forgetprofile() { kept = KeptProfile{}; }

const std::vector<double>& profileof(int npts, double tthmin, double delta, int nwave) {
  // The lines by the bits of their angles and intensities.
  std::uint64_t lines = 1469598103934665603ull;
  auto mix = [&lines](double v) {
    lines = (lines ^ std::bit_cast<std::uint64_t>(v)) * 0x9e3779b97f4a7c15ull;
    lines ^= lines >> 29;
  };
  for (int r = 0; r < dffrct.nrefl && npts >= 0; ++r)
    for (int k = 0; k < nwave; ++k) {
      mix(dffrct.refl[r].twotheta[k]);
      mix(dffrct.refl[r].inten[k]);
    }
  auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
  if (kept.lines == lines && kept.npts == npts && same(kept.tthmin, tthmin) && same(kept.delta, delta) &&
      same(kept.fwhm, dffrct.fwhm))
    return kept.profile;
  kept = KeptProfile{};
  // A profile of more points than are kept lives until the next.
  static std::vector<double> unkept;
  unkept.clear();
  std::vector<double> profile(static_cast<std::size_t>(npts + 1), 0.0);
  const double w = profilewidth();
  if (npts >= 0) {
    if (manyperbin(tthmin, w)) binnedprofile(profile, npts, tthmin, delta, nwave, w);
    else directprofile(profile, npts, tthmin, delta, nwave, w);
  }
  if (npts > KEPTPOINTS) {
    unkept = std::move(profile);
    return unkept;
  }
  kept.lines = lines;
  kept.tthmin = tthmin;
  kept.delta = delta;
  kept.fwhm = dffrct.fwhm;
  kept.npts = npts;
  kept.profile = std::move(profile);
  keepresult(forgetprofile);
  return kept.profile;
}

// The picture, steps common to both outputs. width and height as the layout takes them.
void drawpattern(PowderOut& out, const PowderLayout& lay, int width, bool postscript, double dpi) {
  const double tthmin = dffrct.tthmin, tthmax = dffrct.tthmax;
  dffrct.poworigin[0] = lay.X0;
  dffrct.poworigin[1] = lay.Y0;
  const bool range = tthmax > tthmin && std::isfinite(tthmax) && std::isfinite(tthmin) && tthmax - tthmin < 1e6;
  dffrct.powxscale = !range ? 0.0 : dffrct.powfixed == 1 && dffrct.degperin > 0 ? dpi / dffrct.degperin
                                                                                  : (width - 2.0 * lay.X0) / (tthmax - tthmin);
  out.begin();
  const int npts = range ? static_cast<int>((tthmax - tthmin) / lay.delta + 0.4999) : -1;
  const int nwave = wavelengthlines();
  const std::vector<double>& profile = profileof(npts, tthmin, lay.delta, nwave);
  double pmax = 0.0;
  for (double p : profile) pmax = std::max(pmax, p);
  dffrct.powyscale = 2 * ((lay.Y0 - lay.Ytop) * 0.45);
  const double magnif = dffrct.magnif > 0 ? dffrct.magnif : 0.02;
  const double vtop = pmax / magnif;
  const bool empty = pmax < 1e-7;
  if (!empty && dffrct.graphtype == 1) {
    // The scales in locals: the points' stores could be to the record, as far as the
    // compiler knows.
    const double xscale = dffrct.powxscale, yscale = dffrct.powyscale, delta = lay.delta;
    std::vector<_point> pts(static_cast<std::size_t>(npts) + 1);
    for (int i = 0; i <= npts; ++i) {
      const double v = std::min(profile[i], vtop);
      pts[static_cast<std::size_t>(i)] = {lay.X0 + nint(xscale * i * delta), lay.Y0 - nint(v * yscale / vtop)};
    }
    out.curve(pts);
  }
  if (!empty)
    for (int k = nwave - 1; k >= 0; --k) {
      out.startlines(k);
      int lastx = -10, stack = postscript ? 0 : 4 * lay.S;
      for (int r = 0; r < dffrct.nrefl; ++r) {
        const _reflec& ref = dffrct.refl[r];
        if (ref.twotheta[k] < tthmin || ref.twotheta[k] > tthmax) continue;
        const int x = lay.X0 + nint(dffrct.powxscale * (ref.twotheta[k] - tthmin));
        if (dffrct.graphtype == 1) out.line(x, lay.Y0, x, lay.Y0 + lay.T / 2);
        else out.line(x, lay.Y0, x, lay.Y0 - nint(dffrct.powyscale * ref.inten[k] / pmax));
        if (k != 0) continue;
        if (x - lastx > lay.S) {
          lastx = x;
          stack = 0;
        }
        if (!dffrct.indexgr) continue;
        double v = std::max(std::min(ref.inten[0], vtop), 0.0);
        if (dffrct.radiation == 1) v *= 1.5;
        const int y = lay.Y0 - nint(v * dffrct.powyscale / vtop) - lay.S - stack;
        out.hkllabel(fmt("%d %d %d", ref.h, ref.k, ref.l), x, y, stack);
      }
    }
  out.startaxes();
  for (int d = 0; d < 180 && range; ++d) {
    if (d < tthmin) continue;
    if (d > tthmax + 0.1) break;
    const int x = lay.X0 + nint(dffrct.powxscale * (d - tthmin));
    const int len = d % 10 == 0 ? lay.T : lay.T / 2;
    out.line(x, lay.Ytop - lay.G, x, lay.Ytop - lay.G + len);
    out.line(x, lay.Y0 + lay.G, x, lay.Y0 + lay.G - len);
    if (d % 10 == 0) out.ticklabel(fmt("%d", d), x);
  }
  const int xlen = range ? nint(dffrct.powxscale * npts * lay.delta + 1.0) : 0;
  out.line(lay.X0, lay.Ytop - lay.G, lay.X0 + xlen, lay.Ytop - lay.G);
  out.line(lay.X0, lay.Y0 + lay.G, lay.X0 + xlen, lay.Y0 + lay.G);
  std::string header[3];
  powderheader(header, nwave);
  for (int k = 0, y = lay.L / 2 + lay.yoff; k < 3; ++k, y += lay.L) out.header(header[k], lay.X0, y);
  out.finish();
}

// Set-up shared by both drawers: no structure draws nothing; any output but the screen
// works on a copy of the record.
template <class Draw>
int withrecord(Draw draw) {
  if (wxgen.datastate == 0) return 0;
  std::unique_ptr<_dffrct> kept;
  if (wxgen.devkind != 0) kept = std::make_unique<_dffrct>(dffrct);
  if (dffrct.tthmax == 0.0) dffrct.tthmax = 80.0;
  if (dffrct.fwhm == 0.0) dffrct.fwhm = 0.2;
  draw();
  if (kept) dffrct = *kept;
  return 1;
}

}  // namespace

PowderLayout powderlayout(bool postscript, int width, int height, double dpi, int yoff) {
  PowderLayout l{};
  int s = dffrct.font.size;
  if (postscript) {
    if (std::abs(s) > 200) s = 10;
    if (s >= -3 && s <= 3) s = 10;
  }
  l.s = s;
  l.yoff = yoff;
  if (postscript) {
    l.ps = std::abs(s) * dpi / 72 * (bc.fontfac > 0 ? bc.fontfac : 1.0);
    l.L = std::abs(static_cast<int>(s * dpi / 72));
    l.S = nint(l.ps / 3);
    l.E = nint(l.ps * 3) + l.S;
    l.delta = 0.2;
  } else {
    l.L = std::abs(static_cast<int>(s * 1.4 * dpi / 72));
    l.S = nint(std::abs(static_cast<int>(s * 0.8 * dpi / 72)) * 0.5);
    l.E = 2 * l.S;
    l.delta = 0.02;
  }
  l.G = static_cast<int>(dpi * 0.2 + 0.4999);
  l.T = static_cast<int>(dpi * 0.1 + 0.4999);
  l.B = l.L / 2 + 10;
  l.Ytop = l.L / 2 + 3 * l.L + l.L / 2 + l.G + yoff;
  l.X0 = static_cast<int>(dpi * 0.3 + 0.4999) + 10;
  l.Y0 = height - l.B - l.L - l.L / 2 - l.G + yoff;
  (void)width;
  return l;
}

int powderwidth(DrawTarget& dc, double dpi) {
  std::string header[3];
  powderheader(header, wavelengthlines());
  dc.setFont(devicefont(dffrct.font.size, dpi));
  int widest = 0;
  for (const std::string& line : header) {
    int w = 0, h = 0;
    dc.textExtent(line, w, h);
    widest = std::max(widest, w);
  }
  return 2 * powderlayout(false, 0, 0, dpi, 0).X0 + widest;
}

int wxdmspec(DrawTarget& dc, int width, int height, int print, double dpi, int yoff) {
  return withrecord([&] {
    const PowderLayout lay = powderlayout(false, width, height, dpi, yoff);
    DeviceOut out(dc, lay, print, dpi, height, yoff);
    drawpattern(out, lay, width, false, dpi);
  });
}

int dmspec(int width, int height, int mode, double dpi, int yoff) {
  (void)mode;
  return withrecord([&] {
    const bool portrait = wxgen.psportrait != 0;
    const int w = portrait ? width : height, h = portrait ? height : width;
    const PowderLayout lay = powderlayout(true, w, h, dpi, yoff);
    PsOut out(lay, dpi, width, w, h, yoff);
    drawpattern(out, lay, w, true, dpi);
  });
}

std::vector<double> powderprofile(int npts, double tthmin, double delta, bool binned) {
  std::vector<double> profile(static_cast<std::size_t>(std::max(npts + 1, 0)), 0.0);
  const int nwave = wavelengthlines();
  const double w = profilewidth();
  if (npts < 0) return profile;
  if (binned) binnedprofile(profile, npts, tthmin, delta, nwave, w);
  else directprofile(profile, npts, tthmin, delta, nwave, w);
  return profile;
}
