// Reader of the binary vibration-modes file.
#include "diffraction/mdsfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

constexpr std::int64_t HEADER = 92;     // title, A, S, M
constexpr std::int64_t MODEREC = 56;    // species, four reals, position record
constexpr std::int64_t VECREC = 32;     // three components and the length
constexpr int MAXMAP = sizeof bc.mdatmap / sizeof bc.mdatmap[0];

// The file this reader opened last, so that a failed open can name the one still in use.
std::FILE* openedfp = nullptr;
std::string openedpath;
dev_t openeddev = 0;  // and which file it is, should the stream have been replaced meanwhile
ino_t openedino = 0;

bool sameasopened(std::FILE* fp) {
  struct stat st;
  return fp == openedfp && fstat(fileno(fp), &st) == 0 && st.st_dev == openeddev && st.st_ino == openedino;
}
_mode* heldmodes = nullptr;  // the table it made, and its room
int heldroom = 0;

std::int32_t le32(const unsigned char* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

std::int64_t le64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<std::int64_t>(v);
}

double lereal(const unsigned char* p) {
  const std::uint64_t bits = static_cast<std::uint64_t>(le64(p));
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The mode records keep their position as the program's 64-bit offset and 8 zero bytes.
void setposition(_mode& m, std::int64_t pos) {
  std::memset(m.filepos, 0, sizeof m.filepos);
  std::memcpy(m.filepos, &pos, sizeof pos);
}

std::int64_t positionof(const _mode& m) {
  std::int64_t pos;
  std::memcpy(&pos, m.filepos, sizeof pos);
  return pos;
}

// Fields of a 56-byte mode record; the position stays the caller's.
void takerecord(_mode& m, const unsigned char* r) {
  std::memcpy(m.species, r, sizeof m.species);
  m.species[sizeof m.species - 1] = '\0';
  m.freq = lereal(r + 8);
  m.ir = lereal(r + 16);
  m.raman = lereal(r + 24);
  m.depol = lereal(r + 32);
}

// One positioned read of the whole block; the stream's buffer is bypassed, so that scattered
// mode records cost a small read each, not a buffer refill.
bool readat(std::FILE* fp, std::int64_t pos, void* to, std::size_t n) {
  auto* p = static_cast<unsigned char*>(to);
  while (n > 0) {
    const ssize_t got = pread(fileno(fp), p, n, static_cast<off_t>(pos));
    if (got <= 0) return false;
    p += got;
    pos += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

// Up to `natom` vector records from the file's current position into atvec; the records a
// short read misses keep their contents.
void readvectors(std::FILE* fp, int natom) {
  if (!atvec || natom <= 0) return;
  const int n = std::min(natom, atvecrecords());
  std::vector<unsigned char> block(static_cast<std::size_t>(n) * VECREC);
  const std::size_t got = std::fread(block.data(), 1, block.size(), fp) / VECREC;
  for (std::size_t a = 0; a < got; ++a) {
    const unsigned char* v = block.data() + a * VECREC;
    atvec[a] = _atvec{{lereal(v), lereal(v + 8), lereal(v + 16)}, lereal(v + 24)};
  }
}

// A secondary atom j (input atom A + j + 1) takes the vector of its primary atom.
void copysecondaries() {
  if (!atvec) return;
  const int records = atvecrecords(), natom = bc.mdnatom;
  const int nmap = std::min(std::max(bc.mdnmap, 0), MAXMAP);
  for (int j = 0; j < nmap; ++j) {
    const long from = bc.mdatmap[j] - 1L, to = static_cast<long>(natom) + j;
    if (from < 0 || from >= natom || to >= records) continue;
    atvec[to] = atvec[from];
  }
}

// The path of the modes file in use, "" when none is open or it cannot be told.
std::string pathinuse() {
  if (wxgen.mdstate == 0 || !wxgen.mdfp) return "";
  if (sameasopened(wxgen.mdfp)) return openedpath;
  // A file a converter made: its name through the descriptor.
  char link[64], target[sizeof wxgen.mdfile];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(wxgen.mdfp));
  const ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return "";
  return std::string(target, static_cast<std::size_t>(n));
}

void refuse(const char* format, const std::string& path, const std::string& inuse) {
  char text[sizeof wxgen.mdfile + 64];
  std::snprintf(text, sizeof text, format, path.c_str());
  msgbox(text);
  if (!inuse.empty()) std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", inuse.c_str());
}

// Opens `path` for reading; null unless it is a regular file. A FIFO must not block the open.
std::FILE* openregular(const std::string& path, std::int64_t& size) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  (void)fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* fp = fdopen(fd, "rb");
  if (!fp) close(fd);
  size = st.st_size;
  return fp;
}

// What the file holds once its header and tables passed the checks.
struct Contents {
  char title[80];
  int natom = 0, nmap = 0, nmode = 0;
  int map[MAXMAP];
  _mode* modes = nullptr;  // nmode + 10 records
  std::vector<_atvec> vectors;
};

// Reads and checks everything before anything is stored: counts, the map against the atoms,
// the tables and every mode's record and vectors inside the file, the title's end within its
// field, and room for the primary and secondary atoms in the atom-vector records.
bool readcontents(std::FILE* fp, std::int64_t size, int selected, Contents& c) {
  unsigned char head[HEADER];
  if (!readat(fp, 0, head, sizeof head) || !std::memchr(head, '\0', 80)) return false;
  std::memcpy(c.title, head, 80);
  c.natom = le32(head + 80);
  c.nmap = le32(head + 84);
  c.nmode = le32(head + 88);
  if (c.natom < 0 || c.nmap < 0 || c.nmap > MAXMAP || c.nmode < 0) return false;
  if (static_cast<std::int64_t>(c.natom) + c.nmap > atvecrecords()) return false;
  const std::int64_t tables = HEADER + 4 * static_cast<std::int64_t>(c.nmap) + 16 * static_cast<std::int64_t>(c.nmode);
  if (tables > size) return false;

  std::vector<unsigned char> table(static_cast<std::size_t>(tables - HEADER));
  if (!readat(fp, HEADER, table.data(), table.size())) return false;
  for (int j = 0; j < c.nmap; ++j) {
    c.map[j] = le32(table.data() + 4 * j);
    if (c.map[j] < 1 || c.map[j] > c.natom) return false;
  }
  std::vector<std::int64_t> positions(static_cast<std::size_t>(c.nmode));
  const std::int64_t last = size - MODEREC - VECREC * static_cast<std::int64_t>(c.natom);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    positions[i] = le64(table.data() + 4 * c.nmap + 16 * i);
    if (positions[i] < 0 || positions[i] > last) return false;
  }
  c.modes = static_cast<_mode*>(std::calloc(static_cast<std::size_t>(c.nmode) + 10, sizeof(_mode)));
  if (!c.modes) return false;
  unsigned char record[MODEREC];
  for (int i = 0; i < c.nmode; ++i) {
    if (!readat(fp, positions[static_cast<std::size_t>(i)], record, sizeof record)) return false;
    takerecord(c.modes[i], record);
    setposition(c.modes[i], positions[static_cast<std::size_t>(i)]);
  }
  if (selected >= 1 && selected <= c.nmode) {
    std::vector<unsigned char> block(static_cast<std::size_t>(c.natom) * VECREC);
    if (!readat(fp, positions[static_cast<std::size_t>(selected - 1)] + MODEREC, block.data(), block.size()))
      return false;
    c.vectors.resize(static_cast<std::size_t>(c.natom));
    for (int a = 0; a < c.natom; ++a) {
      const unsigned char* v = block.data() + static_cast<std::size_t>(a) * VECREC;
      c.vectors[static_cast<std::size_t>(a)] = _atvec{{lereal(v), lereal(v + 8), lereal(v + 16)}, lereal(v + 24)};
    }
  }
  return true;
}

}  // namespace

void closemdfile() {
  if (wxgen.mdstate != 0 && wxgen.mdfp) std::fclose(wxgen.mdfp);
  if (wxgen.mdfp == openedfp) openedfp = nullptr;
  wxgen.mdfp = nullptr;
  wxgen.mdstate = 0;
}

int openmdfile() {
  const std::string path(wxgen.mdfile, strnlen(wxgen.mdfile, sizeof wxgen.mdfile));
  if (path.empty()) {
    msgbox("No .mds file specified");
    return 0;
  }
  const std::string inuse = pathinuse();
  bool allocated = false;
  if (!atvec) {
    if (msgbox("Do you want to allocate memory for vectors?", "", MB_OK | MB_CANCEL) != MB_OK) return 0;
    if (!nalatvec(bc.natom + 100)) return 0;
    allocated = true;
  }
  const auto undo = [&] {
    if (!allocated) return;
    freeatvec();
    bc.hasvectors = 0;
  };

  std::int64_t size = 0;
  std::FILE* fp = openregular(path, size);
  if (!fp) {
    undo();
    refuse(".mds file open failed - \n%s", path, inuse);
    return 0;
  }
  Contents c;
  const int selected = bc.mdmode;
  if (!readcontents(fp, size, selected, c)) {
    std::fclose(fp);
    std::free(c.modes);
    undo();
    refuse(".mds file is damaged - \n%s", path, inuse);
    return 0;
  }

  closemdfile();
  std::free(mode);
  mode = c.modes;
  heldmodes = c.modes;
  heldroom = c.nmode + 10;
  wxgen.mdfp = fp;
  openedfp = fp;
  openedpath = path;
  struct stat st;
  if (fstat(fileno(fp), &st) == 0) openeddev = st.st_dev, openedino = st.st_ino;
  std::memset(bc.mdtitle, 0, sizeof bc.mdtitle);
  std::memcpy(bc.mdtitle, c.title, strnlen(c.title, sizeof c.title));
  bc.mdnatom = c.natom;
  bc.mdnmap = c.nmap;
  bc.mdnmode = c.nmode;
  for (int j = 0; j < c.nmap; ++j) bc.mdatmap[j] = c.map[j];
  if (!c.vectors.empty()) {
    std::memcpy(static_cast<void*>(atvec), c.vectors.data(), c.vectors.size() * sizeof(_atvec));
    if (bc.vibimpmode == 0) copysecondaries();
  }
  wxgen.mdstate = 2;
  return 1;
}

int loadmdmode(int k) {
  if (wxgen.mdstate == 0 || !wxgen.mdfp || !mode || k < 1 || k > bc.mdnmode) return 0;
  if (mode == heldmodes && k > heldroom) return 0;
  std::FILE* fp = wxgen.mdfp;
  _mode& m = mode[k - 1];
  const std::int64_t pos = positionof(m);
  if (pos < 0 || fseeko(fp, static_cast<off_t>(pos), SEEK_SET) != 0) msgbox("Mode selection failed");
  unsigned char record[MODEREC];
  if (std::fread(record, 1, sizeof record, fp) != sizeof record)
    msgbox("Mode data read failed");
  else
    takerecord(m, record);
  readvectors(fp, bc.mdnatom);
  if (bc.natom > bc.mdnatom) copysecondaries();
  return 1;
}

void deletevibration() {
  freeatvec();
  bc.hasvectors = 0;
  bc.showvec = 0;
  closemdfile();
  bc.mdnmode = 0;
  bc.hasvib = 0;
}
