// The command entries of commandstubs.h: each records its call.
#include "core/wx/commandstubs.h"


namespace {
std::function<void(const std::string&)> recorder;
}  // namespace

void recordcommand(const std::string& call) {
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

int Catomsnote::dodialog(int n, int adding, wxWindow*) {
  recordcommand("Catomsnote::dodialog(" + std::to_string(n) + ", " + std::to_string(adding) + ")");
  return 0;
}
int Caddh::dodialog(wxWindow*) {
  recordcommand("Caddh::dodialog");
  return 0;
}
int Czzmatrix::dodialog(wxWindow*) {
  recordcommand("Czzmatrix::dodialog");
  return 0;
}

void fndmol() { recordcommand("fndmol()"); }
int delstr(int n) {
  recordcommand("delstr(" + std::to_string(n) + ")");
  return 0;
}

int dialogstub(const char* name, int cancelled) {
  recordcommand(std::string(name) + "::dodialog");
  return cancelled;
}

void graphicsafterpreferences() { recordcommand("graphicsafterpreferences()"); }
