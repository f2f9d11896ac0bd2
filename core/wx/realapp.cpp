#include "core/wx/realapp.h"

#include <clocale>

#include "core/paths.h"
#include "core/wx/cursors.h"
#include "core/wx/wxui.h"

bool MyApp::OnInit() {
  Paths::launchDir();
  std::setlocale(LC_NUMERIC, "C");
  installWxUi();
  installBusyCursor();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "ORVEX Startup Window", wxPoint(30, 30), wxSize(500, 400));
  frame->Show();
  return true;
}

int MyApp::OnExit() {
  removeWxUi();
  return 0;
}
