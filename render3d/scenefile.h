// The scene files: VRML 1.0 and POV-Ray text written by the same walk of the 3-D model as the
// OpenGL frame (targets 1 and 2). The primitives append to the open file wxgen.lstfile; the
// writers open it through AtomicFile, so a failed write leaves an older file whole.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/settingrecords.h"

// ---- output shared by both formats
// Formatted write to wxgen.lstfile, numbers in the C locale, a value that rounds to zero
// written without its sign; the count written, or -1 (no file, or the write failed).
int scout(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A POV-Ray identifier: characters other than letters, digits and '_' become '_'.
std::string povident(const std::string& text);
// The name of input atom ia (from 0) in a POV-Ray file: "<kind>_<ia+1>_<label>_<type>".
std::string povatomname(const char* kind, int ia);
// A text inside VRML quotes: '"' and '\' escaped.
std::string vrmlquoted(const std::string& text);

// ---- VRML primitives. Points are (horizontal, vertical, depth); each is centred on wxgen.wvec0.
void vrcoline(unsigned colour);
void vrline(double ah, double av, double ad, double bh, double bv, double bd);
void vrcolmat(unsigned colour, const _mater* m);
// A cylinder from B toward A; mode 1 closed, 2 an arrow cone beyond A, other values open.
// Coincident ends write nothing.
void vrcylind(double ah, double av, double ad, double bh, double bv, double bd, double r, double h, int mode);
// Two cylinders meeting in the gap between input atoms ja (at A) and jb (at B), from 0.
void vrhalfcylind(int jb, int ja, double ah, double av, double ad, double bh, double bv, double bd, double r,
                  double h, int mode);
// A sphere, or in the thermal-ellipsoid mode generated atom g's ellipsoid (g from 0, -1 a sphere).
void vrsphere(int g, double r, double h, double v, double d);
void cylstripe();
void linedashvrml(double ah, double av, double ad, double bh, double bv, double bd, int solid, double r, double width);
void halfdashvrml(int jb, int ja, double ah, double av, double ad, double bh, double bv, double bd, int solid,
                  double r, double width);

// ---- POV-Ray primitives. Points are (horizontal, vertical, -depth), centred here.
// Corners of the next povpolygon, already in the file's frame; callers grow it as they need.
extern std::vector<std::array<double, 3>> povpt;
void povsphere(unsigned colour, const char* material, double r, double h, double v, double d, const std::string& pigment,
               const std::string& radiusname);
void povatom(int g, double r, double h, double v, double d, const std::string& pigment, const std::string& radiusname);
// Mode 0 open, others closed; 2 adds a cone beyond A. Coincident ends write nothing.
void povcylinder(unsigned colour, const char* material, double ah, double av, double ad, double bh, double bv,
                 double bd, double r, int mode, const std::string& pigment, const std::string& radiusname);
void povhalfcylinder(double length, int jb, int ja, unsigned colour, const char* material, double ah, double av,
                     double ad, double bh, double bv, double bd, double r, int mode, const std::string& pigment,
                     const std::string& radiusname);
// A fan of n - 2 triangles over povpt[0 .. n-1] (n held to povpt's size).
void povpolygon(int n, unsigned colour, const char* material, double transmit, const std::string& pigment);
void linedashpov(unsigned colour, const char* material, double ah, double av, double ad, double bh, double bv,
                 double bd, int solid, double r, double width, const std::string& pigment,
                 const std::string& radiusname);
void halfdashpov(int jb, int ja, unsigned colour, const char* material, double ah, double av, double ad, double bh,
                 double bv, double bd, int solid, double r, double width, const std::string& pigment,
                 const std::string& radiusname);

// ---- pieces every writer shares
// The extent pass before the camera: the cavity block in the cavity mode, else the structure;
// sets the extents and the scene centre wxgen.wvec0.
void sceneextent();
// How far the camera stands from the scene's centre: the viewing distance, or the 3-D view's
// default of 50 A when it is none or too small to be written (a camera on its look_at point
// sees nothing).
double scenedistance();
// The camera's angle in radians, `spread` times the angle a `width` (the extent across, A)
// takes at the camera's distance from the centre's depth; always above 0 and below spread
// times a right angle, whatever the extent (none measured) and the distance.
double sceneangle(double spread, double width);
// The first line of a file: `lead`, the version texts, date and time.
std::string scenestamp(const char* lead);
// Raw text (titles, version texts) to wxgen.lstfile, numbers untouched; false when it failed.
bool scenetext(const std::string& text);
// "#declare <name> = material {...}" from the finish factors of `m`; false when it failed.
bool povmaterial(const char* name, const _mater& m);
// The light sources but the ambient ones, directional lights 100 away; false when it failed.
bool povlights();

// ---- the walk and the writers
// Whether the scene files hold objects in model mode `mode`: the standard, ellipsoid and
// cavity modes. The protein and skeletal pictures are drawn by the OpenGL view alone.
bool scenemodewritten(int mode);
// Before a writer's dialog and chooser (kind 0 VRML, 1 POV-Ray): false, after "VRML output not
// supported for Protein mode - use Raster file" or the like, when the model mode in force
// gives the file no objects.
[[nodiscard]] bool scenefileallowed(int kind);
// Atoms, bonds and polyhedra of the generated structure for target 1 or 2.
void vrdrawat(int target);
// Outcome of a writer.
enum class SceneWrite { ok, openfailed, writefailed };
// Commits a written scene file, or abandons it after a failed write.
class AtomicFile;
SceneWrite scenefinish(AtomicFile& file);
// The whole scene file at `path`.
SceneWrite writevrml(const std::string& path);
SceneWrite writepovray(const std::string& path);
