// Reading the Cartesian symmetry-matrices file.
#include "symmetry/cartsym.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/alerts.h"
#include "core/lineio.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uihooks.h"
#include "core/uimessages.h"

namespace {

// Columns first..last (from 1) of `line` without the blanks around them.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
  // A line that ends before the field gives an empty string, which both number readers refuse;
  // substr would throw for a start beyond the end of the line.
  if (line.size() < first) return {};
  std::string s = line.substr(first - 1, last - first + 1);
  trim(s, true, true, false);
  return s;
}

// from_chars does not accept a leading plus, so it is stepped over first. The end pointer must
// reach the end of the field: "12a" stops at the a and is refused, as are an empty field and a
// value too large for int.
bool wholeint(const std::string& s, int& value) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, value);
  return b != e && r.ec == std::errc() && r.ptr == e;
}

// A finite decimal number filling the whole field.
bool wholenumber(const std::string& s, double& value) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, value, std::chars_format::general);
  return b != e && r.ec == std::errc() && r.ptr == e && std::isfinite(value);
}

bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Gives the next line holding more than blanks and tabs, so callers can index its columns without
// caring about spacing lines; false once readline has no more.
bool nextline(std::FILE* fp, std::string& line) {
  while (readline(fp, line))
    if (!blank(line)) return true;
  return false;
}

struct CartFile {
  std::string symbol;
  int noncentric = 0;
  int count = 0;
  std::vector<double> rows;  // 9 per matrix, by rows
};

bool parsecart(std::FILE* fp, CartFile& file) {
  std::string line;
  if (!nextline(fp, line)) return false;
  // The symbol is kept as it stands in its ten columns, blanks included, while the two numbers
  // after it are trimmed before conversion.
  file.symbol = line.substr(0, 10);
  if (!wholeint(columns(line, 11, 13), file.noncentric) || !wholeint(columns(line, 14, 18), file.count)) return false;
  if (file.count < 1) return false;
  // bc.maxsymop counts only when it lies between 1 and MAXSYMOP - 1; otherwise MAXSYMOP is the
  // limit. With a maxsymop of 48, a file announcing 60 matrices is reported and its first 48 are
  // read.
  const int room = bc.maxsymop > 0 && bc.maxsymop < MAXSYMOP ? bc.maxsymop : MAXSYMOP;
  if (file.count > room) {
    toomany(file.count, "symmetry matrices");
    file.count = room;
  }
  file.rows.reserve(static_cast<std::size_t>(file.count) * 9);
  // Rows are counted over the whole file: 2 matrices take 6 lines and leave 18 numbers. Running
  // out of lines early fails the read.
  for (int r = 0; r < 3 * file.count; ++r) {
    if (!nextline(fp, line)) return false;
    for (int c = 0; c < 3; ++c) {
      double v = 0.0;
      // For c = 1 this takes columns 16 to 30. The fields go by position, so numbers that touch
      // each other are still told apart.
      if (!wholenumber(columns(line, 15 * c + 1, 15 * c + 15), v)) return false;
      file.rows.push_back(v);
    }
  }
  return true;
}

}  // namespace

// Parses into a local CartFile first and fills the symbol, flag, count and matrices in bc and smat
// only after the whole file has been read, so a bad row cannot leave them half replaced.
int readcart() {
  // The length is bounded by the array, so a name filling it without a terminator is not read past
  // its end.
  std::string path(bc.cartsymfile, strnlen(bc.cartsymfile, sizeof bc.cartsymfile));
  std::FILE* fp = openregular(path);
  while (!fp) {
    if (ui().ask("Error opening Cartesian symmetry file - browse to find file ?", "", MB_OK | MB_CANCEL) != MB_OK) {
      wxgen.calcerr = 1;
      return 0;
    }
    std::string chosen = uihooks().chooseopenfile({"Open a Cartesian Symmetry File", "sym", "Symmetry files"});
    if (chosen.empty()) {
      wxgen.calcerr = 1;
      return 0;
    }
    // The chosen path must fit bc.cartsymfile before it is opened, so that the name kept there and
    // the file being read agree.
    if (!copyiffits(bc.cartsymfile, chosen)) {
      toomany(static_cast<int>(sizeof bc.cartsymfile) - 1, "characters of a file path");
      wxgen.calcerr = 1;
      return 0;
    }
    path = chosen;
    fp = openregular(path);
  }
  CartFile file;
  const bool ok = parsecart(fp, file);
  // Closed before the result is tested, so the failing return does not leave the file open.
  std::fclose(fp);
  if (!ok) {
    msgbox("Error reading Cartesian symmetry file", "Message", MB_OK);
    wxgen.calcerr = 1;
    return 0;
  }
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s", file.symbol.c_str());
  bc.noncentric = file.noncentric;
  bc.nsymmat = file.count;
  for (int k = 0; k < file.count; ++k) {
    // File rows become columns of rot: the second number of a matrix's first row (r = 0, c = 1) is
    // rows[9k + 1] and goes to rot[3].
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) smat[k].rot[3 * c + r] = file.rows[9 * k + 3 * r + c];
    smat[k].trans[0] = smat[k].trans[1] = smat[k].trans[2] = 0.0;
  }
  return 1;
}

int readcartheader(const std::string& path, CartHeader& header) {
  std::FILE* fp = openregular(path);
  if (!fp) return 0;
  char word[11] = {};
  int noncentric = 0, count = 0;
  const int n = myfscanf(fp, "%10s%4d%5d", word, &noncentric, &count);
  std::fclose(fp);
  if (n < 1) return -1;
  header.symbol = word;
  header.fields = n;
  // A field that was not read leaves the caller's value alone; getcartsym looks at `fields` to
  // decide what to store.
  if (n >= 2) header.noncentric = noncentric;
  if (n >= 3) header.count = count;
  return 1;
}

// Only the header is taken over here; smat is not filled until readcart reads the file named in
// bc.cartsymfile.
int getcartsym(const std::string& typed) {
  // A name typed without a folder is taken from where the program was started.
  const std::string path = Paths::absolute(typed);
  CartHeader header;
  const int r = readcartheader(path, header);
  if (r == 0) {
    msgbox("File open failed", "Message", MB_OK);
    return 0;
  }
  if (r < 0) {
    msgbox("File read failed", "Message", MB_OK);
    return 0;
  }
  // Done ahead of the other assignments, so a path that is too long returns before the symbol or
  // the symmetry option changes.
  if (!copyiffits(bc.cartsymfile, path)) {
    toomany(static_cast<int>(sizeof bc.cartsymfile) - 1, "characters of a file path");
    return 0;
  }
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s", header.symbol.c_str());
  if (header.fields >= 2) bc.noncentric = header.noncentric;
  if (header.fields >= 3) bc.nsymmat = header.count < 0 ? 0 : header.count > MAXSYMOP ? MAXSYMOP : header.count;
  bc.symopt = SymOption::cartesian;
  bc.cartsym = 1;
  bc.nsymop = 0;
  bc.lattice = Lattice::primitive;
  // The question is put only when the axes are not Cartesian yet. Answering No keeps axes and
  // cell, and the file is still taken.
  if (bc.axtype != AxesType::cartesian &&
      askyesno("Structure axes should be Cartesian - do you want to convert ?", "") == MB_YES) {
    bc.axtype = AxesType::cartesian;
    // With unit edges and right angles, coordinates along the cell axes equal Cartesian ones.
    for (int i = 0; i < 3; ++i) {
      bc.cellabc[i] = 1.0;
      bc.cellang[i] = 90.0;
    }
  }
  return 1;
}

std::string cartsummary() {
  char text[128];
  std::snprintf(text, sizeof text, "Symbol: %.39s - %s  - matrices: %d", bc.sghm, bc.noncentric ? "acentric" : "centric",
                bc.nsymmat);
  return text;
}
