// Where the program's files are: the read-only program directory (found from the running
// executable), the per-user directory for everything the program writes, and the directory
// the program was started in. No code changes the working directory; paths are made absolute.
#pragma once
#include <string>

namespace Paths {

// Directory of the running executable, read through /proc/<pid>/exe; "" if unknown.
const std::string& programDir();
// `name` inside the program directory.
std::string programFile(const std::string& name);

// $XDG_DATA_HOME/orvex, else ~/.local/share/orvex; created on first use. "" if it cannot be.
std::string userDir();
// `name` inside the per-user directory; "" without one, so that nothing is written into the
// directory the program runs in.
std::string userFile(const std::string& name);

// Directory the program was started in (captured on first use, so call early).
const std::string& launchDir();
// Absolute form of `path`, relative ones taken against the launch directory.
std::string absolute(const std::string& path);

// The file-name part of `path` (after the last '/'), and its directory ("/" for a file in the
// root, "" without any '/').
std::string fileNameOf(const std::string& path);
std::string directoryOf(const std::string& path);

// A file named inside the file `from` (a symmetry file, an include): `name` in the folder of
// `from`. "" for a name that would leave that folder (absolute, or going up with "..").
std::string inFolderOf(const std::string& from, const std::string& name);

// Per-user runtime directory for sockets: $XDG_RUNTIME_DIR, else tempRuntimeDir().
std::string runtimeDir();
// /tmp/orvex-<uid>, made (mode 700) when missing.
std::string tempRuntimeDir();

// Unique temporary file name beside `target` (same folder, so a rename is atomic).
std::string tempBeside(const std::string& target);

// Tests point the directories elsewhere; "" restores the default.
void overrideProgramDir(const std::string& dir);
void overrideUserDir(const std::string& dir);

}  // namespace Paths
