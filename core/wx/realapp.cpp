// Start-up and exit of the program.
#include "core/wx/realapp.h"

#include <wx/imagpcx.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/evtloop.h>
#include <wx/mstream.h>
#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/paths.h"
#include "core/commandchanges.h"
#include "core/records.h"
#include "core/resetscale.h"
#include "core/startup.h"
#include "core/wx/cursors.h"
#include "core/wx/filechooser.h"
#include "core/wx/helpconnection.h"
#include "core/wx/initframe.h"
#include "core/wx/mainwin.h"
#include "core/wx/menus.h"
#include "core/wx/textframe.h"
#include "core/wx/windowcommands.h"
#include "core/wx/wxfonts.h"
#include "core/wx/wxui.h"
#include "import/impcommand.h"
#include "import/impformats.h"
#include "settings/configfile.h"
#include "settings/defaults.h"
#include "settings/pagesetup.h"
#include "settings/stores.h"
#include "settings/wx/wxconfigstore.h"

wxFileConfig* gl_config = nullptr;
TextFrame* m_startxtfrm = nullptr;
bool m_startextopen = false;

// ---- defaults

void geninit() {
  setimportformats();
  setgenvalues();
}

void initapp() {
  setappvalues();
  makecursors();
  setimportlist();
  initatoms();
  Resetscale(0);
}

// ---- configuration

namespace {

// The messages the library logs while it parses the configuration, and the checks it fails
// (a line "=" has no key): any of them means the file is damaged. They are kept from the user,
// who gets one message of ours instead.
class ParseProblems : public wxLog {
 public:
  ParseProblems() : previous_(wxLog::SetActiveTarget(this)), previousAssert_(wxSetAssertHandler(onassert)) {
    asserted = false;
  }
  ~ParseProblems() override {
    wxSetAssertHandler(previousAssert_);
    wxLog::SetActiveTarget(previous_);
  }
  bool found() const { return logged_ || asserted; }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
    if (level <= wxLOG_Warning) logged_ = true;
  }

 private:
  static void onassert(const wxString&, int, const wxString&, const wxString&, const wxString&) { asserted = true; }
  static inline bool asserted = false;
  wxLog* previous_;
  wxAssertHandler_t previousAssert_;
  bool logged_ = false;
};

std::string configpath;  // the file gl_config is read from and written to

wxFileConfig* configfrom(const std::string& bytes, bool& damaged) {
  wxMemoryInputStream in(bytes.data(), bytes.size());
  ParseProblems problems;
  auto* config = new wxFileConfig(in, wxConvAuto());
  damaged = problems.found();
  return config;
}

}  // namespace

void openconfiguration() {
  delete gl_config;
  // The classic per-user file, $HOME/.ORVEX, read here and written only at exit: the library
  // gets the text, not the file, so that it never leaves temporary files of its own behind.
  configpath = wxFileConfig::GetLocalFileName(wxString::FromUTF8(getappname())).utf8_string();
  std::string bytes, error;
  ConfigFileState state = readconfigfile(configpath, bytes, error);
  bool damaged = false;
  gl_config = configfrom(bytes, damaged);
  struct stat st {};
  bool regular = stat(configpath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (damaged || (state == ConfigFileState::unreadable && regular)) {
    // Set aside before the exit writes a good file over it.
    delete gl_config;
    gl_config = configfrom("", damaged);
    reportdamagedconfig(configpath, keepdamagedconfig(configpath));
  }
  // Library code that asks for a configuration must not make a second one on the same file,
  // which would overwrite this one when it is deleted.
  wxConfigBase::DontCreateOnDemand();
}

void closeconfiguration() {
  settingsstores().writescconfig();
  if (gl_config) {
    savefilehistory(*gl_config);
    WxConfigStore store(*gl_config);
    (void)savepagesetup(&store);  // into memory: cannot fail
    wxMemoryOutputStream out;
    if (gl_config->Save(out)) {
      std::string bytes(out.GetLength(), '\0');
      out.CopyTo(bytes.data(), bytes.size());
      (void)writeconfigfile(configpath, bytes);  // reports its own failure
    }
  }
  delete gl_config;
  gl_config = nullptr;
}

// ---- images and fonts

void addimagehandlers() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PCX)) wxImage::AddHandler(new wxPCXHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF)) wxImage::AddHandler(new wxTIFFHandler);
}

void choosefonts() {
  wxgen.fixfont = specFromFont(makeFixedPitchFont(wxgen.listfontsize));
  wxgen.textfont = specFromFont(textwindowfont());
}

// ---- the command line

void treatcommandline(const std::vector<std::string>& args) {
  CommandFile file;
  if (!commandfile(commandfileargs(args), file) || !commandfileusable(file.path)) return;
  switch (file.action) {
    case CommandAction::openstructure:
      snprintf(wxgen.filename, sizeof wxgen.filename, "%s", file.name.c_str());
      if (readafile(file.path)) {
        snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", file.path.c_str());
        wxgen.filehist.add(file.path);
        refreshfilehistorymenus();
        windowcommands().newmainwin();
      }
      break;
    case CommandAction::showlisting:
      m_startxtfrm = new TextFrame(&wxgen.textwin, &m_startextopen, wxString::FromUTF8(file.path), iniframe,
                                   wxID_ANY,
                                   wxString::Format("%s Text File: %s", wxString::FromUTF8(wxgen.appname),
                                                    wxString::FromUTF8(file.name)),
                                   wxDEFAULT_FRAME_STYLE);
      m_startxtfrm->Show();
      break;
    case CommandAction::import: {
      // The file is named already: the import asks its options, not for the file again.
      answernextopenchooser(file.path);
      const bool imported = commandimport(file.key, file.path);
      answernextopenchooser("");
      if (imported) {
        wxgen.filehist.add(wxgen.filepath);
        refreshfilehistorymenus();
        windowcommands().newmainwin();
      }
      break;
    }
    case CommandAction::none:
      break;
  }
}

// ---- the end by a signal

namespace {
// SIGTERM ends the program as the last window would, so that the help viewer goes with it.
// Inside a modal loop the windows cannot be taken down in order: the viewer is stopped and
// the program ends at once, as it would have without the handler.
void onterminate(int) {
  wxEventLoopBase* active = wxEventLoopBase::GetActive();
  if (wxTheApp && active && active->IsMain()) {
    wxTheApp->ExitMainLoop();
    return;
  }
  if (wxHelpConnection* link = helpConnection()) link->Quit();
  std::_Exit(128 + SIGTERM);
}
}  // namespace

// ---- the application object

bool MyApp::OnInit() {
  Paths::launchDir();  // before anything could change it: relative paths are taken from here
  openconfiguration();
  std::setlocale(LC_NUMERIC, "C");
  setcontrolsizes();
  m_helpconn = nullptr;
  setrootdir();
  reportmissingprogramfiles();
  addimagehandlers();
  setpagedefaults();
  geninit();
  initapp();
  wxgen.datastate = DataState::none;
  SetVendorName("KestrelSoftware");
  SetAppName(wxString::FromUTF8(wxgen.appname));
  // No change of directory: the viewer and its book are found by absolute paths.
  m_helpconn = makeHelpConnection().release();
  setHelpConnection(m_helpconn);
  loadfilehistory(*gl_config);
  {
    WxConfigStore store(*gl_config);
    loadpagesetup(&store);
  }
  tell(Told::started);
  choosefonts();
  openstartwindow();

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i].utf8_str());
  SetSignalHandler(SIGTERM, onterminate);
  treatcommandline(args);
  return true;
}

int MyApp::OnExit() {
  setHelpConnection(nullptr);
  delete m_helpconn;  // stops the viewer this run started, and only that one
  m_helpconn = nullptr;
  closeconfiguration();
  freecursors();
  removewindowhooks();
  return 0;
}

MyApp::~MyApp() { deleteall(); }
