// The 3-D settings dialogs' working copies and write-backs.
#include "display/gl3dsettings.h"

#include <algorithm>

#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"

namespace {
// The position here is the index k of the arrays in GlMaterFields, so a new order would move the
// values to other columns. The entries point at the global records, and writing through them
// changes those directly.
_mater* const materials[5] = {&matera, &materb, &materp, &materl, &materpr};
}

// `last` must not be negative, because std::clamp needs its lower bound not above its upper. With
// `last` 2, a code of 7 gives 2 and -1 gives 0.
int nearestchoice(int code, int last) { return std::clamp(code, 0, last); }

// ---- general

GlGeneralFields glgeneralfields() {
  GlGeneralFields f;
  f.axrad = bc.gl3daxrad;
  f.edgrad = bc.gl3dedgrad;
  f.edges = nearestchoice(bc.gl3dedges, 1);
  f.axes = nearestchoice(bc.gl3daxes, 1);
  // The lower bound is 1 because the slice and stack counts are multiples of this number and would
  // otherwise drop to zero.
  f.subdiv = std::clamp(bc.gl3dsubdiv, 1, GL_MAXSUBDIV);
  f.ucrad = bc.uc3drad;
  f.ucstyle = nearestchoice(bc.uc3dstyle, 1);
  return f;
}

void storeglgeneral(const GlGeneralFields& f) {
  bc.gl3daxrad = f.axrad;
  bc.gl3dedgrad = f.edgrad;
  bc.gl3dedges = f.edges;
  bc.gl3daxes = f.axes;
  // Clamped here too, since the three counts below are derived from the stored number: 3 gives 12
  // slices, 12 cylinder slices and 6 stacks.
  bc.gl3dsubdiv = std::clamp(f.subdiv, 1, GL_MAXSUBDIV);
  // A quadrant is a quarter of a turn around and half the way from pole to pole.
  bc.glslices = 4 * bc.gl3dsubdiv;
  bc.glcylslices = 4 * bc.gl3dsubdiv;
  bc.glstacks = 2 * bc.gl3dsubdiv;
  bc.uc3drad = f.ucrad;
  bc.uc3dstyle = f.ucstyle;
}

// ---- material

GlMaterFields glmaterfields() {
  GlMaterFields f;
  for (int k = 0; k < 5; ++k) {
    f.ambient[k] = materials[k]->ambient;
    f.diffuse[k] = materials[k]->diffuse;
    f.specular[k] = materials[k]->specular;
    f.shininess[k] = materials[k]->shininess;
  }
  return f;
}

void storeglmater(const GlMaterFields& f) {
  for (int k = 0; k < 5; ++k) {
    materials[k]->ambient = f.ambient[k];
    materials[k]->diffuse = f.diffuse[k];
    materials[k]->specular = f.specular[k];
    materials[k]->shininess = f.shininess[k];
  }
}

// ---- fog

GlFogFields glfogfields() {
  GlFogFields f;
  f.rear = wxgen.fogrear;
  std::copy(wxgen.fogrgb, wxgen.fogrgb + 3, f.rgb);
  f.type = nearestchoice(wxgen.fogtype, 3);
  f.colmode = nearestchoice(wxgen.fogcolmode, 1);
  return f;
}

// The codes go back as they are; the clamping to valid choices happens in glfogfields.
void storeglfog(const GlFogFields& f) {
  wxgen.fogrear = f.rear;
  std::copy(f.rgb, f.rgb + 3, wxgen.fogrgb);
  wxgen.fogtype = f.type;
  wxgen.fogcolmode = f.colmode;
}

// ---- polyhedra

GlPolyFields glpolyfields() {
  GlPolyFields f;
  f.centre = bc.polcentre != 0;
  // The record keeps half the plate, so a stored 0.1 shows as 0.2 and storeglpoly halves it again.
  f.thickness = 2 * bc.polthick;
  f.opacity = bc.polopacity;
  f.backopq = bc.polbackopq != 0;
  f.edges = nearestchoice(poly3dnew.edges, 2);
  f.bonds = nearestchoice(poly3dnew.bonds, 2);
  f.faces = nearestchoice(poly3dnew.faces, 2);
  f.edgeradius = poly3dnew.edgeradius;
  f.bondradius = poly3dnew.bondradius;
  f.edgecolsrc = nearestchoice(poly3dnew.edgecolsrc, 1);
  f.material = nearestchoice(poly3dnew.material, 1);
  return f;
}

void storeglpoly(const GlPolyFields& f) {
  // For faces the choice that draws nothing is 1, while for edges and bonds it is 0. The note does
  // not stop the store.
  if (f.edges == 0 && f.bonds == 0 && f.faces == 1)
    msgbox("Note - no polyhedron edges, bonds or faces will be shown in 3D mode", "Message",
           MB_OK | MB_ICON_INFORMATION);
  // Set on each store, without comparing old and new values.
  bc.newextent = 1;
  bc.polcentre = f.centre ? 1 : 0;
  bc.polthick = f.thickness / 2;
  bc.polopacity = f.opacity;
  bc.polbackopq = f.backopq ? 1 : 0;
  poly3dnew.edges = f.edges;
  poly3dnew.bonds = f.bonds;
  poly3dnew.faces = f.faces;
  poly3dnew.edgecolsrc = f.edgecolsrc;
  poly3dnew.edgeradius = f.edgeradius;
  poly3dnew.bondradius = f.bondradius;
  poly3dnew.material = f.material;
}
