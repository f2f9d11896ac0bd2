// Display-free parts of start-up and exit.
#include "core/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/colour.h"
#include "core/lineio.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/textutil.h"
#include "core/uimessages.h"

std::string getappname() { return "ORVEX"; }

// ---- values set around the defaults

void setcontrolsizes() {
  wxgen.btnsize = {80, 28};
  wxgen.ctlsize = {-1, 28};  // the library's default width
  wxgen.smlsize = {40, 28};
  wxgen.border = 2;
  wxgen.ctlheight = 28;
}

// An empty rootdir stands for an unknown program directory. copyiffits leaves its target untouched
// when the text does not fit, so the field is cleared here; otherwise a directory stored earlier
// would stay in force.
void setrootdir() {
  if (!copyiffits(wxgen.rootdir, Paths::programDir())) wxgen.rootdir[0] = '\0';
}

void setpagedefaults() {
  wxgen.paperid = 1;
  wxgen.marginright = 0.5;
  wxgen.marginleft = 0.5;
  wxgen.margintop = 1.1;
  wxgen.marginbottom = 0.5;
}

void setgenvalues() {
  wxgen.nohwgl = 0;
  wxgen.sounds = 1;  // the defaults turn it off again
  setnumconstants();
  wxgen.bmcache = 1;

  _letter& t = wxgen.textlet;
  t.xoff = t.yoff = 0;
  t.size = -10;
  t.opaque = 1;
  t.sequence = 0;
  t.show = 0;
  t.savedint = 1;
  t.usepsfont = 0;
  t.color = rgb2cref(0, 0, 0);
  t.bgcolor = rgb2cref(255, 255, 255);
  // sizeof of a literal counts its terminator, so this proves at compile time that both face names
  // fit. That is why the two results below may be dropped although copyiffits is nodiscard; a
  // longer name fails the build instead of being lost silently.
  static_assert(sizeof t.face > sizeof "lucidux mono" && sizeof t.psfont > sizeof "Courier");
  static_cast<void>(copyiffits(t.face, "lucidux mono"));
  static_cast<void>(copyiffits(t.psfont, "Courier"));
  t.weight = 40;
  t.italic = 0;
  t.underline = 0;
  t.strikeout = 0;
}

void setappvalues() {
  wxgen.gausorient = 0;

  wxgen.appname = getappname();
  wxgen.helpzip = "wxOrvex.zip";
  wxgen.helpbook = "wxOrvex.hhp";
  // commandaction compares these two with the upper-cased last four characters of a path, so they
  // must stay in capitals and exactly four characters long, dot included. A lower-case value here
  // would never match.
  wxgen.strext = ".STR";
  wxgen.listext = ".ORD";
  wxgen.version = versiontext();
  wxgen.buildname = "wxOrvex_gen";
  wxgen.verdate = "(06/01/25)";

  therm.tlow = 400.0;
  therm.tinc = 200.0;
  therm.thigh = 1400.0;
  therm.motscale = 4.0;
  therm.fontfac = 5.0;
  therm.drawscale = 1.0;
  therm.minfreq = 20.0;
  therm.frames = 10;
  therm.animkind = 0;
  therm.cycles = 2;
  therm.showtemp = 1;
  therm.opaque = 0;

  wxgen.nosavequery = 0;
  wxgen.autorecalc = 1;

  wxgen.startwin = {10, 10, 500, 400, 0};
  // The copy takes the start window's size, so startwin must be filled first; only the place
  // changes, from 10,10 to 20,20.
  bc.wpgraph = wxgen.startwin;
  bc.wpgraph.x = bc.wpgraph.y = 20;
  // defwinpos is only read in this function, so it must hold its values before the call.
  bc.wplistinp = wxgen.defwinpos;
  bc.wplistinp.x = bc.wplistinp.y = 30;
  bc.wplisttot = wxgen.defwinpos;
  bc.wplisttot.x = bc.wplisttot.y = 40;
  bc.wpcalcout = wxgen.defwinpos;

  wxgen.datastate = DataState::none;
  rdiag(wxgen.rotinc);
  rdiag(wxgen.rottot);
  wxgen.backcolor = rgb2cref(200, 200, 200);  // the defaults set their own

  wxgen.scalemode = 2;
  wxgen.bmcache = 1;
  wxgen.mousemode = MouseMode::identify;
  wxgen.mousetool = MouseTool::identify;

  wxgen.prdpi = 300.0;
  wxgen.rasttype = 1;
  wxgen.rastsizex = wxgen.rastsizey = 3.0;
  wxgen.frameunits = 1;
  wxgen.rastdpi = 72.0;
}

// ---- window rectangles

void clampwindowplace(int& x, int& y) {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x > 1000) x = 20;
  if (y > 1000) y = 20;
}

// Works on a copy, so the stored record keeps its values. Widths of 100 and 4000 are kept, while
// 99 and 4001 give the default; the defaults themselves are not checked.
_winpos clampwindow(const _winpos& w, int defwidth, int defheight) {
  _winpos r = w;
  clampwindowplace(r.x, r.y);
  if (r.width <= 99 || r.width > 4000) r.width = defwidth;
  if (r.height <= 99 || r.height > 4000) r.height = defheight;
  return r;
}

_winpos startwindowrect() { return clampwindow(wxgen.startwin, 400, 300); }

// ---- page set-up margins

int margintomm(double inches) { return nint(inches * 25.399999618530273); }

// The way back does not restore the inches exactly, because margintomm has rounded: 0.5 inches
// become 13 mm, and 13 mm become about 0.512 inches.
double mmtomargin(int mm) { return mm / 25.4; }

// ---- the command line

std::string joincommandline(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += a + " ";
  // Removes the blank the loop puts after the last argument, along with white space at the outer
  // ends of the arguments. Arguments made of blanks alone therefore end as "", which commandfile
  // treats as no file.
  trim(text, true, true, false);
  return text;
}

// Takes four characters whatever they are and does not look for a dot: "a/b.cif" gives ".CIF",
// "data.json" gives "JSON" and "ab" gives "AB".
std::string commandkey(const std::string& path) {
  std::string key = path.size() > 4 ? path.substr(path.size() - 4) : path;
  // toupper is undefined for negative values, which a plain char can hold for bytes outside ASCII,
  // hence the cast to unsigned char.
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// Reads the extensions from wxgen, so setappvalues must have run before a key is judged.
CommandAction commandaction(const std::string& key) {
  if (key == wxgen.strext) return CommandAction::openstructure;
  if (key == wxgen.listext) return CommandAction::showlisting;
  return CommandAction::import;
}

// Fills `file` only after both checks, so on false it keeps what it held. Whether the file exists
// is not tested here; commandfileusable does that.
bool commandfile(const std::vector<std::string>& args, CommandFile& file) {
  std::string joined = joincommandline(args);
  if (joined.empty()) return false;
  std::string path = Paths::absolute(joined);
  // size() leaves out the terminator, so a path as long as the field is already one byte too long.
  if (path.size() >= sizeof wxgen.filepath) {
    msgbox("File name too long (at most " + std::to_string(sizeof wxgen.filepath - 1) + " characters): " + path);
    return false;
  }
  file.path = path;
  file.name = filenamepart(path);
  file.key = commandkey(path);
  file.action = commandaction(file.key);
  return true;
}

bool commandfileusable(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links: a link to a regular file passes, and a link whose target is gone
  // is reported as not found.
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT)
      msgbox("File not found: " + path);
    else
      msgbox("Cannot open file " + path + ": " + std::strerror(errno));
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    msgbox("This is a folder, not a file: " + path);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    // A pipe would block the start until something writes to it; a device may never end.
    msgbox("This is not a regular file: " + path);
    return false;
  }
  std::string why;
  // The file type says nothing about permission, so the file is really opened once. The handle is
  // closed again straight away, and the caller has to open the file itself.
  std::FILE* probe = openregular(path, &why);
  if (!probe) {
    msgbox("Cannot read file " + path + ": " + why);
    return false;
  }
  std::fclose(probe);
  return true;
}

// ---- options

CommandOption commandoption(const std::vector<std::string>& args) {
  // Only the first argument is examined. With "file.str --help" the program runs, and
  // joincommandline makes both words part of the file name.
  if (args.empty()) return CommandOption::run;
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") return CommandOption::help;
  if (first == "--version" || first == "-V") return CommandOption::version;
  if (first.size() > 1 && first[0] == '-' && first != "--") return CommandOption::unknown;
  return CommandOption::run;
}

std::vector<std::string> commandfileargs(const std::vector<std::string>& args) {
  // Drops one "--" only, so a second one belongs to the file name. A lone "--" leaves an empty
  // list, which commandfile answers with false.
  if (!args.empty() && args[0] == "--") return {args.begin() + 1, args.end()};
  return args;
}

std::string usagetext() {
  return "Usage: orvex [OPTION] [FILE]\n"
         "Builds, calculates, draws and analyses crystal and molecular structures.\n"
         "FILE is opened as a structure (.str), shown as a listing (.ord), or imported by its\n"
         "extension (.cif, .ins, .pdb and the other import formats).\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "  --             the next arguments name the file, even when they start with '-'\n";
}

// Uses no field of wxgen, so it can be called before setappvalues has filled the record.
std::string versiontext() { return getappname() + " V0.1"; }

// ---- the program directory

namespace {
// What the program reads from its directory; without them it runs on built-in settings.
const char* const programdatafiles[] = {"SCRPTR", "DEFAULTS", "ELEMENTS.COV", "ELEMENTS.ION", "DEFAULT.PNG", "html/"};
}  // namespace

std::vector<std::string> missingprogramfiles(const std::string& dir) {
  std::vector<std::string> missing;
  for (const char* name : programdatafiles) {
    std::string entry = name;
    bool folder = entry.back() == '/';
    struct stat st {};
    // The slash only marks a folder in the table: "html/" is looked up as "html", but goes into
    // the result with its slash.
    std::string path = dir + "/" + (folder ? entry.substr(0, entry.size() - 1) : entry);
    // An empty `dir` would turn the names into paths in the root directory, so it counts as
    // lacking everything. The type must match too: a plain file called html is still reported as
    // missing. st is read only after stat has succeeded.
    bool there = !dir.empty() && stat(path.c_str(), &st) == 0 && (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
    if (!there) missing.push_back(entry);
  }
  return missing;
}

void reportmissingprogramfiles() {
  const std::string& dir = Paths::programDir();
  std::vector<std::string> missing = missingprogramfiles(dir);
  if (missing.empty()) return;
  std::string list;
  for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
  msgbox("The program directory " + (dir.empty() ? std::string("(unknown)") : dir) + " lacks " + list +
         ".\nThe program runs with its built-in settings; what those files hold is missing.");
}

// ---- the current structure file

std::string filenamepart(const std::string& path) { return Paths::fileNameOf(path); }
std::string directorypart(const std::string& path) { return Paths::directoryOf(path); }

// commandfile checks the length against filepath alone, so a path it accepted must still pass the
// limits for the name and the directory here. Callers have to test for nullptr.
const char* writedatapath(const std::string& path) {
  std::string dir = directorypart(path);
  // Tested before any field changes, so that a path too long leaves all three as they were.
  if (path.size() >= sizeof wxgen.filepath || dir.size() >= sizeof wxgen.datapath ||
      filenamepart(path).size() >= sizeof wxgen.filename)
    return nullptr;
  if (!copyiffits(wxgen.filepath, path) || !copyiffits(wxgen.filename, filenamepart(path)) ||
      !copyiffits(wxgen.datapath, dir))
    return nullptr;
  wxgen.datadir = dir;
  // This points into the record itself, so the text behind it changes with the next successful
  // call.
  return wxgen.datapath;
}

void deleteall() { delallpt(); }
