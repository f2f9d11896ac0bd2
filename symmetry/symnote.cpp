// The space-group dialog's arithmetic: fields, HALL.DAT, summaries and OK.
#include "symmetry/symnote.h"

#include <cstdio>
#include <cstring>

#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/lineio.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "symmetry/groupfields.h"
#include "symmetry/sgservice.h"
#include "symmetry/shubnikov.h"

namespace {

// The length search stops at the field's size, so a record field filled to its last byte without a
// terminator is not read past its end.
std::string fieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// Columns first..last (from 1) of `line`, cut at its end.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
  // A line that ends before `first` gives an empty text; without this test substr would throw once
  // first - 1 passes the end. A 20-character line still gives columns 15-27 as its last six
  // characters.
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

// Stores `text` in the record field `dest` of `size` bytes, cut to its room.
void store(char* dest, std::size_t size, const std::string& text) {
  std::snprintf(dest, size, "%s", text.c_str());
}

}  // namespace

SymnoteFields symnoteopen() {
  bc.listsel = 0;
  // Only a centred lattice has primitive axes that differ from the Bravais ones.
  if (bc.lattice < 2) bc.magaxes = 0;
  SymnoteFields f;
  f.hm = fieldText(bc.sghm, sizeof bc.sghm);
  // An out-of-range kind falls back to Hermann-Mauguin before it reaches the controls, since
  // setsymspace later picks the field to store from it.
  if (bc.symkind < 0 || bc.symkind > 2) bc.symkind = 0;
  f.symkind = bc.symkind;
  f.hall = fieldText(bc.sghall, sizeof bc.sghall);
  f.number = fieldText(bc.sgnumber, sizeof bc.sgnumber);
  // The radio entry runs opposite to the record: a nonzero itvolume is entry 0. setsymspace turns
  // it back with 1 - volume, so the record then holds just 0 or 1.
  f.volume = bc.itvolume != 0 ? 0 : 1;
  f.shubnikov = bc.magsym != 0;
  f.display = static_cast<int>(bc.showvec);
  f.application = bc.magapply;
  for (int i = 0; i < 6; ++i) f.checks[i] = bc.magflags[i] != 0;
  f.axes = bc.magaxes;
  return f;
}

std::string halldatpath() { return Paths::programFile("HALL.DAT"); }

bool readhalldat(const std::string& path, const std::string& number, HallList& list) {
  std::FILE* fp = openregular(path);
  if (!fp) return false;
  // Cleared only once the file is open, so a failed call leaves the caller's list as it was.
  list = HallList{};
  bool searching = !number.empty();
  std::string line;
  while (readline(fp, line)) {
    if (line.empty()) continue;
    // Index 3 is column 4; shorter lines have no number to compare but are still listed.
    if (searching && line.size() > 3) {
      std::size_t from = line.find_first_not_of(' ', 3);
      // A prefix comparison: "14" matches "14:b1" but would also match a line starting with "146",
      // so the earliest match in the file decides.
      if (from != std::string::npos && line.compare(from, number.size(), number) == 0) {
        // Taken before the line is appended, so the size is the index this line is about to get.
        // Empty lines were skipped and do not shift it.
        list.selected = static_cast<int>(list.lines.size());
        searching = false;
      }
    }
    list.lines.push_back(line);
  }
  std::fclose(fp);
  if (list.selected < 0 || list.selected >= static_cast<int>(list.lines.size())) list.selected = 0;
  return true;
}

HallLine halllinefields(const std::string& line) {
  return {trimmed(columns(line, 4, 11)), trimmed(columns(line, 15, 27)), trimmed(columns(line, 29, 46))};
}

std::string latticesummary() {
  const unsigned* f = bc.sgflags;
  std::string s = "Lattice centering: ";
  // S needs the anti-translations along all three axes. With fewer, the first flag set in the
  // table's order is the one named, so a and b together show just "a".
  if (f[SgFlag::antiA] && f[SgFlag::antiB] && f[SgFlag::antiC]) {
    s += "S";
  } else {
    static const struct {
      int flag;
      const char* text;
    } order[] = {{SgFlag::antiA, "a"},     {SgFlag::antiB, "b"},     {SgFlag::antiC, "c"},
                 {SgFlag::centringC, "C"}, {SgFlag::centringB, "B"}, {SgFlag::centringA, "A"},
                 {SgFlag::centringI, "I"}};
    const char* found = "None";
    for (const auto& o : order)
      if (f[o.flag]) {
        found = o.text;
        break;
      }
    s += found;
  }
  s += "  -  Inversion: ";
  s += f[SgFlag::inversion] ? "yes" : "no";
  return s;
}

namespace {
// Flags first, first + 2, first + 4, first + 6 stand for the directions A, B, C and AB.
std::string directions(const char* head, int first) {
  static const char* const names[4] = {" A", " B", " C", " AB"};
  std::string s = head;
  // Rotations and reflections alternate in the flags, hence the step of 2: from 1 the flags read
  // are 1, 3, 5 and 7, from 2 they are 2, 4, 6 and 8.
  for (int k = 0; k < 4; ++k)
    if (bc.sgflags[first + 2 * k]) s += names[k];
  return s;
}
}  // namespace

std::string rotationsummary() { return directions("Rotation: ", 1); }
std::string reflectionsummary() { return directions("Reflection: ", 2); }

std::string translationlabel(int row) {
  // The table has the seven lattices P to R; S and T cells have no row there.
  if (bc.lattice < 1 || bc.lattice > 7 || row < 0 || row > 2) return "Check";
  // Lattice numbers start at 1, table rows at 0. A translation of 1/2, 1/2, 0 reads " 0.500  0.500
  // 0.000".
  const double* v = bc.lattrans[bc.lattice - 1][row];
  char text[64];
  std::snprintf(text, sizeof text, "%6.3f %6.3f %6.3f", v[0], v[1], v[2]);
  return text;
}

namespace {

void setsymspace(SymnoteFields& f) {
  bc.symkind = f.symkind;
  bc.magsym = f.shubnikov ? 1 : 0;
  bc.itvolume = 1 - f.volume;
  // Only the symbol of the chosen kind is trimmed and stored; the other two record fields keep
  // their former texts.
  std::string* text = f.symkind == 1 ? &f.hall : f.symkind == 2 ? &f.number : &f.hm;
  *text = trimmed(*text);
  if (f.symkind == 1) store(bc.sghall, sizeof bc.sghall, *text);
  else if (f.symkind == 2) store(bc.sgnumber, sizeof bc.sgnumber, *text);
  else store(bc.sghm, sizeof bc.sghm, *text);
  // sginput is copied from the record, not from the dialog text, so it is cut exactly as the
  // stored symbol is. This must come before parsehm or parsehall, which put the symbol without its
  // marks there.
  const char* field = f.symkind == 1 ? bc.sghall : f.symkind == 2 ? bc.sgnumber : bc.sghm;
  store(sginput, SGINPUTLEN, field);
}

void setsymmag(const SymnoteFields& f) {
  for (int i = 0; i < 6; ++i) bc.magflags[i] = f.checks[i] ? 1 : 0;
  bc.magaxes = f.axes;
  bc.showvec = static_cast<unsigned>(f.display);
  bc.magapply = f.application;
  // Without Shubnikov symmetry the option and the atomic vectors stay untouched; only the settings
  // above are stored.
  if (!bc.magsym) return;
  bc.symopt = SymOption::shubnikov;
  if (!bc.hasvectors && f.display != 0 && atvec == nullptr) {
    if (askyesno("Do you want to allocate memory for atomic vectors?", "Message") == MB_YES)
      (void)nalatvec(bc.natom + 100);
  } else if (bc.hasvectors && f.display == 0 && atvec != nullptr) {
    if (askyesno("Do you want to delete all atomic vectors?", "Message") == MB_YES) {
      freeatvec();
      bc.hasvectors = 0;
    }
  }
}

}  // namespace

int getsym(SymnoteFields& f) {
  setsymspace(f);
  setsymmag(f);
  // parsehm relies on cleared flags; marks of the previous symbol would otherwise mix with those
  // of the new one.
  for (unsigned& flag : bc.sgflags) flag = 0;
  int found = 0;
  if (bc.symkind == 0) {
    found = parsehm();
    // The dialog's settings are already stored by now; only the building of the group is skipped.
    if (found == ParseRefused) return 0;
  } else if (bc.symkind == 1) {
    found = parsehall();
  } else if (bc.magsym) {
    msgbox("Shubnikov symmetry cannot be obtained from space-group number - select H-M or Hall symbol, or "
           "uncheck Shubnikov box",
           "Message", MB_OK);
    return 0;
  }
  // Asked only when the box was left unchecked. "No" goes on to build the ordinary group from
  // sginput; "Cancel" builds nothing.
  if (!bc.magsym && found == 1) {
    const int answer =
        askyesnocancel("The chosen symbol has Shubnikov information - do you want to use Shubnikov symmetry?", "");
    if (answer == MB_CANCEL) return 0;
    if (answer == MB_YES) bc.magsym = 1;
  }
  setwatch(1);
  const int r = dosginfo(sginput, bc.symkind, bc.itvolume);
  // Ended before the result is tested, so the failure return does not leave the busy state on.
  setwatch(0);
  if (r != 0) return 0;
  // Reached only after dosginfo succeeded, so a failed build does not switch the structure from
  // point-group to space-group symmetry.
  bc.keepsymmat = 0;
  bc.ptgsym = 0;
  pointgroupofgroup();  // the class of the group chosen, not of the structure's group before
  // Replaces the shubnikov option that setsymmag may have set; from here bc.magsym alone tells
  // that the group is magnetic.
  bc.symopt = SymOption::spacegroup;
  // A message only: the group is already built and the result is still 1.
  if (bc.sgflags[SgFlag::antiA] && bc.sgflags[SgFlag::antiB] && bc.sgflags[SgFlag::antiC] &&
      bc.lattice != Lattice::facecentred)
    msgbox("Shubnikov 'S' cell must have 'F' Bravais cell - Shubnikov symmetry is in error", "Message", MB_OK);
  return 1;
}

void symnotereset(SymnoteFields& f) {
  bc.symkind = f.symkind;
  std::string* text = f.symkind == 1 ? &f.hall : f.symkind == 2 ? &f.number : &f.hm;
  *text = trimmed(*text);
  char* field = f.symkind == 1 ? bc.sghall : f.symkind == 2 ? bc.sgnumber : bc.sghm;
  const std::size_t size = f.symkind == 1 ? sizeof bc.sghall : f.symkind == 2 ? sizeof bc.sgnumber : sizeof bc.sghm;
  // Unlike getsym, this neither parses Shubnikov marks nor touches sginput: dosginfo gets the
  // stored symbol itself. Its result is ignored, and the fields are reloaded from the record
  // either way.
  store(field, size, *text);
  (void)dosginfo(static_cast<const char*>(field), bc.symkind, bc.itvolume);
  f.hm = fieldText(bc.sghm, sizeof bc.sghm);
  f.number = fieldText(bc.sgnumber, sizeof bc.sgnumber);
  f.hall = fieldText(bc.sghall, sizeof bc.sghall);
}
