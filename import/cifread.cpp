// CIF and mmCIF reader.
#include "import/cifread.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impcell.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/impsession.h"
#include "import/imprecords.h"
#include "import/pdbmode.h"
#include "symmetry/sginfo.h"
#include "symmetry/sgmatrix.h"
#include "symmetry/sgservice.h"
#include "symmetry/sgxyz.h"
#include "symmetry/symoplist.h"

namespace cif {

double fpnostd(std::string_view s) {
  // The number ends where its uncertainty begins, as anything else that is no digit.
  const char* p = s.data();
  const char* end = p + s.size();
  if (p < end && *p == '+') ++p;
  double v = 0.0;
  if (plaindecimal(p, end, v)) return v;
  const auto r = std::from_chars(p, end, v);
  // nan, inf and a number beyond a double are kept as no number, which the import refuses; a
  // number below a double is 0.
  if (r.ec == std::errc::result_out_of_range) return scandouble(std::string(p, r.ptr).c_str(), v) ? v : 0.0;
  if (r.ec != std::errc()) return 0.0;
  return v;
}

double fpnostdpadded(std::string_view s) {
  const char* p = s.data();
  const char* const end = p + s.size();
  if (p < end && *p == '+') ++p;
  const bool negative = p < end && *p == '-';
  const char* q = negative ? p + 1 : p;
  // As plaindecimal reads it: the digits before the point, then those after it, 15 in all at
  // most, and no exponent; a run of more than eight after the point is left to it.
  const char* const first = q;
  std::uint64_t digits = 0;
  for (; q < end && static_cast<unsigned char>(*q - '0') < 10; ++q) digits = digits * 10 + static_cast<unsigned>(*q - '0');
  std::size_t count = static_cast<std::size_t>(q - first), fraction = 0;
  if (q < end && *q == '.') {
    ++q;
    std::uint64_t bytes;
    std::memcpy(&bytes, q, sizeof bytes);
    // Each byte less '0': the digits are those below 10, up to the first that is not (what the
    // subtraction borrows or the addition carries only reaches the bytes after it).
    const std::uint64_t values = bytes - 0x3030303030303030ull;
    const std::uint64_t other = (values | (values + 0x7676767676767676ull)) & 0x8080808080808080ull;
    fraction = other ? static_cast<std::size_t>(__builtin_ctzll(other)) / 8 : 8;
    fraction = std::min(fraction, static_cast<std::size_t>(end - q));
    if (fraction == 8 && q + 8 < end && static_cast<unsigned char>(q[8] - '0') < 10) return fpnostd(s);
    if (fraction > 0) {
      // The digits as the last of eight, the first byte the highest: pairs, fours, then eight.
      std::uint64_t v = values << (8 * (8 - fraction));
      v = v * 10 + (v >> 8);
      v = ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
           ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >> 32;
      static const std::uint64_t tens[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
      digits = digits * tens[fraction] + v;
    }
    count += fraction;
    q += fraction;
  }
  if (count == 0 || count > 15 || (q < end && (*q == 'e' || *q == 'E'))) return fpnostd(s);
  static const double powers[9] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const double v = static_cast<double>(digits) / powers[fraction];
  return negative ? -v : v;
}

long intnostd(std::string_view s) {
  std::size_t p = 0;
  while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
  if (p < s.size() && s[p] == '+') ++p;
  long v = 0;
  if (std::from_chars(s.data() + p, s.data() + s.size(), v).ec != std::errc()) return 0;
  return v;
}

namespace {
bool blankbyte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u == ' ' || u <= 10 || u > 127;
}
bool trimmable(char c) { return c == ' ' || (static_cast<unsigned char>(c) <= 13); }
}  // namespace

bool trimview(std::string_view& line) {
  std::size_t b = 0, e = line.size();
  while (b < e && trimmable(line[b])) ++b;
  while (e > b && trimmable(line[e - 1])) --e;
  line = line.substr(b, e - b);
  // Something stands before a comment when the first byte that is no blank is no '#'.
  for (const char c : line)
    if (!blankbyte(c)) return c != '#';
  return false;
}

bool trimcline(std::string& line) {
  std::string_view v = line;
  const bool kept = trimview(v);
  line = std::string(v);
  return kept;
}

}  // namespace cif

namespace {

using cif::fpnostd;
using cif::intnostd;

bool isquote(char c) { return c == '\'' || c == '"'; }
// Separators of loop values: the space, the control characters up to the tab and bytes above 127.
constexpr bool separatorbyte(unsigned u) { return u == ' ' || u <= 9 || u > 127; }
struct SeparatorTable {
  bool is[256];
  constexpr SeparatorTable() : is() {
    for (unsigned u = 0; u < 256; ++u) is[u] = separatorbyte(u);
  }
};
constexpr SeparatorTable separators;
bool separator(char c) { return separators.is[static_cast<unsigned char>(c)]; }

// The file's text is followed by this many bytes that belong to no line, so that the bytes of a
// line can be taken 64 at a time, and those of a number eight at a time.
constexpr std::size_t TEXTPAD = 64;

// Bit k set when byte k of the 64 from p is a separator. As signed bytes, those up to 9 and
// those above 127 are the ones below 10.
std::uint64_t separatormask(const char* p) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(' '), ten = _mm_set1_epi8(10);
  std::uint64_t mask = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i sep = _mm_or_si128(_mm_cmpeq_epi8(c, space), _mm_cmplt_epi8(c, ten));
    mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(sep))) << (16 * k);
  }
  return mask;
#else
  std::uint64_t mask = 0;
  for (int k = 0; k < 64; ++k) mask |= static_cast<std::uint64_t>(separator(p[k])) << k;
  return mask;
#endif
}

// The quote `quote` at or after `from` that closes a quoted value: the first one followed by a
// blank or the line end; npos when the line has none.
std::size_t closingquote(std::string_view line, std::size_t from, char quote) {
  for (std::size_t q = line.find(quote, from); q != std::string_view::npos; q = line.find(quote, q + 1))
    if (q + 1 == line.size() || separator(line[q + 1])) return q;
  return std::string_view::npos;
}

char asciilower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsci(std::string_view s, std::string_view word) {
  if (s.size() < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (asciilower(s[k]) != asciilower(word[k])) return false;
  return true;
}
bool equalci(std::string_view a, std::string_view b) { return a.size() == b.size() && startsci(a, b); }

// ---- the loop data names, in the order their values are applied to a row

enum Name : int {
  LABEL = 1, TYPESYMBOL, FRACTX, FRACTY, FRACTZ, UISO, BISO, WYCKOFF, OCCUPANCY, DISORDER, DUMMY2, DUMMY3,
  ANISOLABEL, U11, U22, U33, U12, U13, U23,
  XANISOLABEL, BETA11, BETA22, BETA33, BETA12, BETA13, BETA23, DUMMY4, DUMMY5,
  MMLABEL, MMTYPE, CARTNX, CARTNY, CARTNZ, GROUPPDB, COMPID, ASYMID, AUTHSEQ, LABELSEQ, MMID,
  SYMEQUIV, MATRIX11, MATRIX12, MATRIX13, MATRIX21, MATRIX22, MATRIX23, MATRIX31, MATRIX32, MATRIX33,
  VECTOR1, VECTOR2, VECTOR3, FACEH, FACEK, FACEL, FACEDIST, SYMOPXYZ, SYMSITEID,
  MAGNOP, MAGNOPOLD, MAGNCENTRE, MAGNCENTREOLD,
  SSGOP, SSGOPOLD, SSGCENTRE, SSGCENTREOLD,
  B11, B22, B33, B12, B13, B23,
  NNAMES = B23
};

const char* const loopnames[NNAMES + 1] = {
    "",
    "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
    "_atom_site_fract_z", "_atom_site_u_iso_or_equiv", "_atom_site_b_iso_or_equiv", "_atom_site_wyckoff_symbol",
    "_atom_site_occupancy", "_atom_site_disorder_group", "dummy2", "dummy3",
    "_atom_site_aniso_label", "_atom_site_aniso_u_11", "_atom_site_aniso_u_22", "_atom_site_aniso_u_33",
    "_atom_site_aniso_u_12", "_atom_site_aniso_u_13", "_atom_site_aniso_u_23",
    "_xact_atom_site_aniso_label", "_xact_atom_site_aniso_beta_11", "_xact_atom_site_aniso_beta_22",
    "_xact_atom_site_aniso_beta_33", "_xact_atom_site_aniso_beta_12", "_xact_atom_site_aniso_beta_13",
    "_xact_atom_site_aniso_beta_23", "dummy4", "dummy5",
    "_atom_site.label_atom_id", "_atom_site.type_symbol", "_atom_site.cartn_x", "_atom_site.cartn_y",
    "_atom_site.cartn_z", "_atom_site.group_pdb", "_atom_site.label_comp_id", "_atom_site.label_asym_id",
    "_atom_site.auth_seq_id", "_atom_site.label_seq_id", "_atom_site.id",
    "_symmetry_equiv_pos_as_xyz",
    "_atom_sites.fract_transf_matrix[1][1]", "_atom_sites.fract_transf_matrix[1][2]",
    "_atom_sites.fract_transf_matrix[1][3]", "_atom_sites.fract_transf_matrix[2][1]",
    "_atom_sites.fract_transf_matrix[2][2]", "_atom_sites.fract_transf_matrix[2][3]",
    "_atom_sites.fract_transf_matrix[3][1]", "_atom_sites.fract_transf_matrix[3][2]",
    "_atom_sites.fract_transf_matrix[3][3]", "_atom_sites.fract_transf_vector[1]",
    "_atom_sites.fract_transf_vector[2]", "_atom_sites.fract_transf_vector[3]",
    "_exptl_crystal_face_index_h", "_exptl_crystal_face_index_k", "_exptl_crystal_face_index_l",
    "_exptl_crystal_face_perp_dist", "_space_group_symop_operation_xyz", "_symmetry_equiv_pos_site_id",
    // Magnetic files: operations and centrings with their time-reversal signs, in the names
    // of the current dictionary and of the older one.
    "_space_group_symop_magn_operation.xyz", "_space_group_symop.magn_operation_xyz",
    "_space_group_symop_magn_centering.xyz", "_space_group_symop.magn_centering_xyz",
    // Incommensurate magnetic files: the same in superspace, coordinates x1 to x4.
    "_space_group_symop_magn_ssg_operation.algebraic", "_space_group_symop.magn_ssg_operation_algebraic",
    "_space_group_symop_magn_ssg_centering.algebraic", "_space_group_symop.magn_ssg_centering_algebraic",
    // Anisotropic factors as B, taken as U.
    "_atom_site_aniso_b_11", "_atom_site_aniso_b_22", "_atom_site_aniso_b_33", "_atom_site_aniso_b_12",
    "_atom_site_aniso_b_13", "_atom_site_aniso_b_23",
};

// B = 8 pi^2 U.
constexpr double EIGHTPI2 = 8.0 * std::numbers::pi * std::numbers::pi;

// A column of anisotropic displacement factors of a small-molecule file
// ("_atom_site_aniso_beta_11", "_atom_site_aniso.U_11"), not one of their uncertainties or
// another column of the loop.
bool factorcolumn(std::string_view name) {
  std::string_view rest;
  for (const char* prefix : {"_atom_site_aniso_", "_atom_site_aniso."})
    if (startsci(name, prefix)) {
      rest = name.substr(std::strlen(prefix));
      break;
    }
  if (rest.empty()) return false;
  const auto endsci = [&](std::string_view tail) {
    return rest.size() >= tail.size() && equalci(rest.substr(rest.size() - tail.size()), tail);
  };
  if (endsci("_su") || endsci("_esd")) return false;
  const char c = asciilower(rest[0]);
  return c == 'u' || c == 'b';
}

// The 3-D part of a superspace operator "x1+1/2,x2,-x3,x4+1/2,-1" as a magnetic operator of
// the cell, "x+1/2,y,-z,-1": its first three coordinates, written in x, y and z, and its
// time-reversal sign. The text of one that is no such operator is kept, so that it is
// reported as not parsed.
std::string spatialpart(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t comma = text.find(',', from);
    parts.push_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  const bool hassign = parts.size() > 4 && parts.back().find_first_of("xX") == std::string_view::npos;
  const std::size_t coordinates = parts.size() - (hassign ? 1 : 0);
  if (coordinates < 4) return std::string(text);
  std::string out;
  for (std::size_t k = 0; k < 3; ++k) {
    if (k > 0) out += ',';
    const std::string_view p = parts[k];
    for (std::size_t i = 0; i < p.size(); ++i) {
      if ((p[i] == 'x' || p[i] == 'X') && i + 1 < p.size() && std::isdigit(static_cast<unsigned char>(p[i + 1]))) {
        const char axis = p[++i];
        // The external part of a superspace operation never takes the internal coordinates.
        if (axis < '1' || axis > '3') return std::string(text);
        out += static_cast<char>('x' + (axis - '1'));
      } else {
        out += p[i];
      }
    }
  }
  if (hassign) {
    out += ',';
    out += parts.back();
  }
  return out;
}

// Crystal-system codes of "_symmetry_cell_setting"; rhombohedral keeps the six constants.
struct Setting {
  const char* value;
  int axtype;
};
const Setting settings[] = {{"triclinic", 1}, {"monoclinic", 2}, {"orthorhombic", 3}, {"trigonal", 4},
                            {"rhombohedral", 1}, {"tetragonal", 5}, {"hexagonal", 6}, {"cubic", 7}};

class Reader {
 public:
  Reader(_lsymm& ls, bool lfonly) : ls_(ls), lfonly_(lfonly) {
    rowatom_.tftype = -1;
    rowatom_.given = 1;
    rowatom_.occ = 1.0;
  }
  // Reads the block named `name` of a text followed by TEXTPAD bytes; false when memory ran out.
  bool readblock(std::string_view text, const std::string& name);
  // What the whole block is needed for: the anisotropic factors matched with every atom, the
  // magnetic operators with every centring. False when memory ran out.
  bool finish();
  bool cartesian = false;
  // Rows of whole loops left out for their unknown coordinates, and the label of the first.
  int unplaced = 0;
  std::string firstunplaced;

 private:
  struct Loop {
    int ncol = 0, nrecog = 0;
    std::array<int, NNAMES + 1> col{};
    bool atoms = false, aniso = false;
    // Columns of anisotropic factors in a form the reader does not know, and whether the loop
    // is one of factors by a label the reader does not know ("_atom_site_aniso.label").
    CountedVector<std::string> unknownfactors;
    bool otherlabel = false;
    bool hasfactors = false;  // a column of factors the reader reads
    // The names the loop has, in the order of the names; listed at its first row.
    std::array<int, NNAMES> names{};
    int nnames = -1;
    // Its first name as the file writes it, its whole rows, and what the import held before
    // them: a loop whose values leave a row unfilled is damaged and gives no atom.
    std::string firstname;
    std::size_t rows = 0;
    AtomsSoFar start;
    std::size_t firstfactor = 0;
    // Its rows of sites with unknown coordinates, left out.
    int unplaced = 0;
    std::string firstunplaced;
  };
  struct Row {
    // The values of the row are the first `count`: views of the file's text, or of `owned`
    // for a value made of pieces (over lines, a text field). The strings past `nowned` keep
    // their buffers for the next rows.
    CountedVector<std::string_view> values;
    std::size_t count = 0;
    std::deque<std::string, CountedAllocator<std::string>> owned;
    std::size_t nowned = 0;
    std::string current;
    bool invalue = false;
    char quote = 0;       // the quote of the value in progress, 0 when unquoted
    bool intext = false;  // inside a text field, between lines beginning with ';'
    bool partial() const { return invalue || intext || count > 0; }
    std::string_view& slot() {
      if (count == values.size()) values.emplace_back();
      return values[count];
    }
    std::string& ownedslot() {
      if (nowned == owned.size()) owned.emplace_back();
      return owned[nowned++];
    }
    void clear() {
      count = nowned = 0;
      current.clear();
      invalue = intext = false;
      quote = 0;
    }
  };
  enum class State { Block, Header, Rows };
  struct Factors {
    _aniso an;
    int tftype;
  };

  void dataitem(std::string_view line);
  void addoperator(std::string_view text);
  void matrixitem(int name, std::string_view text);
  bool feed(std::string_view line);  // false when memory ran out
  // A line that is one whole row; false when it is not (ok: whether memory sufficed).
  bool wholerow(std::string_view line, bool& ok);
  bool rowline(std::string_view line) {
    bool ok = true;
    return wholerow(line, ok) ? ok : feed(line);
  }
  // A value of a row that lies in the file's text, which TEXTPAD bytes follow, rather than
  // in a string of its own.
  bool intext(std::string_view s) const {
    const auto at = reinterpret_cast<std::uintptr_t>(s.data()) - reinterpret_cast<std::uintptr_t>(text_.data());
    return at <= text_.size() && s.size() <= text_.size() - at;
  }
  // A number of a row: a value that lies in the file's text is read in place.
  double number(std::string_view s) const { return intext(s) ? cif::fpnostdpadded(s) : fpnostd(s); }
  // A value into a field of a record, as storetext stores it; one that lies in the file's text
  // is taken a whole field at a time, without the calls for its length.
  template <std::size_t N>
  void field(char (&dest)[N], std::string_view s) const {
    if constexpr (N <= TEXTPAD && N % 8 == 0) {
      if (intext(s)) {
        // Eight bytes at a time, those past the value masked off (the first byte the lowest).
        const std::size_t n = std::min(s.size(), N - 1);
        for (std::size_t k = 0; k < N; k += 8) {
          std::uint64_t word;
          std::memcpy(&word, s.data() + k, sizeof word);
          const std::size_t kept = n > k ? std::min<std::size_t>(n - k, 8) : 0;
          word &= kept == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * kept)) - 1;
          std::memcpy(dest + k, &word, sizeof word);
        }
        return;
      }
    }
    storetext(dest, s);
  }
  bool endvalue();
  bool endvalue(std::string_view v);
  bool rowvalue();
  bool textline(std::string_view raw);
  bool rowdone();
  bool magneticoperators();
  void endheader();
  void beginrows();
  void endloop();
  void loopname(std::string_view word);
  bool headerline(std::string_view line);  // false when memory ran out
  void unknowncolumns();
  const std::string_view* value(int name) const {
    const int c = loop_.col[name];
    return c > 0 && static_cast<std::size_t>(c) <= row_.count ? &row_.values[c - 1] : nullptr;
  }

  _lsymm& ls_;
  const bool lfonly_;  // the file has no CR
  _impat rowatom_{};   // the atom of the row in hand
  std::string_view text_;  // the file's text, followed by TEXTPAD bytes
  Loop loop_;
  Row row_;
  State state_ = State::Block;
  bool pdbrows_ = false, pdbswitched_ = false;
  double face_[4] = {0, 0, 0, 1.0};
  int warned_ = 0;
  bool opsfull_ = false;
  // Kept until the block is read: a loop may come before the loop it refers to.
  CountedVector<Factors> factors_;
  CountedVector<std::string> magnops_, magncentres_;
  // The names of such columns in loops that carry anisotropic factors, once each.
  CountedVector<std::string> unknownfactors_;
};

// The list holds 192 operators; the message that says so comes once.
void Reader::addoperator(std::string_view text) {
  if (opsfull_) return;
  opsfull_ = bc.nsymop >= MAXSYMOP && bc.xyzsymok;
  addxyz(text);
  ls_.symxyz = 1;
}

void Reader::matrixitem(int name, std::string_view text) {
  const double v = fpnostd(text);
  if (name <= MATRIX33) {
    const int k = name - MATRIX11;
    ls_.cartm[k / 3][k % 3] = v;
    ls_.cartunit[k / 3][k % 3] = lastdecimal(text);
    if (name == MATRIX11) ls_.cartmat = 1;
  } else {
    ls_.cartv[name - VECTOR1] = v;
  }
}

// A space-group symbol whose quote the line leaves open ("'P 1"): no symbol begins with a
// quote, so the symbol is what follows it (a prime at its end is part of a magnetic symbol).
// The first `n` characters of a value that are no control characters, into `to`: the line
// breaks of a text field would end the record of the structure file that holds them, as a PDB
// file's would.
void plaincopy(std::string_view v, char* to, std::size_t n) {
  std::size_t kept = 0;
  for (std::size_t k = 0; k < v.size() && kept < n; ++k)
    if (static_cast<unsigned char>(v[k]) >= ' ' && v[k] != 127) to[kept++] = v[k];
}

std::string_view symbolvalue(std::string_view v) {
  while (!v.empty() && isquote(v.front())) v.remove_prefix(1);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  return v;
}

void Reader::dataitem(std::string_view line) {
  // The name ends at the first blank; the value is the rest, or the text between a quote and
  // the same quote where it is followed by a blank or the line end ("O5'" is one value), else
  // the last of the same quote on the line.
  const std::size_t end = line.find_first_of(" \t");
  const std::string_view name = line.substr(0, end);
  std::string v;
  if (end != std::string_view::npos) {
    const std::string_view rest = line.substr(end + 1);
    bool quotedvalue = false;
    for (std::size_t q = 0; q < rest.size() && !quotedvalue; ++q) {
      if (!isquote(rest[q])) continue;
      std::size_t close = closingquote(rest, q + 1, rest[q]);
      if (close == std::string_view::npos) close = rest.rfind(rest[q]);
      if (close > q) {
        v = std::string(rest.substr(q + 1, close - q - 1));
        quotedvalue = true;
      }
    }
    if (!quotedvalue) v = std::string(rest);
    std::size_t b = 0, e = v.size();
    while (b < e && (v[b] == ' ' || v[b] == '\t')) ++b;
    while (e > b && (v[e - 1] == ' ' || v[e - 1] == '\t')) --e;
    v = v.substr(b, e - b);
  }

  // Chain 1: the edges.
  static const char* const edges[3][2] = {
      {"_cell_length_a", "_cell.length_a"}, {"_cell_length_b", "_cell.length_b"}, {"_cell_length_c", "_cell.length_c"}};
  for (int k = 0; k < 3; ++k)
    if (startsci(name, edges[k][0]) || startsci(name, edges[k][1])) {
      ls_.cell[k] = fpnostd(v);
      break;
    }
  // Chain 2: edges in nanometres.
  static const char* const nm[3] = {"_cell_length_a_nm", "_cell_length_b_nm", "_cell_length_c_nm"};
  for (int k = 0; k < 3; ++k)
    if (startsci(name, nm[k])) {
      ls_.cell[k] = 10.0 * fpnostd(v);
      break;
    }
  // Chain 3: no two of its names begin alike.
  static const char* const pm[3] = {"_cell_length_a_pm", "_cell_length_b_pm", "_cell_length_c_pm"};
  static const char* const angles[3][2] = {{"_cell_angle_alpha", "_cell.angle_alpha"},
                                           {"_cell_angle_beta", "_cell.angle_beta"},
                                           {"_cell_angle_gamma", "_cell.angle_gamma"}};
  for (int k = 0; k < 3; ++k) {
    if (startsci(name, pm[k])) {
      ls_.cell[k] = fpnostd(v) / 100.0;
      return;
    }
    if (startsci(name, angles[k][0]) || startsci(name, angles[k][1])) {
      ls_.cell[k + 3] = fpnostd(v);
      return;
    }
  }
  if (startsci(name, "_symmetry_cell_setting")) {
    for (const Setting& s : settings)
      if (equalci(v, s.value)) ls_.axtype = s.axtype;
  } else if (startsci(name, "_symmetry_equiv_pos_as_xyz") || startsci(name, "_space_group_symop_operation_xyz")) {
    addoperator(v);
  } else if (startsci(name, "_symmetry_space_group_name_Hall") || startsci(name, "_symmetry.space_group_name_Hall")) {
    storetext(ls_.sghall, symbolvalue(v));
  } else if (startsci(name, "_symmetry_space_group_name_H-M") || startsci(name, "_symmetry.space_group_name_H-M")) {
    storetext(ls_.sghm, pdbsymbol(symbolvalue(v)));
  } else if (startsci(name, "_symmetry_Int_tables_number") || startsci(name, "_symmetry.Int_tables_number")) {
    ls_.sgno = static_cast<int>(std::clamp(intnostd(v), -1L, 1000L));
  } else {
    for (int n = MATRIX11; n <= VECTOR3; ++n)
      if (startsci(name, loopnames[n])) {
        matrixitem(n, v);
        return;
      }
  }
}

// The value in progress is complete; so is the row once it has all its values.
bool Reader::endvalue() {
  Row& r = row_;
  std::string& kept = r.ownedslot();
  kept.swap(r.current);
  r.current.clear();
  r.slot() = kept;
  return rowvalue();
}

// The same for a value that stands whole on its line.
bool Reader::endvalue(std::string_view v) {
  row_.slot() = v;
  return rowvalue();
}

bool Reader::rowvalue() {
  Row& r = row_;
  ++r.count;
  r.invalue = r.intext = false;
  r.quote = 0;
  if (static_cast<int>(r.count) < loop_.ncol) return true;
  const bool ok = rowdone();
  r.count = r.nowned = 0;
  ++loop_.rows;
  return ok;
}

// Splits a row line into values; each complete row is processed at once. A quoted value ends
// only at its own quote followed by a blank or the line end, so "O5'", 'C4"' and 'a'b' are
// single values; quotes inside an unquoted value are ordinary characters.
bool Reader::feed(std::string_view line) {
  Row& r = row_;
  std::size_t p = 0;
  const std::size_t n = line.size();
  while (p < n) {
    if (!r.invalue) {
      while (p < n && separator(line[p])) ++p;
      if (p >= n) break;
      r.invalue = true;
      r.quote = isquote(line[p]) ? line[p] : 0;
      r.current.clear();
      if (r.quote) ++p;
    }
    std::size_t q;
    if (r.quote) {
      q = closingquote(line, p, r.quote);
      if (q == std::string_view::npos) {  // goes on on the next line, nothing added for the break
        r.current.append(line.substr(p));
        return true;
      }
      if (r.current.empty()) {
        const std::string_view v = line.substr(p, q - p);
        p = q + 1;
        if (!endvalue(v)) return false;
        continue;
      }
    } else {
      q = p;
      while (q < n && !separator(line[q])) ++q;
      if (r.current.empty()) {
        const std::string_view v = line.substr(p, q - p);
        p = q + 1;
        if (!endvalue(v)) return false;
        continue;
      }
    }
    r.current.append(line.substr(p, q - p));
    p = q + 1;
    if (!endvalue()) return false;
  }
  return true;
}

// A line that holds one whole row of values none of which is quoted, as most lines of atoms
// are: the values are taken where they stand, as feed would take them, and the row processed.
// False for any other line, which is then left to feed. The line is one of the file's text,
// read 64 bytes at a time: the values begin at a separator followed by another byte and end at
// a byte followed by a separator.
bool Reader::wholerow(std::string_view line, bool& ok) {
  Row& r = row_;
  if (r.partial() || loop_.ncol < 1) return false;
  const std::size_t ncol = static_cast<std::size_t>(loop_.ncol);
  while (r.values.size() < ncol) r.values.emplace_back();
  std::size_t count = 0, open = 0;
  const std::size_t n = line.size();
  std::uint64_t before = 1;  // the byte before the block is a separator (1) or not (0)
  for (std::size_t block = 0; block < n; block += 64) {
    const std::size_t left = n - block;
    std::uint64_t sep = separatormask(line.data() + block);
    if (left < 64) sep |= ~std::uint64_t{0} << left;  // the bytes past the line
    const std::uint64_t starts = ~sep & (sep << 1 | before), ends = sep & (~sep << 1 | (before ^ 1));
    before = sep >> 63;
    for (std::uint64_t events = starts | ends; events != 0; events &= events - 1) {
      const std::size_t at = block + static_cast<std::size_t>(__builtin_ctzll(events));
      if (starts >> (at - block) & 1) {
        if (isquote(line[at]) || count == ncol) return false;
        open = at;
      } else {
        r.values[count++] = line.substr(open, at - open);
      }
    }
  }
  if (before == 0) r.values[count++] = line.substr(open, n - open);  // the last value ends the line
  if (count != ncol) return false;
  r.count = ncol;
  ok = rowdone();
  r.count = r.nowned = 0;
  ++loop_.rows;
  return true;
}

// A line of a text field: a line beginning with ';' ends it, and what follows the ';' goes on
// as row text. Lines between are the value, whatever they begin with.
bool Reader::textline(std::string_view raw) {
  Row& r = row_;
  if (raw.empty() || raw[0] != ';') {
    if (state_ == State::Rows) {
      r.current += '\n';
      r.current.append(raw);
    }
    return true;
  }
  if (state_ != State::Rows) {  // the value of an item or of an unknown loop: not read
    r.intext = false;
    r.current.clear();
    return true;
  }
  if (!endvalue()) return false;
  return feed(raw.substr(1));
}

// One complete row of the loop.
bool Reader::rowdone() {
  // The atom of the row: the fields a row sets are cleared, every other keeps the value of a
  // new record, which no row changes (clearing the whole record took a fifth of the row).
  _impat& at = rowatom_;
  at.xyz[0] = at.xyz[1] = at.xyz[2] = 0.0;
  at.uiso = 0.0;
  at.tftype = -1;
  at.hastf = 0;
  at.occ = 1.0;
  std::memset(at.label, 0, sizeof at.label);
  std::memset(at.label2, 0, sizeof at.label2);
  std::memset(at.typesym, 0, sizeof at.typesym);
  _aniso an{};
  _pdbat pd{};
  pd.kind = 1;
  char typebuf[64] = "";  // the type symbol, else the label
  bool beta = false;
  // Coordinates the file gives, those it writes "?" (unknown), those "?" or "." (no value),
  // and whether the label is no value either.
  int coordinates = 0, unknown = 0, novalue = 0;
  bool nolabel = false;
  const auto coordinate = [&](std::string_view s) {
    ++coordinates;
    unknown += s == "?";
    novalue += s == "?" || s == ".";
  };

  if (loop_.nnames < 0) {
    loop_.nnames = 0;
    for (int name = 1; name <= NNAMES; ++name)
      if (loop_.col[name] > 0) loop_.names[loop_.nnames++] = name;
  }
  for (int k = 0; k < loop_.nnames; ++k) {
    const int name = loop_.names[k];
    const std::string_view* v = value(name);
    if (!v) continue;
    const std::string_view s = *v;
    switch (name) {
      case LABEL:
      case MMLABEL:
        field(typebuf, s);
        field(at.label, s);
        field(at.label2, s);
        nolabel = s == "?" || s == ".";
        break;
      case TYPESYMBOL:
      case MMTYPE:
        field(typebuf, s);
        field(at.typesym, s);
        break;
      case FRACTX: case FRACTY: case FRACTZ:
        at.xyz[name - FRACTX] = number(s);
        coordinate(s);
        break;
      case CARTNX: case CARTNY: case CARTNZ:
        at.xyz[name - CARTNX] = number(s);
        coordinate(s);
        cartesian = true;
        break;
      case UISO:
        at.uiso = number(s);
        at.tftype = 10;
        at.hastf = 1;
        break;
      case BISO:
        at.uiso = number(s);
        at.tftype = 6;
        at.hastf = 1;
        break;
      case OCCUPANCY: at.occ = number(s); break;
      case DISORDER:
        // Only the first of alternative groups is kept; "." is no group.
        if (!s.empty() && s[0] != '.' && intnostd(s) > 1) return true;
        break;
      case ANISOLABEL: case XANISOLABEL: storetext(an.label, s); break;
      case U11: case U22: case U33: case U12: case U13: case U23: an.coef[name - U11] = number(s); break;
      case B11: case B22: case B33: case B12: case B13: case B23: an.coef[name - B11] = number(s) / EIGHTPI2; break;
      case BETA11: case BETA22: case BETA33: case BETA12: case BETA13: case BETA23:
        an.coef[name - BETA11] = number(s);
        if (name == BETA11) beta = true;
        break;
      case GROUPPDB:
        if (startsci(s, "HETA")) pd.kind = 2;
        pdbrows_ = true;
        break;
      case COMPID:
        std::memset(pd.resname, 0, sizeof pd.resname);
        plaincopy(s, pd.resname, 3);
        pdbrows_ = true;
        break;
      case ASYMID:
        pd.chain = '\0';
        plaincopy(s, &pd.chain, 1);
        pdbrows_ = true;
        break;
      case AUTHSEQ:
        pd.resseq = static_cast<int>(std::clamp(intnostd(s), -1000000000L, 1000000000L));
        pdbrows_ = true;
        break;
      case LABELSEQ:
        pd.resseq = static_cast<int>(std::clamp(intnostd(s), -1000000000L, 1000000000L));
        if (pd.resseq <= 0) pd.kind = 2;
        pdbrows_ = true;
        break;
      case MMID:
        pd.serial = static_cast<int>(std::clamp(intnostd(s), -1000000000L, 1000000000L));
        pdbrows_ = true;
        break;
      case SYMEQUIV:
      case SYMOPXYZ:
        addoperator(s);
        break;
      case MAGNOP: case MAGNOPOLD: magnops_.emplace_back(s); break;
      case MAGNCENTRE: case MAGNCENTREOLD: magncentres_.emplace_back(s); break;
      case SSGOP: case SSGOPOLD: magnops_.push_back(spatialpart(s)); break;
      case SSGCENTRE: case SSGCENTREOLD: magncentres_.push_back(spatialpart(s)); break;
      case FACEH: case FACEK: case FACEL: face_[name - FACEH] = fpnostd(s); break;
      case FACEDIST:
        face_[3] = fpnostd(s);
        imptform(face_[0], face_[1], face_[2], face_[3]);
        break;
      default:
        if (name >= MATRIX11 && name <= VECTOR3) matrixitem(name, s);
        break;
    }
  }

  // Files of the Cambridge database label the atoms of the other molecules of a crystal
  // with a letter at the end: a crystal read as such keeps only the first.
  if (loop_.atoms && isCSD && !cartesian && !getimolec()) {
    const std::size_t len = strnlen(at.label, sizeof at.label);
    const char last = len ? at.label[len - 1] : '1';
    if (!std::isdigit(static_cast<unsigned char>(last)) && last != '?') return true;
  }
  // A site whose place the file does not know is no atom: a coordinate "?", or a row of no
  // values at all. A named atom's "." is its coordinate 0, as a database writes it.
  if (loop_.atoms && coordinates > 0 && (unknown > 0 || (novalue == coordinates && nolabel))) {
    if (loop_.unplaced++ == 0) loop_.firstunplaced.assign(at.label, strnlen(at.label, sizeof at.label));
    return true;
  }
  if (pdbrows_ && !pdbswitched_) {
    setPDB();
    // The PDB records come with the atom arrays; atoms stored before keep their places.
    if (!(bc.natom == 0 ? allocatom(50) : ialinat(bc.natommax + 50) == 1)) return false;
    pdbswitched_ = true;
  }
  bool stored = false;
  if (loop_.atoms) {
    if (!addat(at, at.label, typebuf)) return false;
    stored = true;
  }
  // A loop whose factors are all in columns not read leaves the atoms as they are.
  if (loop_.aniso && loop_.hasfactors) factors_.push_back({an, beta ? 0 : 8});
  if (pdbswitched_ && stored) addpdb(pd);
  return true;
}

// The next line of the file from `pos`, as nextline finds it; a file without any CR ends its
// lines at LF alone, which one search finds.
bool fileline(std::string_view text, std::size_t& pos, std::string_view& line, bool lfonly) {
  if (!lfonly) return nextline(text, pos, line);
  if (pos >= text.size()) return false;
  const void* lf = std::memchr(text.data() + pos, '\n', text.size() - pos);
  const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
  line = text.substr(pos, end - pos);
  pos = lf ? end + 1 : end;
  return true;
}

// Room for the atoms of a loop whose rows begin at `from`, one per line at most, taken at once
// so that the atom arrays are not copied again and again as they grow. The lines are those up
// to the next name, loop or block: a count the file holds, and no more than the cap.
bool roomforrows(std::string_view text, std::size_t from) {
  constexpr std::size_t CAP = 1 << 24;
  std::size_t rows = 0, pos = from;
  while (rows < CAP && pos < text.size()) {
    std::size_t b = pos;
    while (b < text.size() && (text[b] == ' ' || text[b] == '\t')) ++b;
    if (b < text.size() && text[b] != '\n' && text[b] != '\r') {
      const std::string_view rest = text.substr(b);
      const char c = asciilower(rest[0]);
      if (c == '_' || (c == 'l' && startsci(rest, "loop_")) || (c == 'd' && startsci(rest, "data_"))) break;
      ++rows;
    }
    const void* lf = std::memchr(text.data() + pos, '\n', text.size() - pos);
    if (!lf) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
  }
  const std::size_t free = static_cast<std::size_t>(std::max(bc.natommax - bc.natom, 0));
  return rows <= free || ialinat(static_cast<int>(std::min<std::size_t>(bc.natom + rows, GROWTHLIMIT))) == 1;
}

// A "data_" line that begins a block, trimmed; the lines of text fields are none, whatever
// they hold. `intext` follows the text fields from line to line.
bool blockline(std::string_view& line, bool& intext) {
  if (!line.empty() && line[0] == ';') {
    intext = !intext;
    return false;
  }
  if (intext) return false;
  // Most lines begin with anything but the 'd' of "data_": no need to trim them.
  std::size_t b = 0;
  while (b < line.size() && cif::trimmable(line[b])) ++b;
  if (b == line.size() || (line[b] != 'd' && line[b] != 'D')) return false;
  return cif::trimview(line) && startsci(line, "data_");
}

// ---- magnetic operators

// A magnetic operator "x,y,z,+1": its spatial part, and its time-reversal sign after the last
// comma (+1 without one).
bool magneticop(const std::string& text, T_RTMx& op) {
  std::string spatial = text;
  int timerev = 1;
  if (std::count(text.begin(), text.end(), ',') == 3) {
    const std::size_t comma = text.rfind(',');
    const std::size_t sign = text.find_first_not_of(" \t", comma + 1);
    if (sign != std::string::npos && text[sign] == '-') timerev = -1;
    spatial.erase(comma);
  }
  if (ParseSymXYZ(spatial.c_str(), &op, STBF) != 0) return false;
  op.TimeRev = timerev;
  return true;
}

// Each operation with each centring becomes an operator of the file, its time-reversal sign
// kept in its symmetry record as the structure keeps it.
bool Reader::magneticoperators() {
  if (magnops_.empty()) return true;
  CountedVector<T_RTMx> ops, centres;
  std::string firstbad;
  int bad = 0;
  for (const auto& [texts, list] : {std::pair{&magnops_, &ops}, std::pair{&magncentres_, &centres}}) {
    for (const std::string& t : *texts) {
      T_RTMx op;
      if (magneticop(t, op)) {
        list->push_back(op);
      } else if (bad++ == 0) {
        firstbad = t;
      }
    }
  }
  // One message for the file, however many of its operators are bad.
  if (bad == 1) msgbox("Failed to parse symmetry operator " + firstbad);
  if (bad > 1) msgbox("Failed to parse " + std::to_string(bad) + " symmetry operators, the first: " + firstbad);
  if (ops.empty()) return true;
  if (centres.empty()) {
    T_RTMx identity;
    if (magneticop("x,y,z,+1", identity)) centres.push_back(identity);
  }
  // These are the file's operators; plain ones listed beside them carry no signs. An operation
  // met again (the same in space, as the operations of a superspace group that differ only in
  // the internal coordinate are) is kept once, with the sign it came with first.
  bc.nsymop = 0;
  bc.magsym = 1;
  CountedVector<T_RTMx> taken;
  for (const T_RTMx& c : centres) {
    for (const T_RTMx& op : ops) {
      T_RTMx combined;
      SeitzMxMultiply(&combined, &c, &op);
      const auto same = [&combined](const T_RTMx& t) {
        return std::equal(t.R, t.R + 9, combined.R) && std::equal(t.T, t.T + 3, combined.T);
      };
      if (std::any_of(taken.begin(), taken.end(), same)) continue;
      taken.push_back(combined);
      char text[SYMOPLEN];
      if (!RTMx2XYZ(&combined, 1, STBF, 0, 0, 1, ",", text, sizeof text)) continue;
      const int before = bc.nsymop;
      addoperator(text);
      if (bc.nsymop == before) return true;  // the list is full, and said so
      smat[before].spin = spinsign(combined.TimeRev, deterRotMx(combined.R) < 0);
    }
  }
  return true;
}

// The header is complete: the columns of factors it cannot read, in a loop of factors, are
// noted once for the file.
void Reader::endheader() {
  if (!loop_.aniso && !loop_.otherlabel) return;
  for (const std::string& u : loop_.unknownfactors)
    if (std::find(unknownfactors_.begin(), unknownfactors_.end(), u) == unknownfactors_.end())
      unknownfactors_.push_back(u);
}

// One message for every column of factors the reader left unread, rather than zeros unsaid.
void Reader::unknowncolumns() {
  if (unknownfactors_.empty()) return;
  std::string names;
  for (const std::string& u : unknownfactors_) names += (names.empty() ? "" : ", ") + u;
  const bool one = unknownfactors_.size() == 1;
  msgbox((one ? "Anisotropic factor column not read: " : "Anisotropic factor columns not read: ") + names);
}

bool Reader::finish() {
  unknowncolumns();
  for (const Factors& f : factors_) addtfac(f.an, f.tftype, 0, warned_);
  return magneticoperators();
}

// The header is read: the rows begin.
void Reader::beginrows() {
  state_ = State::Rows;
  loop_.start = atomssofar();
  loop_.firstfactor = factors_.size();
}

// The loop ends here. Values that leave its last row unfilled show a damaged loop (the rows
// of another loop whose header was lost, a value lost): no atom is taken from it, and the
// file goes on as it is.
void Reader::endloop() {
  if (state_ != State::Rows) return;
  state_ = State::Block;
  if (row_.partial() && loop_.atoms) {
    const std::size_t values =
        loop_.rows * static_cast<std::size_t>(loop_.ncol) + row_.count + (row_.invalue || row_.intext ? 1 : 0);
    msgbox("Damaged loop of " + loop_.firstname + ": " + std::to_string(values) + " values for " +
           std::to_string(loop_.ncol) + " names - its atoms are left out");
    dropatomsafter(loop_.start);
    factors_.resize(loop_.firstfactor);
  } else if (loop_.unplaced > 0) {
    if (unplaced == 0) firstunplaced = loop_.firstunplaced;
    unplaced += loop_.unplaced;
  }
  row_.clear();
}

// A data name of the loop's header.
void Reader::loopname(std::string_view word) {
  if (++loop_.ncol == 1) loop_.firstname = word;
  bool known = false;
  for (int n = 1; n <= NNAMES && !known; ++n) {
    if (!equalci(word, loopnames[n])) continue;
    known = true;
    loop_.col[n] = loop_.ncol;
    ++loop_.nrecog;
    if (n == LABEL || n == MMLABEL) loop_.atoms = true;
    if (n == ANISOLABEL || n == XANISOLABEL) loop_.aniso = true;
    if ((n >= U11 && n <= U23) || (n >= BETA11 && n <= BETA23) || (n >= B11 && n <= B23)) loop_.hasfactors = true;
  }
  if (!known && factorcolumn(word)) loop_.unknownfactors.emplace_back(word);
  if (!known && equalci(word, "_atom_site_aniso.label")) loop_.otherlabel = true;
}

// A line of a loop's header: its names, then the first word that is no name begins the values,
// on this line as on the next ones (a database's author loop gives each name its value on the
// name's line). A '#' before the values begins a comment.
bool Reader::headerline(std::string_view line) {
  std::size_t p = 0;
  for (;;) {
    while (p < line.size() && separator(line[p])) ++p;
    if (p == line.size() || line[p] == '#') return true;
    if (line[p] != '_') break;
    std::size_t e = p;
    while (e < line.size() && !separator(line[e])) ++e;
    loopname(line.substr(p, e - p));
    p = e;
  }
  endheader();
  if (loop_.nrecog == 0) {  // an unknown loop: its values are skipped as items
    state_ = State::Block;
    return true;
  }
  beginrows();
  const std::string_view values = line.substr(p);
  if (loop_.atoms && !roomforrows(text_, static_cast<std::size_t>(values.data() - text_.data()))) return false;
  return rowline(values);
}

bool Reader::readblock(std::string_view text, const std::string& name) {
  text_ = text;
  std::size_t pos = 0;
  std::string_view line;
  // Find the block: the first whose name begins with the chosen one.
  for (bool intext = false;;) {
    if (!fileline(text, pos, line, lfonly_)) return true;
    if (!blockline(line, intext)) continue;
    if (startsci(line.substr(5), name)) break;
  }

  int rejected = 0;  // lines skipped inside a row
  for (;;) {
    if (!fileline(text, pos, line, lfonly_)) {
      endloop();
      return true;
    }
    const std::string_view raw = line;
    if (row_.intext) {
      if (!textline(raw)) return false;
      continue;
    }
    if (!raw.empty() && raw[0] == ';' && !(state_ == State::Rows && row_.quote)) {
      // A text field: one value, in a loop's rows or (not read) of an item.
      if (state_ == State::Header) {
        endheader();
        if (loop_.nrecog == 0)
          state_ = State::Block;
        else
          beginrows();
      }
      row_.intext = row_.invalue = true;
      row_.current.assign(state_ == State::Rows ? raw.substr(1) : std::string_view());
      rejected = 0;
      continue;
    }
    const bool accepted = cif::trimview(line);
    if (startsci(line, "#END")) {
      endloop();
      return true;
    }
    if (!accepted) {
      if (!(state_ == State::Rows && row_.partial() && ++rejected > 5)) continue;
      line = raw;  // the sixth line is taken as it is
      if (line.empty()) continue;
    }
    rejected = 0;

    if (state_ == State::Rows && row_.partial()) {
      // A keyword line ends a row the file left incomplete instead of filling it.
      const bool keywordline = line[0] == '_' || startsci(line, "loop_") || startsci(line, "data_");
      if (row_.quote || !keywordline) {
        if (!feed(line)) return false;
        continue;
      }
    }
    if (state_ == State::Rows && (line[0] == '_' || startsci(line, "loop_") || startsci(line, "data_"))) endloop();
    if (startsci(line, "data_")) return true;
    if (startsci(line, "loop_")) {
      loop_ = Loop{};
      row_.clear();
      state_ = State::Header;
      // Names, and values too, may follow on the line of the word.
      if (line.size() > 5 && separator(line[5]) && !headerline(line.substr(5))) return false;
      continue;
    }
    switch (state_) {
      case State::Block:
        dataitem(line);
        break;
      case State::Header:
        if (!headerline(line)) return false;
        break;
      case State::Rows:
        if (!rowline(line)) {
          return false;
        }
        break;
    }
  }
}

}  // namespace

bool readcif(int noask) {
  isCSD = false;
  _lsymm ls{};
  ls.noncentric = 1;
  if (!askimport(3, noask, 1)) return false;
  initimport(0);
  if (!allocatom(20)) {
    closeimpfile();
    return false;
  }

  // The file is read once; the blocks are found in it, then the chosen one is read.
  std::string file;
  const bool whole = limpfile && readall(limpfile, file, TEXTPAD);
  closeimpfile();
  file.append(TEXTPAD, '\0');
  const std::string_view text(file.data(), file.size() - TEXTPAD);
  const bool lfonly = std::memchr(text.data(), '\r', text.size()) == nullptr;
  int n = 0;
  std::size_t pos = 0;
  std::string_view line;
  for (bool intext = false; whole && fileline(text, pos, line, lfonly);) {
    if (!blockline(line, intext)) continue;
    if (!add2list(std::string(line.substr(5)).c_str(), n + 1)) break;
    ++n;
  }
  if (n == 0) return refuseimport("No data_ line found", "Error");
  const int choice = n == 1 ? 1 : dociflst();
  if (choice < 1 || choice > n) return false;
  const std::string name = getxdatnam(choice);
  storetext(ls.title, std::string_view(name).substr(0, 79));
  isCSD = name.compare(0, 8, "CSD_CIF_") == 0;

  setwatch(1);
  Reader reader(ls, lfonly);
  const bool read = reader.readblock(text, name) && reader.finish();
  if (!read) {
    setarrow();
    return false;
  }
  // A file cut before its atoms says so, and nothing about the rest of it; one whose sites
  // all lack their places says that no atom is left.
  if (bc.natom < 1) {
    setarrow();
    return refuseimport(reader.unplaced > 0 ? "WARNING - no atoms found" : "No atoms found in import file");
  }
  if (reader.unplaced == 1) msgbox("Atom site with unknown coordinates left out: " + reader.firstunplaced);
  if (reader.unplaced > 1)
    msgbox(std::to_string(reader.unplaced) + " atom sites with unknown coordinates left out, the first: " +
           reader.firstunplaced);
  if (reader.cartesian) {
    ls.axtype = 8;
    const double unit[6] = {1, 1, 1, 90, 90, 90};
    std::copy(unit, unit + 6, ls.cell);
    ls.cellfound = 1;
  } else if (std::fabs(ls.cell[0]) <= 0.01 || std::fabs(ls.cell[1]) <= 0.01 || std::fabs(ls.cell[2]) <= 0.01) {
    msgbox(" Cell dimension(s) missing!", "Warning");
    ls.cellfound = 0;
  } else {
    ls.cellfound = 1;
  }
  const bool ok = endimport(false, ls);
  setarrow();
  return ok;
}
