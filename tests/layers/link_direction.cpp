// Checks every call of the program's own code, as the compiler left it in the object files,
// against the direction of the layers (tests/layers/layertable.h): a symbol an object takes
// from another folder must belong to a folder the table lets it use. The include check sees
// what a file reads; this one sees what it calls, also through a declaration written by hand.
//   link_direction <list file>...
// Each list file names object files, one a line, as the build leaves them
// (.../CMakeFiles/<target>.dir/<folder>/<file>.o). Prints each call that goes the wrong way and
// exits 1 when there is one.
#include <cxxabi.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/layers/layertable.h"

namespace {

// The standard output of nm run on `objects` (no shell: the paths are passed as they are).
bool symbolsof(const std::vector<std::string>& objects, std::string& out) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    dup2(pipefd[1], 1);
    close(pipefd[0]);
    close(pipefd[1]);
    std::vector<char*> argv{const_cast<char*>("nm"), const_cast<char*>("-P"), const_cast<char*>("-A")};
    for (const std::string& o : objects) argv.push_back(const_cast<char*>(o.c_str()));
    argv.push_back(nullptr);
    execvp("nm", argv.data());
    _exit(127);
  }
  close(pipefd[1]);
  char buffer[65536];
  ssize_t n;
  while ((n = read(pipefd[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string demangled(const std::string& name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? text.get() : name;
}

// The source path of an object below its target's folder, from the first folder of the
// program on: "calc/atomin.cpp" for .../CMakeFiles/orvexcore.dir/calc/atomin.cpp.o.
std::string sourceof(const std::string& object, const layers::Layers& table) {
  std::string rest = object;
  const std::size_t dir = rest.rfind(".dir/");
  if (dir != std::string::npos) rest = rest.substr(dir + 5);
  if (rest.size() > 2 && rest.compare(rest.size() - 2, 2, ".o") == 0) rest.resize(rest.size() - 2);
  while (!rest.empty()) {
    const std::string folder = layers::folderof(rest);
    if (!folder.empty() && table.known(folder)) return rest;
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos) break;
    rest = rest.substr(slash + 1);
  }
  return "";
}

struct Symbol {
  std::string name;
  char type;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: link_direction <list file>...\n");
    return 2;
  }
  const layers::Layers table;
  int faults = 0;
  auto fault = [&faults](const std::string& text) {
    std::printf("%s\n", text.c_str());
    ++faults;
  };

  std::vector<std::string> objects;
  std::map<std::string, std::string> source;  // object -> source path
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) {
      fault(std::string("cannot read ") + argv[i]);
      continue;
    }
    for (std::string line; std::getline(in, line);) {
      // Only object files: the list of a target names its precompiled header too.
      if (line.size() < 2 || line.compare(line.size() - 2, 2, ".o") != 0) continue;
      const std::string s = sourceof(line, table);
      if (s.empty()) {
        fault(line + " is in no folder of the program");
        continue;
      }
      objects.push_back(line);
      source[line] = s;
    }
  }
  if (objects.empty()) fault("no object files named");

  // Every symbol of every object, in chunks that keep the command line short.
  std::map<std::string, std::vector<Symbol>> symbols;
  for (std::size_t first = 0; first < objects.size(); first += 200) {
    std::vector<std::string> chunk(objects.begin() + static_cast<long>(first),
                                   objects.begin() + static_cast<long>(std::min(objects.size(), first + 200)));
    std::string text;
    if (!symbolsof(chunk, text)) {
      fault("nm failed on the object files");
      break;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(pos, end - pos);
      pos = end + 1;
      // "<object>: <name> <type> [<value> <size>]"
      const std::size_t colon = line.find(": ");
      if (colon == std::string::npos) continue;
      const std::string object = line.substr(0, colon);
      const std::size_t name = colon + 2, blank = line.find(' ', name);
      if (blank == std::string::npos || blank + 1 >= line.size()) continue;
      symbols[object].push_back({line.substr(name, blank - name), line[blank + 1]});
    }
  }

  // Where each symbol is defined for good: functions, data, constants. Weak definitions
  // (inline functions, templates, vtables of classes defined in headers) belong to no folder.
  const std::string strong = "TDBRGS";
  std::map<std::string, std::set<std::string>> definedin;
  for (const auto& [object, list] : symbols)
    for (const Symbol& s : list)
      if (strong.find(s.type) != std::string::npos) definedin[s.name].insert(layers::folderof(source[object]));

  std::set<std::string> reported;
  for (const auto& [object, list] : symbols) {
    const std::string from = layers::folderof(source[object]);
    for (const Symbol& s : list) {
      if (s.type != 'U') continue;
      const auto it = definedin.find(s.name);
      if (it == definedin.end()) continue;
      for (const std::string& to : it->second) {
        if (table.allows(from, to)) continue;
        const std::string text = source[object] + ": calls " + demangled(s.name) + " of " + to + ", which " + from +
                                 " may not use";
        if (reported.insert(text).second) fault(text);
      }
    }
  }
  if (faults) std::printf("%d call(s) against the direction of the layers\n", faults);
  return faults ? 1 : 0;
}
