// An ICSD file of two entries imported through the real data-set chooser: the list shows each
// entry's collection code and name, and the entry chosen there is the one read.
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/paths.h"
#include "core/records.h"
#include "core/wx/wxui.h"
#include "import/icsd.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/wx/cciflst.h"
#include "tests/wx/dialogdriver.h"

namespace {

class IcsdImport : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    installwindowhooks();  // the real chooser and message boxes
    bc.impgenbonds = 0;
    bc.nbond = bc.npoly = 0;
    bc.implistmax = 100;
    bc.readtfac = 1;
    // A dialog nobody expected ends after a while instead of hanging the run.
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) d->EndModal(wxID_CANCEL);
    });
    guard.Start(15000);
  }
  void TearDown() override {
    closeimpfile();
    abandonimport();
    removewindowhooks();
    Paths::overrideProgramDir("");
    bc = *savedbc;
    wxgen = *savedwx;
  }
  bool import(const std::string& name) {
    const std::string path = ORVEX_TESTDATA_DIR "/icsd/" + name;
    std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
    limpfile = std::fopen(path.c_str(), "r");
    return limpfile && allicsd(1, 6);
  }
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
  wxTimer guard;
};

TEST_F(IcsdImport, ChooserListsTheEntriesAndReadsTheChosenOne) {
  struct Case {
    const char* file;
    const char* second;
  } cases[] = {{"two.ret", "  2   59959 Potassium manganese trif"}, {"two.cry", "  2   59959 Potassium Manganese Tr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    bool ok = false;
    wxTEST_DIALOG(ok = import(c.file), Answer<Cciflst>([&](Cciflst* d) {
                    EXPECT_EQ(d->GetTitle(), "Data Sets in Import File");
                    EXPECT_EQ(d->list->GetCount(), 2u);
                    EXPECT_EQ(d->list->GetString(0), "  1   86350 Grossular");
                    EXPECT_EQ(d->list->GetString(1), c.second);
                    d->list->SetSelection(1);
                    return ID_DIALOG_OK;
                  }));
    ASSERT_TRUE(ok);
    EXPECT_EQ(bc.natom, 3);
    EXPECT_EQ(bc.sgno, 221);
    commitimport();
  }
  // Cancel: nothing is read.
  bool ok = true;
  wxTEST_DIALOG(ok = import("two.fnd"), Answer<Cciflst>([](Cciflst*) { return ID_DIALOG_CANCEL; }));
  EXPECT_FALSE(ok);
  EXPECT_EQ(limpfile, nullptr);
}

}  // namespace
