// Every value a dialog shows is visible whole: each dialog of the program is opened on rock
// salt as its command opens it (some also after a choice that adds fields), and once it is
// on the screen every static text, read-only field and number field must be as wide as its
// text in its font, every button, check box, radio button and box, choice and list as wide as
// its label, items or rows need, every control must lie inside the dialog, and the dialog must
// be wide enough for a title bar to show its caption whole. The same again
// with values at the limits of their fields. With ORVEX_TEST_GRABS=<folder> a grab of each
// dialog as it was checked is kept there, to be looked at.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/records.h"
#include "core/wx/textfit.h"
#include "core/wx/validialog.h"
#include "display/wx/cprefsnote.h"
#include "import/wx/cciflst.h"
#include "input/wx/catglobnote.h"
#include "input/wx/catomsnote.h"
#include "input/wx/ctitleaxes.h"
#include "symmetry/wx/csymnote.h"
#include "tests/view/fragmentfixture.h"
#include "tests/wx/everydialog.h"
#include "view/groups.h"
#include "view/wx/cfindgrp.h"

// Xlib last: its macros would clash with the headers above.
#include "tests/wx/screenpixel.h"

namespace {

// ---- what a control needs to show its text whole

std::string sizetext(const wxSize& s) { return std::to_string(s.x) + " x " + std::to_string(s.y); }

// `r` in the client area `inside`: "x, y, w x h in w x h".
std::string recttext(const wxRect& r, const wxRect& inside) {
  return std::to_string(r.x - inside.x) + ", " + std::to_string(r.y - inside.y) + ", " + sizetext(r.GetSize()) + " in " +
         sizetext(inside.GetSize());
}

// The label a control shows and the width it needs for it, in the toolkit's measure (its
// indicator, arrow or frame included): buttons, check boxes, radio buttons and boxes, the
// choices (their widest item), lists (their widest row), the labels of group boxes. Nothing
// for other controls.
bool labelneed(wxWindow* child, wxString& text, int& width) {
  auto* control = dynamic_cast<wxControl*>(child);
  if (!control) return false;
  if (auto* box = dynamic_cast<wxStaticBox*>(child)) {
    text = box->GetLabelText();
    // The frame's corner and the gap before the label, as far as the toolkit draws them.
    width = textextent(child, text).x + 4;
    return true;
  }
  if (auto* choice = dynamic_cast<wxChoice*>(child)) {
    text = choice->GetStringSelection();
    for (unsigned i = 0; i < choice->GetCount(); ++i)
      if (textextent(child, choice->GetString(i)).x > textextent(child, text).x) text = choice->GetString(i);
  } else if (auto* list = dynamic_cast<wxListBox*>(child)) {
    for (unsigned i = 0; i < list->GetCount(); ++i)
      if (textextent(child, list->GetString(i)).x > textextent(child, text).x) text = list->GetString(i);
  } else if (dynamic_cast<wxButton*>(child) || dynamic_cast<wxCheckBox*>(child) ||
             dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxRadioBox*>(child)) {
    text = control->GetLabelText();
    if (auto* radio = dynamic_cast<wxRadioBox*>(child))
      for (unsigned i = 0; i < radio->GetCount(); ++i)
        if (textextent(child, radio->GetString(i)).x > textextent(child, text).x) text = radio->GetString(i);
  } else {
    return false;
  }
  if (text.empty()) return false;
  if (dynamic_cast<wxButton*>(child)) {
    // The theme gives buttons a least width larger than a short label needs: what a label
    // needs is its text and the button's frame and padding around it.
    width = textextent(child, text).x + 6;
    return true;
  }
  child->InvalidateBestSize();
  width = child->GetBestSize().x;
  return true;
}

// The controls of `win` (the page shown of a notebook) that cut their text or lie outside
// the dialog: "<text>: needs w x h, has w x h" or "<text>: outside".
void collectcut(wxWindow* win, const wxRect& inside, std::vector<std::string>& cut) {
  for (wxWindow* child : win->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShownOnScreen()) continue;
    wxString text;
    wxSize need;
    int width = 0;
    if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      text = label->GetLabelText();
      need = textextent(child, text);
    } else if (auto* field = dynamic_cast<wxTextCtrl*>(child); field && !field->IsMultiLine()) {
      text = field->GetValue();
      // Fields the user types in scroll their text; read-only ones and numbers must show it.
      if (field->IsEditable() && !isnumbertext(text)) text.clear();
      // The toolkit's frame and inner margins of a field, from the field itself.
      need = wxSize(textextent(child, text).x + field->GetSizeFromTextSize(0).x, 0);
    } else if (labelneed(child, text, width)) {
      // The height a control is given is the dialog's: its text's own must fit.
      need = wxSize(width, dynamic_cast<wxStaticBox*>(child) ? 0 : textextent(child, text).y);
    }
    const std::string what = "\"" + std::string(text.utf8_str()) + "\" (id " + std::to_string(child->GetId()) + ")";
    if (!text.empty()) {
      const wxSize has = child->GetSize();
      if (has.x < need.x || has.y < need.y) cut.push_back(what + ": needs " + sizetext(need) + ", has " + sizetext(has));
    }
    // Every control the dialog shows lies inside it, whatever it shows. The toolkit places a
    // group box's own window below its label: the box is where its parent put it.
    const wxRect rect = dynamic_cast<wxStaticBox*>(child)
                            ? wxRect(win->ClientToScreen(child->GetPosition()), child->GetSize())
                            : child->GetScreenRect();
    if (!inside.Contains(rect))
      cut.push_back((text.empty() ? std::string(wxString(child->GetClassInfo()->GetClassName()).utf8_str()) : what) +
                    ": outside the dialog (" + recttext(rect, inside) + ")");
    collectcut(child, inside, cut);
  }
}

// The program's own dialogs (file choosers, font and colour choosers are the toolkit's).
bool programdialog(wxDialog* d) {
  return dynamic_cast<Validialog*>(d) || dynamic_cast<Cprefsnote*>(d) || dynamic_cast<Catomsnote*>(d) ||
         dynamic_cast<Catglobnote*>(d) || dynamic_cast<Csymnote*>(d);
}

// Once the first dialog of the program that a command opens is on the screen: `act` runs on
// it (false: it reopens, and its next showing is checked), then each page of its notebook in
// turn (or the dialog) is checked and the dialog is cancelled. Every other modal dialog
// ends at once as cancelled.
class CheckTexts : public wxModalDialogHook {
 public:
  explicit CheckTexts(std::function<bool(wxDialog*)> act) : act_(std::move(act)) {
    Register();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { tick(); });
    timer_.Start(60);
  }
  ~CheckTexts() override {
    timer_.Stop();
    Unregister();
  }
  bool checked = false;
  std::string title;
  std::vector<std::string> cut;

 protected:
  int Enter(wxDialog* dialog) override {
    if (dialog == first_) return wxID_NONE;
    if (first_ || checked || !programdialog(dialog)) return wxID_CANCEL;
    first_ = dialog;
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dialog == first_) ticks_ = 0;
  }

 private:
  void tick() {
    // A dialog that never comes up, or a question that waits, must not hang the suite.
    if (++alive_ > 300) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) d->EndModal(wxID_CANCEL);
      return;
    }
    if (!first_ || checked || !first_->IsModal() || !first_->IsShownOnScreen()) return;
    if (++ticks_ < 3) return;  // laid out and drawn
    if (act_) {
      auto act = std::move(act_);
      act_ = {};
      if (!act(first_)) return;
      ticks_ = 0;
      return;
    }
    wxBookCtrlBase* book = findbook(first_);
    if (book && page_ < book->GetPageCount() && book->GetSelection() != static_cast<int>(page_)) {
      book->ChangeSelection(page_);
      ticks_ = 0;
      return;
    }
    title = first_->GetTitle().utf8_str();
    if (const char* folder = std::getenv("ORVEX_TEST_GRABS")) {
      static int shown = 0;
      const wxImage grab = screenimage(first_);
      if (grab.IsOk())
        (void)grab.SaveFile(wxString::Format("%s/%03d %s.png", folder, shown++, wxString::FromUTF8(title)),
                            wxBITMAP_TYPE_PNG);
    }
    std::vector<std::string> found;
    collectcut(first_, wxRect(first_->ClientToScreen(wxPoint(0, 0)), first_->GetClientSize()), found);
    // The title bar shows the caption whole: its text in the bold of title bars, with room for
    // the bar's icon and buttons (each about a line high).
    wxFont bold = first_->GetFont();
    bold.MakeBold();
    int caption = 0;
    first_->GetTextExtent(first_->GetTitle(), &caption, nullptr, nullptr, nullptr, &bold);
    if (const int need = caption + 4 * first_->GetCharHeight(); first_->GetSize().x < need)
      found.push_back("the caption: needs " + std::to_string(need) + " wide, has " + std::to_string(first_->GetSize().x));
    const std::string where = book ? "tab \"" + std::string(book->GetPageText(page_).utf8_str()) + "\": " : "";
    for (const std::string& f : found) cut.push_back(where + f);
    if (book && ++page_ < book->GetPageCount()) {
      ticks_ = 0;
      return;
    }
    checked = true;
    first_->EndModal(wxID_CANCEL);
  }
  std::function<bool(wxDialog*)> act_;
  wxDialog* first_ = nullptr;
  size_t page_ = 0;
  int ticks_ = 0;
  int alive_ = 0;
  wxTimer timer_;
};

// One dialog: how it is opened, and what is done on it before it is checked.
struct TextRow {
  const char* dialog;
  std::function<void()> open;
  std::function<bool(wxDialog*)> act = {};
};

class DialogTexts : public EveryDialogTest {
 protected:
  // Two fragments of 10 and 20 atoms, the first selected, for the fragment dialogs; their
  // coordinates `scale` times those of the fixture.
  void fragments() {
    fragfix::makefragments({10, 20}, "M", fragmentscale);
    bc.curfrag = 1;
    bc.listsel = 0;
    if (longtitles)
      for (int k = 0; k < bc.nfrag; ++k) {
        std::memset(frag[k].title, 'W', sizeof frag[k].title - 1);
        frag[k].title[sizeof frag[k].title - 1] = 0;
      }
  }

  // Every dialog of the program, and those that show more after a step of their own.
  std::vector<TextRow> rows(wxWindow* w) {
    std::vector<TextRow> all;
    for (EveryDialogRow& row : everydialog(w, [this] { fragments(); }))
      all.push_back({row.dialog, std::move(row.open), std::move(row.act)});
    const TextRow more[] = {
        // With a data set listed.
        {"Cciflst data set", [w] {
           wxgen.ndatasets = 1;
           std::snprintf(wxgen.dsname[0], sizeof wxgen.dsname[0], "quartz");
           (void)Cciflst().dodialog(w);
         }},
        // After a group was located from the first input atom, as Locate Groups opens it.
        {"Cgrpfnd located",
         [w] {
           locategroup(1, 1, 0);
           (void)Cgrpfnd().dodialog(w);
         }},
    };
    // Before the fragment dialogs, which change the structure.
    auto at = std::find_if(all.begin(), all.end(), [](const TextRow& r) { return std::string(r.dialog) == "Cmulstr"; });
    all.insert(at, std::begin(more), std::end(more));
    return all;
  }

  // Each row opened after `before` (given the row's name), when given; a row it refuses is
  // left out.
  void checkall(const std::function<bool(const std::string&)>& before = {}) {
    GraxFrame* frame = open();
    for (const TextRow& row : rows(frame)) {
      SCOPED_TRACE(row.dialog);
      if (before && !before(row.dialog)) continue;
      CheckTexts check(row.act);
      row.open();
      EXPECT_TRUE(check.checked) << row.dialog << " was not shown";
      for (const std::string& c : check.cut) ADD_FAILURE() << row.dialog << " (\"" << check.title << "\"): " << c;
      for (int i = 0; i < 3; ++i) wxYield();
    }
  }

  double fragmentscale = 1.0;
  bool longtitles = false;
};

}  // namespace

TEST_F(DialogTexts, EveryDialogShowsItsValuesWhole) {
  calculatenacl();
  checkall();
}

// Coordinates of a million and labels and titles of the full length of their fields: the
// structure is two fragments of Input=generated atoms, so that a calculation keeps them. The
// commands before may calculate the structure anew: it is set up again for each dialog.
TEST_F(DialogTexts, ValuesAtTheLimitsOfTheirFieldsShowWhole) {
  calculatenacl();
  fragmentscale = -1e6;
  longtitles = true;
  auto limits = [this] {
    fragments();
    for (int i = 0; i < bc.natom; ++i) std::memset(inat[i].label, 'W', sizeof inat[i].label - 1);
    std::memset(wxgen.title, 'W', 80);
    wxgen.title[80] = 0;
    bc.recalc = 1;
    (void)atomin();
    ASSERT_EQ(wxgen.calcerr, 0);
    ASSERT_EQ(bc.ngnatom, bc.natom);
    ASSERT_GE(bc.gnxyz[0][1], 1e6);
  };
  limits();
  // Fragments have no boundary to choose, no diffraction and no groups to locate.
  const std::set<std::string> crystalonly = {"Boundary command", "Cpowder", "Cprecess", "Cfindgrp"};
  checkall([&](const std::string& dialog) {
    if (crystalonly.count(dialog)) return false;
    limits();
    return true;
  });
}

// Current Orientation on rock salt, as a screen grab shows it: the vertical vector's row holds
// its three components, and the ink of the row reaches into the last digit of the third.
TEST_F(DialogTexts, CurrentOrientationShowsTheVerticalVectorWhole) {
  calculatenacl();
  open();
  wxString shown;
  int ink = -1;
  int before = 0;
  CheckTexts check([&](wxDialog* dialog) {
    wxWindow* row = dialog->FindWindow(6035);
    if (!row) {
      ADD_FAILURE() << "no vertical vector";
      return true;
    }
    shown = row->GetLabel();
    before = textextent(row, shown.Left(shown.length() - 1)).x;
    ink = inkright(row);
    return true;
  });
  command(14019);
  EXPECT_TRUE(check.checked);
  EXPECT_TRUE(check.cut.empty());
  EXPECT_EQ(shown, " 0.000  0.000  1.000");
  EXPECT_GT(ink, before);
}
