// Operator texts: "x,y,z" notation to and from symmetry operations.
#include "symmetry/sgxyz.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>

#include "core/records.h"
#include "core/scan.h"
#include "symmetry/sgmatrix.h"

namespace {

char StaticBufferXYZ[80];
char StaticBuffer[40];

}  // namespace

// ---- matrices -> texts

const char* RTMx2XYZ(const T_RTMx* RTMx, int FacRo, int FacTr, int Decimal, int TrFirst,
                     int Low, const char* Separator, char* BufferXYZ, int SizeBufferXYZ) {
  if (BufferXYZ == nullptr) {
    BufferXYZ = StaticBufferXYZ;
    SizeBufferXYZ = sizeof StaticBufferXYZ;
  }
  if (SizeBufferXYZ < 1) {
    SetSgError("Internal Error: RTMx2XYZ(): BufferXYZ too small");
    return nullptr;
  }
  if (Separator == nullptr) Separator = ",";
  const char* letters = Low ? "xyz" : "XYZ";

  BoundedText out(BufferXYZ, SizeBufferXYZ);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) out.put(Separator);
    int tr = iModPositive(RTMx->T[i], FacTr);
    char trText[32];
    if (FormatFraction(tr, FacTr, Decimal, trText, sizeof trText) == nullptr) return nullptr;
    bool written = false;
    if (TrFirst && tr != 0) {
      out.put(trText);
      written = true;
    }
    for (int j = 0; j < 3; ++j) {
      int r = RTMx->R[3 * i + j];
      if (r == 0) continue;
      char roText[32];
      const char* ro = FormatFraction(r, FacRo, Decimal, roText, sizeof roText);
      if (ro == nullptr) return nullptr;
      if (ro[0] == '-') {
        out.put('-');
        ++ro;
      } else if (written) {
        out.put('+');
      }
      if (std::strcmp(ro, "1") != 0) {
        out.put(ro);
        out.put('*');
      }
      out.put(letters[j]);
      written = true;
    }
    if (!TrFirst && tr != 0) {
      if (written && trText[0] != '-') out.put('+');
      out.put(trText);
    }
  }
  if (out.overflow()) {
    SetSgError("Internal Error: RTMx2XYZ(): BufferXYZ too small");
    return nullptr;
  }
  return BufferXYZ;
}

const char* FormatFraction(int nume, int deno, int Decimal, char* Buffer, int SizeBuffer) {
  if (Buffer == nullptr) {
    Buffer = StaticBuffer;
    SizeBuffer = sizeof StaticBuffer;
  }
  char text[64];
  if (Decimal) {
    // to_chars writes as "%.6g" does in the C locale, whatever the user's locale is.
    double value = static_cast<double>(nume) / deno;
    std::to_chars_result r =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 6);
    *r.ptr = '\0';
    char* digits = text[0] == '-' ? text + 1 : text;
    if (digits[0] == '0') std::memmove(digits, digits + 1, std::strlen(digits));
  } else if (nume == 0) {
    std::strcpy(text, "0");
  } else {
    int n = nume, d = deno;
    SimplifyFraction(nume, deno, &n, &d);
    if (d == 1)
      std::snprintf(text, sizeof text, "%d", n);
    else
      std::snprintf(text, sizeof text, "%d/%d", n, d);
  }
  if (SizeBuffer < 1 || std::strlen(text) >= static_cast<size_t>(SizeBuffer)) {
    SetSgError("Internal Error: FormatFraction(): Buffer too small");
    return nullptr;
  }
  std::strcpy(Buffer, text);
  return Buffer;
}

void SimplifyFraction(int nume, int deno, int* o_nume, int* o_deno) {
  int gcd = FindGCD2(nume, deno);
  if (gcd == 0) return;
  *o_nume = nume / gcd;
  *o_deno = deno / gcd;
  if (*o_deno < 0) {
    *o_nume = -*o_nume;
    *o_deno = -*o_deno;
  }
}

int FindGCD2(int a, int b) {
  unsigned ua = a < 0 ? 0u - static_cast<unsigned>(a) : static_cast<unsigned>(a);
  unsigned ub = b < 0 ? 0u - static_cast<unsigned>(b) : static_cast<unsigned>(b);
  while (ub != 0) {
    unsigned t = ua % ub;
    ua = ub;
    ub = t;
  }
  return static_cast<int>(ua);
}

// ---- texts -> matrices

namespace {

// What may come next while a text is read.
enum : unsigned {
  P_Blank = 0x01,
  P_Comma = 0x02,
  P_Sign = 0x04,
  P_Slash = 0x08,
  P_Value1 = 0x10,  // a numerator
  P_Value2 = 0x20,  // a denominator
  P_XYZ = 0x40,
};
constexpr unsigned TermStart = P_Blank | P_Sign | P_Value1 | P_XYZ;

// A number of digits and at most one '.', read without regard to the locale. Exponents, hex
// forms and infinities are not numbers here (their letters are skipped like any other).
// Returns the characters used, 0 when the text is no number.
int readNumber(const char* p, double* value) {
  int n = 0;
  bool dot = false;
  while ((p[n] >= '0' && p[n] <= '9') || (p[n] == '.' && !dot)) {
    if (p[n] == '.') dot = true;
    ++n;
  }
  // Operator texts are read by the hundred for each import: the plain decimal first.
  if (plaindecimal(p, p + n, *value) == p + n) return n;
  std::from_chars_result r = std::from_chars(p, p + n, *value, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != p + n || !std::isfinite(*value)) return 0;
  return n;
}

// The translation t in units of 1/FacTr, when it lies within 0.01 FacTr of a whole number.
// Magnitudes beyond any cell are refused, so the rounding stays defined.
bool wholeTranslation(double t, int FacTr, int* out) {
  double scaled = t * FacTr;
  if (!(std::fabs(scaled) < 1e9)) return false;
  long long n = std::llround(scaled);  // halves away from zero
  if (std::fabs(scaled - static_cast<double>(n)) > 0.01 * FacTr) return false;
  *out = iModPositive(static_cast<int>(n), FacTr);
  return true;
}

int parsetext(const char* SymXYZ, T_RTMx* SeitzMx, int FacTr);

}  // namespace

int ParseSymXYZ(const char* SymXYZ, T_RTMx* SeitzMx, int FacTr) {
  if (SymXYZ == nullptr) {
    *SeitzMx = T_RTMx{};
    return -1;
  }
  // An import reads each operator text several times (the list, the symbol's group against
  // it, the matrices): what the texts read last gave is kept by text, the operation as the
  // reading left it whether or not it parsed.
  struct Memo {
    char text[80];
    std::size_t length;
    int factr, result;
    T_RTMx op;
    bool used;
  };
  constexpr unsigned Sets = 256, Ways = 2;
  static thread_local Memo memo[Sets][Ways];
  static thread_local unsigned char next[Sets];
  const std::size_t n = strnlen(SymXYZ, sizeof memo[0][0].text);
  if (n == sizeof memo[0][0].text) return parsetext(SymXYZ, SeitzMx, FacTr);
  std::uint32_t h = 2166136261u ^ static_cast<std::uint32_t>(FacTr);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(SymXYZ[i])) * 16777619u;
  const unsigned set = (h * 2654435761u) >> 24;
  for (Memo& way : memo[set])
    if (way.used && way.factr == FacTr && way.length == n && std::memcmp(way.text, SymXYZ, n) == 0) {
      *SeitzMx = way.op;
      return way.result;
    }
  Memo& m = memo[set][next[set]];
  next[set] = static_cast<unsigned char>((next[set] + 1) % Ways);
  m.result = parsetext(SymXYZ, SeitzMx, FacTr);
  std::memcpy(m.text, SymXYZ, n);
  m.length = n;
  m.factr = FacTr;
  m.op = *SeitzMx;
  m.used = true;
  return m.result;
}

namespace {

int parsetext(const char* SymXYZ, T_RTMx* SeitzMx, int FacTr) {
  *SeitzMx = T_RTMx{};

  int row = 0, sign = 1;
  bool gotXYZ = false;
  double value = 0.0, numerator = 0.0;
  unsigned mode = TermStart;

  for (const char* p = SymXYZ;; ++p) {
    char c = *p;
    switch (c) {
      case ' ':
      case '\t':
      case '_':
        if (!(mode & P_Blank)) return -1;
        break;
      case ',':
      case ';':
        if (row == 2) return -1;
        [[fallthrough]];
      case '\0':
        if (!(mode & P_Comma) || !gotXYZ) return -1;
        if (mode & P_Slash) value += numerator;
        if (!wholeTranslation(value, FacTr, &SeitzMx->T[row])) return -1;
        ++row;
        sign = 1;
        value = 0.0;
        gotXYZ = false;
        mode = TermStart;
        break;
      case '+':
      case '-':
        if (!(mode & P_Sign)) return -1;
        if (mode & P_Slash) value += numerator;
        sign = c == '-' ? -1 : 1;
        mode = (mode & P_Value2) ? P_Value2 : (P_Blank | P_Value1 | P_XYZ);
        break;
      case '/':
      case ':':
        if (!(mode & P_Slash)) return -1;
        sign = 1;
        mode = P_Blank | P_Sign | P_Value2;
        break;
      case '.':
      case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9': {
        double number;
        int used = readNumber(p, &number);
        if (used == 0) return -1;
        if (sign < 0) number = -number;
        if (mode & P_Value1) {
          numerator = number;
          mode = P_Blank | P_Comma | P_Sign | P_Slash;
        } else if (mode & P_Value2) {
          if (numerator != 0.0) {
            if (number == 0.0) return -1;
            value += numerator / number;
          }
          mode = P_Blank | P_Comma | P_Sign;
        } else {
          return -1;
        }
        p += used - 1;
        break;
      }
      case 'x': case 'X':
      case 'y': case 'Y':
      case 'z': case 'Z': {
        if (!(mode & P_XYZ)) return -1;
        int column = (c | 0x20) - 'x';
        int& entry = SeitzMx->R[3 * row + column];
        if (entry != 0) return -1;
        entry = sign;
        gotXYZ = true;
        mode = P_Blank | P_Comma | P_Sign;
        break;
      }
      default:
        // Another letter or a stray mark would give an operator that is not the one written.
        return -1;
    }
    if (c == '\0') break;
  }
  return row == 3 ? 0 : -1;
}

}  // namespace

int ParseSymopText(const char* text, T_RTMx* SeitzMx) {
  char copy[SYMOPLEN + 1];
  const std::size_t n = text ? strnlen(text, SYMOPLEN) : 0;
  if (n) std::memcpy(copy, text, n);
  copy[n] = '\0';
  // The parser would take a ';' for a separator between components.
  std::replace(copy, copy + n, ';', ' ');
  return ParseSymXYZ(copy, SeitzMx, STBF);
}

int SgParseText(const char* text, double* rot, double* trans) {
  T_RTMx op;
  if (ParseSymXYZ(text, &op, STBF) != 0) return 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rot[3 * j + i] = op.R[3 * i + j];
    trans[i] = static_cast<double>(op.T[i]) / STBF;
  }
  return 1;
}

std::size_t SymopText(int i, char (&text)[SYMOPLEN + 1]) {
  std::size_t n = strnlen(bc.symop[i], SYMOPLEN);
  std::memcpy(text, bc.symop[i], n);
  text[n] = '\0';
  return n;
}

int SgParse(int i) {
  if (i < 0 || i >= MAXSYMOP || bc.nsymmat < 1 || bc.nsymmat > MAXSYMOP) return 0;
  char text[SYMOPLEN + 1];
  SymopText(i, text);
  _smat& record = smat[bc.nsymmat - 1];
  return SgParseText(text, record.rot, record.trans);
}
