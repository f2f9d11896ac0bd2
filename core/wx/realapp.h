// The application object: start-up in its fixed order, the file named on the command line,
// and exit, which writes the configuration.
#pragma once
#include <wx/fileconf.h>
#include <wx/wx.h>

#include <string>
#include <vector>

#include "core/wx/wxui.h"

class wxHelpConnection;
class TextFrame;

class MyApp : public GuardedApp {
 public:
  ~MyApp() override;
  bool OnInit() override;
  int OnExit() override;

 private:
  wxHelpConnection* m_helpconn = nullptr;  // owned
};

class RealApp : public MyApp {};

wxDECLARE_APP(RealApp);

// The per-user configuration ($HOME/.ORVEX); owned by the application, null outside its life.
extern wxFileConfig* gl_config;
// The text window of a listing named on the command line, and its open flag.
extern TextFrame* m_startxtfrm;
extern bool m_startextopen;

// Import-format names and extensions, tolerances and constants, the text lettering.
void geninit();
// Application strings, cursors, window rectangles, orientation, the import list, then every
// default with the stored settings over it (initatoms) and the saved scale state.
void initapp();

// Creates gl_config from the per-user file of the application name ($HOME/.ORVEX). A damaged
// file is renamed beside itself (.ORVEX.damaged) with one message, and the built-in settings
// are used.
void openconfiguration();
// Writes the "scrptr" group and the file history into gl_config, writes it to its file (one
// message when that fails, no temporary file left) and deletes it.
void closeconfiguration();

// Registers the PNG, PCX and TIFF image handlers (BMP is built in), each once.
void addimagehandlers();
// The fixed-pitch font of the dialogs and the font of the text windows, into wxgen.
void choosefonts();

// Opens, shows or imports the file named by the arguments after the program name.
void treatcommandline(const std::vector<std::string>& args);
