/*
 * Carries the settings file between disk and memory as raw bytes, with no parsing here. Reading
 * tells a missing file from one that cannot be read. A damaged file is renamed to a free name, and
 * that name, or an empty string, goes on to the message. Writing goes through AtomicFile, so the
 * target changes only at commit.
 */
#include "settings/configfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/atomicfile.h"
#include "core/lineio.h"
#include "core/uimessages.h"

ConfigFileState readconfigfile(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  error.clear();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return ConfigFileState::absent;
    error = std::strerror(errno);
    return ConfigFileState::unreadable;
  }
  // A pipe or a device in its place would block the start or never end.
  std::FILE* fp = openregular(path, &error);
  if (!fp) return ConfigFileState::unreadable;
  const bool ok = readall(fp, bytes);
  std::fclose(fp);
  if (!ok) {
    // Drops a partly read file so that the caller never sees half the settings.
    bytes.clear();
    error = "read error";
    return ConfigFileState::unreadable;
  }
  return ConfigFileState::read;
}

std::string keepdamagedconfig(const std::string& path) {
  // An earlier damaged copy is never overwritten.
  for (int n = 1; n < 1000; ++n) {
    std::string kept = path + ".damaged";
    if (n > 1) kept.append(".").append(std::to_string(n));
    // Taken names are skipped because rename would silently replace an existing file.
    if (access(kept.c_str(), F_OK) == 0) continue;
    return std::rename(path.c_str(), kept.c_str()) == 0 ? kept : "";
  }
  return "";
}

void reportdamagedconfig(const std::string& path, const std::string& kept) {
  std::string text = "The settings file " + path + " is damaged.\nThe built-in settings are used";
  if (kept.empty())
    text += "; the damaged file could not be set aside and is left as it is.";
  else
    text += "; the damaged file was kept as " + kept + ".";
  msgbox(text);
}

bool writeconfigfile(const std::string& path, const std::string& bytes) {
  AtomicFile file(path);
  bool ok = file.open() && file.puts(bytes) && file.commit();
  if (!ok) {
    // Saved first, since abandon() may change errno.
    int err = errno;
    file.abandon();
    msgbox("The settings could not be written to " + path + " (" + std::strerror(err) + ").");
  }
  return ok;
}
