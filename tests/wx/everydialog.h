// Every dialog of the program, opened as its command opens it on rock salt in the graphics
// window: the table the suites over all dialogs walk, with the help pages each one's Help
// button opens (one for each tab).
#pragma once
#include <wx/bookctrl.h>
#include <wx/modalhook.h>
#include <wx/wx.h>

#include <functional>
#include <vector>

#include "tests/wx/graphicsfixture.h"

// One dialog: how it is opened and the pages its Help button opens (one for each tab). Labels
// the dialog fills in from the structure or the state (atom names, values) are no words of
// the page: they are named in `filled`.
struct EveryDialogRow {
  const char* dialog;
  std::function<void()> open;
  std::vector<const char*> pages;
  std::vector<const char*> filled = {};
  // The page that describes the tabs whose Help opens nothing; none when every tab has one.
  const char* helpless = nullptr;
  // A step on the dialog once it is shown, before it is looked at (a choice that adds fields);
  // false when the dialog reopens for it, so that its next showing is the one to look at.
  std::function<bool(wxDialog*)> act = {};
};

// The choice `id` of `dialog` set to `item` as the user sets it: the selection event follows.
// False (the dialog reopens after it, as the Title-Axes dialog does).
bool choose(wxDialog* dialog, int id, int item);

// Presses button `id` of the dialog titled `title` as it starts; that dialog then ends as
// cancelled. Registered after a hook that catches dialogs, it sees each dialog first.
class PressInDialog : public wxModalDialogHook {
 public:
  PressInDialog(const char* title, int id) : title_(title), id_(id) { Register(); }
  ~PressInDialog() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    if (dialog->GetTitle() != title_) return wxID_NONE;
    click(dialog, id_);
    return wxID_CANCEL;
  }

 private:
  wxString title_;
  int id_;
};

// The first notebook among `w` and its descendants; none when there is none.
wxBookCtrlBase* findbook(wxWindow* w);

class EveryDialogTest : public GraphicsWindowTest {
 protected:
  // The dialogs, opened over the graphics window `w` of calculated rock salt. The fragment
  // dialogs, last, call `fragments` first, which makes the structure several fragments.
  static std::vector<EveryDialogRow> everydialog(wxWindow* w, const std::function<void()>& fragments);
};
