// The VRML and POV-Ray scene-file writers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/busycursor.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "render2d/cavscale.h"
#include "render2d/cavsurface.h"
#include "render2d/scalefit.h"
#include "render3d/edges3d.h"
#include "render3d/planes3d.h"
#include "render3d/scenefile.h"
#include "render3d/solidfaces.h"
#include "render3d/targets.h"

namespace {

// Scales a colour channel from 0..255 to the 0..1 range both scene formats use: 51 becomes 0.2 and
// 255 becomes 1.0.
double unit(unsigned colour, int k) { return cref2rgb(colour, k) / 255.0; }
// The clamp keeps the index inside entries 0 to 15, so a pattern of -1 reads entry 0 and one of 20
// reads entry 15.
unsigned grey(int pattern) { return bc.greycref[std::clamp(pattern, 0, 15)]; }
unsigned pick(unsigned colour, int pattern) { return wxgen.bwout ? grey(pattern) : colour; }

// Holds wxgen.lstfile on the scene file for one write, and the ellipsoid state of the run.
class SceneRun {
 public:
  // Takes over the stream from file.fp(), so the file must be open already. The old stream and
  // ellipsoid state are saved first because body() changes bc.ellstate and the destructor has to
  // put both back.
  explicit SceneRun(AtomicFile& file) : previous_(wxgen.lstfile), ellstate_(bc.ellstate) {
    wxgen.lstfile = file.fp();
    setwatch(1);
    wxgen.gldim = 0;
  }
  ~SceneRun() {
    wxgen.lstfile = previous_;
    bc.ellstate = ellstate_;
    setwatch(0);
  }
  // A copy would run the destructor twice and restore the saved globals at the wrong moment.
  SceneRun(const SceneRun&) = delete;
  SceneRun& operator=(const SceneRun&) = delete;

 private:
  std::FILE* previous_;
  int ellstate_;
};

// The objects of the scene for target 1 or 2, by the model mode: none in a mode the files do
// not hold.
void body(int target) {
  if (!scenemodewritten(bc.dispmode)) return;
  // Cavity scenes hold just the cavity and what plot3d draws. The return keeps the planes,
  // polyhedra and unit cell below out of them.
  if (bc.dispmode == ModelMode::cavities) {
    drawcavity(target);
    plot3d(target);
    return;
  }
  // Only ellipsoid mode can change here, since cavities returned above and unwritten modes were
  // refused. It must come before the ellipsoid test, so that bc.ellstate is not raised when
  // bc.hastfac is 0.
  if (bc.hastfac == 0) bc.dispmode = ModelMode::standard;
  // Ellipsoids with their overlapping bonds, as on the screen.
  if (bc.dispmode == ModelMode::ellipsoids) bc.ellstate = 1;
  bc.facetransl = 0;
  plot3d(target);
  // A bc.crysatoms of 2 leaves out vrdrawat and 1 leaves out polyface two lines below; other
  // values let both through, subject to the edge settings.
  if (bc.crysatoms != 2) vrdrawat(target);
  if (bc.nplanegen > 0 || bc.ncylgen > 0) drawplanes(target);
  if (bc.crysatoms != 1 && bc.edgemode != 0 && bc.nedge > 0) polyface(target);
  if (bc.axcell > 1 && bc.ucshow != 0) solidunit(target);
}

// Writes the named colours, sizes and materials in front of the objects. Every write is tested and
// the first failure returns false, which makes povhead fail and stops writepovray before the
// union.
bool povdeclarations() {
  const auto ok = [](int n) { return n > 0; };
  const auto colour = [&](const std::string& name, unsigned c) {
    return ok(scout("#declare %s = color rgb <%f, %f, %f>;\n", name.c_str(), unit(c, 0), unit(c, 1), unit(c, 2)));
  };
  // The fourth component is the transmittance, 0 for opaque and 1 for fully clear. Settings hold
  // opacity, so callers pass one minus it: an opacity of 0.7 is written as 0.3.
  const auto colourt = [&](const std::string& name, unsigned c, double t) {
    return ok(scout("#declare %s = color rgbt <%f, %f, %f, %f>;\n", name.c_str(), unit(c, 0), unit(c, 1), unit(c, 2),
                    t));
  };
  const auto value = [&](const std::string& name, double v) {
    return ok(scout("#declare %s = %f;\n", name.c_str(), v));
  };
  if (!povmaterial("AtomMaterial", matera) || !povmaterial("BondMaterial", materb) ||
      !povmaterial("PolyMaterial", materp) || !povmaterial("LineMaterial", materl))
    return false;
  if (!ok(scout("//atom colors, sizes\n"))) return false;
  // A null inat writes no atom names but is not a failure; the bond and polyhedron loops treat
  // their arrays the same way.
  for (int i = 0; inat && i < bc.natom; ++i) {
    const _inat& a = inat[i];
    if (!colour(povatomname("atomfil", i), pick(a.fillcol, a.fillpat)) ||
        !colour(povatomname("atomrim", i), pick(a.rimcol, a.rimpat)) || !value(povatomname("atomrad", i), a.radius))
      return false;
  }
  if (!ok(scout("\n//bond colors, sizes\n"))) return false;
  // The atom vectors take the slot after the last bond, named like one.
  const int nbond = std::min(bc.nbond + (bc.ngenvec > 0 ? 1 : 0), std::max(bc.nbondmax, 0));
  // Names count from 1 and the array from 0. With 3 bonds, atom vectors present and room for 10,
  // bondfil_4 describes inbo[3]; with room for just 3, the count stays at 3 and the vectors get no
  // name.
  for (int j = 1; inbo && j <= nbond; ++j) {
    const _inbo& b = inbo[j - 1];
    const std::string n = std::to_string(j);
    // The radius has a floor of 0.02, so a bond of radius 0 still gets a cylinder size above zero.
    if (!colour("bondfil_" + n, pick(b.fillcol, b.fillpat)) || !colour("bondrim_" + n, pick(b.rimcol, b.rimpat)) ||
        !value("bondrad_" + n, std::max(b.radius, 0.02)))
      return false;
  }
  if (!ok(scout("\n//polyhedron colors, sizes\n"))) return false;
  // Only faces mode 2 is see-through: a bc.polopacity of 0.6 gives 0.4 there, and other modes give
  // 0.
  const double t = poly3dnew.faces == 2 ? 1 - bc.polopacity : 0.0;
  for (int k = 1; inpo && k <= bc.npoly; ++k) {
    const _inpo& p = inpo[k - 1];
    const std::string n = std::to_string(k);
    if (!colour("polyfil_" + n, pick(p.fillcol, p.fillpat)) ||
        !colourt("polyfil_t_" + n, pick(p.fillcol, p.fillpat), t) || !colour("polyrim_" + n, pick(p.rimcol, p.rimpat)))
      return false;
  }
  if (!value("polyerad", poly3dnew.edgeradius) || !value("polybrad", poly3dnew.bondradius) ||
      !value("polysphere", bc.polligrad))
    return false;
  // For these two devices, black-and-white turns the crystal and cell faces white. Otherwise the
  // faces keep their own colour, unlike the edges, which go through pick() to a grey.
  const bool raster = wxgen.outdevice == 0 || wxgen.outdevice == 1;
  const unsigned white = rgb2cref(255, 255, 255);
  if (!ok(scout("\n//crystal edges, faces\n")) || !colour("edgecolfrt", pick(bc.frontedgecol, bc.frontedgeshade)) ||
      !colour("edgecolbck", pick(bc.backedgecol, bc.backedgeshade)) || !value("edgerad", bc.gl3dedgrad) ||
      !colourt("xtlfacecol", wxgen.bwout && raster ? white : bc.facecol, 1 - bc.faceopac))
    return false;
  if (!ok(scout("\n//unit-cell edges, faces\n")) || !colour("ucedgecol", pick(bc.uccol, bc.ucpattern)) ||
      !value("ucelrad", bc.uc3drad) ||
      !colourt("ucfacecol", wxgen.bwscreen && raster ? white : bc.ucfacecol, 1 - bc.ucopac))
    return false;
  if (!ok(scout("\n//crystal axes\n")) || !colour("axescol", pick(bc.axescolor, bc.axesshade)) ||
      !value("axesrad", bc.gl3daxrad))
    return false;
  // Cavity colours do not pass through pick(), so they stay coloured in black-and-white output.
  return ok(scout("\n//cavity colors\n")) && colour("cavfacecol", cav.outcolor) &&
         ok(scout("#declare cavendcol = color rgbt <%f, %f, %f, 0.0>;\n", unit(cav.facecolor, 0),
                  unit(cav.facecolor, 1), unit(cav.facecolor, 2)));
}

// Writes everything ahead of the objects: stamp, background, camera, lights, declarations.
// sceneextent() runs before the camera because the angle depends on wxgen.hmax and wxgen.hmin.
bool povhead() {
  const auto ok = [](int n) { return n > 0; };
  if (!scenetext(scenestamp("//POV-Ray file by "))) return false;
  if (!scenetext("\n")) return false;
  sceneextent();
  const double bg[3] = {unit(wxgen.backcolor, 0), unit(wxgen.backcolor, 1), unit(wxgen.backcolor, 2)};
  if (!ok(scout("background { color rgb <%f, %f, %f> }\n\n", bg[0], bg[1], bg[2]))) return false;
  const double v = scenedistance();
  // POV-Ray takes the camera angle in degrees, while sceneangle gives radians, hence the division.
  // A width of 10 seen from 50 with no offset gives 1.4 * atan(0.2), about 0.276 radians or 15.8
  // degrees.
  const double angle = sceneangle(1.4, wxgen.hmax - wxgen.hmin) / wxgen.degrad;
  if (!ok(scout("camera { \n"))) return false;
  if (!wxgen.perspon && !ok(scout("  orthographic\n"))) return false;
  // POV-Ray's z axis points away from the viewer, so the camera stands at -v and looks along +z.
  // writevrml puts its camera at +v, and povlights negates z for the same reason.
  if (!ok(scout("  location <0.0, 0.0, %f> \n  direction <0.0, 0.0, 1> \n  up  <0.0, 1.0, 0.0> \n"
                "  right <4/3, 0.0, 0.0> \n  angle %f \n  look_at <0, 0, 0> \n} \n\n",
                -v, angle)))
    return false;
  if (!povlights() || !ok(scout("//***start of declarations\n\n")) || !povdeclarations()) return false;
  return ok(scout("\n//***end of declarations\n\n"));
}

// The objects of the scene for target 2 as text, in `text`; false when they could not be
// held in memory.
bool bodytext(std::string& text) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&buffer, &size);
  if (!memory) return false;
  // The drawing code writes to wxgen.lstfile, so swapping that pointer captures its output. It is
  // put back before the memory stream closes, so that it never points at a closed stream.
  std::FILE* const file = wxgen.lstfile;
  wxgen.lstfile = memory;
  body(Target3d::povray);
  wxgen.lstfile = file;
  // The buffer and size are final only once the stream is closed, so they are read after fclose. A
  // failed close means text may be missing and counts as not held.
  const bool held = std::fclose(memory) == 0 && buffer;
  if (held) text.assign(buffer, size);
  // open_memstream leaves the buffer to its caller, also when the close failed; freeing null does
  // nothing.
  std::free(buffer);
  return held;
}

// Whether the text holds an object, not only comments.
bool holdsobjects(const std::string& text) {
  // Goes line by line and looks at the first character that is not a space or tab. On a blank line
  // that is the newline itself, so first equals end and the line does not count. For "//atoms", an
  // empty line and "sphere {", the third line gives true.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::size_t first = text.find_first_not_of(" \t", at);
    if (first < end && text.compare(first, 2, "//") != 0) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

bool scenemodewritten(int mode) {
  return mode == ModelMode::standard || mode == ModelMode::ellipsoids || mode == ModelMode::cavities;
}

bool scenefileallowed(int kind) {
  if (scenemodewritten(bc.dispmode)) return true;
  // The modes not written are named in the message as Protein or, for all others, Skeletal.
  const char* mode = bc.dispmode == ModelMode::protein ? "Protein" : "Skeletal";
  msgbox(std::string(kind == 1 ? "POV-Ray" : "VRML") + " output not supported for " + mode +
             " mode - use Raster file",
         "Message");
  return false;
}

void sceneextent() {
  if (bc.dispmode == ModelMode::cavities) {
    double scale = 1.0;
    scalecav(100.0, 100.0, scale);
  } else {
    newxymax();
    getstrmax();
  }
}

double scenedistance() {
  // Zero, negative, NaN and infinite distances all fail the test below and become 50.
  const double v = wxgen.viewdist;
  // Six decimals write a distance below 1e-6 as 0: the camera on the point it looks at.
  return v >= 1e-6 && std::isfinite(v) ? v : 50.0;
}

// Gives the camera's opening angle in radians, as spread times the arc tangent of width over
// distance. The result is finite for any width, because unusable widths are replaced first.
double sceneangle(double spread, double width) {
  // Nothing measured (an empty scene) or a single point: seen as the 3-D view shows it, 2 A
  // across.
  if (!(width > 0) || !std::isfinite(width)) width = 2.0;
  // The offset wvec0[0] lengthens or shortens the distance. When the sum is not positive and
  // finite, the plain distance is used, which scenedistance keeps above zero.
  const double v = scenedistance(), along = v + wxgen.wvec0[0];
  return spread * std::atan(width / (along > 0 && std::isfinite(along) ? along : v));
}

// The caller's lead carries the comment sign of its format, and the stamp ends its own line.
std::string scenestamp(const char* lead) {
  char time[64] = "", date[64] = "";
  timeanddate(time, date);
  return std::string(lead) + wxgen.version + wxgen.verdate + "  Date: " + date + "  Time: " + time + "\n";
}

bool scenetext(const std::string& text) {
  // fputs is used instead of a format call, so a percent sign in a title is written as it stands.
  // The stream's error flag is sticky, so an earlier failed write makes this false too.
  return wxgen.lstfile && std::fputs(text.c_str(), wxgen.lstfile) >= 0 && !std::ferror(wxgen.lstfile);
}

// Call this after the SceneRun has gone, so that wxgen.lstfile no longer refers to the file being
// committed or abandoned. Write errors the callers did not test are left to file.failed().
SceneWrite scenefinish(AtomicFile& file) {
  if (file.failed()) {
    file.abandon();
    return SceneWrite::writefailed;
  }
  return file.commit() ? SceneWrite::ok : SceneWrite::writefailed;
}

bool povmaterial(const char* name, const _mater& m) {
  return scout("#declare %s = material {\n  texture{\n    finish {\n      ambient %f\n      diffuse %f\n"
               "      specular %f\n    }\n  }\n}\n\n",
               name, m.ambient, m.diffuse, m.specular) > 0;
}

bool povlights() {
  // The count is held to 0..MAXLIGHTS before it is used to index ligt.
  const int nlights = std::clamp(wxgen.nlights, 0, MAXLIGHTS);
  for (int i = 0; i < nlights; ++i) {
    const _ligt& l = ligt[i];
    if (l.type == 2) continue;
    // Lights of type 0 are moved out a hundredfold, so that their rays arrive nearly parallel:
    // position (0, 0, 1) is written with z = -100.
    const double k = l.type == 0 ? 100.0 : 1.0;
    if (scout("light_source {<%f, %f, %f> color <%f, %f, %f>}\n\n", k * l.pos[0], k * l.pos[1], -k * l.pos[2],
              l.rgb[0], l.rgb[1], l.rgb[2]) <= 0)
      return false;
  }
  return true;
}

SceneWrite writevrml(const std::string& path) {
  AtomicFile file(path);
  if (!file.open()) return SceneWrite::openfailed;
  {
    // The enclosing block ends this object's life before scenefinish is called.
    SceneRun run(file);
    const double bg[3] = {unit(wxgen.backcolor, 0), unit(wxgen.backcolor, 1), unit(wxgen.backcolor, 2)};
    // strnlen bounds the read, because a title that fills its array has no terminating zero.
    const std::string title(wxgen.title, strnlen(wxgen.title, sizeof wxgen.title));
    char bgtext[128];
    std::snprintf(bgtext, sizeof bgtext, "%f %f %f", bg[0], bg[1], bg[2]);
    // The chain stops at the first failed write, and then no camera or objects are attempted.
    const bool head = scenetext("#VRML V1.0 ascii\n") && scenetext(scenestamp("#")) &&
                      scenetext("DEF Viewer Info { string \"" + vrmlquoted(title) + "\" }\n") &&
                      scout("DEF BackgroundColor Info { string \"%s\" }\n", bgtext) > 0 &&
                      scenetext("DEF Viewer Info { string \"Examiner\" }\n") && scenetext("Separator {\n");
    if (head) {
      sceneextent();
      const double v = scenedistance();
      const double angle = sceneangle(1.6, wxgen.hmax - wxgen.hmin);
      // The focal distance equals the camera's distance, which puts the focus on the origin. The
      // angle stays in radians, as VRML expects.
      scout("PerspectiveCamera { position %f %f %f focalDistance %f heightAngle %f }\n", 0.0, 0.0, v, v, angle);
      body(Target3d::vrml);
      // Ends with a tiny sphere at the origin in the background colour; the last brace closes the
      // Separator opened in the header.
      scout("Material { diffuseColor %f %f %f ambientColor %f %f %f}\n"
            "Separator { Translation { translation 0 0 0 } Sphere { radius 0.01 } }\n}\n",
            bg[0], bg[1], bg[2], bg[0], bg[1], bg[2]);
    }
  }
  return scenefinish(file);
}

SceneWrite writepovray(const std::string& path) {
  AtomicFile file(path);
  if (!file.open()) return SceneWrite::openfailed;
  {
    SceneRun run(file);
    std::string objects;
    // Stays false when povhead fails, since the condition below then stops before bodytext is
    // called.
    bool held = false;
    // A union of nothing is a fault to POV-Ray: a scene without objects ends with its
    // declarations. (Objects that memory cannot hold go to the file as they come.)
    if (povhead() && (!(held = bodytext(objects)) || holdsobjects(objects)) &&
        scout("\n//***union binds entire structure together\n"
              "//***rotate, translate, scale at end of file apply to all of it\n\nunion {\n\n") > 0) {
      // Text already captured is copied out; otherwise the objects are drawn again, straight to
      // the file.
      if (held)
        scenetext(objects);
      else
        body(Target3d::povray);
      // The transforms stand before the closing brace of the union, so uncommenting one applies it
      // to the whole structure.
      scout("\n//Remove double-slashes on following lines to operate on entire structure\n"
            "//rotate <0.0 0.0 0.0>\n//translate <0.0 0.0 0.0>\n//scale 1.0\n}\n");
    }
  }
  return scenefinish(file);
}
