// The command entries of commandstubs.h: each records its call.
#include "core/wx/commandstubs.h"

#include "import/impdispatch.h"

namespace {
std::function<void(const std::string&)> recorder;
void record(const std::string& call) {
  if (recorder) recorder(call);
}
}  // namespace

void setStubRecorder(std::function<void(const std::string&)> r) { recorder = std::move(r); }

void initdonew() { record("initdonew()"); }
void initdoopen() { record("initdoopen()"); }
void doMRUfile(wxCommandEvent& event) { record("doMRUfile(" + std::to_string(event.GetId()) + ")"); }

void doopenimport(int code) {
  record("doopenimport(" + std::to_string(code) + ")");
  if (!switchimport(code)) return;
}

bool commandimport(const std::string& key, const std::string& path) {
  record("commandimport(" + key + ", " + path + ")");
  return false;
}

bool saveoldquery() {
  record("saveoldquery()");
  return false;  // no graphics window, so nothing to save
}

int Cprefsnote::dodialog(wxWindow*) {
  record("Cprefsnote::dodialog");
  return 0;
}
int Cpsset::dodialog(wxWindow*) {
  record("Cpsset::dodialog");
  return 0;
}
int Cppset::dodialog(wxWindow*) {
  record("Cppset::dodialog");
  return 0;
}
int Cpalcols::dodialog(const char* what, wxWindow*) {
  record(std::string("Cpalcols::dodialog(") + (what ? what : "") + ")");
  return 0;
}
int Cpalet::dodialog(wxWindow*) {
  record("Cpalet::dodialog");
  return 0;
}

int Cvector::dodialog(wxWindow*) {
  record("Cvector::dodialog");
  return 0;
}
int Cmaglab::dodialog(wxWindow*) {
  record("Cmaglab::dodialog");
  return 0;
}

void graphicsafterpreferences() { record("graphicsafterpreferences()"); }
