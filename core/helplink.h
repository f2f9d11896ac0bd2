// The parts of the help-viewer link that need no window: page names, the viewer's arguments,
// where its socket lives, and the order of connection attempts.
#pragma once
#include <functional>
#include <string>

// Help page of a dialog: the first "STR_" of its key becomes "HIDD_", ".HTM" follows, and the
// whole name is lower-cased ("STR_RESETSC" gives "hidd_resetsc.htm", "MYKEY" "mykey.htm").
std::string helpPageForKey(const std::string& key);

// A page name the viewer may open: a plain file name inside its pages folder.
bool isPlainPageName(const std::string& page);

// The page the viewer shows for a page it does not have: "No help page: <name>".
std::string missingHelpPage(const std::string& page);

// The title handed to the viewer: application name + " Help", blanks as "_".
std::string helpViewerTitle(const std::string& appname);
// The viewer's title back from its argument ("_" as blanks).
std::string helpTitleFromArgument(const std::string& argument);

// The socket the viewer listens on: appname + "-helpview" in the per-user runtime directory,
// else in Paths::tempRuntimeDir(); "" when neither is private to this user.
std::string helpServicePath(const std::string& appname);

// One connection request. `connect` tries once; when it fails `startViewer` runs the viewer
// (false when it cannot be started), then the attempts follow one second apart: five without
// asking, then each after `askRetry` says yes.
struct HelpConnectSteps {
  std::function<bool()> connect;
  std::function<bool()> startViewer;
  std::function<void()> waitOneSecond;
  std::function<bool()> askRetry;
};
[[nodiscard]] bool connectHelpViewer(const HelpConnectSteps& steps);
