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

// ---- atom labels

bool restoreatomlabels() {
  if (!confirmed("Restore all deleted labels ?")) return false;
  for (int i = 0; gnatom && i < bc.ngnatom; ++i) gnatom[i].labeloff = 0;
  bc.nxld = 0;
  freexld();
  return true;
}

bool deleteatomlabels() {
  if (!confirmed("Delete all labels ?")) return false;
  for (int i = 0; gnatom && i < bc.ngnatom; ++i) gnatom[i].labeloff = 1;
  return true;
}

// ---- bond labels

bool showbondlabels() {
  const int ngnbond = gnbond ? std::max(bc.ngnbond, 0) : 0;
  const int off = static_cast<int>(
      std::count_if(gnbond, gnbond + ngnbond, [](const _gnbond& b) { return b.labeloff != 0; }));
  char text[120];
  std::snprintf(text, sizeof text, "There are %d non-plotting bond labels - restore all?", off);
  if (!confirmed(text)) return false;
  std::for_each(gnbond, gnbond + ngnbond, [](_gnbond& b) { b.labeloff = 0; });
  bc.nbondel = 0;
  return true;
}

bool deletebondlabels() {
  if (!confirmed("Do you want to mark all bond labels as non-plotting?")) return false;
  for (int i = 0; gnbond && i < bc.ngnbond; ++i) gnbond[i].labeloff = 1;
  nonplotlist();
  return true;
}

// ---- angle labels

bool showanglelabels() {
  const int ngnang = gnang ? std::max(bc.ngnang, 0) : 0;
  const int hidden = static_cast<int>(
      std::count_if(gnang, gnang + ngnang, [](const _gnang& a) { return a.hidden != 0; }));
  char text[120];
  std::snprintf(text, sizeof text, "There are %d non-plotting angles - restore all?", hidden);
  if (!confirmed(text)) return false;
  std::for_each(gnang, gnang + ngnang, [](_gnang& a) { a.hidden = 0; });
  bc.nangdel = 0;
  return true;
}

bool deleteanglelabels() {
  if (!confirmed("Do you want to mark all angle labels as non-plotting?")) return false;
  for (int i = 0; gnang && i < bc.ngnang; ++i) gnang[i].hidden = 1;
  nonplotlist();
  return true;
}

// ---- the angle-label specifications

int newanglespec() {
  bc.ninang = std::clamp(bc.ninang, 0, std::max(bc.inangcap, 0));
  if (bc.ninang >= bc.inangcap || !inang) {
    if (!inang) bc.inangcap = 0;
    if (!growblock(inang, bc.inangcap, bc.inangcap + 5)) return -1;
  }
  const int index = bc.ninang++;
  inang[index] = {6, 130.0, 2.0};
  return index;
}

bool deleteanglespec(int index) {
  if (!inang || index < 0 || index >= std::min(bc.ninang, bc.inangcap)) return false;
  char text[80];
  std::snprintf(text, sizeof text, "Delete angle specification number %d", index + 1);
  if (!confirmed(text)) return false;
  std::copy(inang + index + 1, inang + bc.ninang, inang + index);
  --bc.ninang;
  return true;
}

bool clearanglespecs() {
  if (bc.ninang <= 0) return false;
  if (!confirmed("Delete all angle specifications?")) return false;
  bc.ninang = 0;
  return true;
}

int keptanglespec(int index) { return std::clamp(index, 0, std::max(bc.ninang - 1, 0)); }
