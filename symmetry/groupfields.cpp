// The structure made P1 whole, and the crystal class of a group.
#include "symmetry/groupfields.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "core/records.h"
#include "core/textutil.h"
#include "symmetry/sgservice.h"

namespace {

struct CrystalClass {
  int first;  // the lowest space-group number of the class
  const char* hm;
  const char* schoenflies;
};

// The 32 classes by the first space-group number of each (International Tables A, table
// 3.1.2.1); the symbols as spglib's space-group types give them.
const CrystalClass classes[] = {
    {1, "1", "C1"},        {2, "-1", "Ci"},       {3, "2", "C2"},        {6, "m", "Cs"},
    {10, "2/m", "C2h"},    {16, "222", "D2"},     {25, "mm2", "C2v"},    {47, "mmm", "D2h"},
    {75, "4", "C4"},       {81, "-4", "S4"},      {83, "4/m", "C4h"},    {89, "422", "D4"},
    {99, "4mm", "C4v"},    {111, "-42m", "D2d"},  {123, "4/mmm", "D4h"}, {143, "3", "C3"},
    {147, "-3", "C3i"},    {149, "32", "D3"},     {156, "3m", "C3v"},    {162, "-3m", "D3d"},
    {168, "6", "C6"},      {174, "-6", "C3h"},    {175, "6/m", "C6h"},   {177, "622", "D6"},
    {183, "6mm", "C6v"},   {187, "-6m2", "D3h"},  {191, "6/mmm", "D6h"}, {195, "23", "T"},
    {200, "m-3", "Th"},    {207, "432", "O"},     {215, "-43m", "Td"},   {221, "m-3m", "Oh"},
};

}  // namespace

bool crystalclass(int number, const char*& hm, const char*& schoenflies) {
  if (number < 1 || number > 230) return false;
  const CrystalClass* found = &classes[0];
  for (const CrystalClass& c : classes)
    if (c.first <= number) found = &c;
  hm = found->hm;
  schoenflies = found->schoenflies;
  return true;
}

void pointgroupofgroup() {
  const char* hm = nullptr;
  const char* schoenflies = nullptr;
  if (!crystalclass(bc.sgno, hm, schoenflies)) return;
  storetext(bc.ptgroup, hm);
  storetext(bc.schoenflies, schoenflies);
}

void pointgroupofderived() {
  const bool p1 = bc.nsymop == 1 && bc.lattice == Lattice::primitive && bc.noncentric == 1;
  if (bc.sgno != 1 || p1) pointgroupofgroup();
}

void fieldsofnamedgroup(const GroupFieldsHeld& held) {
  if (held.number && held.numbertext && held.hall && held.kind && held.ptgroup && held.schoenflies) return;
  const bool byhall = held.kind && bc.symkind == 1 && held.hall;
  const bool bynumber = held.kind && bc.symkind == 2 && held.numbertext;
  char symbol[sizeof bc.sghm] = {};
  const char* source = byhall ? bc.sghall : bynumber ? bc.sgnumber : bc.sghm;
  const std::size_t room = byhall ? sizeof bc.sghall : bynumber ? sizeof bc.sgnumber : sizeof bc.sghm;
  std::memcpy(symbol, source, std::min(strnlen(source, room), sizeof symbol - 1));
  NamedGroup group;
  const bool known = namedgroup(symbol, byhall ? 1 : bynumber ? 2 : 0, bc.itvolume, group);
  if (!held.number) {
    // The number of a number text the file holds ("146:H") where the symbol says nothing.
    int number = 0;
    if (!known && held.numbertext) {
      const char* text = bc.sgnumber;
      const char* end = text + strnlen(text, sizeof bc.sgnumber);
      if (std::from_chars(text, end, number).ec != std::errc{}) number = 0;
    }
    bc.sgno = known ? group.number : number;
  }
  if (!held.numbertext) storetext(bc.sgnumber, known ? group.numbertext : "");
  // Without the blank the library puts where a symbol has no "-": the text a file reads back.
  const char* hall = group.hall;
  while (*hall == ' ') ++hall;
  if (!held.hall) storetext(bc.sghall, known ? hall : "");
  const char* hm = "";
  const char* schoenflies = "";
  if (!crystalclass(bc.sgno, hm, schoenflies)) hm = schoenflies = "";
  if (!held.ptgroup) storetext(bc.ptgroup, hm);
  if (!held.schoenflies) storetext(bc.schoenflies, schoenflies);
}

void makep1() {
  storetext(bc.sghm, "P1");
  storetext(bc.sghall, "P 1");
  storetext(bc.sgnumber, "1");
  bc.sgno = 1;
  bc.symkind = 0;
  pointgroupofgroup();
  bc.ptgroupno = 1;
  bc.lattice = Lattice::primitive;
  bc.latletter = 'P';
  bc.noncentric = 1;
  bc.nsymop = 1;
  storetext(bc.symop[0], "X,Y,Z;");
  bc.keepsymmat = 0;
  bc.cartsym = 0;
}
