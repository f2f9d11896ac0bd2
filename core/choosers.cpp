// What the file choosers start with.
#include "core/choosers.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "core/pathutil.h"
#include "core/paths.h"
#include "core/records.h"

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

struct Usual {
  const char* ext;
  const char* more;
};
// Looked up by `ext` only, so a pair that works both ways needs two rows: "ins" and "res" find
// each other, while "ent" does not find "pdb".
const Usual usual[] = {{"ins", "res"}, {"res", "ins"}, {"stw", "struct"}, {"pdb", "ent"}, {"log", "out"}};

// ".INS" gives "ins", then "res"; an empty extension or a lone dot gives an empty list, which
// leaves openfilter with its "All files" entry alone.
std::vector<std::string> extensions(const std::string& ext) {
  std::vector<std::string> all;
  std::string e = lower(ext);
  if (!e.empty() && e[0] == '.') e.erase(0, 1);
  if (e.empty()) return all;
  all.push_back(e);
  for (const Usual& u : usual)
    if (e == u.ext) all.push_back(u.more);
  return all;
}

}  // namespace

std::string chooserfolder(const std::string& lastfolder) {
  struct stat st {};
  if (!lastfolder.empty() && stat(lastfolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return lastfolder;
  return Paths::launchDir();
}

SaveFileRequest outputrequest(const std::string& message, const std::string& ext, const std::string& filter,
                              const std::string& namesuffix) {
  SaveFileRequest request{message, wxgen.datadir, "untitled" + namesuffix + "." + ext, ext, filter};
  // Bounded by the array's size, so a path that fills it without a terminating null is not read
  // past its end.
  const std::string structure(wxgen.filepath, strnlen(wxgen.filepath, sizeof wxgen.filepath));
  const std::string named = addext(structure, "." + ext);
  if (structure.empty() || Paths::fileNameOf(named).empty()) return request;
  const std::string name = Paths::fileNameOf(named);
  // Relies on the name ending in the dot and `ext`, and cuts them off to put the suffix before
  // them: "nacl.eps" loses 4 characters and becomes "nacl_powder.eps".
  request.name = name.substr(0, name.size() - ext.size() - 1) + namesuffix + "." + ext;
  if (!Paths::directoryOf(named).empty()) request.directory = Paths::directoryOf(named);
  return request;
}

std::string usualpatterns(const std::string& ext) {
  std::string shown;
  for (const std::string& e : extensions(ext)) shown += (shown.empty() ? "*." : ";*.") + e;
  return shown;
}

std::string openfilter(const std::string& description, const std::string& ext) {
  std::string patterns;
  for (const std::string& e : extensions(ext)) {
    if (!patterns.empty()) patterns += ";";
    patterns += "*." + e;
    // An extension without letters equals its upper case and is listed once.
    if (upper(e) != e) patterns += ";*." + upper(e);
  }
  std::string filter;
  if (!patterns.empty()) filter = description + " (" + usualpatterns(ext) + ")|" + patterns + "|";
  return filter + "All files (*.*)|*.*";
}
