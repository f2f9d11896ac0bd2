// The command entries of commandstubs.h: each records its call.
#include "core/wx/commandstubs.h"

#include <wx/glcanvas.h>

#include <map>

#include "core/colour.h"
#include "core/records.h"


namespace {
// Empty until setStubRecorder installs a function. This and the two variables below are shared by
// the whole process, so what one test installs stays in force for the next until it is replaced or
// cleared.
std::function<void(const std::string&)> recorder;
std::function<void(double, double, double, double, double, int)> draw3d;
// Keyed by the bare name, without "::dodialog". Reading an answer does not use it up.
std::map<std::string, int> answers;

// Looks up with find, not operator[], which would insert a 0 for an unknown name and hide
// `otherwise` on the next call: dopowder would then give 0 (a graph) instead of -1.
int answer(const std::string& name, int otherwise) {
  const auto it = answers.find(name);
  return it == answers.end() ? otherwise : it->second;
}
}  // namespace

void recordcommand(const std::string& call) {
  // Calling an empty std::function throws, hence the test; without a recorder the call is dropped.
  if (recorder) recorder(call);
}

void setStubRecorder(std::function<void(const std::string&)> r) { recorder = std::move(r); }

void initdonew() { recordcommand("initdonew()"); }
int Cprefsnote::dodialog(wxWindow*) {
  recordcommand("Cprefsnote::dodialog");
  return 0;
}
int Cpsset::dodialog(wxWindow*) {
  recordcommand("Cpsset::dodialog");
  return 0;
}
int Cppset::dodialog(wxWindow*) {
  recordcommand("Cppset::dodialog");
  return 0;
}
int Cpalcols::dodialog(const char* what, wxWindow*) {
  // A null `what` is recorded as "Cpalcols::dodialog()", since building a std::string from a null
  // pointer is undefined.
  recordcommand(std::string("Cpalcols::dodialog(") + (what ? what : "") + ")");
  return 0;
}
int Cpalet::dodialog(wxWindow*) {
  recordcommand("Cpalet::dodialog");
  return 0;
}

int Cvector::dodialog(wxWindow*) {
  recordcommand("Cvector::dodialog");
  return 0;
}
int Cmaglab::dodialog(wxWindow*) {
  recordcommand("Cmaglab::dodialog");
  return 0;
}

int Cprotdat::dodialog(int n, wxWindow*) {
  recordcommand("Cprotdat::dodialog(" + std::to_string(n) + ")");
  return 0;
}

void fndmol() { recordcommand("fndmol()"); }
int delstr(int n) {
  recordcommand("delstr(" + std::to_string(n) + ")");
  return 0;
}

// The suffix goes into the record only: dialogstub("Cprecess") records "Cprecess::dodialog" but
// looks its answer up under "Cprecess".
int dialogstub(const char* name, int cancelled) {
  recordcommand(std::string(name) + "::dodialog");
  return answer(name, cancelled);
}

void setStubAnswer(const std::string& name, int value) { answers[name] = value; }
void clearStubAnswers() { answers.clear(); }

void graphicsafterpreferences() { recordcommand("graphicsafterpreferences()"); }

bool calcin() {
  recordcommand("calcin()");
  return answer("calcin", 0) != 0;
}

void nosym() { recordcommand("nosym()"); }

int dopowder(wxWindow*) {
  recordcommand("dopowder()");
  // The fallback is -1 because 0 already means a graph.
  return answer("dopowder", -1);
}

wxFrame* newpatternwindow(bool precession, wxWindow* parent, const wxString& title, const wxPoint& pos,
                          const wxSize& size) {
  recordcommand(precession ? "newpatternwindow(precession)" : "newpatternwindow(powder)");
  auto* frame = new wxFrame(parent, wxID_ANY, title, pos, size);
  (precession ? bc.precopen : bc.powopen) = 1;
  // Destroy events propagate from child windows to their parents, so only the frame's own event
  // may clear the flag. Skip lets the remaining handlers see the event too.
  frame->Bind(wxEVT_DESTROY, [frame, precession](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == frame) (precession ? bc.precopen : bc.powopen) = 0;
    event.Skip();
  });
  return frame;
}

void restoreatoms() { recordcommand("restoreatoms()"); }

void changenstr() { recordcommand("changenstr()"); }

void setup3d(double, double) {}

void ComDraw3d(double x, double halfwidth, double halfheight, double lowery, double uppery, int screen) {
  // An installed function replaces everything below and is called for screen 0 as well.
  if (draw3d) {
    draw3d(x, halfwidth, halfheight, lowery, uppery, screen);
    return;
  }
  if (!screen) return;
  // OpenGL takes channels from 0 to 1, so a channel of 51 becomes 0.2.
  glClearColor(cref2rgb(wxgen.backcolor, 0) / 255.0f, cref2rgb(wxgen.backcolor, 1) / 255.0f,
               cref2rgb(wxgen.backcolor, 2) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void cleanup3d() {}

void setComDraw3d(std::function<void(double, double, double, double, double, int)> draw) { draw3d = std::move(draw); }
