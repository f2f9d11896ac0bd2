#include "display/labelactions.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"

namespace {

bool confirmed(const std::string& question) { return msgbox(question, "", MB_OK | MB_CANCEL) == MB_OK; }

// The displacement index of the owner of a moved label of `kind`, or null when the entry names
// nothing that exists (left unattached by a recalculation, or damaged).
int* ownerindex(const _movelist& m) {
  int n = m.item;
  switch (m.kind) {
    case LABEL_ATOM:
      return gnatom && n >= 0 && n < bc.ngnatom ? &gnatom[n].movidx : nullptr;
    case LABEL_BOND:
      n -= bc.ngnatom;
      return gnbond && n >= 0 && n < bc.ngnbond ? &gnbond[n].movidx : nullptr;
    case LABEL_ANGLE:
      n -= bc.ngnatom + bc.ngnbond;
      return gnang && n >= 0 && n < bc.ngnang ? &gnang[n].movidx : nullptr;
    default:
      return nullptr;  // a magnetic label has no index of its own
  }
}

}  // namespace

void zerolab(int kind) {
  static const char* const words[] = {"atom", "magnetic", "bond", "angle"};
  if (kind < 0 || kind > 3) return;
  const char* word = words[kind];
  bc.nmovelist = std::clamp(bc.nmovelist, 0, MOVELISTMAX);
  const int count = static_cast<int>(
      std::count_if(movelist, movelist + bc.nmovelist, [kind](const _movelist& m) { return m.kind == kind; }));
  char text[160];
  if (count == 0) {
    std::snprintf(text, sizeof text, "No current %s label displacements", word);
    msgbox(text, "Message", MB_OK);
    return;
  }
  std::snprintf(text, sizeof text, "%d %s label displacements found - zero all %s displacements?", count, word, word);
  if (!confirmed(text)) return;
  int e = 0;
  while (e < bc.nmovelist) {
    if (movelist[e].kind != kind) {
      ++e;
      continue;
    }
    if (int* back = ownerindex(movelist[e])) *back = 0;
    for (int j = e + 1; j < bc.nmovelist; ++j) {
      movelist[j - 1] = movelist[j];
      // Later entries move up one place; their owners keep pointing at them.
      int* back = ownerindex(movelist[j - 1]);
      if (back && *back == j + 1) *back = j;
    }
    --bc.nmovelist;
  }
}

// ---- the flags of the generated items

namespace {

// Sets `flag` of the first `count` items to `value`.
template <class T>
void setall(T* items, int count, int T::*flag, int value) {
  for (int i = 0; items && i < count; ++i) items[i].*flag = value;
}

// "Show All": asks with the number of items whose flag is set, then clears every flag and
// empties the deletion list whose count is `listcount` (its storage stays).
template <class T>
bool showall(T* items, int count, int T::*flag, const char* question, int& listcount) {
  const int n = items ? std::max(count, 0) : 0;
  const int set = static_cast<int>(std::count_if(items, items + n, [flag](const T& t) { return t.*flag != 0; }));
  char text[120];
  std::snprintf(text, sizeof text, question, set);
  if (!confirmed(text)) return false;
  setall(items, n, flag, 0);
  listcount = 0;
  return true;
}

// "Delete All": every flag set and recorded in the deletion lists, so that the next
// calculation sets the same flags again.
template <class T>
bool deleteall(T* items, int count, int T::*flag, const char* question) {
  if (!confirmed(question)) return false;
  setall(items, count, flag, 1);
  nonplotlist();
  return true;
}

}  // namespace

// ---- atom labels

bool restoreatomlabels() {
  if (!confirmed("Restore all deleted labels ?")) return false;
  setall(gnatom, bc.ngnatom, &_gnatom::labeloff, 0);
  bc.nxld = 0;
  freexld();
  return true;
}

// Only the flags: nonplotlist records them before the next calculation or save.
bool deleteatomlabels() {
  if (!confirmed("Delete all labels ?")) return false;
  setall(gnatom, bc.ngnatom, &_gnatom::labeloff, 1);
  return true;
}

// ---- bond and angle labels

bool showbondlabels() {
  return showall(gnbond, bc.ngnbond, &_gnbond::labeloff, "There are %d non-plotting bond labels - restore all?",
                 bc.nbondel);
}

bool deletebondlabels() {
  return deleteall(gnbond, bc.ngnbond, &_gnbond::labeloff, "Do you want to mark all bond labels as non-plotting?");
}

bool showanglelabels() {
  return showall(gnang, bc.ngnang, &_gnang::hidden, "There are %d non-plotting angles - restore all?", bc.nangdel);
}

bool deleteanglelabels() {
  return deleteall(gnang, bc.ngnang, &_gnang::hidden, "Do you want to mark all angle labels as non-plotting?");
}

// ---- the angle-label entries

int newangleentry() {
  bc.ninang = std::clamp(bc.ninang, 0, std::max(bc.inangcap, 0));
  if (bc.ninang >= bc.inangcap || !inang) {
    if (!inang) bc.inangcap = 0;
    if (!growblock(inang, bc.inangcap, bc.inangcap + 5)) return -1;
  }
  const int index = bc.ninang++;
  inang[index] = {6, 130.0, 2.0};
  return index;
}

bool deleteangleentry(int index) {
  if (!inang || index < 0 || index >= std::min(bc.ninang, bc.inangcap)) return false;
  char text[80];
  std::snprintf(text, sizeof text, "Delete angle specification number %d", index + 1);
  if (!confirmed(text)) return false;
  std::copy(inang + index + 1, inang + bc.ninang, inang + index);
  --bc.ninang;
  return true;
}

bool clearangleentries() {
  if (bc.ninang <= 0) return false;
  if (!confirmed("Delete all angle specifications?")) return false;
  bc.ninang = 0;
  return true;
}

int keptangleentry(int index) { return std::clamp(index, 0, std::max(bc.ninang - 1, 0)); }
