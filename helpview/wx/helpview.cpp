// helpview: the help viewer of the program. It is started as
//   helpview <socket path> <title, "_" for blanks> <book>
// listens on the socket with wx's inter-process protocol (topic "HELP", advise item "Item"),
// and shows the page named in each execute request from the html/ folder beside itself.
// A page that is not there shows a page saying so; the faults of a page's markup are written
// to stderr. It ends on SIGTERM or when its window is closed. With ORVEX_HELPVIEW_LOG set,
// every page asked for is appended to that file.
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/ipc.h>
#include <wx/sysopt.h>
#include <wx/wx.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/helplink.h"
#include "core/helppage.h"
#include "core/paths.h"

namespace {

void logPage(const wxString& page) {
  const char* log = std::getenv("ORVEX_HELPVIEW_LOG");
  if (!log || !*log) return;
  if (FILE* f = std::fopen(log, "a")) {
    std::fprintf(f, "%s\n", static_cast<const char*>(page.utf8_str()));
    std::fclose(f);
  }
}

class HelpFrame : public wxFrame {
 public:
  explicit HelpFrame(const wxString& title) : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(640, 520)) {
    html_ = new PageWindow(this);
    // The window's title names the page shown: "ORVEX Help - Boundary Option".
    wxString format = title;
    format.Replace("%", "%%");
    html_->SetRelatedFrame(this, format + " - %s");
  }

  void showPage(const wxString& page) {
    std::string name(page.utf8_str());
    std::string path = Paths::programFile("html/" + name);
    if (isPlainPageName(name) && wxFileExists(wxString::FromUTF8(path))) {
      checkPage(name, path);
      wxLogNull quiet;  // a page that cannot be read is shown as missing, below
      if (html_->LoadFile(wxFileName(wxString::FromUTF8(path)))) {
        present();
        return;
      }
    }
    html_->SetPage(wxString::FromUTF8(missingHelpPage(name)));
    present();
  }

 private:
  // Links between pages go through showPage, so that they stay inside the pages folder.
  class PageWindow : public wxHtmlWindow {
   public:
    explicit PageWindow(HelpFrame* frame) : wxHtmlWindow(frame), frame_(frame) {}
    void OnLinkClicked(const wxHtmlLinkInfo& link) override {
      wxString href = link.GetHref();
      if (href.StartsWith("#")) {
        wxHtmlWindow::OnLinkClicked(link);
        return;
      }
      frame_->showPage(href.BeforeFirst('#'));
    }

   private:
    HelpFrame* frame_;
  };

  // The widget shows damaged markup without a word; the page's faults go to stderr.
  static void checkPage(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (const HelpPageWarning& w : checkHelpPage(text.str()))
      std::fprintf(stderr, "helpview: %s: %s\n", name.c_str(), describeWarning(w).c_str());
  }

  void present() {
    Show();
    Raise();
  }

  PageWindow* html_;
};

HelpFrame* frame = nullptr;

class HelpConnection : public wxConnection {
 public:
  bool OnExec(const wxString&, const wxString& data) override {
    logPage(data);
    if (frame) frame->showPage(data);
    return true;
  }
  bool OnStartAdvise(const wxString&, const wxString& item) override { return item == "Item"; }
};

class HelpServer : public wxServer {
 public:
  wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
    return topic == "HELP" ? new HelpConnection : nullptr;
  }
};

void onTerminate(int) {
  if (wxTheApp) wxTheApp->ExitMainLoop();
}

}  // namespace

// Outside the anonymous namespace: the library's entry refers to it by name.
class HelpViewApp : public wxApp {
 public:
  bool OnInit() override {
    if (argc < 2) {
      std::fprintf(stderr, "usage: helpview <socket> [title] [book]\n");
      return false;
    }
    wxString title = argc > 2 ? wxString::FromUTF8(helpTitleFromArgument(std::string(argv[2].utf8_str()))) : "Help";
    // Pages are HTML by their extension, whatever the system's type database says.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    // A stopped viewer closes its socket, so the next one starts cleanly.
    SetSignalHandler(SIGTERM, onTerminate);
    server_ = new HelpServer;
    if (!server_->Create(argv[1])) {
      std::fprintf(stderr, "helpview: cannot listen on %s\n", static_cast<const char*>(argv[1].utf8_str()));
      delete server_;
      server_ = nullptr;
      return false;
    }
    frame = new HelpFrame(title);
    SetTopWindow(frame);
    // The window appears with the first page asked for; until then the viewer only listens.
    SetExitOnFrameDelete(true);
    return true;
  }

  int OnExit() override {
    delete server_;  // removes the socket file
    server_ = nullptr;
    frame = nullptr;
    return 0;
  }

 private:
  HelpServer* server_ = nullptr;
};

wxIMPLEMENT_APP(HelpViewApp);
