// Numbers of the scanner: read as the C library's scanf reads them in the C locale, and the
// same under a locale with a decimal comma.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "core/fieldtext.h"
#include "core/scan.h"
#include "tests/support/filecontents.h"

namespace {

template <class T>
bool same(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return a == b && std::signbit(a) == std::signbit(b);
  } else {
    return a == b;
  }
}

// One conversion of `input` by the scanner and by the C library (the tests run in the C
// locale): the same count, value and characters used, from a string and from a file.
template <class T>
void asScanf(const char* conv, const char* input) {
  SCOPED_TRACE(std::string(conv) + " \"" + input + "\"");
  const std::string format = std::string(conv) + "%n";
  T want = 99, got = 99;
  int wantused = -1, gotused = -1;
  int wanted = std::sscanf(input, format.c_str(), &want, &wantused);
  EXPECT_EQ(mysscanf(input, format.c_str(), &got, &gotused), wanted == EOF ? 0 : wanted);
  EXPECT_TRUE(same(got, want)) << got << " != " << want;
  EXPECT_EQ(gotused, wantused);

  TextFile a = fileWith(input), b = fileWith(input);
  T fromfile = 99, fromscanf = 99;
  const bool read = std::fscanf(a.get(), conv, &fromscanf) == 1;
  EXPECT_EQ(myfscanf(b.get(), conv, &fromfile) == 1, read);
  if (!read) return;
  EXPECT_TRUE(same(fromfile, fromscanf));
  EXPECT_EQ(std::ftell(b.get()), std::ftell(a.get()));
}

// Whether the number that begins `input` fits the type of conversion `conv` (no width), as
// strtoll and strtoull see it; an unsigned number may carry a minus sign.
template <class T>
bool fits(const char* conv, const char* input) {
  const char c = conv[std::strlen(conv) - 1];
  const int base = c == 'x' || c == 'X' ? 16 : c == 'o' ? 8 : c == 'i' ? 0 : 10;
  errno = 0;
  char* end = nullptr;
  if (c == 'd' || c == 'i') {
    long long v = std::strtoll(input, &end, base);
    return errno != ERANGE && std::in_range<T>(v);
  }
  unsigned long long v = std::strtoull(input, &end, base);
  const bool negative = std::strchr(input, '-') != nullptr;
  return errno != ERANGE && std::in_range<T>(negative ? 0 - v : v);
}

// Beyond the range of its type a number is refused, where the C library would wrap it.
template <class T>
void asScanfOrRefused(const char* conv, const char* input) {
  if (fits<T>(conv, input)) return asScanf<T>(conv, input);
  SCOPED_TRACE(std::string(conv) + " \"" + input + "\" refused");
  T got = 99;
  EXPECT_EQ(mysscanf(input, conv, &got), 0);
  EXPECT_EQ(got, T(99));
  TextFile f = fileWith(input);
  EXPECT_EQ(myfscanf(f.get(), conv, &got), -1);
  EXPECT_EQ(got, T(99));
}

}  // namespace

TEST(ScanNumbers, RealsAsScanfReadsThem) {
  const char* inputs[] = {
      "1.5", "  -3.5e2z", "5.64", "1,5", "1e", "1e+", "1e+x", "1ee", "1.e5", ".5", "+.5", ".", "-", "+", "+-5",
      "-.e1", "", "   ", "x", "0", "-0", "00012.5e-0002", "1.5e3.2", "0.1", "123456789012345678901234567890",
      "2.2250738585072014e-308", "4.9e-324", "2e-324", "1e-320", "1e308", "1.8e308", "1e999", "-1e999",
      "1e-999", "1e99999999999999999999",
      "inf", "-inf", "infinity", "INFINITYx", "infx", "infin", "in", "nan", "-nan", "NAN", "nan(123)", "nanx",
      "na",
  };
  for (const char* in : inputs) asScanf<double>("%lf", in);
  // Hexadecimal floats are no numbers in the program's files.
  for (const char* in : {"0x1p3", "0X1.8P1", "0x.8p1", "0x1p", "0x1p+", "0x1.", "-0x10", " 0x0"}) {
    SCOPED_TRACE(in);
    double v = 99;
    EXPECT_EQ(mysscanf(in, "%lf", &v), 0);
    EXPECT_EQ(v, 99.0);
    EXPECT_EQ(scandouble(in, v), 0u);
    TextFile f = fileWith(in);
    EXPECT_EQ(myfscanf(f.get(), "%lf", &v), -1);
  }
  for (const char* in : {"1.2345", "-1.234", "1e10", "  12345", "nan", "-inf", "1e+5"}) {
    asScanf<double>("%3lf", in);
    asScanf<double>("%2lf", in);
  }
}

TEST(ScanNumbers, IntegersAsScanfReadsThem) {
  const char* decimal[] = {"12",         "+7",          "-",          "+-1",
                           " 0x1f",      "12abc",       "",           "x",
                           "007",        "4294967297", "4294967298", "4294967307",  "2147483648", "-2147483649",
                           "99999999999999999999", "-99999999999999999999"};
  for (const char* in : decimal) {
    asScanfOrRefused<int>("%d", in);
    asScanfOrRefused<unsigned>("%u", in);
    asScanfOrRefused<long>("%ld", in);
    asScanfOrRefused<unsigned long>("%lu", in);
    asScanfOrRefused<long long>("%lld", in);
    asScanfOrRefused<unsigned long long>("%llu", in);
    asScanfOrRefused<short>("%hd", in);
    asScanfOrRefused<unsigned short>("%hu", in);
  }
  const char* based[] = {"ff", "0xff", "0x", "0xg", "-ff", "FFFFFFFFF", "+0X1a", "g", "0x1f", "017", "19",
                         "-0x10", "08", "0", "777", "-8", "9", "70000", "-40000"};
  for (const char* in : based) {
    asScanfOrRefused<unsigned>("%X", in);
    asScanfOrRefused<unsigned>("%x", in);
    asScanfOrRefused<unsigned>("%o", in);
    asScanfOrRefused<int>("%i", in);
    asScanfOrRefused<short>("%hi", in);
  }
  for (const char* in : {"-12345", "+1234", "0x12345", "123456789"}) {
    asScanf<int>("%2i", in);
    asScanf<int>("%1d", in);
    asScanf<unsigned>("%3x", in);
    asScanf<int>("%6d", in);
  }
}

// No guard at the call: the German locale's decimal comma changes nothing.
TEST(ScanNumbers, APointIsTheDecimalPointInAGermanLocale) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  double x = 0, y = 0;
  int n = 0;
  const int strings = mysscanf("5.64 -1.5e2 7", "%lf %f %d", &x, &y, &n);
  TextFile f = fileWith("  5.64\n");
  double z = 0;
  const int files = myfscanf(f.get(), "%lf", &z);
  double field = 0;
  const bool parsed = parseDoubleField("5.64", field);
  double comma = 0;
  const std::size_t used = scandouble("1,5", comma);
  const std::string shown = formatDoubleField(5.64);
  std::setlocale(LC_ALL, "C");

  EXPECT_EQ(strings, 3);
  EXPECT_EQ(x, 5.64);
  EXPECT_EQ(y, -150.0);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(files, 1);
  EXPECT_EQ(z, 5.64);
  EXPECT_TRUE(parsed);
  EXPECT_EQ(field, 5.64);
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(comma, 1.0);
  EXPECT_EQ(shown, "5.64");
}

TEST(ScanNumbers, ScandoubleTellsTheCharactersUsed) {
  struct Row {
    const char* text;
    std::size_t used;
    double value;
  } rows[] = {
      {"2.5xyz", 3, 2.5}, {"  7", 3, 7}, {"-1e3,", 4, -1000}, {"1e", 2, 1}, {"abc", 0, 99}, {"", 0, 99},
  };
  for (const Row& r : rows) {
    double v = 99;
    EXPECT_EQ(scandouble(r.text, v), r.used) << r.text;
    EXPECT_EQ(v, r.value) << r.text;
  }
}

TEST(ScanNumbers, ANulByteInAFileEndsANumber) {
  TextFile f(std::tmpfile(), &std::fclose);
  std::fwrite("12\0" "3 x", 1, 6, f.get());
  std::rewind(f.get());
  int n = 0;
  EXPECT_EQ(myfscanf(f.get(), "%d", &n), 1);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(std::ftell(f.get()), 2);
  EXPECT_EQ(myfscanf(f.get(), "%d", &n), -1);
}

// The plain decimals of the fast path give the double from_chars gives, to the bit; anything
// else (an exponent, a 16th digit, no digit) is left to from_chars.
TEST(ScanNumbers, PlainDecimalsAsFromChars) {
  auto fromchars = [](const std::string& t, double& v) {
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() ? p : nullptr;
  };
  std::vector<std::string> texts = {"0",         "-0",          "0.",         ".5",          "-.5",
                                    "1.000",     "123456789012345", "0.1",     "0.00000000000001",
                                    "-12.345",   "99999.99999", "7.",  "3.14159265358979"};
  std::mt19937_64 random(90);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 15), point = static_cast<int>(random() % (digits + 1));
    std::string t = random() % 2 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      t += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    double fast = 0, slow = 0;
    const char* end = plaindecimal(t.data(), t.data() + t.size(), fast);
    ASSERT_EQ(end, t.data() + t.size()) << t;
    ASSERT_EQ(fromchars(t, slow), end) << t;
    ASSERT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << t << " " << fast << " " << slow;
  }
  // Where the fast path stops: after the number, or not at all.
  const struct {
    const char* text;
    std::ptrdiff_t used;  // -1: left to from_chars
  } edges[] = {{"1.5 ", 3}, {"2.5.1", 3}, {"-3x", 2}, {"1e5", -1}, {"2.5E-3", -1}, {"1234567890123456", -1},
               {"-", -1},   {".", -1},    {"", -1},   {"+1", -1}, {"-.", -1}};
  for (const auto& e : edges) {
    double v = 99;
    const char* end = plaindecimal(e.text, e.text + std::strlen(e.text), v);
    if (e.used < 0) {
      EXPECT_EQ(end, nullptr) << e.text;
      EXPECT_EQ(v, 99) << e.text;
    } else {
      EXPECT_EQ(end, e.text + e.used) << e.text;
    }
  }
}
