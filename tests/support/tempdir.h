// A temporary directory removed with everything in it when the test ends.
#pragma once
#include <dirent.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TempDir {
 public:
  // In the temporary folder, or in `base`.
  explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string tmpl = (base / "orvex-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    path_ = made ? made : "";
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  size_t entries() const {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator(path_)) (void)e, ++n;
    return n;
  }

 private:
  std::string path_;
};

// Where a folder for sockets goes: the temporary folder when a socket name in a folder of it
// fits (108 bytes), else /tmp.
inline std::filesystem::path socketbase() {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  return temp.string().size() + 40 < sizeof(sockaddr_un{}.sun_path) ? temp : std::filesystem::path("/tmp");
}
