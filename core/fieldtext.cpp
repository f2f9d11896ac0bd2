// Text fields of the dialogs: number rules, round-trip display, message texts.
#include "core/fieldtext.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "core/scan.h"

namespace {

// "%.*g" in the C locale.
std::string formatPrecision(double value, int precision) {
  char buf[64];
  // The result code needs no check: with the at most 17 digits asked for here, sign, point and
  // exponent fit easily in 64 bytes.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  return std::string(buf, r.ptr);
}

// The fewest digits from six up that `parse` (the field's own reader) reads back as `value`;
// `digits` always do.
template <class T, class Parse>
std::string formatRoundTrip(T value, int digits, Parse parse) {
  // The field parsers refuse NaN and infinities, so no number of digits would read back; they are
  // written out directly.
  if (!std::isfinite(value)) return formatPrecision(value, 6);
  // For 1234567.891, six digits give 1.23457e+06, which reads back as another value; the loop goes
  // on to ten digits, where the text matches.
  for (int p = 6; p < digits; ++p) {
    std::string s = formatPrecision(value, p);
    T back;
    if (parse(s, back) && back == value) return s;
  }
  return formatPrecision(value, digits);
}

}  // namespace

bool parseIntField(const std::string& text, int& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') negative = true, ++i;
  // Refuses both an empty text and a lone '-'.
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Tested after every digit, so v cannot overflow however long the text is. One more than
    // INT_MAX is let through because -2147483648 is valid; the range test after the sign is
    // applied refuses the same digits without a minus.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

bool parseDoubleField(const std::string& text, double& value) {
  double v;
  if (scandouble(text.c_str(), v) == 0) return false;
  // A text with an embedded terminator is no number the user typed.
  if (std::strlen(text.c_str()) != text.size()) return false;
  if (!std::isfinite(v)) return false;
  // Written only once every test has passed, so a refused text leaves the caller's value as it
  // was.
  value = v;
  return true;
}

bool parseFloatField(const std::string& text, float& value) {
  double v;
  if (!parseDoubleField(text, v)) return false;
  float f = static_cast<float>(v);
  // A number such as 1e39 is finite as a double but beyond the range of a float, so it is refused
  // here.
  if (!std::isfinite(f)) return false;
  value = f;
  return true;
}

std::string formatIntField(int value) { return std::to_string(value); }

std::string formatDoubleField(double value) { return formatRoundTrip(value, 17, parseDoubleField); }

std::string formatFixedField(double value, int decimals) {
  char buf[400];  // room for the largest double in fixed notation
  // The clamp keeps the text within buf: at most 309 digits before the point, 17 after it, the
  // point and a sign.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::clamp(decimals, 0, 17));
  if (r.ec != std::errc()) return formatDoubleField(value);
  return std::string(buf, r.ptr);
}

// Reading back through the float parser keeps the text short: 0.1f shows as 0.1, where a
// comparison as doubles would ask for more digits. Nine digits identify any float, as 17 do any
// double.
std::string formatFloatField(float value) { return formatRoundTrip(value, 9, parseFloatField); }

std::string formatG(double value) { return formatPrecision(value, 6); }

std::string intRangeMessage(int value, int vmin, int vmax) {
  if (value < vmin)
    return "Value of " + std::to_string(value) + " is lower than limit of " + std::to_string(vmin);
  if (value > vmax)
    return "Value of " + std::to_string(value) + " is higher than limit of " + std::to_string(vmax);
  return "";
}

std::string realRangeMessage(double value, double vmin, double vmax) {
  if (value < vmin) return "Value of " + formatG(value) + " is lower than limit of " + formatG(vmin);
  if (value > vmax) return "Value of " + formatG(value) + " is higher than limit of " + formatG(vmax);
  return "";
}

std::string invalidFieldMessage(const std::string& text) { return "'" + text + "' is invalid"; }

std::string cutFieldText(const std::string& text, size_t maxBytes) {
  if (maxBytes == 0 || text.size() <= maxBytes) return text;
  size_t n = maxBytes;
  // Back up over continuation bytes so that no character is split.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

void storeFieldText(char* dest, size_t size, const std::string& text) {
  if (!dest || size == 0) return;
  std::string cut = cutFieldText(text, size - 1);
  std::memcpy(dest, cut.c_str(), cut.size() + 1);
}
