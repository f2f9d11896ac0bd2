#include "settings/filestores.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "core/atomicfile.h"
#include "core/lineio.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string userfile(const std::string& name) {
  const std::string dir = Paths::userDir();
  return dir.empty() ? "" : dir + "/" + name;
}

// The physical lines of a text file; false when it cannot be opened.
bool readlines(const std::string& path, std::vector<std::string>& lines) {
  std::FILE* fp = openregular(path);
  if (!fp) return false;
  std::string line;
  while (readline(fp, line)) lines.push_back(line);
  std::fclose(fp);
  return true;
}

enum class Written { ok, notopened, failed };

Written writetext(const SettingsSet& set) {
  const std::string target = userfile(set.file);
  if (target.empty()) return Written::notopened;
  AtomicFile file(target);
  if (!file.open()) return Written::notopened;
  // The text is made only once the file is open: writing changes some values in memory.
  if (!file.puts(settextfile(set)) || !file.commit()) return Written::failed;
  return Written::ok;
}

bool grouppresent(ConfigStore* config, const SettingsSet& set) {
  std::string value;
  return config && config->read(std::string(set.group) + "/" + set.begin, value);
}

}  // namespace

std::string settingsfiletoread(const std::string& name) {
  const std::string user = userfile(name);
  if (exists(user)) return user;
  const std::string shipped = Paths::programFile(name);
  if (!Paths::programDir().empty() && exists(shipped)) return shipped;
  return "";
}

// ---- SCRPTR

int FileSettingsStores::writescconfig() {
  if (config_ && writesetgroup(scrptrset(), *config_)) return 1;
  msgbox("Error writing SCRPTR part of Config file");
  return 0;
}

int FileSettingsStores::readscconfig() {
  if (!grouppresent(config_, scrptrset())) return 0;
  loadbuiltinsc();  // entries missing from the group keep their built-in values
  scgroupread = readsetgroup(scrptrset(), *config_);
  rebuildscstate();
  return 1;
}

void FileSettingsStores::writesc() {
  switch (writetext(scrptrset())) {
    case Written::ok: break;
    case Written::notopened: msgbox("Could not open SCRPTR for write"); break;
    case Written::failed: msgbox("Error writing SCRPTR file"); break;
  }
}

void FileSettingsStores::readsc() {
  loadbuiltinsc();
  // The data directory is where the program was started unless the file names another.
  std::snprintf(wxgen.datapath, sizeof wxgen.datapath, "%s",
                Paths::launchDir().size() < sizeof wxgen.datapath ? Paths::launchDir().c_str() : "");
  const std::string path = settingsfiletoread(scrptrset().file);
  std::vector<std::string> lines;
  if (path.empty()) {
    // No file yet: the built-in values stay and reach the group at exit.
  } else if (!readlines(path, lines)) {
    msgbox("Could not open SCRPTR");
  } else if (readsettext(scrptrset(), lines) != 0) {
    msgbox("Error reading SCRPTR file");
  }
  rebuildscstate();
}

// ---- DEFAULTS

int FileSettingsStores::writedefconfig() {
  if (config_ && writesetgroup(defaultsset(), *config_)) return 1;
  msgbox("Error writing DEFAULTS part of Config file");
  return 0;
}

int FileSettingsStores::readdefconfig() {
  if (!grouppresent(config_, defaultsset())) return 0;
  bc.shadinit = 0;  // the shading tables are built again before the next drawing
  defgroupread = readsetgroup(defaultsset(), *config_);
  return 1;
}

void FileSettingsStores::wrtdflt() {
  if (writetext(defaultsset()) != Written::ok) msgbox("Error writing DEFAULTS file");
}

void FileSettingsStores::reddflt() {
  bc.shadinit = 0;
  const std::string path = settingsfiletoread(defaultsset().file);
  std::vector<std::string> lines;
  if (path.empty()) {
    // The first start of this user: the defaults in effect become the user's file.
    wrtdflt();
  } else if (!readlines(path, lines)) {
    msgbox("Could not open DEFAULTS file");
    // A user's file that cannot be read is left alone; otherwise the user gets a fresh one.
    if (!exists(userfile(defaultsset().file))) wrtdflt();
  } else if (readsettext(defaultsset(), lines) != 0) {
    // The file stays as it is: the values read before the fault are in force.
    msgbox("Error reading DEFAULTS file");
  }
}
