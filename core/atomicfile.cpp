#include "core/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "core/paths.h"

namespace {

long injectedFailure = -1;

// The file a path names at the end of its symbolic links, followed by hand so that a link to
// a file that does not exist yet (dangling) gives that file. Empty for a loop of links.
std::string linktarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) return "";
    std::string next(buf.data(), static_cast<std::size_t>(n));
    if (next.empty()) return "";
    if (next[0] != '/') {
      std::string dir = Paths::directoryOf(path);
      next = (dir.empty() ? std::string() : dir == "/" ? "/" : dir + "/") + next;
    }
    path = next;
  }
  return "";
}

// A file that exists may be replaced only when it is a regular file the user may write to.
// The mode bits count even where access() lets the superuser write anyway.
bool replaceable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

}  // namespace

// The stream's write function: the count of bytes taken, or 0 on an error (never a negative
// count, which the stream library takes for a count and then copies on from past the data).
// After a failure nothing more goes to the file: it will be removed.
struct AtomicFileCookie {
  static ssize_t write(void* cookie, const char* buf, size_t size) {
    auto* f = static_cast<AtomicFile*>(cookie);
    if (f->error_) return fail(ENOSPC);
    if (f->failAt_ >= 0 && f->written_ + static_cast<long>(size) > f->failAt_) {
      const auto room = static_cast<size_t>(f->failAt_ - f->written_);
      if (room > 0 && ::write(f->fd_, buf, room) > 0) f->written_ += static_cast<long>(room);
      f->error_ = true;
      return fail(ENOSPC);
    }
    size_t done = 0;
    while (done < size) {
      const ssize_t n = ::write(f->fd_, buf + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        f->error_ = true;
        return fail(n < 0 ? errno : ENOSPC);
      }
      done += static_cast<size_t>(n);
      f->written_ += static_cast<long>(n);
    }
    return static_cast<ssize_t>(size);
  }
  static ssize_t fail(int error) {
    errno = error;
    return 0;
  }
  static int close(void*) { return 0; }
};

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::failAfterBytes(long bytes) { injectedFailure = bytes; }

bool AtomicFile::open() {
  abandon();
  resolved_ = linktarget(target_);
  if (resolved_.empty() || !replaceable(resolved_)) return false;
  temp_ = Paths::tempBeside(resolved_);
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    temp_.clear();
    return false;
  }
  // Keep the mode of a file that is replaced.
  struct stat st;
  if (stat(resolved_.c_str(), &st) == 0) fchmod(fd_, st.st_mode & 07777);
  written_ = 0;
  error_ = false;
  failAt_ = injectedFailure;
  cookie_io_functions_t io{};
  io.write = &AtomicFileCookie::write;
  io.close = &AtomicFileCookie::close;
  fp_ = fopencookie(this, "w", io);
  if (!fp_) {
    abandon();
    return false;
  }
  return true;
}

bool AtomicFile::printf(const char* fmt, ...) {
  if (!fp_) return false;
  va_list ap;
  va_start(ap, fmt);
  int n = std::vfprintf(fp_, fmt, ap);
  va_end(ap);
  if (n < 0) error_ = true;
  return !error_;
}

bool AtomicFile::puts(const std::string& text) {
  if (!fp_) return false;
  if (std::fwrite(text.data(), 1, text.size(), fp_) != text.size()) error_ = true;
  return !error_;
}

bool AtomicFile::patch(long offset, const void* bytes, std::size_t size) {
  if (!fp_ || std::fflush(fp_) != 0 || failed()) {
    error_ = true;
    return false;
  }
  if (offset < 0 || offset > written_ || static_cast<std::size_t>(written_ - offset) < size) {
    error_ = true;
    return false;
  }
  const auto* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = pwrite(fd_, p, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = true;
      return false;
    }
    p += n;
    offset += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFile::failed() const { return error_ || (fp_ && std::ferror(fp_)); }

bool AtomicFile::commit() {
  if (!fp_) return false;
  bool ok = std::fflush(fp_) == 0 && !failed();
  std::fclose(fp_);
  fp_ = nullptr;
  ok = ok && !error_ && fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok) ok = std::rename(temp_.c_str(), resolved_.c_str()) == 0;
  if (!ok) unlink(temp_.c_str());
  temp_.clear();
  return ok;
}

void AtomicFile::abandon() {
  if (fp_) {
    std::fclose(fp_);
    fp_ = nullptr;
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    temp_.clear();
  }
}
