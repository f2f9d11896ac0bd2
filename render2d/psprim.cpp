// PostScript line primitives and the page transform of drawing points.
#include "render2d/psprim.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/colour.h"
#include "core/matrix.h"
#include "core/records.h"
#include "render2d/devmap.h"
#include "render2d/sinks.h"

namespace {

// Every real number of a line is written in single precision.
double sp(double v) { return static_cast<double>(static_cast<float>(v)); }

constexpr double PAGEREACH = 1e6;
int onpage(int v) { return std::clamp(v, -static_cast<int>(PAGEREACH), static_cast<int>(PAGEREACH)); }

// A grey or a colour component within 0 .. 1, as PostScript takes it; what is no number is 0.
double shade(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// The sink, when one is set, takes precedence over wxgen.psfile; with neither, the line is dropped
// without a report. The length is passed in, so the text need not end in a zero byte.
void writeLine(const char* line, size_t length) {
  if (OutSink* sink = pssink()) {
    sink->write(line, length);
    sink->write("\n", 1);
  } else if (wxgen.psfile) {
    std::fwrite(line, 1, length, wxgen.psfile);
    std::fputc('\n', wxgen.psfile);
  }
}

}  // namespace

void psopt() { writeLine(wxgen.psline, std::strlen(wxgen.psline)); }

// The first pass formats into wxgen.psline and learns the full length n, which must be below the
// buffer size to leave room for the closing zero. A longer line is formatted again into a vector
// of n + 1 characters. The first pass uses up its argument list, so the second needs the copy
// taken beforehand. A formatting error (n negative) writes nothing.
void psprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(wxgen.psline, sizeof wxgen.psline, format, args);
  va_end(args);
  if (n >= 0 && static_cast<size_t>(n) < sizeof wxgen.psline) {
    psopt();
  } else if (n >= 0) {
    std::vector<char> whole(static_cast<size_t>(n) + 1);
    std::vsnprintf(whole.data(), whole.size(), format, again);
    writeLine(whole.data(), static_cast<size_t>(n));
  }
  va_end(again);
}

// For example 123456.78 with width 9 and precision 2 fills all nine places, so a tenth character,
// the blank, goes in front; 1.5 is already padded and stays as it is.
std::string psfield(double v, int width, int precision) {
  char b[400];
  const int n = std::snprintf(b, sizeof b, "%*.*f", width, precision, v);
  if (n < 0) return " 0";
  const std::string text(b, std::min(static_cast<std::size_t>(n), sizeof b - 1));
  return text[0] == ' ' ? text : " " + text;
}

// The loop variable is unsigned so that a byte such as 233 becomes \351 and not the octal form of
// a negative number. Three digits are written even for small values, so a digit that follows in
// the text is not read as part of the code.
std::string psstring(const std::string& text) {
  std::string s = "(";
  for (unsigned char ch : text) {
    if (ch == '\\' || ch == '(' || ch == ')') {
      s += '\\';
      s += static_cast<char>(ch);
    } else if (ch < 32 || ch > 126) {
      char b[8];
      std::snprintf(b, sizeof b, "\\%03o", ch);
      s += b;
    } else {
      s += static_cast<char>(ch);
    }
  }
  return s + ")";
}

// NaN is tested first because std::clamp would hand it back unchanged.
double onpage(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -PAGEREACH, PAGEREACH); }

double psfontsize(double dots) {
  // The negated test turns away NaN as well as zero and negative sizes.
  if (!(dots > 0)) return 0;
  const double held = sp(std::min(dots, PAGEREACH));
  // "%f" writes six decimals: what rounds to 0.000000 is a font of no size.
  return held >= 0.5e-6 ? held : 0;
}

void psnewpath() { psprintf("n"); }
void psclosepath() { psprintf("c"); }
void psgsave() { psprintf("v"); }
void psgrestore() { psprintf("r"); }
void psfill() { psprintf("f"); }
void psstroke() { psprintf("s"); }
void psclip() { psprintf("clip"); }
void psmoveto(int x, int y) { psprintf("%5d %5d m", onpage(x), onpage(y)); }
void pslineto(int x, int y) { psprintf("%5d %5d l", onpage(x), onpage(y)); }
void pssetlw(double width) { psprintf("%5.1f w", sp(onpage(width))); }

void pssetgray(double grey) {
  double g = grey;
  // wxgen.pstransfer is read as eleven outputs for the greys 0, 0.1 .. 1, with straight lines
  // between them. A grey of 0.25 stops at i = 3 and gives the value halfway between t[2] and t[3].
  // A grey outside 0 .. 1 extends the first or last segment, and shade() then limits the result.
  if (wxgen.pscustomtf) {
    int i = 1;
    while (i < 10 && i / 10.0 < grey) ++i;
    const double* t = wxgen.pstransfer;
    g = t[i - 1] + (t[i] - t[i - 1]) * (grey - (i / 10.0 - 0.1)) / 0.1;
  }
  psprintf("%5.3f g", sp(shade(g)));
}

void pssetrgb() {
  // The fields have no blank between them in the format; they stay apart because shade() holds
  // each to at most 1.000, five characters in a field of six.
  psprintf("%6.3f%6.3f%6.3f q", sp(shade(wxgen.psrgb[0])), sp(shade(wxgen.psrgb[1])), sp(shade(wxgen.psrgb[2])));
}

void psdash() {
  double period = wxgen.psdpi * wxgen.dashlen;
  double dash = period * wxgen.dashratio;
  double gap = period * (1 - wxgen.dashratio);
  // The phase of half a dash makes a line begin in the middle of a dash: with dash 30 and gap 20
  // it starts with 15 drawn, then 20 blank.
  psprintf("[%7.3f %7.3f] %7.3f d", sp(onpage(dash)), sp(onpage(gap)), sp(onpage(dash / 2)));
}

void psdoff() { psprintf("[] 0 d"); }

void polyps(int n, int list) {
  const _point* pts = list == 1 ? wxgen.pts1 : wxgen.pts2;
  n = std::min(n, NPOLYPTS);
  if (n < 1) return;
  psmoveto(pts[0].x, pts[0].y);
  for (int i = 1; i < n; ++i) pslineto(pts[i].x, pts[i].y);
  psclosepath();
}

void psxmov(double x, double y) {
  const _point p = devpoint(DevMap::Page, x, y);
  psmoveto(p.x, p.y);
}

void psxlin(double x, double y) {
  const _point p = devpoint(DevMap::Page, x, y);
  pslineto(p.x, p.y);
}

void pscirc(double x, double y, double r, double a1, double a2) {
  // PostScript raises the second angle by full turns only until it is no longer below the first,
  // so "360 0" would end where it starts.
  if (a1 - a2 == 360) std::swap(a1, a2);
  const _point p = devpoint(DevMap::Page, x, y);
  if (!wxgen.upright) {
    a1 += 90;
    a2 += 90;
  }
  psprintf("%5d %5d %5d %s%s a", onpage(p.x), onpage(p.y), nint(onpage(wxgen.prscale * r)),
           psfield(sp(onpage(a1)), 8, 3).c_str(), psfield(sp(onpage(a2)), 8, 3).c_str());
}

void psell(double a, double b, double x, double y, double c, double s, double t1, double t2) {
  // The centre unrounded, unlike the points of the other primitives.
  double X, Y, px, py;
  devscaled(DevMap::Page, x, y, X, Y);
  devplace(DevMap::Page, X, Y, px, py);
  double m1 = wxgen.upright ? c : s;
  double m2 = wxgen.upright ? s : -c;
  // Taking the angles from 180 reverses their order, which is why t2 comes before t1: t1 = 0 and
  // t2 = a quarter turn are written as 90 and 180.
  const double values[8] = {wxgen.prscale * a, wxgen.prscale * b, px, py, m1, m2, 180 - t2 / wxgen.degrad,
                            180 - t1 / wxgen.degrad};
  static const int decimals[8] = {2, 2, 2, 2, 5, 5, 3, 3};
  std::string fields;
  for (int k = 0; k < 8; ++k) fields += psfield(sp(onpage(values[k])), 9, decimals[k]);
  psprintf("%s e", fields.c_str());
}

void rgbsurf(int ps, double f, unsigned& colour) {
  double r = cref2rgb(wxgen.curcolor, 0) * f;
  double g = cref2rgb(wxgen.curcolor, 1) * f;
  double b = cref2rgb(wxgen.curcolor, 2) * f;
  if (ps) {
    wxgen.psrgb[0] = r / 255;
    wxgen.psrgb[1] = g / 255;
    wxgen.psrgb[2] = b / 255;
    return;
  }
  auto byte = [](double v) { return std::clamp(nint(v), 0, 255); };
  colour = static_cast<unsigned>(rgb2cref(byte(r), byte(g), byte(b)));
}

double max(double a, double b) { return std::fmax(a, b); }
