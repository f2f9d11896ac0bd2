// Runs the GUI tests inside a live wx application on the X display.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/wx.h>

#include <clocale>
#include <cstdlib>

#include "core/wx/wxui.h"
#include "tests/support/tempdir.h"
#include "tests/wx/testprogram.h"

namespace {
// Guarded as the program's own application is, so that the tests see its handlers' reports.
class TestApp : public GuardedApp {
 public:
  bool OnInit() override { return true; }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The list of tests needs no display: ctest reads it at build time.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // The listings of the windows and GTK's list of recent files go to a folder of this run,
  // not to the data of the user running the tests.
  TempDir data;
  if (data.path().empty() || setenv("XDG_DATA_HOME", data.path().c_str(), 1) != 0) return 2;
  installprogramfortests();  // the windows of the program, as its own start installs them
  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv)) return 2;
  wxTheApp->CallOnInit();
  // Log lines go to stderr: a GUI log target would open a modal box at exit and hang the run.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();
  std::setlocale(LC_NUMERIC, "C");
  int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
