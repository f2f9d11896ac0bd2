// Global atom and bond properties: the values the dialog opens with and their apply.
#include "input/globalprops.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/atomeditor.h"

// Carries global property changes from dialog fields to the input atoms or bonds. globalfieldsopen
// fills the fields from bc and the template records; applyglobal stores them back, asks one
// question per flagged property and then makes a single pass over the records. The change flags in
// bc link the two halves: a question overwrites its flag with the answer, and the pass obeys what
// is left. The line widths, hachure values and random state are globals here instead of members of
// bc.
double rfrac = 0.5;
bool dorand = false;
int iseed = 1;
double widnew = 0;
double widnewbnd = 0;
double spnew = 0.3;
int hno = 0;

namespace {

std::string format(const char* fmt, auto... args) {
  char line[160];
  std::snprintf(line, sizeof line, fmt, args...);
  return line;
}

// The templates live in the spare record after the last input atom; the input arrays always
// have room for it once they exist.
_elip* tftemplate() { return bc.hastfac && elip ? &elip[bc.natom] : nullptr; }
_atvec* vectemplate() { return bc.hasvectors && atvec ? &atvec[bc.natom] : nullptr; }

// Must run before the template functions are relied on, since they return null while their array
// is missing. At least one atom is requested even when natommax is 0.
void ensuretemplates() {
  if (bc.hastfac && !elip) (void)ialelip(std::max(bc.natommax, 1));
  if (bc.hasvectors && !atvec) (void)ialatvec(std::max(bc.natommax, 1));
}

// Undoes the multiplication by unitfac made when the dialog opens: with unitfac 2.5, a shown 5 is
// stored as 2. A factor of zero or less leaves the value unconverted.
double storedunits(double shown) { return wxgen.unitfac > 0 ? shown / wxgen.unitfac : shown; }

// Components outside 0 to 255 are clamped first, so 300 is packed as 255 and -5 as 0.
unsigned packed(const int (&c)[3]) {
  return static_cast<unsigned>(
      rgb2cref(std::clamp(c[0], 0, 255), std::clamp(c[1], 0, 255), std::clamp(c[2], 0, 255)));
}

void unpack(unsigned c, int (&out)[3]) {
  for (int k = 0; k < 3; ++k) out[k] = cref2rgb(c, k);
}

// The question for one property; the answer becomes its change flag.
int confirm(const char* prefix, const std::string& selection) {
  // Any answer other than OK clears the flag, which drops this one property and lets the remaining
  // questions go on.
  return msgbox(prefix + selection, "", MB_OK | MB_CANCEL) == MB_OK ? 1 : 0;
}

// Atoms first .. end - 1 (from 0) of the chosen option; a fragment that does not exist
// chooses none.
void atomrange(int& first, int& end) {
  first = 0;
  end = bc.natom;
  if (bc.atglobopt == GlobalOption::sequence) {
    // Sequence numbers count from 1 and include both ends, while the range is half open from 0: 3
    // to 5 gives first 2 and end 5, which visits indices 2, 3 and 4.
    first = bc.glseqfrom - 1;
    end = bc.glseqto;
  } else if (bc.atglobopt == GlobalOption::fragment) {
    if (!frag || bc.glfrag < 1 || bc.glfrag > bc.nfrag) {
      end = 0;
      return;
    }
    const _frag& f = frag[bc.glfrag - 1];
    first = f.first - 1;
    end = f.last;
  }
  // Limits the range to existing atoms. A reversed sequence such as 5 to 3 gives first 4 and end
  // 3, so the loop in changeatoms does not run. The type option keeps the full range here and is
  // filtered atom by atom there.
  end = std::min(end, bc.natom);
  first = std::max(first, 0);
}

// Each new value is stored before its question, so it remains as the setting even when the answer
// is Cancel; only the flag decides whether atoms change. The temperature factor and vector
// templates are the exception and are written after OK.
void askatoms(const GlobalFields& f, const std::string& sel) {
  int* flag = bc.glatchange;
  using namespace AtomChange;
  if (flag[type]) {
    bc.glnewtype = f.newtype;
    flag[type] = confirm("Modify type for ", sel);
  }
  if (flag[radius]) {
    bc.glatradmode = f.radmode;
    bc.glatrad = f.rad;
    bc.glatradfac = f.radfac;
    flag[radius] = confirm("Modify radius for ", sel);
  }
  if (flag[rimcolour]) {
    bc.glrgb[0] = packed(f.rim);
    flag[rimcolour] = confirm("Modify rim color for ", sel);
  }
  if (flag[fillcolour]) {
    bc.glrgb[1] = packed(f.fill);
    flag[fillcolour] = confirm("Modify fill color for ", sel);
  }
  if (flag[rimpattern]) {
    bc.glatrimpat = f.rimpat;
    flag[rimpattern] = confirm("Modify rim pattern for ", sel);
  }
  if (flag[fillpattern]) {
    bc.glatfillpat = f.fillpat;
    flag[fillpattern] = confirm("Modify fill pattern for ", sel);
  }
  if (flag[pen]) {
    bc.glatpen = f.pen;
    flag[pen] = confirm("Modify pen number for ", sel);
  }
  if (flag[tempfactors]) {
    // After either refusal the flag stays set, so changeatoms repeats these conditions before it
    // touches elip.
    if (bc.bndoption == Boundary::inputatoms) {
      msgbox("Temperature factors cannot be modified for 'Input=Generated'");
    } else if (!bc.hastfac) {
      msgbox("No temperature factors present");
    } else {
      flag[tempfactors] = confirm("Modify temperature factors for ", sel);
      if (_elip* t = tftemplate(); t && flag[tempfactors]) {
        std::copy(std::begin(f.coef), std::end(f.coef), t->coef);
        t->tftype = f.tftype;
      }
    }
  }
  if (flag[vector]) {
    if (!bc.hasvectors) {
      msgbox("No vectors present");
    } else {
      flag[vector] = confirm("Modify vectors for ", sel);
      if (_atvec* t = vectemplate(); t && flag[vector]) {
        std::copy(std::begin(f.vec), std::end(f.vec), t->comp);
        t->length = f.veclen;
      }
    }
  }
  // The label text is not kept in bc; changeatoms takes it straight from the fields.
  if (flag[label]) flag[label] = confirm("Modify atom labels for ", sel);
  if (flag[linewidth]) {
    widnew = storedunits(f.linewidth);
    flag[linewidth] = confirm("Modify line widths for ", sel);
  }
  if (flag[hachspacing]) {
    spnew = f.hachspace;
    flag[hachspacing] = confirm("Modify hachure spacing for ", sel);
  }
  if (flag[hachpattern]) {
    hno = f.hachno;
    flag[hachpattern] = confirm("Modify hachure number for ", sel);
  }
  // Tested after the question, when the flag holds the answer, so a cancelled radius change does
  // not set newextent.
  if (flag[radius]) bc.newextent = 1;
}

void changeatoms(const GlobalFields& f) {
  using namespace AtomChange;
  const int* flag = bc.glatchange;
  int first = 0, end = 0;
  atomrange(first, end);
  // The flag alone is not enough, because a refused request leaves it set; without the other tests
  // the pass could write through a null elip.
  const bool tf = flag[tempfactors] && bc.hastfac && bc.bndoption != Boundary::inputatoms && tftemplate();
  const bool vec = flag[vector] && vectemplate();
  // Copies, since the templates sit in the arrays the pass writes.
  const _elip tft = tf ? *tftemplate() : _elip{};
  const _atvec vect = vec ? *vectemplate() : _atvec{};
  char newlabel[8];
  storelabel(newlabel, f.label);
  // Makes the first israndom call of this pass seed the generator; israndom then clears it.
  bool start = true;
  for (int i = first; i < end; ++i) {
    _inat& a = inat[i];
    // The type test comes before the draw, so atoms of other types use up no random numbers. It
    // also reads the old type, before this atom's own type may be replaced below.
    if (bc.atglobopt == GlobalOption::type && a.type != bc.glseltype) continue;
    // One draw decides for the whole atom: it gets all confirmed changes or none of them.
    if (dorand && !israndom(rfrac, start)) continue;
    if (flag[type]) a.type = bc.glnewtype;
    // A nonzero mode scales the atom's own radius, so 0.5 with factor 1.2 becomes 0.6; mode 0
    // gives the chosen atoms the same radius.
    if (flag[radius]) a.radius = bc.glatradmode ? a.radius * bc.glatradfac : bc.glatrad;
    if (flag[rimcolour]) a.rimcol = bc.glrgb[0];
    if (flag[fillcolour]) a.fillcol = bc.glrgb[1];
    if (flag[rimpattern]) a.rimpat = bc.glatrimpat;
    if (flag[fillpattern]) a.fillpat = bc.glatfillpat;
    if (flag[pen]) a.pen = bc.glatpen;
    if (tf) {
      std::copy(std::begin(tft.coef), std::end(tft.coef), elip[i].coef);
      elip[i].tftype = tft.tftype;
    }
    if (vec) atvec[i] = vect;
    if (flag[label]) std::copy(std::begin(newlabel), std::end(newlabel), a.label);
    if (flag[linewidth]) a.linewidth = widnew;
    if (flag[hachspacing]) a.hachspace = spnew;
    if (flag[hachpattern]) a.hachpat = hno;
  }
}

// Works like askatoms on the bond flags: a value is stored first, then its question decides
// whether changebonds uses it.
void askbonds(const GlobalFields& f, const std::string& sel) {
  using namespace BondChange;
  int* flag = bc.glbochange;
  // Without the page the stored settings go as they are.
  const bool page = f.bondpage;
  if (flag[radius]) {
    if (page) {
      bc.globoradmode = f.boradmode;
      bc.glborad = f.borad;
      bc.globoradfac = f.boradfac;
    }
    flag[radius] = confirm("Modify radius for ", sel);
  }
  if (flag[rimcolour]) {
    if (page) bc.glrgb[2] = packed(f.borim);
    flag[rimcolour] = confirm("Modify rim color for ", sel);
  }
  if (flag[fillcolour]) {
    if (page) bc.glrgb[3] = packed(f.bofill);
    flag[fillcolour] = confirm("Modify fill color for ", sel);
  }
  if (flag[rimpattern]) {
    if (page) bc.glborimpat = f.borimpat;
    flag[rimpattern] = confirm("Modify rim pattern for ", sel);
  }
  if (flag[fillpattern]) {
    if (page) bc.glbofillpat = f.bofillpat;
    flag[fillpattern] = confirm("Modify fill pattern for ", sel);
  }
  if (flag[pen]) {
    if (page) bc.glbopen = f.bopen;
    flag[pen] = confirm("Modify pen number for ", sel);
  }
  if (flag[linewidth]) {
    if (page) widnewbnd = storedunits(f.bolinewidth);
    flag[linewidth] = confirm("Modify line widths for ", sel);
  }
  if (flag[dashing]) {
    if (page) bc.glbodash = f.bodash;
    flag[dashing] = confirm("Modify dashing for ", sel);
  }
}

// Goes through all input bonds with no selection and no random choice; dorand and the atom range
// play no part. A missing bond array ends the loop at once.
void changebonds() {
  using namespace BondChange;
  const int* flag = bc.glbochange;
  for (int i = 0; inbo && i < bc.nbond; ++i) {
    _inbo& b = inbo[i];
    if (flag[radius]) b.radius = bc.globoradmode ? b.radius * bc.globoradfac : bc.glborad;
    if (flag[rimcolour]) b.rimcol = bc.glrgb[2];
    if (flag[fillcolour]) b.fillcol = bc.glrgb[3];
    if (flag[rimpattern]) b.rimpat = bc.glborimpat;
    if (flag[fillpattern]) b.fillpat = bc.glbofillpat;
    if (flag[pen]) b.pen = bc.glbopen;
    if (flag[linewidth]) b.linewidth = widnewbnd;
    if (flag[dashing]) b.dashed = bc.glbodash;
  }
}

}  // namespace

GlobalFields globalfieldsopen() {
  widnew = 0;
  widnewbnd = 0;
  spnew = 0.3;
  hno = 0;
  // Has to precede the page tests below, which offer a page only when its template record can be
  // reached.
  ensuretemplates();
  GlobalFields f;
  f.option = std::clamp(bc.atglobopt, 0, 4);
  f.seltype = bc.glseltype;
  f.seqfrom = bc.glseqfrom;
  f.seqto = bc.glseqto;
  f.frag = bc.glfrag;
  f.random = dorand;
  f.fraction = rfrac;
  for (int k = 0; k < AtomChange::count; ++k) f.atflags[k] = bc.glatchange[k] != 0;
  f.atflags[AtomChange::unused] = false;
  f.newtype = bc.glnewtype;
  f.radmode = std::clamp(bc.glatradmode, 0, 1);
  f.rad = bc.glatrad;
  f.radfac = bc.glatradfac;
  unpack(bc.glrgb[0], f.rim);
  unpack(bc.glrgb[1], f.fill);
  f.rimpat = bc.glatrimpat;
  f.fillpat = bc.glatfillpat;
  f.pen = bc.glatpen;
  f.linewidth = widnew * wxgen.unitfac;
  f.hachspace = spnew;
  f.hachno = hno;
  // The page depends on the generated bonds, although changebonds writes to the input bonds.
  // Without it the bond fields keep their defaults, and applyglobal leaves the stored bond flags
  // alone.
  f.bondpage = bc.ngnbond > 0;
  if (f.bondpage) {
    for (int k = 0; k < BondChange::count; ++k) f.boflags[k] = bc.glbochange[k] != 0;
    f.borimpat = bc.glborimpat;
    f.bofillpat = bc.glbofillpat;
    f.bopen = bc.glbopen;
    f.boradmode = std::clamp(bc.globoradmode, 0, 1);
    f.borad = bc.glborad;
    f.boradfac = bc.globoradfac;
    unpack(bc.glrgb[2], f.borim);
    unpack(bc.glrgb[3], f.bofill);
    f.bolinewidth = 0;
    f.bodash = bc.glbodash;
  }
  f.tfpage = bc.hastfac && bc.bndoption != Boundary::inputatoms && tftemplate();
  if (f.tfpage) {
    const _elip& t = *tftemplate();
    std::copy(std::begin(t.coef), std::end(t.coef), f.coef);
    f.tftype = t.tftype;
  }
  f.vecpage = bc.hasvectors && vectemplate();
  if (f.vecpage) {
    const _atvec& t = *vectemplate();
    std::copy(std::begin(t.comp), std::end(t.comp), f.vec);
    f.veclen = t.length;
  }
  // These two only mirror the flags. applyglobal reads atflags, so a changed check takes effect
  // only once it is copied there.
  f.tfcheck = f.atflags[AtomChange::tempfactors];
  f.veccheck = f.atflags[AtomChange::vector];
  return f;
}

// Reads the selection from bc, not from the dialog fields, so applyglobal has to store the fields
// before calling it.
std::string globalselectiontext() {
  switch (bc.atglobopt) {
    case GlobalOption::allatoms: return "all atoms ?";
    case GlobalOption::type: return format("type %d atoms ?", bc.glseltype);
    case GlobalOption::sequence: return format("atom sequence: %d to %d ?", bc.glseqfrom, bc.glseqto);
    case GlobalOption::fragment: return format("structure fragment %d ?", bc.glfrag);
    default: return "all bonds ?";
  }
}

void applyglobal(const GlobalFields& f) {
  for (int k = 0; k < AtomChange::count; ++k) bc.glatchange[k] = f.atflags[k] ? 1 : 0;
  bc.glatchange[AtomChange::unused] = 0;
  if (f.bondpage)
    for (int k = 0; k < BondChange::count; ++k) bc.glbochange[k] = f.boflags[k] ? 1 : 0;
  bc.glfrag = f.frag;
  bc.glseqfrom = f.seqfrom;
  bc.glseqto = f.seqto;
  bc.glseltype = f.seltype;
  // Clamped so that an option out of range still lands on one of the five selections; 7 becomes 4,
  // all bonds.
  bc.atglobopt = std::clamp(f.option, 0, 4);
  rfrac = f.fraction;
  dorand = f.random;
  const std::string sel = globalselectiontext();
  if (bc.atglobopt == GlobalOption::allbonds) {
    askbonds(f, sel);
    changebonds();
  } else {
    // The questions must finish before the pass starts, since they rewrite the flags and fill the
    // templates it reads.
    askatoms(f, sel);
    changeatoms(f);
  }
}

bool israndom(double fraction, bool& first) {
  if (first) {
    std::srand(static_cast<unsigned>(iseed));
    first = false;
  }
  const int r = std::rand();
  // Keeping the draw lets the next apply seed from where this one stopped instead of repeating the
  // same choices. With fraction 0.5, a draw of 1073741823 gives just under 0.5 and is accepted.
  iseed = r;
  return r / 2147483647.0 <= fraction;
}
