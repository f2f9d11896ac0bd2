// Cursors, built-in bitmaps, the busy cursor, the screen-copy dialog and the small dialog
// helpers.
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/wx.h>

#include "core/busycursor.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "core/wx/screencopy.h"

// Walks every index up to the last valid one, 22, and then tries 23 and 1000 to show that a number
// past the end gives an invalid bitmap and not a failure. `ASSERT_TRUE` stops before the size of
// an invalid bitmap is asked for.
TEST(OrvexBitmaps, AreValidUpTo22AndNullAbove) {
  for (unsigned k = 0; k <= 22; ++k) {
    wxBitmap b = OrvexBitmaps(k);
    ASSERT_TRUE(b.IsOk()) << k;
    // Indices 11 to 18 are 30 pixels square and the rest are 32.
    int size = (k >= 11 && k <= 18) ? 30 : 32;
    EXPECT_EQ(b.GetWidth(), size) << k;
    EXPECT_EQ(b.GetHeight(), size) << k;
  }
  EXPECT_FALSE(OrvexBitmaps(23).IsOk());
  EXPECT_FALSE(OrvexBitmaps(1000).IsOk());
  // Black on light grey for the arrows, black on white for the samples.
  wxImage arrow = OrvexBitmaps(13).ConvertToImage(), blank = OrvexBitmaps(9).ConvertToImage();
  // Bitmap 13 is 30 pixels wide, so (0, 0) is its background corner and (15, 15) lies at its
  // middle, on the arrow.
  EXPECT_EQ(arrow.GetRed(0, 0), 0xC0);
  EXPECT_EQ(arrow.GetRed(15, 15), 0);
  EXPECT_EQ(blank.GetRed(5, 5), 255);
}

TEST(Cursors, AreMadeOnceAndFreed) {
  makecursors();
  for (void* c : {wxgen.curcust1, wxgen.curcust2, wxgen.curcust3, wxgen.curcross, wxgen.curarrow, wxgen.curwait}) {
    // Checked before `cursorOf` gets the pointer, so a cursor that was not made ends the test
    // here.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(cursorOf(c).IsOk());
  }
  freecursors();
  // Freeing also clears the fields, so a test that needs cursors afterwards calls `makecursors`
  // again.
  EXPECT_EQ(wxgen.curcust1, nullptr);
  EXPECT_EQ(wxgen.curarrow, nullptr);
}

TEST(BusyCursor, ChangesTheWindowsAndGivesTheToolCursorBack) {
  makecursors();
  UiHooks hooks = uihooks();
  // Routes `setwatch` to the function that works on real windows; `ScopedUiHooks` limits this to
  // the test.
  hooks.setwatch = windowsetwatch;
  ScopedUiHooks windows(hooks);
  wxFrame start(nullptr, wxID_ANY, "start"), graphics(nullptr, wxID_ANY, "graphics");
  setStartWindowForCursor(&start);
  setGraphicsWindowForCursor(&graphics);
  // `IsSameAs` compares the shared data behind two cursors, so a copy held by a window still
  // matches.
  auto same = [](const wxCursor& a, void* field) { return a.IsSameAs(cursorOf(field)); };
  wxgen.inmotion = 0;
  wxgen.mousetool = 1;
  setwatch(1);
  EXPECT_TRUE(same(start.GetCursor(), wxgen.curwait));
  EXPECT_TRUE(same(graphics.GetCursor(), wxgen.curwait));
  setwatch(0);
  EXPECT_TRUE(same(start.GetCursor(), wxgen.curarrow));
  // With `mousetool` at 1 the graphics window returns to `curcust2`; with 0, at the end, it gets
  // `curcross`. The start window goes back to the arrow.
  EXPECT_TRUE(same(graphics.GetCursor(), wxgen.curcust2));
  wxgen.mousetool = 0;
  wxgen.inmotion = 1;  // a running animation keeps its cursor
  setwatch(1);
  // Still `curcust2`, though the tool is now 0: neither the wait cursor nor the new tool's cursor
  // was applied.
  EXPECT_TRUE(same(graphics.GetCursor(), wxgen.curcust2));
  wxgen.inmotion = 0;
  setwatch(0);
  EXPECT_TRUE(same(graphics.GetCursor(), wxgen.curcross));
  // Both frames are locals, so their registered pointers are cleared before they go out of scope.
  setStartWindowForCursor(nullptr);
  setGraphicsWindowForCursor(nullptr);
  freecursors();
}

namespace {
// Answers the screen-copy dialog: records the destination it offered, selects `choose` and returns
// `answer`. `OnInvoked` is const, so the offered value goes out through the `seen` pointer, which
// must outlive the call.
class ChooseDestination : public wxExpectModalBase<wxDialog, ChooseDestination> {
 public:
  ChooseDestination(int* seen, int choose, int answer) : seen_(seen), choose_(choose), answer_(answer) {}

 protected:
  int OnInvoked(wxDialog* d) const override {
    EXPECT_EQ(d->GetTitle(), "Save Graphics Window");
    wxRadioBox* box = nullptr;
    for (wxWindow* c : d->GetChildren())
      if ((box = dynamic_cast<wxRadioBox*>(c))) break;
    // Without a radio box the dialog is cancelled and `*seen_` keeps its old value.
    if (!box) return wxID_CANCEL;
    EXPECT_EQ(box->GetString(0), ".PNG File");
    EXPECT_EQ(box->GetString(1), "Clipboard");
    *seen_ = box->GetSelection();
    box->SetSelection(choose_);
    return answer_;
  }

 private:
  int* seen_;
  int choose_, answer_;
};
}  // namespace

TEST(ScreenCopy, OffersThePreviousDestinationAndCancelKeepsIt) {
  std::vector<int> written;
  // Kept so it can be put back at the end; the replacement refers to the local `written`.
  const ScreenFileWriter programs = screenFileWriter();
  setScreenFileWriter([&](int destination, const wxBitmap& b) {
    EXPECT_TRUE(b.IsOk());
    written.push_back(destination);
  });
  wxBitmap picture(40, 30);
  int seen = -1;
  wxTEST_DIALOG(doscreentobitmap(nullptr, picture), ChooseDestination(&seen, 1, wxID_OK));
  // Needs a remembered destination of 0 at the start. The last run below accepts 0 again, so a
  // repeat of this test finds the same state.
  EXPECT_EQ(seen, 0);
  wxTEST_DIALOG(doscreentobitmap(nullptr, picture), ChooseDestination(&seen, 0, wxID_CANCEL));
  EXPECT_EQ(seen, 1);
  wxTEST_DIALOG(doscreentobitmap(nullptr, picture), ChooseDestination(&seen, 1, wxID_OK));
  EXPECT_EQ(seen, 1);  // the cancelled choice did not count
  // Only the two accepted runs reached the writer; the cancelled one added nothing.
  EXPECT_EQ(written, (std::vector<int>{1, 1}));
  wxTEST_DIALOG(doscreentobitmap(nullptr, picture), ChooseDestination(&seen, 0, wxID_OK));
  setScreenFileWriter(programs);
}

TEST(DialogHelpers, PlaceholderRadioListSelectionAndTextWidth) {
  wxFrame frame(nullptr, wxID_ANY, "helpers");
  // Each child is declared after its parent, so it is destroyed first and the parent does not
  // delete it a second time.
  wxPanel panel(&frame);
  wxBoxSizer sizer(wxHORIZONTAL);
  wxWindow* radio = dummyradio(&panel, &sizer);
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->GetId(), 7346);
  EXPECT_EQ(dynamic_cast<wxRadioBox*>(radio)->GetCount(), 0u);
  // Takes the radio box out of the local sizer without deleting it; the panel still owns it.
  sizer.Detach(radio);

  wxListBox list(&panel, wxID_ANY);
  // An empty list has nothing to select and gives -1. With two entries the index is clamped to 0
  // and 1, so 5 becomes 1 and -4 becomes 0.
  EXPECT_EQ(safelistset(&list, 3), -1);
  list.Append("a");
  list.Append("b");
  EXPECT_EQ(safelistset(&list, 5), 1);
  EXPECT_EQ(list.GetSelection(), 1);
  EXPECT_EQ(safelistset(&list, -4), 0);

  EXPECT_GT(dlgtextwid(&panel, "xxxxxxxxxx"), dlgtextwid(&panel, "xxxxx"));
  // Fixed pitch: "iiii" is as wide as "MMMM".
  EXPECT_EQ(dlgtextwid(&panel, "iiii"), dlgtextwid(&panel, "MMMM"));
  EXPECT_EQ(dialogButtonSize(), wxSize(80, 28));
}
