// Atom identification at the cursor: marks in the cached picture, the atom dialogs.
#include "gui/wx/cursorpick.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "core/commandchanges.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/initframe.h"
#include "gui/graxframe.h"
#include "gui/wx/canvas.h"
#include "gui/wx/catcurs.h"
#include "gui/wx/cgenat.h"
#include "gui/wx/graxframe.h"
#include "render2d/wx/wxdctarget.h"

// A fixed copy of the last pick, so that drawpick can repeat the marks without picking again. Only
// the first natf entries mean anything.
int iatf[MAXPICK];
int natf = 0;

namespace {

// The picture under the marks of the last "Show last" press.
wxBitmap* mrkbitmap = nullptr;

// The part of `r` inside the picture of `width` x `height`.
PixelRect clipped(PixelRect r, int width, int height) {
  // Works with edges rather than sizes: x -5 with width 20 runs from -5 to 15 and becomes x 0,
  // width 15. A region wholly outside gets size 0 instead of a negative one.
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.width, width), y1 = std::min(r.y + r.height, height);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

// Resetting the pointer matters as much as the delete: markpicks takes a non-null pointer as a
// patch it can put back.
void forgetpickmarks() {
  delete mrkbitmap;
  mrkbitmap = nullptr;
}

void markpicks(const PickList& picks, PixelRect& saved) {
  if (picks.atoms.empty() || bc.markpicked == 0) return;
  if (!cachedbitmap() || !cachedbitmap()->IsOk()) return;
  if (bc.markpicked == 1 && wxgen.pickmark && !mrkbitmap) {
    // Said before the picture is taken: the window repaints under the box and replaces it.
    msgbox("bitblt - no atom marker bitmap exists");
    wxgen.pickmark = 0;
  }
  // Fetched again, since the repaint under the message box may have replaced the picture.
  wxBitmap* picture = cachedbitmap();
  if (!picture || !picture->IsOk()) return;
  // The smaller of drawing area and bitmap counts: 800 against a bitmap of 640 gives 640, and an
  // unset 0 gives the bitmap's width.
  const int width = std::min(wxgen.drawwid > 0 ? wxgen.drawwid : picture->GetWidth(), picture->GetWidth());
  const int height = std::min(wxgen.drawhgt > 0 ? wxgen.drawhgt : picture->GetHeight(), picture->GetHeight());
  wxMemoryDC dc(*picture);
  // The old patch goes back before the new one is taken; the other way round, the new patch would
  // contain the old marks and they could not be removed. `saved` must be the region this bitmap
  // was taken from.
  if (bc.markpicked == 1 && wxgen.pickmark && mrkbitmap) {
    wxMemoryDC from(*mrkbitmap);
    dc.Blit(saved.x, saved.y, saved.width, saved.height, &from, 0, 0, wxCOPY);
    // A bitmap has to be released from its DC before forgetpickmarks deletes it.
    from.SelectObject(wxNullBitmap);
    wxgen.pickmark = 0;
  }
  // Only at 1 is the ground under the marks kept. With other nonzero values the marks of earlier
  // picks stay in the picture.
  if (bc.markpicked == 1) {
    forgetpickmarks();
    const PixelRect region = clipped(markregion(picks), width, height);
    if (region.width > 0 && region.height > 0) {
      mrkbitmap = new wxBitmap(region.width, region.height, picture->GetDepth());
      wxMemoryDC to(*mrkbitmap);
      to.Blit(0, 0, region.width, region.height, &dc, region.x, region.y, wxCOPY);
      to.SelectObject(wxNullBitmap);
      wxgen.pickmark = 1;
      saved = region;
    }
  }
  dc.SetClippingRegion(0, 0, width, height);
  WxDcTarget target(dc);
  drawmarks(target, picks.atoms);
  dc.DestroyClippingRegion();
  dc.SelectObject(wxNullBitmap);
}

int pickoutcome(const PickList& picks, wxWindow* parent) {
  // Cleared first, so that a nonzero count after the dialog can only come from this pick.
  bc.pickcount = 0;
  int redraw = 0;
  const int count = static_cast<int>(picks.atoms.size());
  if (count == 1) {
    redraw = Cgenat().dodialog(picks.atoms[0], parent) ? 1 : 0;
  } else if (count > 1) {
    // A copy, because the chooser takes a pointer it may write through while `picks` is const.
    std::vector<int> atoms = picks.atoms;
    redraw = Catcurs().dodialog(count, atoms.data(), parent);
  } else if (!wxgen.fullscreen) {
    msgbox("No atoms at cursor");
  } else {
    redraw = fullscreenmenu(parent);
  }
  if (bc.pickcount) tell(Told::atomspicked);
  return redraw;
}

int cursorpick(double h, double v) {
  const PickList picks = pickatoms(h, v);
  natf = static_cast<int>(picks.atoms.size());
  std::copy(picks.atoms.begin(), picks.atoms.end(), iatf);
  // Static, as the region has to last until the next pick puts the old patch back.
  static PixelRect saved{0, 0, 0, 0};
  if (!wxgen.nohwgl) markpicks(picks, saved);
  wxWindow* surface = nullptr;
  if (!wxgen.nohwgl && grframe) surface = get3D() ? static_cast<wxWindow*>(grframe->glcanvas) : grframe->canvas;
  showcachedpicture(surface);
  return pickoutcome(picks, iniframe);
}

void drawpick(wxDC* dc) {
  // The bound by MAXPICK below keeps the read inside iatf.
  if (!dc || natf <= 0) return;
  WxDcTarget target(*dc);
  drawmarks(target, std::vector<int>(iatf, iatf + std::min(natf, MAXPICK)));
}
