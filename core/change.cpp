// The one route from a change of the structure to its flags and its views.
#include "core/change.h"

#include "core/keptresults.h"
#include "core/records.h"

namespace {

void noviews(const Change&) {}

ChangeViews& entry() {
  static ChangeViews installed = noviews;
  return installed;
}

}  // namespace

void applychange(const Change& change) {
  if (change.doc == DocState::modified) wxgen.modified = 1;
  else if (change.doc == DocState::saved) wxgen.modified = 0;
  if (change.recalc) bc.recalc = 1;
  if (change.renews) forgetkeptresults();
  if (change.views & (ChangeView::picture | ChangeView::context3d)) wxgen.dirty = 1;
  entry()(change);
}

void installchangeviews(ChangeViews views) { entry() = views ? views : noviews; }

ChangeViews changeviews() { return entry(); }
