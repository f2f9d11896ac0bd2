// The calculation driver.
#include "calc/atomin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "calc/bonds.h"
#include "calc/boundary.h"
#include "calc/calcoutput.h"
#include "calc/cavity.h"
#include "calc/conver.h"
#include "calc/genatoms.h"
#include "calc/genkey.h"
#include "calc/initorient.h"
#include "calc/listfile.h"
#include "calc/molecules.h"
#include "calc/polyhedra.h"
#include "calc/shape.h"
#include "calc/thermalaxes.h"
#include "calc/unitcell.h"
#include "calc/vectors.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/matrix.h"
#include "core/orientbox.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/resetscale.h"
#include "core/settingrecords.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "symmetry/cartsym.h"
#include "symmetry/symcon.h"

namespace {

// Where a step sends the calculation next: on, to the tail (listings, bonds, orientation),
// or to the clean-up.
enum class Flow { Next, Tail, End };

void identity(double m[3][3]) { rdiag(m); }

void copy33(const double from[3][3], double to[3][3]) { std::memcpy(to, from, sizeof(double[3][3])); }

void openoutput() {
  bc.calcfile = nullptr;
  const std::string structure(wxgen.filepath, strnlen(wxgen.filepath, sizeof wxgen.filepath));
  const std::string name = calcoutputname(structure, wxgen.datapath);
  // A structure file with the output's own extension is never written over.
  std::error_code ignored;
  if (name.size() >= sizeof bc.calcoutfile || name == structure ||
      std::filesystem::equivalent(name, structure, ignored)) {
    bc.calcoutfile[0] = '\0';
    offout();
    return;
  }
  std::memcpy(bc.calcoutfile, name.c_str(), name.size() + 1);
  if (!opencalcfile(name)) offout();
}

bool hasvector(int inatno) {
  return bc.showvec && inat && inatno >= 1 && inatno <= bc.natom && inat[inatno - 1].shubnikov && bc.ucaux;
}

// Position of a unit-cell atom's operation in the full list: the operations, their inverted
// copies (centric groups), and the copies under each centring translation.
int operationnumber(const _uc& u) {
  return u.symop + bc.nsymmat * ((2 - bc.noncentric) * (u.code % 5) + u.code / 5);
}

// ---- generated = input atoms (option 6)

Flow inputasgenerated() {
  identity(bc.xtocart);
  identity(bc.carttox);
  for (int f = 0; frag && f < bc.nfrag; ++f) {
    copy33(frag[f].xxm, frag[f].mat1);
    copy33(frag[f].xxmi, frag[f].mat2);
    for (int i = 0; i < 3; ++i) frag[f].center[i] = frag[f].rotcen[i];
  }
  volatoms();
  bc.ncalcatoms = 0;
  bc.ngnatom = bc.natom;
  bc.nucellat = bc.natom;
  bc.nucatoms = 0;
  bc.nsymmat = 1;
  if (!nalgnxyz(bc.ngnatom + 10) || !gnatom) {
    nomemory("generated atoms", "Not enough memory for generated atoms");
    bc.ngnatom = 0;
    return Flow::End;  // no coordinates to store
  }
  for (int i = 1; i <= bc.natom; ++i) {
    _gnatom& g = gnatom[i - 1];
    g = _gnatom{};
    g.plotcode = plotcodeof(i);
    g.inatno = i;
    g.symop = 1;
    g.opcount = 1;
    g.key = i;
    g.spin = 1;
    for (int k = 0; k < 3; ++k) bc.gnxyz[i - 1][k] = inat[i - 1].xyz[k];
    extendbox(inat[i - 1].xyz);
    if (bc.nfrag >= 2) {
      for (int f = 0; frag && f < bc.nfrag; ++f)
        if (frag[f].first <= i && i <= frag[f].last) {
          g.molec = f + 1;
          break;
        }
    }
  }
  bc.nmolec = bc.nfrag > 1 ? bc.nfrag : 0;
  rdiag(wxgen.wmat1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) smat[0].rot[3 * j + i] = wxgen.wmat1[i][j];
  bc.ortready = 0;
  if (bc.dispmode == ModelMode::ellipsoids && bc.hastfac) ortprep();
  return wxgen.calcerr ? Flow::End : Flow::Tail;
}

// ---- symmetry, cell and unit-cell atoms (every other option)

Flow symmetryandcell() {
  if (bc.cartsym) {
    if (!readcart()) return Flow::End;
  } else if (!bc.keepsymmat) {
    bc.nsymmat = 0;
    if (!symcon()) {
      wxgen.calcerr = 1;  // no structure from part of its symmetry
      return Flow::End;
    }
  }
  conver();

  if (bc.natom == 0) {
    msgbox("WARNING - no input atoms", "Message");
    bc.nucatoms = bc.ngnatom = bc.ncalcatoms = 0;
    return Flow::Tail;
  }
  ucarray();
  calcunitcell();
  if (bc.nucatoms == 0) {
    msgbox("WARNING - no atoms found", "Message");
    bc.ngnatom = 0;
    return Flow::Tail;
  }
  bc.nucellat = bc.nucatoms;
  return Flow::Next;
}

void listcrystalcoordinates() {
  if (bc.noprint[1] != 0 || !calcouton()) return;
  calcprint("\n All atoms in unit cell (crystal coordinates)\n                  Type           Coordinates       Symm.");
  if (bc.showvec) calcprint("         Vector (orientation, length)");
  calcprint("\n\n");
  for (int a = 0; a < bc.nucatoms; ++a) {
    const _uc& u = uc[a];
    calcprint("    %4d  %6.6s  %4d", a + 1, inputlabel(u.inatno), inputtype(u.inatno));
    calcprint("  ");
    calcprint("% 9.5f% 9.5f% 9.5f", u.xyz[0], u.xyz[1], u.xyz[2]);
    calcprint("  %3d", operationnumber(u));
    if (hasvector(u.inatno))
      calcprint("     %9.4f %9.4f %9.4f   %g", bc.ucaux[a][0], bc.ucaux[a][1], bc.ucaux[a][2],
                atvec ? atvec[u.inatno - 1].length : 0.0);
    calcprint("\n");
  }
}

void tocartesian() {
  const bool listing = bc.noprint[2] == 0 && calcouton();
  if (listing) {
    calcprint("\n All atoms in unit cell (Cartesian coordinates)\n                  Type            Coordinates           Symm.");
    if (bc.showvec) calcprint("              Vector (absolute)");
    calcprint("\n\n");
  }
  for (int i = 0; i < 3; ++i) bc.tvec2[i] = 0.0;
  // The matrix taken once: the stores to the atoms could otherwise be to it.
  double m[3][3];
  std::memcpy(m, bc.xtocart, sizeof m);
  const bool vectors = bc.showvec && inat && bc.ucaux && atvec;
  const int n = bc.nucatoms;
  for (int a = 0; a < n; ++a) {
    _uc& u = uc[a];
    // Each product a value of its own: written to an array and read back whole, the three
    // stall the loop.
    const double x = u.xyz[0], y = u.xyz[1], z = u.xyz[2];
    const double c0 = m[0][0] * x + m[1][0] * y + m[2][0] * z, c1 = m[0][1] * x + m[1][1] * y + m[2][1] * z,
                 c2 = m[0][2] * x + m[1][2] * y + m[2][2] * z;
    const bool vector = vectors && hasvector(u.inatno);
    if (vector) {
      double* v = bc.ucaux[a];
      for (int r = 0; r < 3; ++r)
        bc.tvec1[r] = bc.xtocart[0][r] * v[0] + bc.xtocart[1][r] * v[1] + bc.xtocart[2][r] * v[2];
      const double len = std::sqrt(bc.tvec1[0] * bc.tvec1[0] + bc.tvec1[1] * bc.tvec1[1] + bc.tvec1[2] * bc.tvec1[2]);
      // A vector of no length has no direction: it stays zero.
      const double scale = len > 0.0 ? atvec[u.inatno - 1].length / len : 0.0;
      for (int r = 0; r < 3; ++r) {
        v[r] = bc.tvec1[r] * scale;
        bc.tvec2[r] += v[r];
      }
    }
    u.xyz[0] = c0;
    u.xyz[1] = c1;
    u.xyz[2] = c2;
    if (listing) {
      calcprint("    %4d  %6.6s  %4d ", a + 1, inputlabel(u.inatno), inputtype(u.inatno));
      calcprint(" %10.4f %10.4f %10.4f", c0, c1, c2);
      calcprint("  %3d", operationnumber(u));
      if (vector) calcprint("      %f %f %f", bc.ucaux[a][0], bc.ucaux[a][1], bc.ucaux[a][2]);
      calcprint("\n");
    }
  }
  if (listing && bc.showvec)
    calcprint("\n Vector sum (original Cartesian, absolute):  %f %f %f \n", bc.tvec2[0], bc.tvec2[1], bc.tvec2[2]);
  for (int i = 0; i < 3; ++i) bc.vecsum[i] = bc.tvec2[i];
  if (bc.dispmode == ModelMode::ellipsoids && bc.hastfac) ortprep();
}

// ---- boundaries made here: translation limits (5), sphere (7), one molecule (4)

// Position of unit-cell atom u translated by (i, j, k) cells.
void translated(const _uc& u, int i, int j, int k, double p[3]) {
  for (int r = 0; r < 3; ++r) p[r] = u.xyz[r] + i * bc.xtocart[0][r] + j * bc.xtocart[1][r] + k * bc.xtocart[2][r];
}

bool append(const double p[3], const _uc& u, int i, int j, int k) {
  if (addgenatom(p, u, gnkey(u.inatno, u.symop, i, j, k, u.code, u.antitrans), u.spin)) return true;
  toomany(bc.ngnatom, "generated atoms");
  return false;
}

void celllimits() {
  double cells = 1.0;
  for (int j = 0; j < 3; ++j) cells *= std::max(bc.celllim[1][j] - static_cast<double>(bc.celllim[0][j]) + 1.0, 0.0);
  if (!withingeneratedlimit(cells)) return;
  volatoms();
  for (int i = bc.celllim[0][0]; i <= bc.celllim[1][0]; ++i)
    for (int j = bc.celllim[0][1]; j <= bc.celllim[1][1]; ++j)
      for (int k = bc.celllim[0][2]; k <= bc.celllim[1][2]; ++k)
        for (int a = 0; a < bc.nucatoms; ++a) {
          double p[3];
          translated(uc[a], i, j, k, p);
          if (!append(p, uc[a], i, j, k)) return;
        }
}

void sphere() {
  int lo[3], hi[3];
  double cells = 0;
  sphererange(lo, hi, &cells);
  if (!withingeneratedlimit(cells)) return;
  volatoms();
  for (int i = lo[0]; i <= hi[0]; ++i)
    for (int j = lo[1]; j <= hi[1]; ++j)
      for (int k = lo[2]; k <= hi[2]; ++k)
        for (int a = 0; a < bc.nucatoms; ++a) {
          double p[3];
          translated(uc[a], i, j, k, p);
          const double d[3] = {p[0] - wxgen.wvec[0], p[1] - wxgen.wvec[1], p[2] - wxgen.wvec[2]};
          if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) > bc.sphradius) continue;
          if (!append(p, uc[a], i, j, k)) return;
        }
}

void onemolecule() {
  volatoms();
  bc.ngnatom = 0;
  bc.nucellat = bc.nucatoms;
  const int n = bc.nucatoms;
  for (int a = 0; a < n; ++a) {
    const _uc& u = uc[a];
    if (!addgenatom(u.xyz, u, gnkeyuntranslated(u.inatno, u.symop, u.code, u.antitrans), 1)) {
      toomany(bc.ngnatom, "generated atoms");
      break;
    }
  }
  bc.nucatoms = 0;
  bc.ncalcatoms = bc.natom;
}

Flow boundary() {
  const int option = bc.bndoption;
  if (option <= 3) {
    shape(2);
    bc.ucvolume = volcal();
    bc.nedge = 0;
    if (wxgen.calcerr) return Flow::End;
    volatoms();
    limvec();
    return wxgen.calcerr ? Flow::End : Flow::Tail;
  }
  switch (option) {
    case 5: celllimits(); break;
    case 7: sphere(); break;
    case 8:
      volatoms();
      molbound(true);
      bondang();
      break;
    case 9: case 10: limvecmol(); break;
    case 11: spheremol(); break;
    default: onemolecule(); break;
  }
  return Flow::Tail;
}

// ---- tail: display forms, listing, polyhedra, bonds, angles, vectors, kept edits

void listgenerated() {
  if (bc.noprint[3] != 0 || !calcouton()) return;
  calcprint("\n All atoms in crystal (cartesian coordinates)\n                Type               Coordinates        Symm.\n\n");
  for (int i = 0; i < bc.ngnatom; ++i) {
    const int n = gnatom[i].inatno;
    calcprint("    %4d  %6.6s  %4d", i + 1, inputlabel(n), inputtype(n));
    calcprint("  ");
    calcprint("%10.4f%10.4f%10.4f", xyzgen(i, 0), xyzgen(i, 1), xyzgen(i, 2));
    calcprint("  %3d\n", getsymnumber(i));
  }
}

bool anyintermolecular() {
  for (int b = 0; inbo && b < bc.nbond; ++b)
    if (inbo[b].intermol) return true;
  return false;
}

// Keys of the generated atoms: the first atom with each key.
std::unordered_map<double, int> firstbykey() {
  std::unordered_map<double, int> first;
  first.reserve(static_cast<size_t>(bc.ngnatom));
  for (int i = 0; i < bc.ngnatom; ++i) first.emplace(gnatom[i].key, i);
  return first;
}

void reapplyedits() {
  const int ngen = gnatom ? bc.ngnatom : 0;
  for (int e = 0; e < std::min(bc.noldnplot, 200); ++e) {
    const int n = bc.oldnplot[e];
    if (n >= 1 && n <= ngen) gnatom[n - 1].plotcode = -gnatom[n - 1].plotcode;
  }
  bc.noldnplot = 0;

  // The keys are looked up only when there are edits to find.
  bool lookups = bc.nxad > 0 || bc.nxld > 0;
  for (int e = 0; e < std::min(bc.nmovelist, MOVELISTMAX); ++e) lookups = lookups || movelist[e].kind == 0;
  const std::unordered_map<double, int> first = ngen && lookups ? firstbykey() : std::unordered_map<double, int>{};
  auto find = [&first](double key) {
    auto it = first.find(key);
    return it == first.end() ? -1 : it->second;
  };
  for (int e = 0; bc.xad && e < bc.nxad; ++e) {
    const int i = find(bc.xad[e]);
    if (i >= 0) gnatom[i].plotcode = -gnatom[i].plotcode;
  }
  // Every generated atom was made by this calculation with its label on: only the labels
  // kept off are set.
  for (int e = 0; e < std::min(bc.nlbloff, 200); ++e) {
    const int n = bc.lbloff[e];
    if (n >= 1 && n <= ngen) gnatom[n - 1].labeloff = 1;
  }
  if (bc.nxld > 0) {
    msgbox("NOTE - labels have been marked for non-plotting", "Message");
    for (int e = 0; bc.xld && e < bc.nxld; ++e) {
      const int i = find(bc.xld[e]);
      if (i >= 0) gnatom[i].labeloff = 1;
    }
  }
  for (int e = 0; e < std::min(bc.nmovelist, MOVELISTMAX); ++e)
    if (movelist[e].kind == 0) movelist[e].item = find(movelist[e].key1);
}

// What the calculation is making, for the message when memory runs out.
const char* making = "the calculation";

Flow tail() {
  making = "display forms";
  if (bc.dispformmode != 2) shape(1);
  if (wxgen.calcerr) return Flow::End;
  listgenerated();
  bc.ngnpoly = 0;
  if (bc.bndoption <= Boundary::sphere) bc.ngnbond = 0;
  if (bc.npoly != 0) {
    making = "polyhedra";
    polyh();
    if (wxgen.calcerr) return Flow::End;
  }
  making = "bonds";
  if (bc.bndoption >= Boundary::cellsmolecules && bc.bndoption <= Boundary::spheremolecules) {
    if (anyintermolecular()) {
      bondat(1);
      bondang();
    }
  } else if (bc.nbond != 0) {
    if (bc.nbond > bc.nconnrec) {
      bondat(0);
      bondang();
    }
    if (bc.conntab != 0) bondfdat();
  }
  if (wxgen.calcerr) return Flow::End;
  bc.ngnang = 0;
  making = "angles";
  if (bc.ninang > 0 && anglet.show) anglab();
  making = "atom vectors";
  if (bc.showvec) vecloop();
  for (int i = 0; i < 3; ++i) wxgen.wvec0[i] = (wxgen.wvec0[i] + bc.xyzmin[i]) / 2.0;
  reapplyedits();
  return Flow::Next;
}

void orientation() {
  if (bc.applyori) {
    copy33(wxgen.rottot, bc.orimat);
    copy33(bc.oriinit, wxgen.rotinc);
    mmul(bc.orimat, wxgen.rotinc);
    rotate();
    copy33(bc.orimat, wxgen.rottot);
    bc.applyori = 0;
    if (wxgen.clinoon) copy33(bc.clinomat, wxgen.clinomat);
    else identity(wxgen.clinomat);
    return;
  }
  identity(bc.oriinit);
  const int rotated = composeinitorient();
  if (rotated) rotate();
  identity(wxgen.rottot);
  copy33(wxgen.rotinc, bc.oriinit);
}

void steps() {
  // Not a number, a negative edge or an angle that closes no cell would fill the picture with
  // atoms of no meaning: nothing is generated.
  if (!cellusable(bc.cellabc, bc.cellang)) {
    wxgen.calcerr = 1;
    msgbox(badcellmessage);
    return;
  }
  if (bc.calcout != 0) openoutput();
  if (bc.calcout != 0) filehead(bc.calcfile, "Calculation Output", "Input2");

  settlezerocell(bc.cellabc, bc.cellang);

  Flow flow;
  if (bc.bndoption == Boundary::inputatoms) {
    making = "generated atoms";
    flow = inputasgenerated();
  } else {
    making = "atoms in unit cell";
    flow = symmetryandcell();
    if (flow == Flow::Next) {
      listcrystalcoordinates();
      tocartesian();
      bc.ngnatom = 0;
      bc.ncalcatoms = bc.natom + bc.nucatoms;
      making = "generated atoms";
      flow = boundary();
    }
  }
  if (flow != Flow::End) flow = tail();
  if (flow != Flow::End) orientation();
}

// Frees everything generated so far, so that no count is left without its atoms, and says
// why the calculation stopped.
void outofmemory(const char* why) {
  delgen();
  bc.ngnatom = bc.ngnbond = bc.ngnang = bc.ngnpoly = bc.npolyat = bc.npolycor = 0;
  bc.nucatoms = bc.nucellat = bc.ncalcatoms = bc.nvecatoms = 0;
  bc.ncorner = bc.nedge = 0;
  wxgen.calcerr = 1;
  ui().log(std::string("Calculation stopped: ") + why);
  nomemory(making, "Not enough memory for " + std::string(making));
}

}  // namespace

int atomin() {
  double savedrot[3][3];
  bc.projfac = 1.0;
  for (int e = 0; e < std::min(bc.nmovelist, MOVELISTMAX); ++e) movelist[e].item = -1;
  bc.interbonds = 0;
  if (bc.keeporient) copy33(wxgen.rottot, savedrot);

  if (bc.dispmode == ModelMode::ellipsoids && bc.hastfac == 0) {
    if (askyesno("There are currently no temperature factors - do you want to add them (with zero coefficients - "
                 "will draw with default radius set in Input2/Ellipsoid Parameters) ?",
                 "") == MB_NO) {
      bc.dispmode = ModelMode::standard;
    } else if (nalelip(bc.natom + 100)) {
      bc.hastfac = 1;
    }
  }
  bc.ellstate = 0;
  if (bc.hastfac == 0 && elip) freeelip();

  delgen();
  bc.nvecatoms = 0;
  bc.ngenvec = 0;
  bc.newextent = 1;
  bc.npolyat = 0;
  bc.npolycor = 0;
  bc.resort = 1;
  wxgen.calcerr = 0;
  setwatch(1);
  bc.ncorner = bc.nedge = bc.nsort = 0;
  bc.npolycnt = 0;
  bc.rdunit = 4;
  mettens();
  for (int i = 0; i < 3; ++i) {
    bc.xyzmin[i] = 999999.0;
    wxgen.wvec0[i] = -999999.0;
  }
  if (bc.hasvectors == 0) bc.showvec = 0;
  if (bc.bndoption != Boundary::forms && bc.bndoption != Boundary::slice) bc.indivdist = 0;

  cav.regrid = 1;
  if (bc.dispmode == ModelMode::cavities) {
    docavity();
    cav.regrid = 0;
  }
  // The steps grow lists of the standard library (cell grids, key sets); when memory runs
  // out on the way, the calculation stops there and keeps nothing half made. Memory that runs
  // out is told once, whichever array or list it stopped.
  {
    ShortageReport shortage;
    try {
      steps();
    } catch (const std::bad_alloc&) {
      outofmemory("memory allocation failed");
    } catch (const std::length_error&) {
      outofmemory("a list would be longer than the library allows");
    }
  }

  // ---- clean-up, always reached
  freeuc();
  bc.nucatoms = 0;  // no count without its array
  axinit();
  // A write that failed on the way (a full disk) is reported like a file that would not open,
  // and the older output stays.
  if (bc.calcout != 0 && bc.calcfile && !closecalcfile()) offout();
  dropcalcfile();
  if (bc.keeporient) {
    copy33(savedrot, wxgen.rotinc);
    rotate();
    bc.keeporient = 0;
  }
  setwatch(0);

  if (bc.calcout == 2 && bc.recalc) uihooks().showcalcoutput(bc.calcoutfile);
  bc.recalc = 0;
  Resetscale(0);
  return 0;
}
