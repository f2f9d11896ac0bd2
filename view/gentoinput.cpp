// Generated to Input.
#include "view/gentoinput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/atomin.h"
#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/stubcalls.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/viewdata.h"
#include "symmetry/groupfields.h"
#include "view/fragments.h"
#include "view/modeltrial.h"
#include "view/scratchfile.h"

namespace {

// Values outside the model that the conversion changes on its way: the view rotation, the
// crystal shape's corners and faces, the redraw flag.
const ModelBytes changedvalues[] = {
    modelbytes(wxgen.rotinc), modelbytes(wxgen.wmat1),    modelbytes(wxgen.wmat2),   modelbytes(wxgen.wvec),
    modelbytes(wxgen.wvec0),  modelbytes(wxgen.rottot),   modelbytes(wxgen.clinomat), modelbytes(wxgen.clinoon),
    modelbytes(wxgen.dirty),  modelbytes(corn),           modelbytes(gnfc),
};

int realatoms() { return gnatom ? std::clamp(bc.ngnatom - bc.nvecatoms, 0, std::min(bc.ngnatom, bc.gnatommax)) : 0; }

bool withininput(int inatno) { return inatno >= 1 && inatno <= bc.natom; }

// Some atom carries a vector component above 0.0001 (testvec without its clean-up).
bool anyvector() {
  if (!atvec) return false;
  const int n = std::min({bc.natom, bc.natommax, atvecrecords()});
  for (int i = 0; i < n; ++i)
    for (double c : atvec[i].comp)
      if (std::fabs(c) > 0.0001) return true;
  return false;
}

int formlimit() { return std::clamp(bc.maxform, 0, MAXFORM); }

void setmatrix(double to[3][3], const double from[3][3]) { std::memcpy(to, from, sizeof(double[3][3])); }

// ---- the new input: its fragments, the Cartesian axes and planes, its records

void framefragments(bool molecules) {
  for (int k = 0; k < bc.nfrag; ++k) {
    _frag& f = frag[k];
    if (molecules) {
      std::snprintf(f.title, sizeof f.title, "Molecule no. %d", k + 1);
      double sum[3] = {0, 0, 0};
      const int first = std::max(f.first, 1), last = std::min(f.last, bc.natom);
      for (int a = first; a <= last; ++a)
        for (int c = 0; c < 3; ++c) sum[c] += inat[a - 1].xyz[c];
      const int n = last - first + 1;
      for (int c = 0; c < 3; ++c) f.center[c] = f.rotcen[c] = n > 0 ? sum[c] / n : 0.0;
      for (int c = 0; c < 3; ++c) f.vecc[c] = f.vecs[c] = 0;
    }
    // The fragments keep the crystal axes of the former cell.
    setmatrix(f.mat1, bc.xtocart);
    setmatrix(f.xxm, bc.xtocart);
    setmatrix(f.mat2, bc.carttox);
    setmatrix(f.xxmi, bc.carttox);
    setmatrix(f.xrac, wxgen.rottot);
  }
}

void becomecartesian(bool molecules) {
  if (bc.hasvectors && bc.showvec != 0) bc.showvec = 1;
  bc.polincomp = 2;
  bc.axtype = AxesType::cartesian;
  for (int k = 0; k < 3; ++k) {
    bc.cellabc[k] = 1.0;
    bc.cellang[k] = 90.0;
    bc.transoff[k] = 1;
    bc.initrot[k] = 0;
  }
  bc.rhombaxes = 0;
  bc.slicemode = 0;
  bc.legacyopt = 0;
  bc.indivdist = 0;
  bc.initroton = 0;
  bc.clinoon = 0;
  bc.applyori = 0;
  bc.dispformmode = DispFormMode::independent;
  bc.ptgsym = 1;
  makep1();
  bc.symopt = SymOption::nosymmetry;
  wxgen.clinoon = 0;
  rdiag(wxgen.clinomat);

  // The structure title, cut to the fragment's 80 characters.
  std::memset(frag[0].title, 0, sizeof frag[0].title);
  std::memcpy(frag[0].title, wxgen.title, strnlen(wxgen.title, sizeof frag[0].title - 1));
  if (!molecules) {
    bc.nfrag = 1;
    _frag& f = frag[0];
    for (int c = 0; c < 3; ++c) f.vecc[c] = f.vecs[c] = f.center[c] = f.rotcen[c] = 0;
    f.first = 1;
    f.last = bc.natom;
  }
  framefragments(molecules);
  bc.bndoption = Boundary::inputatoms;
  rdiag(bc.orimat);
  bc.nformbnd = 0;

  // The faces of the display shape become the display forms, each with the central distance
  // of the form that made it.
  if (bc.nformdisp > 0) {
    double distance[MAXFORM] = {};
    const int forms = std::min(bc.nformdisp, MAXFORM);
    for (int k = 0; k < forms; ++k) distance[k] = infm[0][k].dist;
    const int faces = std::clamp(bc.nfacedisp, 0, MAXFORM);
    for (int i = 0; i < faces; ++i) {
      for (int c = 0; c < 3; ++c) infm[0][i].hkl[c] = nint(8000.0 * gnfc[0][i].normal[c]);
      const int form = gnfc[0][i].form;
      infm[0][i].dist = form >= 1 && form <= forms ? distance[form - 1] : 0.0;
    }
    bc.nformdisp = faces;
    bc.facesymdisp = 2;
  }
}

// User planes and lines follow into Cartesian coordinates.
void cartesianplanes() {
  const Mat33 m = Mat33::from(bc.xtocart);
  auto turn = [&](double p[3]) {
    const double x = p[0], y = p[1], z = p[2];
    for (int c = 0; c < 3; ++c) p[c] = x * m(0, c) + y * m(1, c) + z * m(2, c);
  };
  for (int k = 0; planegen && k < std::min(bc.nplanegen, bc.planegencap); ++k)
    for (int p = 0; p < std::clamp(planegen[k].npts, 0, 8); ++p) turn(planegen[k].pts[p]);
  for (int k = 0; cylgen && k < std::min(bc.ncylgen, bc.cylgencap); ++k) {
    turn(cylgen[k].p1);
    turn(cylgen[k].p2);
  }
}

// The input bonds of connectivity tables go with the tables.
void dropconnectivitybonds() {
  int kept = 0;
  for (int k = 0; inbo && k < bc.nbond; ++k)
    if (inbo[k].type1 >= 0) inbo[kept++] = inbo[k];
  bc.nbond = kept;
  bc.nconnrec = 0;
}

// Writes the records part by part; false (the message shown) when a record cannot be
// written. With several parts the fragment ranges are set on the way.
bool writerecords(std::FILE* fp, const std::vector<std::vector<int>>& parts, bool oneforall, int thermal, int& count) {
  count = 0;
  int made = 0;
  for (const std::vector<int>& part : parts) {
    const int first = count + 1;
    for (int gen : part)
      if (!wrtdat(gnatom[gen].inatno - 1, gen, fp, thermal, count)) {
        msgbox("Error writing scratch file", "Message");
        return false;
      }
    if (oneforall) continue;
    if (part.empty()) continue;  // no fragment: its slot goes to the next part
    frag[made].first = first;
    frag[made].last = count;
    ++made;
  }
  if (oneforall) {
    frag[0].first = 1;
    frag[0].last = count;
  } else {
    bc.nfrag = made;
  }
  return true;
}

}  // namespace

// ---- survey and plan

bool nonplottingatom(int gen) {
  const _gnatom& g = gnatom[gen];
  if (g.plotcode <= 0) return true;
  if (!pdb.present || !pdbat || !withininput(g.inatno) || g.inatno > bc.natommax) return false;
  const _pdbat& p = pdbat[g.inatno - 1];
  if (pdb.hide == 1) return p.kind == 2;
  if (pdb.hide == 2) return p.kind == 2 && std::strncmp(p.resname, "HOH", 3) == 0;
  return false;
}

GenInputSurvey geninputsurvey() {
  GenInputSurvey s;
  const int n = gnatom ? std::min(bc.ngnatom, bc.gnatommax) : 0;
  for (int i = 0; i < n; ++i) {
    if (nonplottingatom(i)) ++s.nonplotting;
    if (gnatom[i].plotcode == PlotCode::incomplete) ++s.incomplete;
  }
  s.thermal = taniso();
  s.vectors = anyvector() ? 1 : 0;
  return s;
}

PartsPlan partsplan() {
  PartsPlan p;
  const bool inputmode = bc.bndoption == Boundary::inputatoms;
  const bool wanted = geninpval.molfrag != 0;
  if (inputmode && bc.nfrag > 1) {
    p = {bc.nfrag, true, false, 1};  // A: the fragments as they are
  } else if (inputmode && bc.nmolec > 0 && wanted) {
    p = {bc.nmolec + 1, true, true, 0};  // B: the located groups, the loose atoms first
  } else if (!inputmode && wanted && bc.bndoption == Boundary::cellsmolecules && bc.nmolec > 1) {
    p = {bc.nmolec, true, true, 1};  // C: molecules in the crystal
  } else if (!inputmode && wanted && bc.bndoption != Boundary::cellsmolecules && bc.nmolec > 0) {
    p = {bc.nmolec + 1, true, true, 0};  // D: molecules or groups, the loose atoms first
  }
  return p;  // E: one part, every atom
}

std::vector<std::vector<int>> convertedatoms(const PartsPlan& plan, bool remove, bool omit) {
  const int n = realatoms();
  auto kept = [&](int gen) {
    if (!withininput(gnatom[gen].inatno)) return false;
    if (omit && gnatom[gen].plotcode == PlotCode::incomplete) return false;
    return !(remove && nonplottingatom(gen));
  };
  // One stable bucket pass: by input atom for one part, by molecule for several.
  const int buckets = plan.bymolecule ? std::max(plan.parts, 0) : std::max(bc.natom, 0);
  std::vector<int> bucketof(static_cast<std::size_t>(n), -1), sizes(static_cast<std::size_t>(buckets), 0);
  for (int gen = 0; gen < n; ++gen) {
    if (!kept(gen)) continue;
    const int b = plan.bymolecule ? gnatom[gen].molec - plan.firstmolec : gnatom[gen].inatno - 1;
    if (b < 0 || b >= buckets) continue;
    bucketof[gen] = b;
    ++sizes[b];
  }
  std::vector<std::vector<int>> parts;
  if (plan.bymolecule) {
    parts.resize(static_cast<std::size_t>(buckets));
    for (int b = 0; b < buckets; ++b) parts[b].reserve(sizes[b]);
    for (int gen = 0; gen < n; ++gen)
      if (bucketof[gen] >= 0) parts[bucketof[gen]].push_back(gen);
    return parts;
  }
  std::vector<int> start(static_cast<std::size_t>(buckets) + 1, 0);
  for (int b = 0; b < buckets; ++b) start[b + 1] = start[b] + sizes[b];
  parts.assign(1, std::vector<int>(static_cast<std::size_t>(start[buckets])));
  for (int gen = 0; gen < n; ++gen)
    if (bucketof[gen] >= 0) parts[0][start[bucketof[gen]]++] = gen;
  return parts;
}

// ---- the conversion

bool calcin() {
  recordcommand("calcin()");
  // Every question before anything changes.
  const GenInputSurvey survey = geninputsurvey();
  if (!uihooks().geninput(survey.thermal, survey.nonplotting, survey.incomplete, survey.vectors)) return false;
  const PartsPlan plan = partsplan();
  const bool remove = survey.nonplotting > 0 && geninpval.nonplot;
  const bool omit = survey.incomplete > 0 && geninpval.incomplete;
  const std::vector<std::vector<int>> parts = convertedatoms(plan, remove, omit);
  std::size_t kept = 0;
  for (const auto& p : parts) kept += p.size();
  if (kept == 0) {
    msgbox("All atoms would be removed - nothing converted", "Message");
    return false;
  }
  const bool dropfaces = bc.nfacedisp > formlimit();
  if (dropfaces) {
    char question[128];
    std::snprintf(question, sizeof question,
                  "Too many faces (%d) to convert to forms - OK to delete faces, Cancel to abort", formlimit());
    if (msgbox(question, "", MB_OK | MB_CANCEL) != MB_OK) return false;
  }

  const bool firstconversion = bc.bndoption != Boundary::inputatoms;
  ModelTrial trial;
  if (!trial.begin(changedvalues)) return false;

  // Fragment records: one per part for molecules, else at least one.
  const int need = plan.molecules ? plan.parts + 1 : std::max(plan.parts, 1);
  if (bc.fragcap < need && !growblock(frag, bc.fragcap, plan.molecules ? bc.fragcap + plan.parts : need))
    return false;
  if (geninpval.orientation == 0) remorot(0);
  int thermal = survey.thermal;
  if (thermal || bc.tfacton) {
    if (geninpval.keeptherm) {
      bc.hastfac = 1;
    } else {
      bc.hastfac = 0;
      freeelip();
      thermal = 0;
      bc.tfacton = 0;
      // No ellipsoids to draw.
      if (bc.dispmode == ModelMode::ellipsoids) bc.dispmode = ModelMode::standard;
    }
  }
  (void)testvec();  // no vector left: the records go
  if (survey.vectors && !geninpval.keepvec) {
    bc.hasvectors = 0;
    freeatvec();
  }
  if (dropfaces) bc.nfacedisp = 0;
  if (!firstconversion) thermal = bc.tfacton;
  if (thermal) ortprep();

  ScratchFile scratch;
  if (!scratch.open()) {
    msgbox("Error opening scratch file", "Message");
    return false;
  }
  if (bc.nfrag == 0) bc.nfrag = 1;
  const ScratchLayout layout = scratchlayout(thermal);
  int count = 0;
  if (!writerecords(scratch.fp(), parts, !plan.bymolecule, thermal, count)) return false;
  if (!scratch.rewind()) {
    msgbox("Error writing scratch file", "Message");
    return false;
  }

  // Fresh input arrays; each allocation reports its own failure.
  const int room = count + 10;
  if (!nalinat(room)) return false;
  if (bc.hasvectors && !nalatvec(room)) return false;
  if ((bc.hastfac || layout.thermal) && !nalelip(room)) return false;
  if (!readscratch(scratch.fp(), count, layout)) {
    msgbox("Error re-reading scratch file", "Message");
    return false;
  }
  scratch.close();

  bc.hlgroup = -1;
  bc.noldnplot = 0;
  if (remove) bc.nxad = 0;
  if (thermal) bc.tfacton = 1;
  rdiag(bc.ortrot);
  bc.ngnatom = bc.natom = count;
  bc.ncalcatoms = 0;
  for (int k = 0; k < 3; ++k) {
    bc.pickatoms[k] = -1;
    bc.pickdist[k] = 0;
  }
  if (firstconversion) {
    becomecartesian(plan.molecules);
  } else if (plan.molecules) {
    // Located groups: the fragments after the first take their position from 0.
    for (int k = 1; k < bc.nfrag; ++k) std::snprintf(frag[k].title, sizeof frag[k].title, "Molecule no. %d", k);
  }
  bc.resort = 1;
  cartesianplanes();

  if (bc.conntab != 0 && geninpval.nonplot) {
    msgbox("Conversion completed and connectivity table(s) removed.  The structure will now be recalculated to "
           "reestablish bonds, polyhedra and ellipsoids - use Saveas to save the structure with a new name",
           "Message");
    bc.conntab = 0;
    dropconnectivitybonds();
  } else {
    msgbox("Conversion completed - structure will now be recalculated to reestablish bonds, polyhedra and "
           "ellipsoids - use Saveas to save the structure with a new name",
           "Message");
  }
  trial.keep();
  changenstr();

  tell(Told::calculate);
  atomin();
  if (!wxgen.calcerr) {
    wxgen.datastate = DataState::calculated;
    remorot(0);
  }
  tell(Told::converted);
  return true;
}
