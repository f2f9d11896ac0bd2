// The kept space group of the current symbol.
#include "symmetry/keptgroup.h"

#include <cstring>

#include "core/busycursor.h"
#include "core/keptresults.h"
#include "core/records.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sgmatrix.h"

namespace {

// The current symbol as bc.symkind chooses it, NUL-terminated within `size`.
void currentsymbol(char* out, int size) {
  const char* source = bc.symkind == 1 ? bc.sghall : bc.symkind == 2 ? bc.sgnumber : bc.sghm;
  const std::size_t room = bc.symkind == 1 ? sizeof bc.sghall : bc.symkind == 2 ? sizeof bc.sgnumber : sizeof bc.sghm;
  std::size_t n = strnlen(source, room);
  if (n > static_cast<std::size_t>(size - 1)) n = size - 1;
  std::memcpy(out, source, n);
  out[n] = '\0';
}

}  // namespace

bool buildcurrent(T_SgInfo* info) {
  char symbol[64];
  currentsymbol(symbol, sizeof symbol);
  setwatch(1);
  ClrSgError();
  if (BuildSgInfo(info, symbol, bc.symkind, bc.itvolume) == 0) return true;
  if (SgError == nullptr) SetSgError("Unknown error in SgInfo");
  ShowSgError();
  return false;
}

namespace {

// The group of the list, kept while the symbol and the records its build reads are the same:
// the powder list asks for it on every calculation, and a cubic group takes longer to build
// than a small structure's whole pattern. A hit leaves the records as the build did: the
// flags it adds to, the lattice code and letter it writes and its generator counter.
struct GroupInputs {
  char symbol[64];
  int kind, itvolume, hallrev[6], nmagops, magops[3][9], magwork[3];
  unsigned sgflags[18], magsym;
};
struct GroupOutputs {
  unsigned sgflags[18];
  int lattice, jpos;
  char latletter;
};

GroupInputs groupinputs() {
  GroupInputs in;
  std::memset(&in, 0, sizeof in);  // the padding too: the records are compared as bytes
  currentsymbol(in.symbol, sizeof in.symbol);
  in.kind = bc.symkind;
  in.itvolume = bc.itvolume;
  std::memcpy(in.hallrev, bc.hallrev, sizeof in.hallrev);
  in.nmagops = bc.nmagops;
  std::memcpy(in.magops, bc.magops, sizeof in.magops);
  std::memcpy(in.magwork, bc.magwork, sizeof in.magwork);
  std::memcpy(in.sgflags, bc.sgflags, sizeof in.sgflags);
  in.magsym = bc.magsym;
  return in;
}

struct KeptGroup {
  bool valid = false;
  unsigned long generation = 0;  // counts the builds kept
  GroupInputs in{};
  GroupOutputs out{};
  T_SgInfo info{};
  ~KeptGroup() { FreeSgInfoLists(&info); }
};

KeptGroup& keptgroup() {
  static KeptGroup kept;
  return kept;
}

// The count of builds goes on, so that a walk made from a forgotten group is not taken for
// one of the next.
void forgetgroup() {
  KeptGroup& kept = keptgroup();
  kept.valid = false;
  FreeSgInfoLists(&kept.info);
  kept.info = T_SgInfo{};
}

}  // namespace

const T_SgInfo* currentgroup() {
  KeptGroup& kept = keptgroup();
  const GroupInputs in = groupinputs();
  if (kept.valid && std::memcmp(&in, &kept.in, sizeof in) == 0) {
    setwatch(1);
    ClrSgError();
    std::memcpy(bc.sgflags, kept.out.sgflags, sizeof bc.sgflags);
    bc.lattice = kept.out.lattice;
    bc.latletter = kept.out.latletter;
    jpos = kept.out.jpos;
    return &kept.info;
  }
  forgetgroup();
  if (!buildcurrent(&kept.info)) {
    FreeSgInfoLists(&kept.info);
    return nullptr;
  }
  kept.in = in;
  std::memset(&kept.out, 0, sizeof kept.out);
  std::memcpy(kept.out.sgflags, bc.sgflags, sizeof kept.out.sgflags);
  kept.out.lattice = bc.lattice;
  kept.out.latletter = bc.latletter;
  kept.out.jpos = jpos;
  kept.valid = true;
  ++kept.generation;
  keepresult(forgetgroup);
  return &kept.info;
}

unsigned long keptgroupgeneration() { return keptgroup().generation; }
