// The VRML and POV-Ray primitives of the scene files.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/geom.h"
#include "core/records.h"
#include "render3d/dashwalk.h"
#include "render3d/glprims.h"
#include "render3d/scenefile.h"

// Turns points, radii, colours and names into VRML nodes and POV-Ray objects and appends them to
// the open scene file. A primitive moves its points to the scene centre, drops those that are not
// finite or, for cylinders, coincide, and hands its text to scout, which tidies the numbers and
// passes it to emit. VRML colours are written as materials ahead of the shapes they apply to and
// use up the dimming flag; POV-Ray objects refer to declared names instead. Ellipsoids go through
// shared axis records that paxes must fill first. The corner list starts with room for 36 and may
// grow.
std::vector<std::array<double, 3>> povpt(36);

namespace {

// "-0.000000" and the like become "0.000000": a number that rounds to zero has no sign.
void unsignzeros(std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A minus after a letter, digit or point belongs to something longer, such as the exponent of
    // "1e-05", and is kept.
    if (s[i] != '-' || (i > 0 && (std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '.'))) continue;
    std::size_t j = i + 1;
    bool digit = false, zero = true;
    while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) {
      if (s[j] != '0' && s[j] != '.') zero = false;
      if (std::isdigit(static_cast<unsigned char>(s[j]))) digit = true;
      ++j;
    }
    // "-0.000000" loses its sign, while "-0.000001" has a digit other than 0 and keeps it. A
    // letter straight after the digits, as in an exponent, also leaves the text alone.
    if (digit && zero && (j == s.size() || !std::isalpha(static_cast<unsigned char>(s[j])))) s.erase(i, 1);
  }
}

// "%f" of a number of more than 15 integer digits (a cell of 1e300 A) is a text longer than
// POV-Ray and VRML readers take as a number: such a number is written "%.15g" ("1e+300").
void shortenlongnumbers(std::string& s) {
  const auto digit = [&](std::size_t i) { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t start = i;
    if (s[i] == '-') ++i;
    // Digits that follow a letter, digit, underscore or point are part of a name such as
    // atomrad_12 and must not be rewritten, or the name would no longer match its declaration.
    if (!digit(i) || (start > 0 && (std::isalnum(static_cast<unsigned char>(s[start - 1])) ||
                                    s[start - 1] == '_' || s[start - 1] == '.'))) {
      i = start;
      continue;
    }
    std::size_t end = i;
    while (digit(end)) ++end;
    const std::size_t whole = end - i;
    if (end < s.size() && s[end] == '.')
      for (++end; digit(end);) ++end;
    // Only integer digits count, but the fraction is replaced along with them.
    // 1234567890123456.000000 has 16 and becomes 1.23456789012346e+15; a number with 15 stays as
    // printed.
    if (whole > 15) {
      double v = 0;
      std::from_chars(s.data() + start, s.data() + end, v);
      char b[32];
      std::snprintf(b, sizeof b, "%.15g", v);
      s.replace(start, end - start, b);
      end = start + std::strlen(b);
    }
    // The loop's own increment then lands on the first character after the number, whose length
    // may have changed.
    i = end - 1;
  }
}

int emit(const std::string& text) {
  if (!wxgen.lstfile) return -1;
  // The stream's error flag stays set, so once a write has failed later calls report -1 as well,
  // even if their own text went through.
  if (std::fputs(text.c_str(), wxgen.lstfile) < 0 || std::ferror(wxgen.lstfile)) return -1;
  return static_cast<int>(text.size());
}

// A number for a fixed-width field: zero without its sign.
double nz(double v) { return std::fabs(v) < 5e-7 ? 0.0 : v; }

unsigned greyof(int pattern) { return bc.greycref[std::clamp(pattern, 0, 15)]; }
const _inat* inputatom(int ia) { return inat && ia >= 0 && ia < bc.natom ? &inat[ia] : nullptr; }
unsigned atomfill(int ia) {
  const _inat* a = inputatom(ia);
  return a ? (wxgen.bwout ? greyof(a->fillpat) : a->fillcol) : 0;
}
unsigned atomrim(int ia) {
  const _inat* a = inputatom(ia);
  return a ? (wxgen.bwout ? greyof(a->rimpat) : a->rimcol) : 0;
}
double atomradius(int ia) {
  const _inat* a = inputatom(ia);
  return a ? a->radius : 0.0;
}

bool finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
// The ends must lie more than 1e-9 apart. Callers divide by the length or need a direction, and
// coincident ends give neither.
bool apart(const Vec3& a, const Vec3& b) { return finite(a) && finite(b) && norm2(b - a) > 1e-18; }

// wvec0 is in model order x, y, z while points come as (y, z, x), hence the indices 1, 2, 0.
Vec3 vrcentred(double h, double v, double d) { return {h - wxgen.wvec0[1], v - wxgen.wvec0[2], d - wxgen.wvec0[0]}; }
// The incoming depth is already negated, so the centre is added: model x 5 with centre 2 gives -5
// + 2 = -3, the mirror of VRML's 3.
Vec3 povcentred(double h, double v, double d) { return {h - wxgen.wvec0[1], v - wxgen.wvec0[2], d + wxgen.wvec0[0]}; }

double component(unsigned colour, int k) { return cref2rgb(colour, k); }

// A cylinder between centred points, from b toward a.
void vrcyl(const Vec3& a, const Vec3& b, double r, double h, int mode, double signof) {
  if (!apart(a, b) || !(std::fabs(h) > 0) || !std::isfinite(h)) return;
  // A VRML cylinder stands along y, so this is the cosine of the tilt from y. Rounding can push
  // the ratio just past 1, where acos has no value; the clamp prevents that.
  const double u = std::clamp((a.y - b.y) / h, -1.0, 1.0);
  double angle = std::acos(u);
  // The axis is horizontal and perpendicular to the bond. For a bond of length 2 along +x the
  // angle is a quarter turn about +z, written negative, which turns +y onto +x.
  double ax = -(a.z - b.z);
  const double az = a.x - b.x;
  // A bond nearly along y leaves no usable axis. Any horizontal one will do, since the turn is
  // then about none or half a circle.
  if (std::fabs(ax) < 0.01 && std::fabs(az) < 0.01) ax = 1;
  double height = h;
  // For a negative h the y axis is turned to point away from a, and the shift of h / 2, negative
  // too, still places the middle between the ends.
  if (signof < 0) {
    height = -h;
    angle = -angle;
  }
  scout("Separator { Translation { translation %f %f %f } \n", b.x, b.y, b.z);
  scout("Rotation { rotation %f %f %f %f } \n", ax, 0.0, az, -angle);
  // The cylinder is centred on its own origin, so after the move to b and the turn it slides half
  // its length along the axis: with h = 2 a shift of 1 puts its foot on b. The order of the three
  // nodes matters.
  scout("Translation { translation 0 %f 0 }\n", h / 2);
  if (mode == 1) {
    scout("Cylinder { height %f radius %f } ", std::fabs(height), r);
  } else {
    scout("Cylinder { height %f radius %f parts SIDES} ", std::fabs(height), r);
  }
  const double rc = bc.vecarrinc + r, hc = bc.vecarrlen * rc;
  // An arrow head of no length, or one pointing back into its shaft, is none.
  if (mode == 2 && hc > 0 && rc > 0 && std::isfinite(hc)) {
    // The cone is centred as well, so the step from middle to middle is half of both lengths. With
    // h = 2 and hc = 0.4 it is 1.2, and the cone runs from 2.0 to 2.4 above b.
    scout("Translation { translation 0 %f 0 }\n", h / 2 + hc / 2);
    scout("Cone { height %f bottomRadius %f parts ALL} ", hc, rc);
  }
  scout("}\n");
}

// The thermal-ellipsoid record of generated atom g, or none.
const _elip* ellipsoidof(int g) {
  if (g < 0 || g >= bc.ngnatom || !gnatom || !elip) return nullptr;
  const int in = gnatom[g].inatno - 1;
  return in >= 0 && in < bc.natom ? &elip[in] : nullptr;
}

// Whether generated atom g is an ellipsoid; else the radius of its sphere replaces r.
bool ellipsoidform(int g, double& r) {
  // Without a record r is left as the caller gave it, unlike the sphere cases below, which replace
  // it.
  const _elip* e = ellipsoidof(g);
  if (!e) return false;
  // A record without thermal parameters (first coefficient 0) is one too.
  const ThermalShape shape = thermalshape(*e);
  if (e->coef[0] == 0 || shape == ThermalShape::defaultsphere) {
    r = bc.ortdefrad;
    return false;
  }
  if (shape == ThermalShape::ellipsoid) return true;
  r = shape == ThermalShape::givensphere ? e->coef[0] : bc.ellscal * e->eigen[0];
  // Written as a negated test so that a NaN radius also falls back to the default, along with zero
  // and negative ones.
  if (!(r > 0) || !std::isfinite(r)) r = bc.ortdefrad;
  return false;
}

// The ellipsoid bands: a band of no width is none.
bool banded() { return bc.ortnplane > 2 && bc.stripewid > 0 && std::isfinite(bc.stripewid); }

// The principal axes of the current ellipsoid reordered to (horizontal, vertical, depth),
// column `depthsign` times its depth column, made right-handed.
void ellmatrix(double m[3][3], double depthsign) {
  // Rows and columns both follow the order 1, 2, 0, so row 0 is the axis scaled by elleigval[1].
  // The scale factors written by the callers must keep the same order.
  static const int p[3] = {1, 2, 0};
  const double s[3] = {1, 1, depthsign};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = s[j] * bc.ellaxes[p[i]][p[j]];
  const Vec3 c = cross(Vec3::from(m[0]), Vec3::from(m[1]));
  bc.tvec2[0] = c.x;
  bc.tvec2[1] = c.y;
  bc.tvec2[2] = c.z;
  // Reversing an axis leaves the ellipsoid unchanged but turns a mirror into a rotation. A depth
  // sign of -1 changes the handedness, so this also absorbs that.
  if (dot(c, Vec3::from(m[2])) < 0)
    for (double& v : m[2]) v = -v;
}

std::string atomfil(int ia) { return povatomname("atomfil", ia); }

void povcyl(const char* material, const Vec3& a, const Vec3& b, const std::string& pigment,
            const std::string& radiusname, bool open) {
  // The radius goes out as a declared name, not a number, so the declaration in the file sets the
  // size.
  scout(open ? "cylinder { <%f, %f, %f> <%f, %f, %f>, %s open\n" : "cylinder { <%f, %f, %f> <%f, %f, %f>, %s \n", a.x,
        a.y, a.z, b.x, b.y, b.z, radiusname.c_str());
  scout("  material {%s}\n", material);
  scout("  pigment { %s }\n", pigment.c_str());
  scout("}\n");
}

}  // namespace

int scout(const char* fmt, ...) {
  va_list ap, copy;
  va_start(ap, fmt);
  // The first vsnprintf uses up the argument list; a text that does not fit in the small buffer
  // needs a second pass over the copy.
  va_copy(copy, ap);
  char small[512];
  const int n = std::vsnprintf(small, sizeof small, fmt, ap);
  va_end(ap);
  std::string text;
  if (n < 0) {
    va_end(copy);
    return -1;
  }
  if (static_cast<std::size_t>(n) < sizeof small) {
    text.assign(small, n);
  } else {
    // Room for the terminator is added for vsnprintf and taken away again, so the string holds
    // exactly n characters.
    text.resize(n + 1);
    std::vsnprintf(text.data(), n + 1, fmt, copy);
    text.resize(n);
  }
  va_end(copy);
  // Both steps see the whole text, names and comments included, which is why they leave digits
  // inside identifiers alone. The count returned is that of the tidied text.
  shortenlongnumbers(text);
  unsignzeros(text);
  return emit(text);
}

std::string povident(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 127) c = '_';
  return out;
}

std::string povatomname(const char* kind, int ia) {
  const _inat* a = inputatom(ia);
  // The length is bounded because a label may fill its array without a terminator. An unknown atom
  // gets an empty label and type 0, so index 0 gives atomfil_1__0. The atom number keeps names
  // distinct when two labels become alike.
  const std::string label = a ? std::string(a->label, strnlen(a->label, sizeof a->label)) : std::string();
  return povident(std::string(kind) + "_" + std::to_string(ia + 1) + "_" + label + "_" +
                  std::to_string(a ? a->type : 0));
}

std::string vrmlquoted(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// ---- VRML

void vrcoline(unsigned colour) {
  double c[3];
  for (int k = 0; k < 3; ++k) {
    const double b = component(wxgen.backcolor, k);
    // Dimming mixes one part colour with three parts background, and 1020 is 4 times 255: a full
    // component on a black background becomes 0.25.
    c[k] = wxgen.gldim ? (component(colour, k) + 3 * b) / 1020 : component(colour, k) / 255;
  }
  scout(" Material { emissiveColor %f %f %f }\n", c[0], c[1], c[2]);
  wxgen.gldim = 0;
}

void vrline(double ah, double av, double ad, double bh, double bv, double bd) {
  const Vec3 a = vrcentred(ah, av, ad), b = vrcentred(bh, bv, bd);
  if (!finite(a) || !finite(b)) return;
  scout("Coordinate3 {point [ %f %f %f, %f %f %f ] } \n", a.x, a.y, a.z, b.x, b.y, b.z);
  scout("IndexedLineSet{coordIndex[0,1]}\n");
}

void vrcolmat(unsigned colour, const _mater* m) {
  double c[3];
  for (int k = 0; k < 3; ++k) {
    const double b = component(wxgen.backcolor, k);
    // Surfaces fade further than lines, one part in eight: 2040 is 8 times 255, so a full
    // component on black becomes 0.125.
    c[k] = wxgen.gldim ? (component(colour, k) + 7 * b) / 2040 : component(colour, k) / 255;
  }
  scout(" Material { diffuseColor %f %f %f", c[0] * m->diffuse, c[1] * m->diffuse, c[2] * m->diffuse);
  scout(" ambientColor %f %f %f", c[0] * m->ambient, c[1] * m->ambient, c[2] * m->ambient);
  if (m->specular != 0) {
    const double s = wxgen.gldim ? 0.0 : m->specular;
    scout("\n specularColor %f %f %f", s, s, s);
    // OpenGL's shininess runs to 128 and VRML's to 1, so 64 is written as 0.5.
    scout(" shininess %f", m->shininess / 128);
  }
  if (m->emission != 0) scout("\n emissiveColor %f %f %f", c[0] * m->emission, c[1] * m->emission, c[2] * m->emission);
  if (bc.facetransl) scout("\n transparency %f", 1 - wxgen.glalpha);
  scout(" }\n");
  // Cleared after the specular test has read it, so the dimming covers this one material.
  wxgen.gldim = 0;
}

void vrcylind(double ah, double av, double ad, double bh, double bv, double bd, double r, double h, int mode) {
  vrcyl(vrcentred(ah, av, ad), vrcentred(bh, bv, bd), r, h, mode, h);
}

void vrhalfcylind(int jb, int ja, double ah, double av, double ad, double bh, double bv, double bd, double r,
                  double h, int mode) {
  const Vec3 a = vrcentred(ah, av, ad), b = vrcentred(bh, bv, bd);
  if (!apart(a, b) || !(std::fabs(h) > 0) || !std::isfinite(h)) return;
  const double f = bondsplit(h, atomradius(ja), atomradius(jb));
  const Vec3 m = a + f * (b - a);
  // An arrow is not drawn on a two-coloured cylinder: mode 2 becomes open halves, and 1 keeps both
  // closed.
  const int halfmode = mode == 1 ? 1 : 0;
  vrcolmat(atomfill(ja), &materb);
  // The height is shared out by the same fraction that places m, so each half meets the other: h =
  // 2 and f = 0.4 give 0.8 and 1.2. Each half follows its own material.
  vrcyl(a, m, r, f * h, halfmode, h);
  vrcolmat(atomfill(jb), &materb);
  vrcyl(m, b, r, (1 - f) * h, halfmode, h);
}

void vrsphere(int g, double r, double h, double v, double d) {
  const Vec3 p = vrcentred(h, v, d);
  if (!finite(p) || !std::isfinite(r)) return;
  // ellipsoidform may replace r, so it is reached only in the ellipsoid mode and for a real atom;
  // g of -1 keeps the radius given.
  const bool ellipsoid = bc.dispmode == ModelMode::ellipsoids && g >= 0 && ellipsoidform(g, r);
  if (!ellipsoid) {
    scout("Separator { Translation { translation %f %f %f } Sphere { radius %f } }\n", p.x, p.y, p.z, r);
    return;
  }
  scout("Separator { Translation { translation %f %f %f }\n", p.x, p.y, p.z);
  // paxes counts atoms from 1. The matrix and the scale below read the current axes from bc, so it
  // has to come before them.
  paxes(g + 1, 2);
  double m[3][3];
  ellmatrix(m, 1);
  scout("MatrixTransform { matrix\n");
  for (auto& row : m) scout(" %f %f %f %f\n", row[0], row[1], row[2], 0.0);
  scout(" %f %f %f %f\n", 0.0, 0.0, 0.0, 1.0);
  scout("}\n");
  // The innermost node acts first: the unit sphere is stretched along its principal axes and then
  // turned by the matrix. Swapping the two would skew the ellipsoid.
  scout("Scale { scaleFactor %f %f %f } \n", bc.ellscal * bc.elleigval[1], bc.ellscal * bc.elleigval[2],
        bc.ellscal * bc.elleigval[0]);
  scout("Sphere { radius %f }\n", 1.0);
  if (banded()) {
    const unsigned rim = atomrim(gnatom[g].inatno - 1);
    bc.curcolor = rim;
    vrcolmat(rim, &materl);
    cylstripe();
  }
  scout("}\n");
}

void cylstripe() {
  static const int axis[3] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    const double e = bc.ellscal * bc.elleigval[axis[i]];
    // The bands are drawn inside the ellipsoid's scaling, so the width is divided by the semi-axis
    // first: 0.05 on an axis of 0.25 is 0.2 here and 0.05 again once scaled.
    const double h = e != 0 ? bc.stripewid / e : 0;
    scout("Separator {\n");
    // A third of a turn about the diagonal takes y to z, and two thirds take it to x. The axis
    // table follows this order, so each band is divided by the scale of the direction it lies
    // across.
    if (i == 1) scout("Rotation { rotation %f %f %f %f }\n", 0.577305, 0.577305, 0.577305, wxgen.twopi / 3.0);
    if (i == 2) scout("Rotation { rotation %f %f %f %f }\n", 0.577305, 0.577305, 0.577305, wxgen.twopi / 1.5);
    scout("Translation { translation 0 %f 0 }\n", -h / 2);
    scout("Cylinder { height %f radius %f parts ALL}\n", h, bc.stripefac);
    scout("}\n");
  }
}

void linedashvrml(double ah, double av, double ad, double bh, double bv, double bd, int solid, double r, double) {
  dashes(
      Vec3{ah, av, ad}, Vec3{bh, bv, bd}, [](double, double) {},
      [&](const Vec3& p, const Vec3& q) {
        if (solid) {
          // The height is measured from the dash itself, and its ends are closed because they can
          // be seen in the gaps.
          vrcylind(p.x, p.y, p.z, q.x, q.y, q.z, r, norm(q - p), 1);
        } else {
          vrline(p.x, p.y, p.z, q.x, q.y, q.z);
        }
      });
}

void halfdashvrml(int jb, int ja, double ah, double av, double ad, double bh, double bv, double bd, int solid,
                  double r, double) {
  const Vec3 a{ah, av, ad}, b{bh, bv, bd};
  const double f = bondsplit(norm(b - a), atomradius(ja), atomradius(jb));
  const auto colour = [&](int ia) {
    if (solid) {
      vrcolmat(atomfill(ia), &materb);
    } else {
      vrcoline(atomfill(ia));
    }
  };
  // Bonds of about 0.1 or shorter, or with an end that is not finite, stop here, before a material
  // is written that no dash would use.
  if (!(norm2(b - a) > 0.01 + 1e-12) || !finite(a) || !finite(b)) return;
  colour(ja);
  bool changed = false;
  dashes(
      a, b,
      [&](double t, double step) {
        // The colour changes once, when the step's start passes the split. With f = 0.5 and a step
        // of 0.1, t = 0.5 gives 0.45 and keeps the first colour, while t = 0.6 gives 0.55 and
        // switches.
        if (!changed && t - step / 2 > f) {
          colour(jb);
          changed = true;
        }
      },
      [&](const Vec3& p, const Vec3& q) {
        if (solid) {
          vrcylind(p.x, p.y, p.z, q.x, q.y, q.z, r, norm(q - p), 1);
        } else {
          vrline(p.x, p.y, p.z, q.x, q.y, q.z);
        }
      });
}

// ---- POV-Ray

void povsphere(unsigned, const char* material, double, double h, double v, double d, const std::string& pigment,
               const std::string& radiusname) {
  const Vec3 p = povcentred(h, v, d);
  if (!finite(p)) return;
  scout("sphere { <%f, %f, %f> %s \n", p.x, p.y, p.z, radiusname.c_str());
  scout("  material {%s}\n", material);
  scout("  pigment {%s}\n", pigment.c_str());
  scout("}\n");
}

void povatom(int g, double r, double h, double v, double d, const std::string& pigment, const std::string& radiusname) {
  double c[3];
  // The colour comes from wxgen.curcolor, so the caller must have set it; it is used for
  // ellipsoids, while spheres take the named pigment.
  for (int k = 0; k < 3; ++k) c[k] = component(wxgen.curcolor, k) / 255;
  const Vec3 p = povcentred(h, v, d);
  if (!finite(p) || !std::isfinite(r)) return;
  bool ellipsoid = false;
  if (bc.ellstate && g >= 0) {
    const double given = r;
    ellipsoid = ellipsoidform(g, r);
    // An atom with a thermal record that is drawn as a sphere has its own computed radius. Setting
    // g to -1 makes the branch below write that number instead of the declared name.
    if (!ellipsoid && ellipsoidof(g)) g = -1;
    if (ellipsoid) r = given;
  }
  if (!ellipsoid) {
    if (scout("// Spherical atom\n") <= 0) return;
    if (g == -1) {
      scout("sphere { <%f, %f, %f> %f \n", p.x, p.y, p.z, r);
    } else {
      scout("sphere { <%f, %f, %f> %s \n", p.x, p.y, p.z, radiusname.c_str());
    }
    scout("  material {AtomMaterial}\n");
    scout("  pigment { %s }\n", pigment.c_str());
    scout("}\n");
    return;
  }
  paxes(g + 1, 2);
  double m[3][3];
  ellmatrix(m, -1);
  const double s = bc.ellscal;
  scout("// Thermal ellipsoid\n");
  scout("#declare Elltrans = transform {\n");
  // POV-Ray applies transforms in the order written: scale, turn, then move. This is the reverse
  // of the nesting in the VRML version, with the same result.
  scout("  scale < %f, %f, %f > \n", s * bc.elleigval[1], s * bc.elleigval[2], s * bc.elleigval[0]);
  scout("  matrix <");
  for (auto& row : m) scout(" %f, %f, %f,", row[0], row[1], row[2]);
  // The matrix takes twelve values, the last three a shift; the shift is left to translate.
  scout(" 0.0, 0.0, 0.0 >\n");
  scout("  translate <%f, %f, %f> \n", p.x, p.y, p.z);
  scout("}\n");
  if (bc.ortnline == 0) {
    scout("sphere { <0, 0, 0> 1.0 \n");
  } else {
    double corner[3];
    // Negative depth faces the viewer in POV-Ray, so each side of the box goes to the end of its
    // axis that points forward. Depth components -0.5, 0.3 and -0.8 give the corner (1, -1, 1),
    // and the octant removed is the one in view.
    for (int i = 0; i < 3; ++i) corner[i] = m[i][2] < 0 ? 1.0 : -1.0;
    scout("difference { \n");
    scout("  sphere { <0, 0, 0> 1.0 } \n");
    scout("  box { <0, 0, 0>, <%4.1f, %4.1f, %4.1f> }\n", corner[0], corner[1], corner[2]);
  }
  scout("  material {AtomMaterial}\n");
  scout("  pigment { color rgb <%f, %f, %f> }\n", c[0], c[1], c[2]);
  scout("  transform Elltrans\n");
  scout("}\n");
  if (!banded()) return;
  const unsigned rim = atomrim(gnatom[g].inatno - 1);
  bc.curcolor = rim;
  static const char* discs[3] = {"    cylinder { <%f, 0.0, 0.0>,  <%f, 0.0, 0.0>, %f}\n",
                                 "    cylinder { <0.0, %f, 0.0>,  <0.0, %f, 0.0>, %f}\n",
                                 "    cylinder { <0.0, 0.0, %f>,  <0.0, 0.0, %f>, %f}\n"};
  static const int amplitude[3] = {1, 2, 0};
  const double w0 = bc.stripewid, f = bc.stripefac;
  scout("union {\n");
  for (int i = 0; i < 3; ++i) {
    const double a = s * bc.elleigval[amplitude[i]];
    // w is half the band's width before scaling: for w0 = 0.05 and a = 0.25 it is 0.1, which
    // scales back to 0.025 on either side. w2 is slightly larger, so the cutting disc passes
    // through both faces and leaves no coincident surfaces.
    const double w = a != 0 ? w0 / (2 * a) : 0, w2 = a != 0 ? w0 / (1.8 * a) : 0;
    scout("  difference {\n");
    scout(discs[i], -w, w, f);
    // The inner radius mirrors the outer one about the unit sphere: a factor of 1.02 leaves a ring
    // from 0.98 to 1.02.
    scout(discs[i], -w2, w2, 2 - f);
    scout("  }\n");
  }
  scout("  material {LineMaterial}\n");
  scout("  pigment { color rgb <%f, %f, %f> }\n", component(rim, 0) / 255, component(rim, 1) / 255,
        component(rim, 2) / 255);
  scout("  transform Elltrans\n");
  scout("}\n");
}

void povcylinder(unsigned, const char* material, double ah, double av, double ad, double bh, double bv, double bd,
                 double r, int mode, const std::string& pigment, const std::string& radiusname) {
  const Vec3 a = povcentred(ah, av, ad), b = povcentred(bh, bv, bd);
  if (!apart(a, b)) return;
  povcyl(material, a, b, pigment, radiusname, mode == 0);
  const double rc = bc.vecarrinc + r, hc = bc.vecarrlen * rc, l = norm(a - b);
  if (mode != 2 || !(hc > 0 && rc > 0) || !std::isfinite(hc)) return;
  // The tip lies hc beyond a on the line from b: with l = 2 and hc = 0.4 the factor is 1.2. The
  // check on coincident ends above keeps l from being zero.
  const Vec3 t = b + ((l + hc) / l) * (a - b);
  scout("cone { <%f, %f, %f>, %f <%f, %f, %f>, %f \n", a.x, a.y, a.z, rc, t.x, t.y, t.z, 0.0);
  scout("  material {%s}\n", material);
  scout("  pigment {%s}\n", pigment.c_str());
  scout("}\n");
}

void povhalfcylinder(double length, int jb, int ja, unsigned, const char* material, double ah, double av, double ad,
                     double bh, double bv, double bd, double, int, const std::string&, const std::string& radiusname) {
  const Vec3 a = povcentred(ah, av, ad), b = povcentred(bh, bv, bd);
  if (!apart(a, b)) return;
  // A bond of no stored length splits in its middle.
  const double f = bondsplit(length, atomradius(ja), atomradius(jb));
  const Vec3 m = a + f * (b - a);
  // Each half carries the pigment of its own atom, a with ja and b with jb, in place of the bond's
  // colour and pigment. Both are open, whatever mode was asked for.
  povcyl(material, a, m, atomfil(ja), radiusname, true);
  povcyl(material, m, b, atomfil(jb), radiusname, true);
}

void povpolygon(int n, unsigned, const char* material, double, const std::string& pigment) {
  // A count larger than the list is cut to its size, so the fan cannot read past the corners
  // stored.
  n = std::min(n, static_cast<int>(povpt.size()));
  if (n < 3) return;
  if (n > 3) scout("//polygon with %d corners, rendered with triangles\n", n);
  // The triangles share corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4). The
  // corners must therefore run in order around a convex outline.
  for (int i = 1; i <= n - 2; ++i) {
    scout("triangle { \n");
    for (int k : {0, i, i + 1}) scout("  <%10.5f, %10.5f, %10.5f>\n", nz(povpt[k][0]), nz(povpt[k][1]), nz(povpt[k][2]));
    scout("  material {%s}\n", material);
    scout("  pigment { %s }\n", pigment.c_str());
    scout("}\n");
  }
}

void linedashpov(unsigned colour, const char*, double ah, double av, double ad, double bh, double bv, double bd,
                 int solid, double r, double, const std::string& pigment, const std::string& radiusname) {
  if (!solid) return;
  dashes(
      Vec3{ah, av, ad}, Vec3{bh, bv, bd}, [](double, double) {},
      [&](const Vec3& p, const Vec3& q) {
        // The dashes are closed cylinders in BondMaterial, whatever material the caller names.
        povcylinder(colour, "BondMaterial", p.x, p.y, p.z, q.x, q.y, q.z, r, 1, pigment, radiusname);
      });
}

void halfdashpov(int jb, int ja, unsigned colour, const char*, double ah, double av, double ad, double bh, double bv,
                 double bd, int solid, double r, double, const std::string&, const std::string& radiusname) {
  if (!solid) return;
  const Vec3 a{ah, av, ad}, b{bh, bv, bd};
  const double f = bondsplit(norm(b - a), atomradius(ja), atomradius(jb));
  std::string pigment = atomfil(ja);
  bool changed = false;
  dashes(
      a, b,
      [&](double t, double step) {
        if (!changed && t - step / 2 > f) {
          // The drawing callback holds this string by reference, so later dashes take the second
          // atom's pigment. No separate material line is needed as in VRML, since a POV-Ray object
          // names its own.
          pigment = atomfil(jb);
          changed = true;
        }
      },
      [&](const Vec3& p, const Vec3& q) {
        povcylinder(colour, "BondMaterial", p.x, p.y, p.z, q.x, q.y, q.z, r, 1, pigment, radiusname);
      });
}
