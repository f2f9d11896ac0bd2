// Writing a file so that it is either wholly replaced or left as it was: the text goes to a
// temporary file in the target's folder, every write is checked, and only a complete, flushed
// and synced file is renamed over the target. A symbolic link is written through to the file
// it names (which need not exist yet), so the link stays; a write-protected file, or anything
// that is not a regular file, is never replaced.
#pragma once
#include <cstdio>
#include <string>

class AtomicFile {
 public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();  // an uncommitted temporary file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False, and nothing made, when the target may not be replaced or the temporary file
  // cannot be created.
  [[nodiscard]] bool open();
  std::FILE* fp() const { return fp_; }
  bool printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  bool puts(const std::string& text);
  bool failed() const;            // any write failed so far
  // Writes `size` bytes over what was written at `offset` (a header completed at the end);
  // false, with the file failed, when that reaches past what was written or the write fails.
  [[nodiscard]] bool patch(long offset, const void* bytes, std::size_t size);
  [[nodiscard]] bool commit();                  // flush, sync, close, rename; false leaves the target unchanged
  void abandon();                 // close and remove the temporary file
  const std::string& target() const { return target_; }  // as given, links not followed

  // Test hook: every AtomicFile opened afterwards fails its writes once `bytes` bytes have
  // been written; a negative value switches it off.
  static void failAfterBytes(long bytes);

 private:
  std::string target_, temp_, resolved_;
  std::FILE* fp_ = nullptr;
  int fd_ = -1;
  long written_ = 0;
  long failAt_ = -1;
  bool error_ = false;
  friend struct AtomicFileCookie;
};
