// The display-free parts of program start-up and exit: the values the application fills in
// before and after the defaults, window rectangles brought onto the screen, the file named
// on the command line and what to do with it, and the current structure file's paths.
#pragma once
#include <string>
#include <vector>

#include "core/records.h"

// "ORVEX": the name of the configuration file, the window titles and the messages.
std::string getappname();

// ---- values set around the defaults

// Button, control and small-control sizes, border and control height of every dialog.
void setcontrolsizes();
// wxgen.rootdir from the program directory; "" when it is unknown or does not fit.
void setrootdir();
// Paper 1 and the page margins in inches.
void setpagedefaults();
// The record part of the general initialisation: hardware OpenGL, sounds, the tolerances and
// constants (the stored decimals, not full precision), the cached bitmap, the text lettering.
void setgenvalues();
// The record part of the application initialisation, in its order without the cursors and
// the import list: application strings, thermal-motion defaults, preferences, window
// records, data state, orientation matrices, background, modes, printer and raster values.
void setappvalues();

// ---- window rectangles

// A copy of `w` brought onto the screen: x and y below 0 become 0, then above 1000 become
// 20; a width of 99 or less or above 4000 becomes `defwidth`, the same for the height.
_winpos clampwindow(const _winpos& w, int defwidth, int defheight);
// Only the place: x and y as clampwindow does them.
void clampwindowplace(int& x, int& y);
// The start window's rectangle from wxgen.startwin (default size 400 x 300).
_winpos startwindowrect();

// ---- page set-up margins

// Inches to whole millimetres for the page set-up dialog (25.4 in single precision, rounded
// to the nearest integer), and back.
int margintomm(double inches);
double mmtomargin(int mm);

// ---- the command line

// The arguments after the program name joined with single blanks (a path the shell split at
// blanks is whole again), trimmed at both ends; "" when there are none.
std::string joincommandline(const std::vector<std::string>& args);
// The last four characters of `path` upper-cased (the whole path when it is shorter).
std::string commandkey(const std::string& path);

enum class CommandAction { none, openstructure, showlisting, import };
// What start-up does with the file: ".STR" (wxgen.strext) opens it, ".ORD" (wxgen.listext)
// shows it in a text window, any other key is looked up among the import formats.
CommandAction commandaction(const std::string& key);

// The file named on the command line, made absolute against the launch directory.
struct CommandFile {
  std::string path;  // absolute, at most 255 characters
  std::string name;  // its file-name part
  std::string key;
  CommandAction action = CommandAction::none;
};
// False when no file is named; a path too long for the records is refused with a message.
[[nodiscard]] bool commandfile(const std::vector<std::string>& args, CommandFile& file);

// False, with a message naming the file, when `path` does not exist, is a directory or
// cannot be read.
bool commandfileusable(const std::string& path);

// ---- options, answered before any window opens

enum class CommandOption { run, help, version, unknown };
// --help/-h and --version/-V as the first argument; another first argument starting with
// '-' is unknown, but "-" and "--" are not options (after "--" comes the file).
CommandOption commandoption(const std::vector<std::string>& args);
// The arguments that name the file: `args` without a leading "--".
std::vector<std::string> commandfileargs(const std::vector<std::string>& args);
// The short usage printed for --help and after an unknown option.
std::string usagetext();
// "ORVEX V0.1", printed for --version and shown in the About box.
std::string versiontext();

// ---- the program directory

// The data files and folders (names ending in '/') the program directory should hold and
// `dir` lacks; every one when `dir` is "".
std::vector<std::string> missingprogramfiles(const std::string& dir);
// One message naming the program directory and what it lacks; nothing when it is complete.
void reportmissingprogramfiles();

// ---- the current structure file

// The file-name part of `path` (after the last '/'), and its directory ("/" for a file in
// the root, "" without any '/'): Paths::fileNameOf and Paths::directoryOf.
std::string filenamepart(const std::string& path);
std::string directorypart(const std::string& path);

// Makes `path` the current structure file: wxgen.filepath, wxgen.filename, wxgen.datadir and
// wxgen.datapath. Returns wxgen.datapath, or nullptr (records unchanged) when the path does
// not fit the records.
const char* writedatapath(const std::string& path);

// Frees every dynamic array of the structure model (at exit).
void deleteall();
