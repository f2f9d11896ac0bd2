// The per-user configuration file ($HOME/.ORVEX) as bytes on disk: read at start, set aside
// when it is damaged so that nothing of it is lost, and written wholly or not at all at exit.
// The GUI library parses and formats the text (settings/wx/wxconfigstore.h).
#pragma once
#include <string>

// What start-up found of the file.
enum class ConfigFileState { absent, read, unreadable };
// The bytes of `path`; absent when there is no such file. A directory or a file that cannot be
// read is unreadable, with the reason in `error`.
ConfigFileState readconfigfile(const std::string& path, std::string& bytes, std::string& error);

// Renames the damaged file `path` to the first free name of `path`.damaged, `path`.damaged.2,
// ...; returns the new name, "" when the rename failed (the file then stays as it was).
std::string keepdamagedconfig(const std::string& path);
// The one message about a damaged file: which file, that the built-in settings are used, and
// where the damaged one was kept (`kept`; "" when it could not be set aside).
void reportdamagedconfig(const std::string& path, const std::string& kept);

// Writes `bytes` into `path` through a temporary file that is removed whatever happens; on
// failure one message names the file and the target is left as it was.
[[nodiscard]] bool writeconfigfile(const std::string& path, const std::string& bytes);
