// The installed window commands, and what an empty entry does.
#include "core/wx/windowcommands.h"

#include <string>

#include "core/stubcalls.h"

namespace {

// Keeps one table of function pointers that callers can use without testing for null. Each gap in
// a table is filled with a captureless lambda, which converts to a plain function pointer; most of
// these record the call or hand it to dialogstub. The table starts out filled with these defaults,
// and installing another passes it through the same filling.
WindowCommands withdefaults(WindowCommands c) {
  if (!c.initdoopen) c.initdoopen = [] { recordcommand("initdoopen()"); };
  if (!c.doMRUfile)
    c.doMRUfile = [](wxCommandEvent& event) { recordcommand("doMRUfile(" + std::to_string(event.GetId()) + ")"); };
  if (!c.doopenimport) c.doopenimport = [](int code) { recordcommand("doopenimport(" + std::to_string(code) + ")"); };
  if (!c.saveoldquery)
    c.saveoldquery = [] {
      recordcommand("saveoldquery()");
      // True would keep the start window open, so the default answer lets it close.
      return false;
    };
  if (!c.importformatdialog) c.importformatdialog = [](wxWindow*) { return dialogstub("Cbutimport", -1); };
  if (!c.newmainwin) c.newmainwin = [] { recordcommand("newmainwin()"); };
  if (!c.graphicswindowpresent) c.graphicswindowpresent = [] { return false; };
  if (!c.showcoordinationlisting) c.showcoordinationlisting = [] { recordcommand("showcoordinationlisting()"); };
  if (!c.graphicsafterpreferences) c.graphicsafterpreferences = [] { recordcommand("graphicsafterpreferences()"); };
  if (!c.preferences) c.preferences = [](wxWindow*) { return dialogstub("Cprefsnote"); };
  if (!c.pssettings) c.pssettings = [](wxWindow*) { return dialogstub("Cpsset"); };
  if (!c.plottersettings) c.plottersettings = [](wxWindow*) { return dialogstub("Cppset"); };
  if (!c.palette) c.palette = [](wxWindow*) { return dialogstub("Cpalet"); };
  // Leaves the hooks as they came, since windowhooks() in wxui.cpp calls this entry without a
  // test.
  if (!c.windowhooks) c.windowhooks = [](UiHooks&) {};
  return c;
}

WindowCommands current = withdefaults({});

}  // namespace

const WindowCommands& windowcommands() { return current; }

// Replaces the whole table: an entry left empty goes back to its default, not to the command
// installed before.
void installwindowcommands(const WindowCommands& commands) { current = withdefaults(commands); }
