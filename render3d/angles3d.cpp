// Bond-angle labels in OpenGL.
#include "render3d/angles3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render3d/atoms3d.h"
#include "render3d/glfonts.h"
#include "render3d/glmaterial.h"
#include "render3d/labels3d.h"
#include "render3d/targets.h"

namespace {

// Draws each shown bond angle as an arc of short chords near the apex and then writes its value as
// text. plang3d spans the arc with two perpendicular arms of equal length and walks the shared
// circle table circ, whose rows give cosine, sine and angle in degrees. Segments and labels go to
// the D3D calls in drawing mode 5 and to OpenGL otherwise.
constexpr double degree = 3.14159265358979323846 / 180;
constexpr int circsize = sizeof circ / sizeof circ[0];

bool fourth() { return wxgen.drawmode == 5; }

bool shown(int g) {
  if (g < 0 || g >= bc.ngnatom) return false;
  const int c = gnatom[g].plotcode;
  return (c >= 1 && c <= 4) || (c == 5 && bc.polyatsph);
}

Vec3 viewpos(int g) { return {xyzgen(g, 0), xyzgen(g, 1), xyzgen(g, 2)}; }

// One segment, view coordinates in.
void segment(const Vec3& a, const Vec3& b) {
  if (fourth()) {
    D3Ddoline(a.y, a.z, a.x, b.y, b.z, b.x);
    return;
  }
  glVertex3d(a.y, a.z, a.x);
  glVertex3d(b.y, b.z, b.x);
}

// The second arm of the arc: perpendicular to u, as long, in the angle's plane; a straight
// angle has no plane and takes the one of u and the depth axis (the vertical when u lies
// along the depth).
Vec3 secondarm(const Vec3& u, const Vec3& b, double cosang, double sinang, double ratio, double f) {
  // With u of length 1 and an angle of 60 degrees, the scaled second bond is (0.5, 0.866) along u
  // and across it; taking off 0.5 u leaves (0, 0.866), and the division by 0.866 gives (0, 1). The
  // lengths match only if ratio is the first bond's length over the second's.
  if (std::fabs(sinang) > 1e-6) return (f * ratio * b - u * cosang) / sinang;
  const double r = norm(u);
  const Vec3 n = r > 0 ? u / r : Vec3{};
  Vec3 axis{1, 0, 0};
  if (std::fabs(n.x) > 0.9) axis = {0, 0, 1};
  return normalized(axis - n * dot(axis, n)) * r;
}

}  // namespace

std::string angletext(double degrees) {
  char text[64];
  const char* format = bc.anglabdec == 0 ? "%4.0f" : bc.anglabdec == 2 ? "%6.2f" : "%5.1f";
  std::snprintf(text, sizeof text, format, degrees);
  return text;
}

void plang3d() {
  if (!gnang) return;
  double xoff = 0, yoff = 0;
  labeloffsets(anglet, xoff, yoff);
  const double step = bc.anglabrad;
  const double blank = bc.anglabblank;
  if (!(step > 0)) return;
  for (int n = 0; n < bc.ngnang; ++n) {
    const _gnang& a = gnang[n];
    if (a.hidden || !shown(a.atoms[0]) || !shown(a.atoms[1]) || !shown(a.atoms[2])) continue;
    const double theta = a.angle;
    if (!std::isfinite(theta) || !std::isfinite(a.ratio)) continue;
    const Vec3 o = viewpos(a.atoms[0]);
    const double f = bc.anglabfrac;
    const Vec3 u = f * (viewpos(a.atoms[1]) - o);
    const Vec3 v = secondarm(u, viewpos(a.atoms[2]) - o, a.cosang, a.arc[0], a.ratio, f);
    if (!std::isfinite(norm2(u)) || !std::isfinite(norm2(v))) continue;

    const unsigned colour = wxgen.bwout ? bc.greycref[std::clamp(bc.maxshadeno, 0, 15)] : atmlet.color;
    wxgen.curcolor = colour;
    if (fourth()) {
      D3Dcoline(colour);
    } else {
      glcoline(colour);
      setglwid(bc.anglabwid);
      glBegin(GL_LINES);
    }
    const double last = theta - blank;
    for (int s = 0; s + 1 < circsize; ++s) {
      double c0 = circ[s][0], s0 = circ[s][1];
      // The blank shortens the first chord but keeps its direction: with a step of 5 and a blank
      // of 2 degrees the line begins 40% of the way along it.
      if (s == 0 && blank > 0) {
        c0 = 1 + (std::cos(step * degree) - 1) * blank / step;
        s0 = std::sin(step * degree) * blank / step;
      }
      double c1 = circ[s + 1][0], s1 = circ[s + 1][1];
      const bool end = !(circ[s + 1][2] <= last);
      if (end) {
        // With a step of 5 and last at 58, the chord from 55 to 60 is the final one and t = 0.6
        // cuts it there.
        const double t = (last - circ[s][2]) / step;
        c1 = circ[s][0] + (circ[s + 1][0] - circ[s][0]) * t;
        s1 = circ[s][1] + (circ[s + 1][1] - circ[s][1]) * t;
      }
      segment(o + u * c0 + v * s0, o + u * c1 + v * s1);
      if (end) break;
    }
    if (!fourth()) glEnd();

    const Vec3 q = o + u * a.arc[1] + v * a.arc[2];
    double depth = q.x, h = q.y, vert = q.z, forward = 0.5;
    if (wxgen.perspon) {
      const double d = wxgen.viewdist + (wxgen.autocentre ? wxgen.perspd : 0);
      const double z = q.x + 0.5;
      // The label comes 0.5 nearer to the eye, so its offset from the perspective centre shrinks
      // to keep it on the same line of sight: with d = 10 and q.x = 0, kk is 0.95 and an offset of
      // 2 becomes 1.9. An anchor at the eye's own depth gives no finite factor and keeps its
      // place.
      const double kk = (d - z) / (d - q.x);
      if (std::isfinite(kk)) {
        h = wxgen.perspx + (h - wxgen.perspx) * kk;
        vert = wxgen.perspy + (vert - wxgen.perspy) * kk;
        depth = 0;
        forward = z;
      }
    }
    const std::string text = angletext(theta);
    const int length = static_cast<int>(text.size());
    if (fourth()) {
      D3Dgenlabel(3, n, depth, h, vert, forward, text.c_str(), anglet.bgcolor, anglet.color, xoff, yoff,
                  anglet.opaque, length, 1);
    } else if (setglfontbase(&anglet)) {
      atlabelgl(3, n, depth, h, vert, forward, text.c_str(), anglet.bgcolor, anglet.color, xoff, yoff, anglet.opaque,
                length, 1);
    }
  }
}
