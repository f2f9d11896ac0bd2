/*
 * Builds file names as strings and tests directories without entering them. The fixed-buffer
 * overloads call the string ones and copy the finished result with copyiffits, so a name that does
 * not fit `out` becomes "" there, not a cut-off name. setrootpath and setdatapath pass their wxgen
 * fields to enterable, which wants an existing directory with search permission.
 */
#include "core/pathutil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "core/paths.h"
#include "core/records.h"
#include "core/textutil.h"

namespace {

// Position of the extension dot of the file name in `s`, or npos.
std::size_t extensionDot(const std::string& s) {
  // Scans backwards and stops at index 1, so s[i - 1] exists and a dot in first place never
  // counts: "a.b.c" gives 3, ".x" gives npos.
  for (std::size_t i = s.size(); i-- > 1;) {
    char c = s[i];
    if (c == '/' || c == '\\' || c == ':') return std::string::npos;
    if (c == '.') {
      char before = s[i - 1];
      return before == '/' || before == '\\' || before == ':' ? std::string::npos : i;
    }
  }
  return std::string::npos;
}

int enterable(const char* dir, std::size_t size) {
  std::string d(dir, strnlen(dir, size));
  struct stat st;
  if (d.empty() || stat(d.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  return access(d.c_str(), X_OK) == 0 ? 0 : -1;
}

}  // namespace

std::string addext(std::string_view in, std::string_view ext) {
  std::string s(in);
  trim(s, true, true, false);
  std::size_t dot = extensionDot(s);
  if (dot != std::string::npos) s.resize(dot);
  s += ext;
  return s;
}

char* addext(char* out, std::size_t outsize, char* in, std::size_t insize, const char* ext) {
  std::string source = in ? std::string(in, strnlen(in, insize)) : std::string();
  std::string trimmed = source;
  trim(trimmed, true, true, false);
  bool hadDot = extensionDot(trimmed) != std::string::npos;
  std::string result = addext(source, ext ? ext : "");
  if (!copyiffits(out, outsize, result)) {
    if (out && outsize) out[0] = '\0';
    return out;
  }
  // hadDot was taken before `in` could change; a name that had an extension stays as the caller
  // wrote it.
  if (!hadDot && copyiffits(in, insize, result)) return in;
  return out;
}

std::string makerootpath(std::string_view name) { return Paths::userFile(std::string(name)); }

char* makerootpath(char* out, std::size_t outsize, const char* name) {
  if (!copyiffits(out, outsize, makerootpath(name ? name : "")) && out && outsize) out[0] = '\0';
  return out;
}

int setrootpath() { return enterable(wxgen.rootdir, sizeof wxgen.rootdir); }
int setdatapath() { return enterable(wxgen.datapath, sizeof wxgen.datapath); }
