// Radius and dimming of the items of a scene.
#include "render2d/itemstyle.h"

#include <cstring>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"

namespace {

// Decides how one atom or bond is drawn from its plot code, the options in bc and the PDB
// settings. The atom tests and atradius count atoms from 1, while atomdim and bonddim count from 0
// and leave their answer in bc.dimresult. A number out of range reads as plot code 0 or molecule
// 0, so the lookups need no check by the caller.
int plotcode(int n) { return gnatom && n >= 1 && n <= bc.ngnatom ? gnatom[n - 1].plotcode : 0; }

int molecule(int a) { return gnatom && a >= 0 && a < bc.ngnatom ? gnatom[a].molec : 0; }

}  // namespace

bool sphereatom(int n) {
  switch (plotcode(n)) {
    case PlotCode::sphere: return true;
    case PlotCode::ligand: return bc.ligandsph != 0;
    case PlotCode::incomplete: return bc.polyatsph != 0;
    default: return false;
  }
}

// End points are the last generated atoms: with 20 atoms, 3 of them end points, numbers 18, 19 and
// 20 qualify.
bool vectorend(int n) { return n > bc.ngnatom - bc.nvecatoms; }

bool secondaryomitted(int n) { return bc.hasvib && bc.vibsecond == 2 && n > bc.mdnatom; }

bool pdbhidden(int n) {
  if (!pdb.present || !pdb.hide || !pdbat || !gnatom || n < 1 || n > bc.ngnatom) return false;
  const int in = gnatom[n - 1].inatno;
  if (in < 1 || in > bc.natom || pdbat[in - 1].kind != 2) return false;
  return pdb.hide == 1 || (pdb.hide == 2 && std::strncmp(pdbat[in - 1].resname, "HOH", 3) == 0);
}

bool bondend(int n) {
  if (secondaryomitted(n) || pdbhidden(n)) return false;
  const int c = plotcode(n);
  return c == PlotCode::sphere || c == PlotCode::ligand || c == PlotCode::wireframe ||
         (c == PlotCode::incomplete && bc.polyatsph);
}

bool bare(int n) {
  const int c = plotcode(n);
  return (c == PlotCode::ligand && bc.ligandsph == 0) || c == PlotCode::wireframe;
}

double atradius(int n) {
  int c = plotcode(n);
  if (c == PlotCode::ligand && bc.ligandsph == 0) return 0;
  if (c == PlotCode::wireframe) return 0;
  if (c == PlotCode::incomplete && bc.polyatsph == 0) return 0;
  // This radius is returned before the input atom is looked up, so it does not depend on a valid
  // inatno.
  if (c == PlotCode::ligand && bc.ligandsph == 2) return bc.polligrad;
  if (!gnatom || n < 1 || n > bc.ngnatom || !inat) return 0;
  int in = gnatom[n - 1].inatno;
  // Vector end points (natom + 1) have no input atom of their own.
  if (in < 1 || in > bc.natom) return 0;
  return inat[in - 1].radius;
}

void atomdim(int a) {
  bc.dimresult = 0;
  if (bc.interbomode == 1) {
    bc.dimresult = 1;
  } else if (bc.interbomode != 2 && bc.hlgroup >= 0 && molecule(a) != bc.hlgroup) {
    bc.dimresult = 1;
  }
}

void bonddim(int a, int b) {
  bc.dimresult = 0;
  int ma = molecule(a), mb = molecule(b);
  switch (bc.interbomode) {
    // Mode 1 dims bonds inside a molecule, mode 2 those between molecules; both return before the
    // highlighted molecule is considered.
    case 1: bc.dimresult = ma == mb; return;
    case 2: bc.dimresult = ma != mb; return;
    case 3:
      if (ma != mb) {
        bc.dimresult = 2;
        return;
      }
      break;
    default: break;
  }
  if (bc.hlgroup >= 0 && (ma != mb || ma != bc.hlgroup)) bc.dimresult = 1;
}

void dimcol() {
  unsigned g = wxgen.bwout ? bc.whitecref : wxgen.backcolor;
  // The OpenGL modes dim further: 7 parts background to one.
  int w = wxgen.drawmode >= DrawMode::glsingle ? 7 : 3;
  int rgb[3];
  // With w = 3, a background channel of 255 and a colour channel of 55 give (765 + 55) / 4 = 205.
  for (int i = 0; i < 3; ++i) rgb[i] = (w * cref2rgb(g, i) + cref2rgb(wxgen.curcolor, i)) / (w + 1);
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(rgb[0], rgb[1], rgb[2]));
  bc.curcolor /= 4;
}
