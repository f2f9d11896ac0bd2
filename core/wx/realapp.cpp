#include "core/wx/realapp.h"

#include <clocale>

#include "core/paths.h"

bool MyApp::OnInit() {
  Paths::launchDir();
  std::setlocale(LC_NUMERIC, "C");
  auto* frame = new wxFrame(nullptr, wxID_ANY, "ORVEX Startup Window", wxPoint(30, 30), wxSize(500, 400));
  frame->Show();
  return true;
}

int MyApp::OnExit() { return 0; }
