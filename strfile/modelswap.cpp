// Setting a structure model aside and putting it back.
#include "strfile/modelswap.h"

#include <cstring>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "strfile/layout.h"
#include "strfile/readfile.h"

// The arrays of the model: the globals of core/arrays.h, then those held in bc.
#define MODEL_GLOBAL_ARRAYS(X) \
  X(inat) X(pdbat) X(elip) X(atvec) X(inbo) X(inpo) X(uc) X(gnatom) X(gnbond) X(bondel) X(angdel) \
  X(frag) X(inang) X(gnang) X(cylgen) X(planegen) X(genlab)
#define MODEL_BC_ARRAYS(X) X(ibctab) X(ucaux) X(gnxyz) X(gnpoly) X(polycor) X(xad) X(xld)
#define MODEL_CAPACITIES(X)                                                                          \
  X(natommax) X(nbondmax) X(npolymax) X(nucmax) X(gnatommax) X(gnbondmax) X(bondelcap) X(angdelcap) \
  X(fragcap) X(inangcap) X(gnangcap) X(cylgencap) X(planegencap) X(ibcmax) X(gnxyzmax) X(gnpolymax) \
  X(polycormax) X(xadmax) X(xldmax)

namespace {

// Bytes of the values a record field points at.
std::size_t valuesize(const StrRef& r) {
  switch (r.kind) {
    case StrRef::Int: return sizeof(int);
    case StrRef::UInt: return sizeof(unsigned);
    case StrRef::Double: return sizeof(double);
    case StrRef::Char: return 1;
    case StrRef::Text: return static_cast<std::size_t>(r.stride);
    case StrRef::None: break;
  }
  return 0;
}

bool inbc(const void* p) {
  auto* b = reinterpret_cast<const unsigned char*>(&bc);
  auto* q = static_cast<const unsigned char*>(p);
  return q >= b && q < b + sizeof bc;
}

// Values of the records outside bc that a structure file sets: the fields of every row of the
// layout that belongs to the structure as a whole (bc itself is kept whole).
struct SavedFields {
  std::vector<std::pair<void*, std::size_t>> at;
  std::vector<unsigned char> bytes;

  void save() {
    at.clear();
    bytes.clear();
    const StrRecord* rows = strrecords();
    for (int r = 0; r < nstrrecords(); ++r) {
      if (rows[r].scope != StrScope::Once) continue;
      for (const StrField& f : rows[r].fields) {
        if (!f.at) break;
        StrRef ref = f.at(0, 0);
        std::size_t size = valuesize(ref);
        if (!ref.p || size == 0 || inbc(ref.p)) continue;
        for (int k = 0; k < ref.n; ++k) {
          auto* p = ref.slot<unsigned char>(k);
          at.emplace_back(p, size);
          bytes.insert(bytes.end(), p, p + size);
        }
      }
    }
  }
  void restore() const {
    std::size_t offset = 0;
    for (const auto& [p, size] : at) {
      std::memcpy(p, bytes.data() + offset, size);
      offset += size;
    }
  }
};

}  // namespace

struct StructureModel::Parts {
  ct_bc bc;
  SavedFields fields;
  // fixed tables and the records the reset clears
  _smat smat[MAXSYMOP];
  _infm infm[2][MAXFORM];
  _movelist movelist[MOVELISTMAX];
  _ligt ligt[MAXLIGHTS];
  _pdb pdb;
  _poly3dnew poly3dnew;
  _mlabel mlabel;
  bool hasnewdrawflags;
  int regrid;
  // fields of wxgen that the reset changes and no record holds
  int datastate, calcerr, inmotion, mdstate;
  std::FILE* mdfp;
#define X(a) decltype(::a) a;
  MODEL_GLOBAL_ARRAYS(X)
#undef X
  bool held = false;  // the arrays above belong to this object
};

namespace {

// The storage of the models set aside, kept for the next read: every read sets two models
// aside, and fresh pages for the large records cost more than copying them.
std::unique_ptr<StructureModel::Parts> spares[2];

}  // namespace

// Every part is assigned by detach: no need to clear the large records first.
StructureModel::StructureModel() {
  for (auto& spare : spares)
    if (spare) {
      parts_ = std::move(spare);
      return;
    }
  parts_.reset(new Parts);
}

std::unique_ptr<StructureModel> StructureModel::detach() {
  std::unique_ptr<StructureModel> m(new StructureModel());
  Parts& s = *m->parts_;
  s.bc = bc;
  s.fields.save();
  std::memcpy(s.smat, smat, sizeof smat);
  std::memcpy(s.infm, infm, sizeof infm);
  std::memcpy(s.movelist, movelist, sizeof movelist);
  std::memcpy(s.ligt, ligt, sizeof ligt);
  s.pdb = pdb;
  s.poly3dnew = poly3dnew;
  s.mlabel = mlabel;
  s.hasnewdrawflags = hasnewdrawflags;
  s.regrid = cav.regrid;
  s.datastate = wxgen.datastate;
  s.calcerr = wxgen.calcerr;
  s.inmotion = wxgen.inmotion;
  s.mdstate = wxgen.mdstate;
  s.mdfp = wxgen.mdfp;

  // The globals keep no array and no open modes file.
#define X(a) s.a = ::a, ::a = nullptr;
  MODEL_GLOBAL_ARRAYS(X)
#undef X
#define X(a) bc.a = nullptr;
  MODEL_BC_ARRAYS(X)
#undef X
#define X(c) bc.c = 0;
  MODEL_CAPACITIES(X)
#undef X
  wxgen.mdfp = nullptr;
  wxgen.mdstate = 0;
  s.held = true;
  return m;
}

void StructureModel::putback() {
  Parts& s = *parts_;
  // Work arrays of the calculation and the renderer are not part of the model: they stay.
#define MODEL_WORK_FIELDS(X) \
  X(grptab) X(molatoms) X(gnpolytmp) X(polycortmp) X(xadtmp) X(xldtmp) X(plytyp) X(plytyptmp) X(plytypmax) X(calcfile)
#define X(a) const auto keep_##a = bc.a;
  MODEL_WORK_FIELDS(X)
#undef X
  bc = s.bc;
#define X(a) bc.a = keep_##a;
  MODEL_WORK_FIELDS(X)
#undef X

  s.fields.restore();
  std::memcpy(smat, s.smat, sizeof smat);
  std::memcpy(infm, s.infm, sizeof infm);
  std::memcpy(movelist, s.movelist, sizeof movelist);
  std::memcpy(ligt, s.ligt, sizeof ligt);
  pdb = s.pdb;
  poly3dnew = s.poly3dnew;
  mlabel = s.mlabel;
  hasnewdrawflags = s.hasnewdrawflags;
  cav.regrid = s.regrid;
  wxgen.datastate = s.datastate;
  wxgen.calcerr = s.calcerr;
  wxgen.inmotion = s.inmotion;
  wxgen.mdstate = s.mdstate;
  wxgen.mdfp = s.mdfp;
#define X(a) ::a = s.a, s.a = nullptr;
  MODEL_GLOBAL_ARRAYS(X)
#undef X
  s.held = false;
}

StructureModel::~StructureModel() {
  if (!parts_) return;
  if (!parts_->held) {
    for (auto& spare : spares)
      if (!spare) {
        spare = std::move(parts_);
        return;
      }
    return;
  }
  Parts& s = *parts_;
#define X(a) freeblock(s.a);
  MODEL_GLOBAL_ARRAYS(X)
#undef X
#define X(a) freeblock(s.bc.a);
  MODEL_BC_ARRAYS(X)
#undef X
  if (s.mdfp && s.mdstate != 0) std::fclose(s.mdfp);
}

void freemodelarrays() {
  freeinat();
  freepdbat();
  freeelip();
  freeatvec();
  bc.natommax = 0;
  freeinbo();
  freeinpo();
  freeibc();
  freexad();
  freexld();
  freeuc();
  freegnatom();
  freegnxyz();
  freegnbond();
  freegnpoly();
  freepolycor();
  freelist(frag, bc.fragcap);
  freelist(inang, bc.inangcap);
  freelist(angdel, bc.angdelcap);
  freelist(bondel, bc.bondelcap);
  freelist(planegen, bc.planegencap);
  freelist(cylgen, bc.cylgencap);
  freelist(gnang, bc.gnangcap);
  freeblock(genlab);
  genlab = nullptr;
}
