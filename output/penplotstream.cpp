// The plotter command stream.
#include "output/penplotstream.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "render2d/sinks.h"

namespace {

// A command field of the record as printf's "%.*s" takes it, safe without a terminator.
template <std::size_t N>
int width(const char (&field)[N]) {
  return static_cast<int>(strnlen(field, N));
}

// Formats one line into the shared line buffer and writes it. The first line that fails is
// reported with `failure` and stops the run; after that nothing is attempted.
bool writeline(const char* failure, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool writeline(const char* failure, const char* format, ...) {
  OutSink* sink = plotsink();
  if (!sink) return true;
  if (!sink->good()) return false;
  va_list ap;
  va_start(ap, format);
  int n = std::vsnprintf(wxgen.psline, sizeof wxgen.psline, format, ap);
  va_end(ap);
  n = std::clamp(n, 0, static_cast<int>(sizeof wxgen.psline) - 1);
  sink->write(wxgen.psline, static_cast<std::size_t>(n));
  if (sink->good()) return true;
  wxgen.calcerr = 1;
  msgbox(failure, "Message");
  return false;
}

bool failed() { return plotsink() && !plotsink()->good(); }

// The park position is truncated, not rounded.
int truncated(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

bool lineplotter(double x1, double y1, double x2, double y2) {
  int px1, py1, px2, py2;
  plotterpoint(x1, y1, px1, py1);
  plotterpoint(x2, y2, px2, py2);
  return pline(px1, py1, px2, py2);
}

// A dashed line in plotter units about the image origin: one dash of dashratio per period of
// bc.plotscale, the last one cut at the line's end.
void dashes(double x1, double y1, double x2, double y2) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length < wxgen.tol) return;
  // No period to step by: a dash would never end.
  if (!(bc.plotscale > 0) || !std::isfinite(bc.plotscale)) {
    lineplotter(x1, y1, x2, y2);
    return;
  }
  const double f = bc.plotscale / length;
  const double stepx = f * (x2 - x1), stepy = f * (y2 - y1);
  const double dashx = wxgen.dashratio * stepx, dashy = wxgen.dashratio * stepy;
  double t = 0, sx = x1, sy = y1;
  for (;;) {
    t += f;
    if (t > 0.999) break;
    if (!lineplotter(sx, sy, sx + dashx, sy + dashy) || wxgen.calcerr) return;
    sx += stepx;
    sy += stepy;
  }
  if (t - (1 - wxgen.dashratio) * f > 0.999)
    lineplotter(sx, sy, x2, y2);
  else
    lineplotter(sx, sy, sx + dashx, sy + dashy);
}

}  // namespace

void plotterpoint(double x, double y, int& px, int& py) {
  if (wxgen.upright) {
    px = nint(bc.plotseg[0] - y);
    py = nint(bc.plotseg[1] + x);
  } else {
    px = nint(bc.plotseg[0] + x);
    py = nint(bc.plotseg[1] + y);
  }
}

void penclip(int& outside, int& moved, double x1, double y1, double x2, double y2, double& cx1, double& cy1,
             double& cx2, double& cy2) {
  outside = 0;
  moved = 0;
  cx1 = x1;
  cy1 = y1;
  cx2 = x2;
  cy2 = y2;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    outside = 1;
    return;
  }
  const double xmin = bc.plotclip[0], xmax = bc.plotclip[1], ymin = bc.plotclip[2], ymax = bc.plotclip[3];
  const double dx = x2 - x1, dy = y2 - y1;
  // The part of the line inside each edge, as the parameter range [enter, leave] along it; a
  // segment that passes outside a corner has an empty range and is dropped.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
  double enter = 0, leave = 1;
  int enteredge = -1, leaveedge = -1;
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) {
        outside = 1;
        return;
      }
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0) {
      if (r > leave) {
        outside = 1;
        return;
      }
      if (r > enter) enter = r, enteredge = k;
    } else {
      if (r < enter) {
        outside = 1;
        return;
      }
      if (r < leave) leave = r, leaveedge = k;
    }
  }
  // A cut end lies exactly on its edge, and within the window on the other axis.
  auto place = [&](double t, int edge, double& x, double& y) {
    x = std::clamp(x1 + t * dx, std::min(xmin, xmax), std::max(xmin, xmax));
    y = std::clamp(y1 + t * dy, std::min(ymin, ymax), std::max(ymin, ymax));
    const double edges[4] = {xmin, xmax, ymin, ymax};
    (edge < 2 ? x : y) = edges[edge];
  };
  if (enteredge >= 0) {
    place(enter, enteredge, cx1, cy1);
    moved = 1;
  }
  if (leaveedge >= 0) place(leave, leaveedge, cx2, cy2);
}

bool pline(int x1, int y1, int x2, int y2) {
  return penmove("WriteFile error - pline1", x1, y1) && pendrawto("WriteFile error - pline2", x2, y2);
}

bool penmove(const char* failure, int x, int y) {
  return writeline(failure, " %.*s %d %d %.*s\r\n", width(wxgen.ppup), wxgen.ppup, x, y, width(wxgen.ppterm),
                   wxgen.ppterm);
}

bool pendrawto(const char* failure, int x, int y) {
  return writeline(failure, " %.*s %d %d %.*s\r\n", width(wxgen.ppdown), wxgen.ppdown, x, y, width(wxgen.ppterm),
                   wxgen.ppterm);
}

bool penraise(const char* failure) {
  return writeline(failure, " %.*s %.*s\r\n", width(wxgen.ppraise), wxgen.ppraise, width(wxgen.ppterm), wxgen.ppterm);
}

void cmxplt(double x1, double y1, double x2, double y2, int dashed) {
  double X1 = wxgen.penscale * (x1 + wxgen.disph), Y1 = wxgen.penscale * (y1 + wxgen.dispv);
  double X2 = wxgen.penscale * (x2 + wxgen.disph), Y2 = wxgen.penscale * (y2 + wxgen.dispv);
  if (bc.cirsegon) {
    int outside, moved;
    penclip(outside, moved, X1, Y1, X2, Y2, X1, Y1, X2, Y2);
    if (outside) return;
  }
  if (dashed && bc.backedges == 1)
    dashes(X1, Y1, X2, Y2);
  else
    lineplotter(X1, Y1, X2, Y2);
}

void chpen(int pen) {
  if (pen == bc.curpen) return;
  bc.curpen = pen;
  if (wxgen.penchange == 2 || (wxgen.penchange == 0 && wxgen.pentype == 2)) {
    writeline("WriteFile error - chpen", " %.*s %d %.*s\r\n", width(wxgen.ppchange), wxgen.ppchange, pen,
              width(wxgen.ppterm), wxgen.ppterm);
    return;
  }
  // Pens changed by hand: the plot stops while the user puts the pen in.
  if (failed()) return;
  cmxoff();
  if (failed()) return;
  char text[64];
  std::snprintf(text, sizeof text, "Please insert new pen, number %d", pen);
  msgbox(text, "Message");
  cmxon();
}

void cmxon() {
  const int term = width(wxgen.ppterm);
  if (!writeline("WriteFile error - cmxon1", " %.*s %.*s\r\n", width(wxgen.ppstart), wxgen.ppstart, term,
                 wxgen.ppterm))
    return;
  writeline("WriteFile error - cmxon2", " %.*s %d %.*s\r\n", width(wxgen.ppspeed), wxgen.ppspeed, wxgen.penspeed,
            term, wxgen.ppterm);
}

void cmxoff() {
  const int term = width(wxgen.ppterm);
  if (!writeline("WriteFile error - cmxoff1", " %.*s %d %d %.*s\r\n", width(wxgen.ppup), wxgen.ppup,
                 truncated(wxgen.ppfinx), truncated(wxgen.ppfiny), term, wxgen.ppterm))
    return;
  writeline("WriteFile error - cmxoff2", " %.*s %.*s\r\n", width(wxgen.ppend), wxgen.ppend, term, wxgen.ppterm);
}
