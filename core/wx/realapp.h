// The application object.
#pragma once
#include <wx/wx.h>

class MyApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;
};

class RealApp : public MyApp {};

wxDECLARE_APP(RealApp);
