// Title, axes type and cell constants as OK of the Title-Axes dialog stores them.
#include "input/titleaxes.h"

#include <algorithm>
#include <cstring>

#include "core/fieldtext.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/viewutil.h"

const AxisEntry axisentries[NAXISENTRIES] = {
    {"unit Cartesian", AxesType::cartesian, 0},
    {"triclinic", AxesType::triclinic, 0},
    {"monoclinic", AxesType::monoclinic, 0},
    {"orthorhombic", AxesType::orthorhombic, 0},
    {"trigonal rhombohedral", AxesType::trigonal, 1},
    {"trigonal hexagonal", AxesType::trigonal, 0},
    {"tetragonal", AxesType::tetragonal, 0},
    {"hexagonal", AxesType::hexagonal, 0},
    {"cubic", AxesType::cubic, 0},
};

namespace {

enum Field { A, B, C, ALPHA, BETA, GAMMA };

// The cell fields of each entry, by index; the free parameters of its constraints below.
const CellFieldsShown fieldsofentry[NAXISENTRIES] = {
    {{false, false, false, false, false, false}},  // unit Cartesian
    {{true, true, true, true, true, true}},        // triclinic
    {{true, true, true, false, false, false}},     // monoclinic: and its unique angle
    {{true, true, true, false, false, false}},     // orthorhombic
    {{true, false, false, true, false, false}},    // trigonal rhombohedral
    {{true, false, true, false, false, false}},    // trigonal hexagonal
    {{true, false, true, false, false, false}},    // tetragonal
    {{true, false, true, false, false, false}},    // hexagonal
    {{true, false, false, false, false, false}},   // cubic
};

// The unique angle of the monoclinic cell: beta for b unique (0), alpha for a (1), gamma for
// c (2); -1 for another value, which leaves every angle free.
int uniqueangle(int monoaxis) {
  switch (monoaxis) {
    case 0: return BETA;
    case 1: return ALPHA;
    case 2: return GAMMA;
    default: return -1;
  }
}

void rightangles(double* ang) { ang[0] = ang[1] = ang[2] = 90.0; }

}  // namespace

int axisindexof(int axtype, unsigned rhombaxes) {
  switch (axtype) {
    case AxesType::triclinic:
    case AxesType::monoclinic:
    case AxesType::orthorhombic: return axtype;
    case AxesType::trigonal: return rhombaxes ? 4 : 5;
    case AxesType::tetragonal:
    case AxesType::hexagonal:
    case AxesType::cubic: return axtype + 1;
    default: return 0;
  }
}

CellFieldsShown cellfieldsshown(int index, int monoaxis) {
  if (index < 0 || index >= NAXISENTRIES) return {};
  CellFieldsShown s = fieldsofentry[index];
  if (axisentries[index].axtype == AxesType::monoclinic) {
    const int angle = uniqueangle(monoaxis);
    for (int k = ALPHA; k <= GAMMA; ++k) s.shown[k] = angle < 0 || k == angle;
  }
  return s;
}

TitleAxesFields titleaxesfields() {
  TitleAxesFields f;
  f.axisindex = axisindexof(bc.axtype, bc.rhombaxes);
  f.a = bc.cellabc[0];
  f.b = bc.cellabc[1];
  f.c = bc.cellabc[2];
  f.alpha = bc.cellang[0];
  f.beta = bc.cellang[1];
  f.gamma = bc.cellang[2];
  f.title = std::string(wxgen.title, strnlen(wxgen.title, sizeof wxgen.title - 1));
  f.printtitle = wxgen.titlelet.show != 0;
  f.scale = bc.scalelet != 0;
  f.usepsfont = wxgen.titlelet.usepsfont != 0;
  f.psfont = std::string(wxgen.titlelet.psfont, strnlen(wxgen.titlelet.psfont, sizeof wxgen.titlelet.psfont - 1));
  f.background = wxgen.titlelet.opaque;
  return f;
}

std::string titlefieldtext(const std::string& typed) {
  std::string title = typed;
  // The title is kept and written as one line.
  std::replace_if(title.begin(), title.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
  return cutFieldText(title, TITLEKEPT);
}

void titleaxesok(const TitleAxesFields& f) {
  double* abc = bc.cellabc;
  double* ang = bc.cellang;
  abc[0] = f.a;
  abc[1] = f.b;
  abc[2] = f.c;
  ang[0] = f.alpha;
  ang[1] = f.beta;
  ang[2] = f.gamma;
  storeFieldText(wxgen.title, titlefieldtext(f.title));
  _letter& let = wxgen.titlelet;
  let.show = f.printtitle ? 1 : 0;
  bc.scalelet = f.scale ? 1 : 0;
  let.usepsfont = f.usepsfont ? 1 : 0;
  storeFieldText(let.psfont, cutFieldText(f.psfont, PSFONTROOM));
  bc.rhombaxes = 0;

  const int index = std::clamp(f.axisindex, 0, NAXISENTRIES - 1);
  bc.axtype = axisentries[index].axtype;
  bc.rhombaxes = axisentries[index].rhombaxes;
  switch (index) {
    case 0:  // unit Cartesian
      abc[0] = abc[1] = abc[2] = 1.0;
      rightangles(ang);
      break;
    case 2: {  // monoclinic: all but the unique angle are right angles
      const int unique = uniqueangle(bc.monoaxis);
      if (unique >= 0)
        for (int k = ALPHA; k <= GAMMA; ++k)
          if (k != unique) ang[k - ALPHA] = 90.0;
      break;
    }
    case 3: rightangles(ang); break;  // orthorhombic
    case 4:                           // trigonal rhombohedral
      abc[1] = abc[2] = abc[0];
      ang[1] = ang[2] = ang[0];
      break;
    case 5:  // trigonal hexagonal
    case 7:  // hexagonal
      abc[1] = abc[0];
      ang[0] = ang[1] = 90.0;
      ang[2] = 120.0;
      break;
    case 6:  // tetragonal
      abc[1] = abc[0];
      rightangles(ang);
      break;
    case 8:  // cubic
      abc[1] = abc[2] = abc[0];
      rightangles(ang);
      break;
    default: break;  // triclinic
  }

  if (wxgen.datastate > DataState::none && bc.axtype != AxesType::cartesian &&
      (bc.bndoption == Boundary::unitcell || bc.bndoption == Boundary::slice)) {
    setfopt(bc.primcell ? bc.lattice : 1);
    if (bc.dispformmode == 0) setdcrys();
  }
  let.opaque = f.background;
}
