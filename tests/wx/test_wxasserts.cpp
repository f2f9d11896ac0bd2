// wx assertions (also those of wxTEST_DIALOG about unexpected or missing dialogs) fail the
// test that raised them, instead of opening an assertion dialog on the display.
#include <gtest/gtest.h>
#include <wx/wx.h>

namespace {

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(static_cast<const char*>(file.utf8_str()), line)
      << "wx assertion \"" << cond.utf8_str() << "\" in " << func.utf8_str() << ": " << msg.utf8_str();
}

class WxAssertionsFailTests : public ::testing::Environment {
 public:
  void SetUp() override { wxSetAssertHandler(failOnAssert); }
};

[[maybe_unused]] const auto* environment = ::testing::AddGlobalTestEnvironment(new WxAssertionsFailTests);

}  // namespace
