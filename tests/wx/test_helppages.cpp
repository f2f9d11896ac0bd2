// The help pages against the dialogs as built: every dialog with a Help button is opened in
// turn (not shown: caught as it starts and cancelled), the labels of its static texts, check
// boxes, radio buttons and buttons are collected, and each must be found in the page its Help
// button opens. A notebook's tabs each open a page of their own.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>
#include <wx/wx.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/helppage.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/wx/helpconnection.h"
#include "core/wx/validialog.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/mulpanel.h"
#include "input/wx/cbndry.h"
#include "input/wx/ctitleaxes.h"
#include "symmetry/wx/csymnote.h"
#include "tests/view/fragmentfixture.h"
#include "tests/wx/everydialog.h"

// Xlib last: its macros would clash with the headers above.
#include "tests/wx/programrun.h"

namespace {

// The X windows of the viewer (Xlib has a Screen of its own).
using ViewerScreen = Screen;

std::string pagefile(const std::string& page) { return readfile(std::string(ORVEX_SOURCE_DIR) + "/data/html/" + page); }

// A label as the page must hold it: without "&", one blank for each run of white space, in
// lower case, without a closing colon. A label without a letter is a value the dialog shows
// (a number, a colour's components), no word of its page: it counts as empty.
std::string normallabel(const wxString& label) {
  std::string out;
  bool blank = false;
  for (char c : std::string(label.utf8_str())) {
    if (c == '&') continue;
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && (out.back() == ':' || out.back() == ' ')) out.pop_back();
  if (std::none_of(out.begin(), out.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
    return "";
  return out;
}

std::string normaltext(const std::string& text) { return normallabel(wxString::FromUTF8(text)); }

// The labels a user reads on `window` and its children, but those inside `skip`.
void collectlabels(wxWindow* window, const wxWindow* skip, std::vector<std::string>& out) {
  // The dialog itself is not shown yet; a control hidden in it is not the user's to read.
  if (window == skip || (!window->IsTopLevel() && !window->IsShown())) return;
  auto add = [&](const wxString& label) {
    std::string l = normallabel(label);
    if (!l.empty()) out.push_back(l);
  };
  if (auto* box = dynamic_cast<wxRadioBox*>(window)) {
    add(box->GetLabel());
    for (unsigned i = 0; i < box->GetCount(); ++i) add(box->GetString(i));
    return;
  }
  if (dynamic_cast<wxStaticText*>(window) || dynamic_cast<wxCheckBox*>(window) ||
      dynamic_cast<wxRadioButton*>(window) || dynamic_cast<wxButton*>(window) ||
      dynamic_cast<wxToggleButton*>(window))
    add(window->GetLabel());
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) collectlabels(child, skip, out);
}

// What a dialog shows, by the page its Help button opens: a plain dialog has one, each tab of
// a notebook its own.
struct Seen {
  wxString title;
  std::map<std::string, std::vector<std::string>> labels;
  std::vector<std::string> unhelped;  // tabs whose Help opens nothing
  std::vector<std::string> helpless;  // their labels
  std::vector<std::string> f1;        // pages F1 opened where the Help button opened another
};

// F1 as the keyboard gives it to the dialog.
void pressf1(wxWindow* dialog) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_F1;
  key.SetEventObject(dialog);
  dialog->ProcessWindowEvent(key);
}

// With ORVEX_HELP_DUMP naming a file, every control of each dialog opened is appended to it:
// what a page must describe, for writing one.
void dumpcontrols(wxWindow* w, std::ostream& out, int depth) {
  if (!w->IsTopLevel() && !w->IsShown()) return;
  std::string ind(depth * 2, ' ');
  std::string cls(wxString(w->GetClassInfo()->GetClassName()).utf8_str());
  if (auto* t = dynamic_cast<wxTextCtrl*>(w)) out << ind << "TEXT id=" << w->GetId() << " [" << t->GetValue() << "]\n";
  else if (auto* rb = dynamic_cast<wxRadioBox*>(w)) {
    out << ind << "RADIOBOX id=" << w->GetId() << " \"" << rb->GetLabel() << "\" sel=" << rb->GetSelection() << ":";
    for (unsigned i = 0; i < rb->GetCount(); ++i) out << " |" << rb->GetString(i) << (rb->IsItemEnabled(i) ? "" : "(off)");
    out << "\n";
  } else if (auto* cb = dynamic_cast<wxCheckBox*>(w)) out << ind << "CHECK id=" << w->GetId() << " \"" << cb->GetLabel() << "\" " << cb->GetValue() << "\n";
  else if (auto* c = dynamic_cast<wxChoice*>(w)) {
    out << ind << "CHOICE id=" << w->GetId() << " sel=" << c->GetSelection() << ":";
    for (unsigned i = 0; i < c->GetCount() && i < 40; ++i) out << " |" << c->GetString(i);
    out << "\n";
  } else if (auto* l = dynamic_cast<wxListBox*>(w)) {
    out << ind << "LIST id=" << w->GetId() << " n=" << l->GetCount() << ":";
    for (unsigned i = 0; i < l->GetCount() && i < 6; ++i) out << " |" << l->GetString(i);
    out << "\n";
  } else if (dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxButton*>(w) || dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxStaticBox*>(w))
    out << ind << cls << " id=" << w->GetId() << " \"" << w->GetLabel() << "\"" << (w->IsEnabled() ? "" : " (off)") << "\n";
  else if (cls != "wxPanel" && cls != "wxWindow") out << ind << cls << " id=" << w->GetId() << "\n";
  if (dynamic_cast<wxRadioBox*>(w)) return;
  for (wxWindow* child : w->GetChildren())
    if (!child->IsTopLevel()) dumpcontrols(child, out, depth + 1);
}

Seen look(wxWindow* dialog, int helpid = ID_DIALOG_HELP) {
  if (const char* dump = std::getenv("ORVEX_HELP_DUMP")) {
    std::ofstream out(dump, std::ios::app);
    out << "==== " << dialog->GetLabel() << " (" << wxString(dialog->GetClassInfo()->GetClassName()) << ")\n";
    dumpcontrols(dialog, out, 0);
  }
  Seen seen;
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(dialog)) seen.title = top->GetTitle();
  std::vector<std::string> asked;
  setHelpPageRecorder([&](const wxString& p) { asked.push_back(std::string(p.utf8_str())); });
  auto helppage = [&]() -> std::string {
    asked.clear();
    if (dialog->FindWindow(helpid)) click(dialog, helpid);
    const std::string page = asked.empty() ? "" : asked.back();
    if (helpid == ID_DIALOG_HELP && dialog->IsTopLevel()) {
      asked.clear();
      pressf1(dialog);
      const std::string key = asked.empty() ? "" : asked.back();
      auto shown = [](const std::string& p) { return p.empty() ? std::string("(nothing)") : p; };
      if (key != page) seen.f1.push_back(shown(key) + " for " + shown(page));
    }
    return page;
  };
  wxBookCtrlBase* book = findbook(dialog);
  std::vector<std::string> pages;
  if (book) {
    for (size_t tab = 0; tab < book->GetPageCount(); ++tab) {
      book->ChangeSelection(tab);
      if (const char* dump = std::getenv("ORVEX_HELP_DUMP")) {
        std::ofstream out(dump, std::ios::app);
        out << "---- tab " << book->GetPageText(tab) << "\n";
        book->GetPage(tab)->Show();
        dumpcontrols(book->GetPage(tab), out, 1);
      }
      const std::string page = helppage();
      std::vector<std::string> labels;
      collectlabels(book->GetPage(tab), nullptr, labels);
      if (page.empty()) {
        seen.unhelped.push_back(std::string(book->GetPageText(tab).utf8_str()));
        auto& l = seen.helpless;
        l.insert(l.end(), labels.begin(), labels.end());
        continue;
      }
      auto& l = seen.labels[page];
      l.insert(l.end(), labels.begin(), labels.end());
      pages.push_back(page);
    }
    book->ChangeSelection(0);
  } else {
    pages.push_back(helppage());
  }
  setHelpPageRecorder({});
  std::vector<std::string> outer;
  collectlabels(dialog, book, outer);
  for (const std::string& page : pages) {
    auto& l = seen.labels[page];
    l.insert(l.end(), outer.begin(), outer.end());
  }
  return seen;
}

// Catches the first dialog with a Help button that starts while it lives; that one and every
// other modal dialog (file choosers, further dialogs) end at once as cancelled.
class CatchDialog : public wxModalDialogHook {
 public:
  CatchDialog() { Register(); }
  ~CatchDialog() override { Unregister(); }
  bool caught = false;
  Seen seen;

 protected:
  int Enter(wxDialog* dialog) override {
    if (!caught && dialog->FindWindow(ID_DIALOG_HELP)) {
      caught = true;
      seen = look(dialog);
    }
    return wxID_CANCEL;
  }
};

class HelpPages : public EveryDialogTest {
 protected:
  void check(const EveryDialogRow& row) {
    SCOPED_TRACE(row.dialog);
    CatchDialog hook;
    row.open();
    ASSERT_TRUE(hook.caught) << row.dialog << " did not open";
    std::vector<std::string> pages;
    for (const auto& [page, labels] : hook.seen.labels) pages.push_back(page);
    std::vector<std::string> expected(row.pages.begin(), row.pages.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pages, expected) << row.dialog;
    if (row.helpless) {
      auto& labels = hook.seen.labels[row.helpless];
      labels.insert(labels.end(), hook.seen.helpless.begin(), hook.seen.helpless.end());
    } else {
      EXPECT_TRUE(hook.seen.unhelped.empty()) << row.dialog << ": a tab without help";
    }
    EXPECT_TRUE(hook.seen.f1.empty()) << row.dialog << ": F1 opened " << hook.seen.f1[0];
    comparepages(row.dialog, hook.seen, row.filled);
  }

  static void comparepages(const char* what, const Seen& seen, const std::vector<const char*>& filledlabels) {
    // A filled label ending in "*" stands for every label that begins with the rest.
    std::set<std::string> filled;
    std::vector<std::string> prefixes;
    for (const char* f : filledlabels) {
      const std::string label = normallabel(f);
      if (!label.empty() && label.back() == '*')
        prefixes.push_back(label.substr(0, label.size() - 1));
      else
        filled.insert(label);
    }
    auto isfilled = [&](const std::string& label) {
      if (filled.count(label)) return true;
      for (const std::string& p : prefixes)
        if (label.compare(0, p.size(), p) == 0) return true;
      return false;
    };
    for (const auto& [page, labels] : seen.labels) {
      const std::string html = pagefile(page);
      ASSERT_FALSE(html.empty()) << page;
      const std::string text = normaltext(helpPageText(html));
      std::set<std::string> missing;
      for (const std::string& label : labels)
        if (!isfilled(label) && text.find(label) == std::string::npos) missing.insert(label);
      std::string list;
      for (const std::string& m : missing) list += "\n  \"" + m + "\"";
      EXPECT_TRUE(missing.empty()) << what << " (" << seen.title << "): labels missing from " << page << list;
    }
  }
};

// Two fragments of 10 and 20 atoms, the first selected, for the fragment dialogs.
void fragments() {
  fragfix::makefragments({10, 20});
  bc.curfrag = 1;
  bc.listsel = 0;
}

}  // namespace

TEST_F(HelpPages, EveryDialogsPageDescribesItsLabels) {
  calculatenacl();
  GraxFrame* frame = open();
  for (const EveryDialogRow& row : everydialog(frame, fragments)) check(row);
}

TEST_F(HelpPages, EveryDialogBarsPageDescribesItsLabels) {
  calculatenacl();
  bc.dbleft = bc.dbright = bc.dbfrag = 1;
  bc.nfrag = 2;  // the fragments bar shows for more than one fragment
  bc.nmolec = 1;  // the right bar's choice for the bonds between molecules
  GraxFrame* frame = open();
  ASSERT_TRUE(frame->leftbar && frame->rightbar && frame->fragbar);
  // The left bar's animation buttons show for a structure with vectors.
  bc.hasvectors = 1;
  const struct {
    const char* bar;
    wxWindow* panel;
    const char* page;
  } bars[] = {{"left bar", frame->leftbar, "hidd_dlgbar1.htm"},
              {"right bar", frame->rightbar, "hidd_dlgbar2.htm"},
              {"fragments bar", frame->fragbar, "hidd_dlgbar3.htm"}};
  for (const auto& b : bars) {
    SCOPED_TRACE(b.bar);
    const Seen seen = look(b.panel, ID_BAR_HELP);
    ASSERT_EQ(seen.labels.size(), 1u);
    EXPECT_EQ(seen.labels.begin()->first, b.page);
    comparepages(b.bar, seen, {});
  }
}

// F1 on the real keyboard, in a dialog on the screen and in a notebook on its second tab, asks
// for the page its Help button shows.
TEST_F(HelpPages, F1InADialogOnTheScreenOpensItsHelpPage) {
  calculatenacl();
  open();
  std::vector<std::string> asked;
  setHelpPageRecorder([&](const wxString& page) {
    asked.push_back(std::string(page.utf8_str()));
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) d->EndModal(wxID_CANCEL);
  });
  {
    KeyWhenShown<CTitleAxes> key(WXK_F1);
    command(13939);
    EXPECT_TRUE(key.pressed());
  }
  {
    wxTheApp->CallAfter([] {  // runs in the dialog's own loop, before the key
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<Csymnote*>(w); d && findbook(d)) findbook(d)->SetSelection(1);
    });
    KeyWhenShown<Csymnote> key(WXK_F1);
    command(13940);
    EXPECT_TRUE(key.pressed());
  }
  setHelpPageRecorder({});
  EXPECT_EQ(asked, (std::vector<std::string>{"hidd_input1_titleaxes.htm", "hidd_propsym_mag.htm"}));
}

// Help in a dialog, through the real viewer: the viewer's window is titled by the page it shows.
class HelpButtonClicker : public wxModalDialogHook {
 public:
  HelpButtonClicker() { Register(); }
  ~HelpButtonClicker() override { Unregister(); }
  bool clicked = false;

 protected:
  int Enter(wxDialog* dialog) override {
    if (!clicked && dialog->FindWindow(ID_DIALOG_HELP)) {
      clicked = true;
      click(dialog, ID_DIALOG_HELP);
    }
    return wxID_CANCEL;
  }
};

TEST_F(HelpPages, HelpInADialogShowsItsPageInTheViewer) {
  calculatenacl();
  GraxFrame* frame = open();
  wxWindow* w = frame;
  TempDir dir(socketbase());
  chmod(dir.path().c_str(), 0700);
  wxHelpConnection link(wxString::FromUTF8(Paths::programFile("helpview")), wxString::FromUTF8(dir.file("viewer")),
                        "ORVEX Help", wxString::FromUTF8(Paths::programFile("html/wxOrvex.hhp")));
  setHelpConnection(&link);
  ViewerScreen screen;
  ASSERT_TRUE(screen.ok());
  auto shows = [&](const std::string& title) {
    return waitFor([&] { return link.viewerPid() && screen.titlesOf(link.viewerPid()).count("ORVEX Help - " + title); },
                   20);
  };
  const struct {
    const char* dialog;
    std::function<void()> open;
    const char* title;
  } rows[] = {
      {"Cbndry", [w] { (void)Cbndry().dodialog(w); }, "Boundary Option"},
      {"Import File", [] { command(13864); }, "Import a File"},
      {"Cpowder", [] { command(14009); }, "Powder Diffraction"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.dialog);
    HelpButtonClicker hook;
    row.open();
    ASSERT_TRUE(hook.clicked);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(shows(row.title));
    std::printf("%s: page shown after %.3f s\n", row.dialog,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  // A page that is not there says so; the window is never left empty.
  ViewHelpFile("hidd_nosuch.htm");
  EXPECT_TRUE(shows("No help page"));
  setHelpConnection(nullptr);
}
