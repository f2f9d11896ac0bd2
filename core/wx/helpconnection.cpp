// The link to the help viewer.
#include "core/wx/helpconnection.h"

#include <unistd.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "core/helplink.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {
// Sends page names to a separate viewer process, starting and connecting to it when needed. A
// request goes to the page recorder if one is set, else to the application's link, which runs
// DoConnection first when it is not connected. The connection object sets the link's connected
// flag through a pointer when it is made and clears it when it goes, so that flag tells whether a
// peer is there. The process object reports the viewer's end back to the link, which then forgets
// the process id.
wxHelpConnection* appLink = nullptr;
std::function<void(const wxString&)> pageRecorder;
}  // namespace

// ---- connection and client

MyConnection::MyConnection(bool* connected) : connected_(connected) { *connected_ = true; }
MyConnection::~MyConnection() { *connected_ = false; }

bool MyConnection::OnAdvise(const wxString&, const wxString&, const void*, size_t, wxIPCFormat) { return true; }

// The base class deletes this object, so the flag is cleared first and no member is touched after
// the call. The link's connection pointer is not reset here, which is why its methods test
// connected before they use the pointer.
bool MyConnection::OnDisconnect() {
  *connected_ = false;
  return wxTCPConnection::OnDisconnect();  // deletes this connection
}

wxConnectionBase* MyClient::OnMakeConnection() { return new MyConnection(connected_); }

// ---- the viewer's process

// Tells the link when the viewer has ended, so that its id (which the system may then give to
// another process) is never signalled.
class wxHelpConnection::ViewerProcess : public wxProcess {
 public:
  explicit ViewerProcess(wxHelpConnection* owner) : owner_(owner) {}
  void disown() { owner_ = nullptr; }
  // The owner is told first, then the object frees itself, so nothing else may delete it once a
  // viewer has been started with it.
  void OnTerminate(int, int) override {
    if (owner_) owner_->viewerEnded(this);
    delete this;
  }

 private:
  wxHelpConnection* owner_;
};

// ---- the link

wxHelpConnection::wxHelpConnection(const wxString& program, const wxString& service, const wxString& title,
                                   const wxString& book)
    : program(program), service(service), title(title), book(book) {
  // The parameter hides the member of the same name, hence this->. A title "ORVEX Help" reaches
  // the viewer as "ORVEX_Help".
  this->title.Replace(" ", "_");
}

wxHelpConnection::~wxHelpConnection() {
  // The viewer is stopped whenever this link started it, also when it never got connected.
  Quit();
  if (connected && connection) {
    connection->Disconnect();
    delete connection;
  }
  connection = nullptr;
  // The process object can outlive the link, since it deletes itself only when the viewer ends;
  // still owned, it would then call viewerEnded on a destroyed link.
  if (process) process->disown();
  process = nullptr;
}

bool wxHelpConnection::startViewer() {
  std::string exe(program.utf8_str());
  if (access(exe.c_str(), X_OK) != 0) return false;
  std::vector<std::string> args = {exe, std::string(service.utf8_str()), std::string(title.utf8_str()),
                                   std::string(book.utf8_str())};
  // These pointers lead into the strings of args, so args must stay alive and unchanged until
  // wxExecute has returned. The null entry ends the list.
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  if (process) process->disown();  // an earlier viewer that has not been reaped yet
  process = new ViewerProcess(this);
  // The arguments go to the viewer as they are: no shell, no splitting at blanks.
  long started = wxExecute(argv.data(), wxEXEC_ASYNC, process);
  // No viewer runs in this case: process and pid go back to their empty values, so that Quit has
  // nothing to signal.
  if (started < 1) {
    delete process;
    process = nullptr;
    pid = 0;
    return false;
  }
  pid = started;
  return true;
}

void wxHelpConnection::viewerEnded(ViewerProcess* ended) {
  if (process != ended) return;
  process = nullptr;
  pid = 0;
}

bool wxHelpConnection::DoConnection() {
  if (service.empty()) {
    msgbox("Help cannot be shown: no private folder for the help viewer's connection", "Help Connection Error");
    return false;
  }
  if (!client) client = std::make_unique<MyClient>(&connected);
  bool ok;
  {
    wxLogNull quiet;  // the failed attempts are not the user's concern
    HelpConnectSteps steps;
    steps.connect = [this] {
      // MakeConnection gives null on failure. On success OnMakeConnection has built a
      // MyConnection, whose constructor has set connected, the result of this step.
      if (!connected) connection = dynamic_cast<MyConnection*>(client->MakeConnection("localhost", service, "HELP"));
      return connected;
    };
    steps.startViewer = [this] { return startViewer(); };
    steps.waitOneSecond = [] { wxMilliSleep(1000); };
    steps.askRetry = [] {
      return ui().ask("Failed to make connection to Help server.\nRetry?", "Help Connection Error",
                      MB_YES_NO | MB_CANCEL | MB_ICON_HAND) == MB_YES;
    };
    ok = connectHelpViewer(steps);
  }
  if (!ok || !connection) return false;
  if (!connection->StartAdvise("Item")) {
    msgbox("StartAdvise failed", "Help Connection Error");
    return false;
  }
  return true;
}

void wxHelpConnection::ViewHelpFile(const wxString& page) {
  if (!connected && !DoConnection()) return;
  if (!connected || !connection || !connection->Execute(page))
    msgbox("Help Connection Execute Failed", "wxHelpConnection Error");
}

bool wxHelpConnection::Quit() {
  // The signal goes to the viewer alone, not to its children. process and pid stay set until
  // viewerEnded clears them.
  if (process && pid > 0 && wxKill(pid, wxSIGTERM, nullptr, wxKILL_NOCHILDREN) == 0)
    wxLogStatus("Process %ld killed with signal %d.", pid, 15);
  return true;
}

// ---- the application's link

std::unique_ptr<wxHelpConnection> makeHelpConnection() {
  const std::string appname = wxgen.appname.empty() ? "ORVEX" : wxgen.appname;
  const std::string helpbook = wxgen.helpbook.empty() ? "wxOrvex.hhp" : wxgen.helpbook;
  return std::make_unique<wxHelpConnection>(
      wxString::FromUTF8(Paths::programFile("helpview")), wxString::FromUTF8(helpServicePath(appname)),
      wxString::FromUTF8(appname + " Help"), wxString::FromUTF8(Paths::programFile("html/" + helpbook)));
}

void setHelpConnection(wxHelpConnection* link) { appLink = link; }
wxHelpConnection* helpConnection() { return appLink; }

void ViewHelpFile(const wxString& page, wxEvtHandler*) {
  if (pageRecorder) {
    pageRecorder(page);
    return;
  }
  if (appLink) appLink->ViewHelpFile(page);
}

void setHelpPageRecorder(std::function<void(const wxString&)> recorder) { pageRecorder = std::move(recorder); }
