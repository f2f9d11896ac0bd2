// Writer of the binary modes file.
#include "import/mdswriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"

// Builds the modes file front to back and patches it at the end. create reserves the count and a
// zeroed position table, beginmode and vector append the modes, and finish seeks back to fill in
// both before the stream passes to wxgen. A failed write or seek sets error_, which failed() turns
// into a message and abandon. Each beginmode must be followed by bc.mdnatom calls of vector, which
// are not counted here.
void closemodesfile() {
  if (wxgen.mdstate != 0 && wxgen.mdfp) std::fclose(wxgen.mdfp);
  wxgen.mdfp = nullptr;
  wxgen.mdstate = 0;
}

// After finish fp_ is null, so a completed file outlives the writer; calling abandon then would
// close it as the program's modes file.
MdsWriter::~MdsWriter() {
  if (fp_) abandon();
  std::free(positions_);
}

bool MdsWriter::create(const std::string& path, int capacity) {
  declined_ = false;
  std::error_code ec;
  std::filesystem::path target = path;
  // A link is written through, so that it stays a link.
  if (std::filesystem::is_symlink(target, ec)) target = std::filesystem::weakly_canonical(target, ec);
  const bool exists = std::filesystem::exists(target, ec);
  if (exists) {
    char text[400];
    std::snprintf(text, sizeof text, "The file %s exists - replace it?", path.c_str());
    declined_ = askyesno(text, "") != MB_YES;
    if (declined_) return false;
  }
  // These refusals come before closemodesfile, so the modes file in use stays open. The path must
  // leave room for its NUL because finish stores it in wxgen.mdfile.
  if ((exists && (!std::filesystem::is_regular_file(target, ec) || access(target.c_str(), W_OK) != 0)) ||
      capacity < 0 || target.string().size() >= sizeof wxgen.mdfile) {
    msgbox(".mds file open failed");
    return false;
  }
  closemodesfile();
  // Not AtomicFile: its stream cannot seek, and the counts and positions are written again at
  // the end. The same rule holds: a temporary file beside the target, renamed when complete.
  target_ = target.string();
  temp_ = target_ + ".XXXXXX";
  std::vector<char> name(temp_.begin(), temp_.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd >= 0) {
    temp_ = name.data();
    (void)fchmod(fd, 0644);  // a modes file like any other, not the temporary file's 0600
    fp_ = fdopen(fd, "w+b");
    if (!fp_) {
      close(fd);
      std::remove(temp_.c_str());
    }
  }
  // The extra element keeps the request above zero bytes for capacity 0, so that null can only
  // mean failure.
  positions_ = static_cast<std::int64_t*>(std::calloc(static_cast<std::size_t>(capacity) + 1, sizeof *positions_));
  if (!fp_ || !positions_) {
    if (fp_) abandon();
    msgbox(".mds file open failed");
    return false;
  }
  capacity_ = capacity;
  modes_ = 0;
  error_ = false;

  char title[80] = {};
  std::memcpy(title, bc.mdtitle, strnlen(bc.mdtitle, sizeof bc.mdtitle - 1));
  const std::int32_t natom = bc.mdnatom, nmap = bc.mdnmap, nmode = capacity;
  write(title, sizeof title);
  write(&natom, sizeof natom);
  write(&nmap, sizeof nmap);
  countpos_ = std::ftell(fp_);
  write(&nmode, sizeof nmode);
  for (int k = 0; k < bc.mdnmap && k < static_cast<int>(sizeof bc.mdatmap / sizeof bc.mdatmap[0]); ++k) {
    const std::int32_t v = bc.mdatmap[k];
    write(&v, sizeof v);
  }
  // Without secondary atoms and with capacity 4, the count stands at 80 + 4 + 4 = 88, the table at
  // 92 and the first mode at 92 + 4 x 16 = 156.
  tablepos_ = std::ftell(fp_);
  const unsigned char zero[16] = {};
  for (int k = 0; k < capacity; ++k) write(zero, sizeof zero);
  return !failed();
}

// After the first failure later writes do nothing, so a caller can chain several and test failed()
// once.
bool MdsWriter::write(const void* data, std::size_t size) {
  if (!fp_ || error_) return false;
  if (std::fwrite(data, 1, size, fp_) != size) error_ = true;
  return !error_;
}

bool MdsWriter::failed() {
  if (!error_) return false;
  msgbox("File write failed");
  abandon();
  return true;
}

bool MdsWriter::beginmode(_mode& m) {
  if (!fp_ || modes_ >= capacity_) return false;
  const long at = std::ftell(fp_);
  const std::int64_t pos = at;
  std::memset(m.filepos, 0, sizeof m.filepos);
  std::memcpy(m.filepos, &pos, sizeof pos);
  positions_[modes_++] = pos;
  write(&m, sizeof m);
  return !failed();
}

bool MdsWriter::vector(double a1, double a2, double a3, double length) {
  const double v[4] = {a1, a2, a3, length};
  write(v, sizeof v);
  return !failed();
}

bool MdsWriter::finish(int count) {
  if (!fp_) return false;
  // Only modes begun have a position, so a larger count is cut: 6 asked with 4 begun gives 4.
  // Table entries past the count stay zero.
  count = std::max(0, std::min(count, modes_));
  const std::int32_t n = count;
  if (std::fseek(fp_, countpos_, SEEK_SET) != 0) error_ = true;
  write(&n, sizeof n);
  if (!error_ && std::fseek(fp_, tablepos_, SEEK_SET) != 0) error_ = true;
  const unsigned char zero[8] = {};
  for (int k = 0; k < count; ++k) {
    write(&positions_[k], sizeof positions_[k]);
    write(zero, sizeof zero);
  }
  // The data go to disk before the rename, so that the target name does not come to stand for a
  // half-stored file.
  if (!error_ && (std::fflush(fp_) != 0 || fsync(fileno(fp_)) != 0)) error_ = true;
  if (!error_ && std::rename(temp_.c_str(), target_.c_str()) != 0) error_ = true;
  if (failed()) return false;
  std::rewind(fp_);
  wxgen.mdfp = fp_;
  wxgen.mdstate = 2;
  fp_ = nullptr;
  std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", target_.c_str());
  bc.mdnmode = count;
  return true;
}

void MdsWriter::abandon() {
  if (fp_) {
    std::fclose(fp_);
    fp_ = nullptr;
    std::remove(temp_.c_str());
  }
  closemodesfile();
  bc.mdnmode = 0;
}
