// The link to the help viewer: a separate program (helpview, beside the executable) that
// shows the program's help pages. The link starts it when needed, connects to it over a local
// socket with wx's inter-process protocol (topic "HELP", advise item "Item") and sends it the
// name of each page to show.
#pragma once
#include <wx/process.h>
#include <wx/sckipc.h>

#include <functional>
#include <memory>

class MyConnection : public wxTCPConnection {
 public:
  explicit MyConnection(bool* connected);
  ~MyConnection() override;
  bool OnAdvise(const wxString& topic, const wxString& item, const void* data, size_t size,
                wxIPCFormat format) override;
  bool OnDisconnect() override;

 private:
  bool* connected_;
};

class MyClient : public wxTCPClient {
 public:
  explicit MyClient(bool* connected) : connected_(connected) {}
  wxConnectionBase* OnMakeConnection() override;

 private:
  bool* connected_;
};

class wxHelpConnection : public wxObject {
 public:
  // program: path of the viewer; service: its socket path; title: blanks become "_".
  wxHelpConnection(const wxString& program, const wxString& service, const wxString& title, const wxString& book);
  // Closes the connection and stops the viewer, if this link started it and it still runs.
  ~wxHelpConnection() override;

  // Connects, starting the viewer when none answers. False when no connection came about.
  bool DoConnection();
  // Shows one page, connecting first when not connected.
  void ViewHelpFile(const wxString& page);
  // Sends SIGTERM to the viewer this link started, if it still runs; nothing else is signalled.
  bool Quit();

  bool isConnected() const { return connected; }
  // Process id of the running viewer that this link started; 0 when there is none.
  long viewerPid() const { return process ? pid : 0; }

 private:
  class ViewerProcess;
  friend class ViewerProcess;
  bool startViewer();
  void viewerEnded(ViewerProcess* ended);

  MyConnection* connection = nullptr;
  std::unique_ptr<MyClient> client;
  bool connected = false;
  ViewerProcess* process = nullptr;
  long pid = 0;
  wxString program, service, title, book;
};

// The link of the program, as start-up makes it: helpview in the program directory, its
// socket in the per-user runtime directory, the title "ORVEX Help", the book html/wxOrvex.hhp.
std::unique_ptr<wxHelpConnection> makeHelpConnection();

// The application's link (owned by the application; null before start-up and after exit).
void setHelpConnection(wxHelpConnection* link);
wxHelpConnection* helpConnection();

// Every Help button and menu entry ends here; `handler` is not used.
void ViewHelpFile(const wxString& page, wxEvtHandler* handler = nullptr);

// Tests see the pages asked for instead of a viewer; an empty function restores the viewer.
void setHelpPageRecorder(std::function<void(const wxString&)> recorder);
