// Conversion of a text file of normal modes into the binary modes file.
#include "import/readmodes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/lineio.h"
#include "core/pathutil.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "import/mdswriter.h"

namespace {

bool modeline(const std::string& line) { return line.compare(0, 4, "MODE") == 0; }

// The numbers of a mode, read across line ends; the rest of the line of the last one is
// dropped by the caller (next line read afresh).
class Numbers {
 public:
  explicit Numbers(std::FILE* fp) : fp_(fp) {}
  // Blanks and line ends are passed over until a word starts, so one vector may span several
  // lines. False at the end of the file or at a word that is no number.
  bool next(double& v) {
    for (;;) {
      while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t' || line_[pos_] == '\r')) ++pos_;
      if (pos_ < line_.size()) break;
      if (!readline(fp_, line_)) return false;
      pos_ = 0;
    }
    const std::size_t used = scandouble(line_.c_str() + pos_, v);
    if (used == 0) return false;
    pos_ += used;
    return true;
  }
  // The caller reads from the same file, so what is left in the buffer would otherwise be taken as
  // the first numbers of the next mode.
  void dropline() {
    line_.clear();
    pos_ = 0;
  }

 private:
  std::FILE* fp_;
  std::string line_;
  std::size_t pos_ = 0;
};

}  // namespace

int readmodes() {
  const std::string path = uihooks().chooseopenfile({"Read a mode information file", "txt", "Modes files"});
  if (path.empty()) return 0;
  return readmodesfile(path);
}

int readmodesfile(const std::string& path) {
  std::FILE* in = openregular(path);
  if (!in) {
    msgbox("File open failed");
    return 0;
  }
  // A first pass only counts the MODE lines, as both the mode array and the modes file are created
  // for that number.
  int counted = 0;
  std::string line;
  while (readline(in, line))
    if (modeline(line)) ++counted;
  std::rewind(in);

  if (!bc.hasvectors || !atvec) {
    if (!nalatvec(bc.natom + 4)) {
      std::fclose(in);
      closemodesfile();
      bc.mdnmode = 0;
      msgbox("Memory allocation for vectors failed");
      return 0;
    }
    bc.hasvectors = 1;
  }
  // One entry more than counted, so that a file without modes does not ask calloc for zero bytes,
  // which may return null.
  auto* modes = static_cast<_mode*>(std::calloc(static_cast<std::size_t>(counted) + 1, sizeof(_mode)));
  if (!modes) {
    std::fclose(in);
    msgbox("Memory allocation for vectors failed");
    return 0;
  }
  bc.mdnatom = bc.natom;
  bc.mdnmap = 0;
  bc.mdatmap[0] = 0;
  std::memset(bc.mdtitle, 0, sizeof bc.mdtitle);
  std::memcpy(bc.mdtitle, "New title", 9);

  MdsWriter out;
  if (!out.create(addext(path, ".mds"), counted)) {
    std::free(modes);
    std::fclose(in);
    return 0;
  }
  // The old array goes only now that the new file exists; the earlier returns leave it in place.
  std::free(mode);
  mode = modes;

  const Mat33 cell = Mat33::from(bc.xtocart);
  int m = -1, complete = 0;
  Numbers numbers(in);
  for (;;) {
    if (!readline(in, line)) {
      if (std::ferror(in)) {
        std::fclose(in);
        out.abandon();
        msgbox(numbered("Error reading mode data file - mode %d", m));
        return 0;
      }
      break;
    }
    if (line.empty()) continue;
    // Also reached when a mode has more lines of numbers than its atoms need. The modes completed
    // before are still finished below.
    if (!modeline(line)) {
      msgbox(numbered("Error reading mode %d", m + 1));
      break;
    }
    if (++m >= counted) break;
    _mode& md = mode[m];
    md = _mode{};
    char word[80];
    // A MODE line without species or frequency ends the reading with no message; the modes before
    // it are kept.
    if (mysscanf(line.c_str(), "%s %s %f", word, md.species, &md.freq) < 3) break;
    if (!out.beginmode(md)) {
      std::fclose(in);
      return 0;
    }
    bool whole = true;
    for (int i = 0; i < bc.natom && whole; ++i) {
      double a[3];
      for (double& v : a)
        if (!numbers.next(v)) whole = false;
      if (!whole) break;
      // The components run along the crystal axes, so the length needs the cell: with a first row
      // of 10 0 0, components 0.1 0 0 give 1.
      const double length = norm(a[0] * cell.row(0) + a[1] * cell.row(1) + a[2] * cell.row(2));
      if (!out.vector(a[0], a[1], a[2], length)) {
        std::fclose(in);
        return 0;
      }
      if (m == 0) {
        inat[i].shubnikov = 1;
        atvec[i].comp[0] = a[0];
        atvec[i].comp[1] = a[1];
        atvec[i].comp[2] = a[2];
        atvec[i].length = length;
      }
    }
    // A number that is no number ends the modes at the last complete one.
    if (!whole) {
      msgbox(numbered("Error reading mode %d", m));
      break;
    }
    // Counted only once every atom's vector is written, so the number given to finish leaves out a
    // mode that broke off.
    ++complete;
    numbers.dropline();
  }
  std::fclose(in);
  if (!out.finish(complete)) return 0;
  bc.mdmode = 1;
  bc.hasvib = 1;
  bc.primdisp = 1;
  return 1;
}
