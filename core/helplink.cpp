// Help-viewer link: names, arguments and the connection schedule.
#include "core/helplink.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>

#include "core/paths.h"

std::string helpPageForKey(const std::string& key) {
  std::string page = key;
  auto at = page.find("STR_");
  if (at != std::string::npos) page.replace(at, 4, "HIDD_");
  page += ".HTM";
  for (char& c : page) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return page;
}

bool isPlainPageName(const std::string& page) {
  if (page.empty() || page.size() > 255 || page[0] == '.') return false;
  for (char c : page) {
    bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string missingHelpPage(const std::string& page) {
  std::string name;
  for (char c : page) {
    switch (c) {
      case '<': name += "&lt;"; break;
      case '>': name += "&gt;"; break;
      case '&': name += "&amp;"; break;
      case '"': name += "&quot;"; break;
      default: name += c;
    }
  }
  return "<html><head><title>No help page</title></head><body><h3>No help page: " + name + "</h3></body></html>";
}

std::string helpViewerTitle(const std::string& appname) {
  std::string title = appname + " Help";
  for (char& c : title)
    if (c == ' ') c = '_';
  return title;
}

std::string helpTitleFromArgument(const std::string& argument) {
  std::string title = argument;
  for (char& c : title)
    if (c == '_') c = ' ';
  return title;
}

namespace {
// Another user who could write into the directory could put a socket of theirs in place.
bool privatetothisuser(const std::string& dir) {
  struct stat st;
  return !dir.empty() && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         !(st.st_mode & (S_IWGRP | S_IWOTH));
}
}  // namespace

std::string helpServicePath(const std::string& appname) {
  // A runtime directory that will not do (missing, shared, too deep for a socket name) must not
  // leave Help dead: the private folder in /tmp takes its place.
  for (const std::string& dir : {Paths::runtimeDir(), Paths::tempRuntimeDir()}) {
    std::string path = dir + "/" + appname + "-helpview";
    if (privatetothisuser(dir) && path.size() < sizeof(sockaddr_un{}.sun_path)) return path;
  }
  return "";
}

bool connectHelpViewer(const HelpConnectSteps& steps) {
  if (steps.connect()) return true;
  if (!steps.startViewer()) return false;
  for (int retries = 0;; ++retries) {
    steps.waitOneSecond();
    if (retries > 4 && !steps.askRetry()) return false;
    if (steps.connect()) return true;
  }
}
