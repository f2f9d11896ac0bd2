// The fixed-column reader: formats, the conversion of each kind of field, the errors and the
// limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "core/uimessages.h"
#include "core/fmtread.h"
#include "tests/support/tempdir.h"

namespace {

int fieldcount(const char* format, const char* line = "") { return zird_seqbeg(line, 80, format); }

TEST(FormatReader, FormatsExpandTheirRepeats) {
  ScopedScriptedUi ui;
  struct Case {
    const char* format;
    int fields;
  } cases[] = {
      {"(16(a2,i3))", 32},
      {"(5(3i1,i2,3i1,i2,3i1,i2),5x)", 61},
      {"(6f9.6)", 6},
      {"(2A4,8X,5F8.0)", 8},
      {"( 2 ( i1 , 2 ( a , f4.1 ) ) )", 10},
      {"(a,i,f)", 1},  // integer and real fields need a width
      {"i4", 0},       // a format begins with '('
      {"", 0},
      {"()", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(fieldcount(c.format), c.fields) << c.format;
  EXPECT_TRUE(ui.shown.empty());
}

TEST(FormatReader, RealFieldsWithWrittenOrImpliedPoint) {
  struct Case {
    const char* format;
    const char* line;
    double value;
    int error;
  } cases[] = {
      {"(F8.2)", "   12345", 123.45, FMTOK},  {"(F8.2)", "  -12345", -123.45, FMTOK},
      {"(F8.2)", "  123.4 ", 123.4, FMTOK},   {"(F8.0)", "  1.5e2 ", 150.0, FMTOK},
      {"(G8.3)", "    -2.5", -2.5, FMTOK},    {"(E10.3)", " 0.125E+01", 1.25, FMTOK},
      {"(F8.2)", "", 0.0, FMTOK},             {"(F8.2)", "12", 0.0, FMTNOFIELDS},
      {"(A8)", "12345678", 0.0, FMTKIND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " '" + c.line + "'");
    ASSERT_EQ(fieldcount(c.format, c.line), 1);
    double v = -1;
    EXPECT_EQ(zreadfmt(1, "%f", &v), 1);
    EXPECT_DOUBLE_EQ(v, c.value);
    EXPECT_EQ(zuerr(1), c.error);
  }
}

TEST(FormatReader, IntegerFieldsReadBlanksAfterTheFirstDigitAsZeros) {
  struct Case {
    const char* format;
    const char* line;
    int value;
    int error;
  } cases[] = {
      {"(I4)", "  12", 12, FMTOK},   {"(I4)", "12  ", 1200, FMTOK}, {"(I3)", "1 2", 102, FMTOK},
      {"(I3)", "12 ", 120, FMTOK},   {"(I4)", "  -7", -7, FMTOK},   {"(I4)", "- 12", -12, FMTOK},
      {"(I4)", "", 0, FMTOK},        {"(I4)", "  1", 1, FMTOK},     {"(A4)", "abcd", 0, FMTKIND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " '" + c.line + "'");
    ASSERT_EQ(fieldcount(c.format, c.line), 1);
    int v = -1;
    zreadfmt(1, "%ld", &v);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(zuerr(1), c.error);
  }
}

// Strict fields refuse a numeric field with characters of no number, as FORTRAN does; the
// asterisks FORTRAN writes for a number too wide for its field read as 0.
TEST(FormatReader, StrictFieldsRefuseWhatIsNoNumber) {
  struct Case {
    const char* format;
    const char* line;
    bool real;
    double value;
    int error;
  } cases[] = {
      {"(I3)", "abc", false, 0, FMTBADVALUE}, {"(I3)", "***", false, 0, FMTOK},
      {"(I3)", " -1", false, -1, FMTOK},      {"(F8.2)", "  1.5e2 ", true, 150.0, FMTOK},
      {"(F8.2)", "   1.5x ", true, 0, FMTBADVALUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " '" + c.line + "'");
    for (bool on : {true, false}) {
      zstrictfields(on);
      ASSERT_EQ(fieldcount(c.format, c.line), 1);
      double d = -1;
      int i = -1;
      if (c.real)
        zreadfmt(1, "%f", &d);
      else
        zreadfmt(1, "%d", &i);
      if (on) {
        EXPECT_EQ(c.real ? d : i, c.value);
        EXPECT_EQ(zuerr(1), c.error);
      } else {
        EXPECT_EQ(zuerr(1), FMTOK);  // the default reads on
      }
    }
  }
}

// Fields as gfortran reads them with BLANK='ZERO' (tools/gen_fortran_fields.sh): each line
// of the reference is  kind|format|field|value. NaN and the infinities stay what they are,
// for the readers to refuse.
TEST(FormatReader, FieldsReadAsFortranReadsThem) {
  std::ifstream in(std::string(ORVEX_TESTDATA_DIR) + "/import/fortran_fields.txt");
  int n = 0;
  for (std::string line; std::getline(in, line); ++n) {
    SCOPED_TRACE(line);
    const std::size_t p1 = line.find('|'), p2 = line.find('|', p1 + 1), p3 = line.rfind('|');
    ASSERT_TRUE(p1 != std::string::npos && p2 != std::string::npos && p3 > p2);
    const std::string format = line.substr(p1 + 1, p2 - p1 - 1), field = line.substr(p2 + 1, p3 - p2 - 1);
    ASSERT_EQ(zird_seqbeg(field.c_str(), static_cast<int>(field.size()), format.c_str()), 1);
    const double expected = std::stod(line.substr(p3 + 1));
    if (line[0] == 'I') {
      int v = -1;
      zreadfmt(1, "%ld", &v);
      EXPECT_EQ(v, static_cast<int>(expected));
    } else {
      double v = -1;
      zreadfmt(1, "%f", &v);
      if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(v)) << v;
      else if (std::isinf(expected))
        EXPECT_EQ(v, expected);
      else
        EXPECT_NEAR(v, expected, 1e-12 * std::max(1.0, std::abs(expected)));
    }
    EXPECT_EQ(zuerr(1), FMTOK);
  }
  EXPECT_GT(n, 0);
}

TEST(FormatReader, ConversionsTakeFieldsInOrder) {
  // Skips before, between and after fields are passed over.
  ASSERT_EQ(fieldcount("(1a,a8,2i1,i6,6x,11i3,22i1,i2)", "XLABEL   12123456------  1  2  3"), 40);
  char flag[2], label[9];
  int two[2], six, first;
  EXPECT_EQ(zreadfmt(1, "%S %S %Ald %ld %ld", flag, label, 2, two, &six, &first), 5);
  EXPECT_STREQ(flag, "X");
  EXPECT_STREQ(label, "LABEL   ");
  EXPECT_EQ(two[0], 1);
  EXPECT_EQ(two[1], 2);
  EXPECT_EQ(six, 123456);
  EXPECT_EQ(first, 1);  // six columns further on
  EXPECT_EQ(zuerr(1), FMTOK);

  // A character field is cut at the end of the line, and at the size of its target.
  ASSERT_EQ(fieldcount("(A80)", "thirty characters of the line."), 1);
  char line[81];
  zreadfmt(1, "%s", line);
  EXPECT_STREQ(line, "thirty characters of the line.");
  ASSERT_EQ(fieldcount("(A10)", "0123456789"), 1);
  char small[4];
  zreadfmt(1, "%s", small);
  EXPECT_STREQ(small, "012");

  // An integer conversion of a character field: error 2, 0, and the next field follows.
  ASSERT_EQ(fieldcount("(A4,I4)", "abcd  42"), 2);
  int a = -1, b = -1;
  EXPECT_EQ(zreadfmt(1, "%ld %ld", &a, &b), 2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 42);
  EXPECT_EQ(zuerr(1), FMTKIND);

  // Targets of every size; a byte per integer for %c; long double for %Lf.
  ASSERT_EQ(fieldcount("(3I4,I2,F6.2)", " 300-20099999912345678"), 5);
  short h;
  long long l;
  int big;
  char byte;
  long double x;
  zreadfmt(1, "%hd %ld %Ld %c %Lf", &h, &big, &l, &byte, &x);
  EXPECT_EQ(h, 300);
  EXPECT_EQ(big, -200);
  EXPECT_EQ(l, 9999);
  EXPECT_EQ(byte, 99);
  EXPECT_DOUBLE_EQ(static_cast<double>(x), 1234.56);
  EXPECT_EQ(zreadfmt(1, ""), 0);
  // Past the last field: nothing more to read, as at the end of the line.
  int past = -1;
  EXPECT_EQ(zreadfmt(1, "%d", &past), 1);
  EXPECT_EQ(past, 0);
}

TEST(FormatReader, UnknownCharactersAndLimitsAreReported) {
  ScopedScriptedUi ui;
  EXPECT_EQ(fieldcount("(Q4)", "1234"), 1);
  EXPECT_EQ(zuerr(1), FMTBADCHAR);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Unknown format character in string: \n(Q4)");
  int v = -1;
  zreadfmt(1, "%d", &v);
  EXPECT_EQ(zuerr(1), FMTKIND);  // its fields read as no kind at all

  struct Case {
    const char* format;
    const char* message;
  } cases[] = {
      {"(2(2(2(2(i1)))))", "Limit reached for format levels: 4"},
      {"(129i1)", "Limit reached for format fields: 128"},
      {"(5(30(i1)))", "Limit reached for format fields: 128"},
  };
  for (const Case& c : cases) {
    ui.clear();
    EXPECT_EQ(fieldcount(c.format, "1"), 0) << c.format;
    EXPECT_EQ(zuerr(1), FMTNOFIELDS) << c.format;
    EXPECT_TRUE(ui.sawText(c.message)) << c.format;
  }
  EXPECT_EQ(fieldcount("(2(2(2(i1))))", "12345678"), 8);
  EXPECT_EQ(fieldcount("(128i1)", "1"), 128);
}

TEST(FormatReader, ReadsAFileLineByLine) {
  TempDir dir;
  const std::string path = dir.file("ortep.dat");
  std::ofstream(path, std::ios::binary) << "TITLE LINE\r\n  5.430  5.430  5.430 90.000\n  1.000\n" + std::string(130, '7') + "\n";
  EXPECT_EQ(zopen_unit(1, "/nonexistent/file", "RO"), -1);
  EXPECT_EQ(zuerr(1), FMTNOFILE);
  ASSERT_EQ(zopen_unit(1, path.c_str(), "RO"), 1);
  ASSERT_NE(zufp(1), nullptr);

  char title[81];
  EXPECT_EQ(zreadf(1, "(A80)", "%S", title), 1);
  EXPECT_STREQ(title, "TITLE LINE");
  double cellv[4];
  EXPECT_EQ(zreadf(1, "(4F7.3)", "%Af", 4, cellv), 1);
  EXPECT_DOUBLE_EQ(cellv[0], 5.43);
  EXPECT_DOUBLE_EQ(cellv[3], 90.0);
  EXPECT_EQ(zreadf(1, "(4F7.3)", ""), 4);  // an empty list: the number of fields
  // A line longer than 127 characters comes in two parts, nothing lost.
  EXPECT_EQ(zreadf(1, "(A3)", "%S", title), 1);
  EXPECT_STREQ(title, "777");
  EXPECT_EQ(zreadf(1, "(A80)", "%S", title), 1);
  EXPECT_STREQ(title, "777");
  EXPECT_EQ(zreadf(1, "(A80)", "%S", title), 0);
  EXPECT_EQ(zuerr(1), FMTEOF);

  zrewind(1);
  EXPECT_EQ(zreadf(1, "(A5)", "%S", title), 1);
  EXPECT_STREQ(title, "TITLE");
  zclose_unit(1);
  EXPECT_EQ(zufp(1), nullptr);
}

}  // namespace
