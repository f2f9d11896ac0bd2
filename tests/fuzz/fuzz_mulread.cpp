// libFuzzer target for the reading of a structure file as further fragments: any bytes are
// read as a file of either layout into a structure of three fragments in Input=generated mode.
// The size of the input chooses the reading options and whether the structure has a
// connectivity table, thermal, vector and PDB records. A file that is not added must leave the
// records of the structure as they were; one that is must leave a fragment list that tiles the
// atoms. Sanitizers report overruns and undefined behaviour.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "settings/defaults.h"
#include "view/fragmentread.h"

namespace {

constexpr const char* added = "Fragment read in - must recalculate to show new atoms";

// Keeps nothing but whether the reading ended with its message, so that a long run does not grow.
class FuzzUi : public UiMessages {
 public:
  bool read = false;
  int ask(const std::string& text, const std::string&, int style) override {
    if (text == added) read = true;
    return (style & MB_YES) ? MB_YES : MB_OK;
  }
  void log(const std::string&) override {}
  void bell() override {}
};

struct Setup {
  FuzzUi ui;
  Setup() {
    setUi(&ui);
    initatoms();
  }
};

// Three fragments of 2, 3 and 2 atoms, with the records `choice` asks for.
void structure(unsigned choice) {
  delinp();
  bc.bndoption = 6;
  bc.natom = 7;
  pdb.present = (choice & 8) ? 1 : 0;
  if (!nalinat(7)) __builtin_trap();
  for (int i = 0; i < 7; ++i) {
    inat[i] = _inat{};
    inat[i].type = 1 + i % 2;
    inat[i].xyz[0] = i;
    inat[i].radius = 0.5;
  }
  bc.hastfac = 0;
  bc.hasvectors = 0;
  if ((choice & 16) && (!nalelip(7) || !nalatvec(7))) __builtin_trap();
  if (choice & 16) {
    bc.hastfac = 1;
    for (int i = 0; i < 7; ++i) elip[i].eigen[0] = elip[i].eigen[1] = elip[i].eigen[2] = 0.1;
  }
  bc.fragcap = 0;
  if (!growblock(frag, bc.fragcap, 3)) __builtin_trap();
  const int ranges[3][2] = {{1, 2}, {3, 5}, {6, 7}};
  for (int k = 0; k < 3; ++k) {
    frag[k] = _frag{};
    frag[k].first = ranges[k][0];
    frag[k].last = ranges[k][1];
    rdiag(frag[k].xxm);
    rdiag(frag[k].xxmi);
    rdiag(frag[k].xrac);
  }
  bc.nfrag = 3;
  bc.curfrag = 1;
  bc.nbond = bc.npoly = bc.nxad = bc.nxld = 0;
  bc.conntab = 0;
  if (choice & 32) {
    if (!nalibc(2)) __builtin_trap();
    bc.ibctab[0] = {1, 2, 0};
    bc.ibctab[1] = {3, 4, 0};
    bc.conntab = 2;
  }
  bc.readind[0] = choice & 1;
  bc.readind[1] = (choice >> 1) & 1;
  bc.readind[2] = (choice >> 2) & 1;
}

void addbytes(std::vector<unsigned char>& out, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  out.insert(out.end(), b, b + n);
}

// The records in use of the lists a reading appends to.
std::vector<unsigned char> used() {
  std::vector<unsigned char> out;
  for (int n : {bc.natom, bc.nbond, bc.npoly, bc.conntab, bc.nxad, bc.nxld, bc.nfrag}) addbytes(out, &n, sizeof n);
  const auto n = static_cast<std::size_t>(bc.natom);
  addbytes(out, inat, sizeof(_inat) * n);
  if (elip) addbytes(out, elip, sizeof(_elip) * n);
  if (atvec) addbytes(out, atvec, sizeof(_atvec) * n);
  if (pdbat) addbytes(out, pdbat, sizeof(_pdbat) * n);
  if (bc.ibctab && bc.conntab > 0) addbytes(out, bc.ibctab, sizeof(_ibc) * static_cast<std::size_t>(bc.conntab));
  addbytes(out, frag, sizeof(_frag) * static_cast<std::size_t>(bc.nfrag));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  structure(static_cast<unsigned>(size));
  const std::vector<unsigned char> before = used();
  std::FILE* fp = size ? fmemopen(const_cast<std::uint8_t*>(data), size, "r") : nullptr;
  if (!fp) return 0;
  setup.ui.read = false;
  int error = 0;
  mulread(fp, error);
  std::fclose(fp);
  if (!setup.ui.read) {
    if (used() != before) __builtin_trap();  // a refused file changed the structure
  } else if (!fragmentlistvalid()) {
    __builtin_trap();  // the fragments no longer tile the atoms
  }
  return 0;
}
