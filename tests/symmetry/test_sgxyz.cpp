// Operator texts: reading and writing "x,y,z", checked by hand and against cctbx's texts of
// every operation of the 530 settings (fixture by tools/gen_symop_fixture.py).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/records.h"
#include "symmetry/sginfo.h"
#include "symmetry/sgxyz.h"
#include "tests/symmetry/fixture.h"

namespace {

// Copies the nine rotation entries, row by row, into a vector that gtest can compare and print as
// a whole.
std::vector<int> rot(const T_RTMx& m) { return {m.R, m.R + 9}; }
std::vector<int> tr(const T_RTMx& m) { return {m.T, m.T + 3}; }

const std::vector<int> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The form the system writes its operator texts in.
std::string systemText(const T_RTMx& m) {
  // The returned text may lie in this local buffer, so it is copied into a std::string before the
  // function ends. A refusal becomes "(null)", since a std::string must not be built from a null
  // pointer.
  char buf[80];
  const char* t = RTMx2XYZ(&m, 1, STBF, 0, 1, 0, ",", buf, sizeof buf);
  return t ? t : "(null)";
}

}  // namespace

TEST(ParseSymXYZ, ReadsAndRefusesTexts) {
  struct Case {
    const char* text;
    int result;
    std::vector<int> R;  // empty: not checked
    std::vector<int> T;
  };
  // Translations are counted in twelfths and brought into 0 to 11: -1/4 is -3 and becomes 9, 5/4
  // is 15 and becomes 3. A decimal must lie close to a whole twelfth: 0.16667 gives 2.00004 and is
  // read as 2, while 0.2 gives 2.4 and is refused. 0/0 counts as nothing, but 1/0 is an error.
  const Case cases[] = {
      {"x,y,z", 0, kIdentity, {0, 0, 0}},
      {"-x+1/2, y, -z", 0, {-1, 0, 0, 0, 1, 0, 0, 0, -1}, {6, 0, 0}},
      {"1/2+x,1/2-y,-z", 0, {1, 0, 0, 0, -1, 0, 0, 0, -1}, {6, 6, 0}},
      {"x-y,x,z+0.16667", 0, {1, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 2}},
      {"X;Y;Z", 0, kIdentity, {0, 0, 0}},
      {"-1/4+x,5/4+y,z", 0, kIdentity, {9, 3, 0}},
      {" +x , -y , +z ", 0, {1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 0}},
      {"x+.5,y+1.,z-1/12", 0, kIdentity, {6, 0, 11}},
      {"x+1/-2,y+1/ 4,z+1:3", 0, kIdentity, {6, 3, 4}},
      {"x+1/2+1/2,y,z+0/0", 0, kIdentity, {0, 0, 0}},
      {"x_+_1/2,y,z", 0, kIdentity, {6, 0, 0}},
      {"x+0.2,y,z", -1, {}, {}},
      {"2x,y,z", -1, {}, {}},
      {"x,y", -1, {}, {}},
      {"x,y,z,x", -1, {}, {}},
      {"x,y,z;", -1, {}, {}},
      {"", -1, {}, {}},
      {"x,,z", -1, {}, {}},
      {"x+x,y,z", -1, {}, {}},
      {"xy,y,z", -1, {}, {}},
      {"1/2x,y,z", -1, {}, {}},
      {"x+1/0,y,z", -1, {}, {}},
      {"x+1/- 2,y,z", -1, {}, {}},
      {"x+1/x,y,z", -1, {}, {}},
      {"x+-1/2,y,z", -1, {}, {}},
      {"x+1 2,y,z", -1, {}, {}},
      {"x+1..5,y,z", -1, {}, {}},
      {"x+1/2,y,z/", -1, {}, {}},
      // a letter other than x, y, z or a stray mark is no part of an operator
      {"-x,-y,-zq", -1, {}, {}},
      {"-x,-y,-z#c", -1, {}, {}},
      {"x,y,z'", -1, {}, {}},
      {"a,y,z", -1, {}, {}},
      {"x,y*,z", -1, {}, {}},
      // Exponents, hex forms and infinities are no numbers; huge values are refused.
      {"x+1e400,y,z", -1, {}, {}},
      {"x+0x1p3,y,z", -1, {}, {}},
      {"x+inf,y,z", -1, {}, {}},
      {"x+99999999999999999999999,y,z", -1, {}, {}},
      {"x+1/0.0000000000001,y,z", -1, {}, {}},
  };
  for (const Case& c : cases) {
    T_RTMx m;
    // Fills the record with a pattern that is not zero, so a field the parser forgets to set
    // cannot pass for a zero it wrote. TimeRev is checked this way too.
    std::memset(&m, 0x55, sizeof m);
    EXPECT_EQ(ParseSymXYZ(c.text, &m, STBF), c.result) << c.text;
    // A refused text may leave the record partly filled, so its contents are compared only after
    // success.
    if (c.result != 0) continue;
    EXPECT_EQ(m.TimeRev, 0) << c.text;
    if (!c.R.empty()) {
      EXPECT_EQ(rot(m), c.R) << c.text;
    }
    if (!c.T.empty()) {
      EXPECT_EQ(tr(m), c.T) << c.text;
    }
  }
  T_RTMx m;
  EXPECT_EQ(ParseSymXYZ(nullptr, &m, STBF), -1);
}

TEST(ParseSymXYZ, KeepsWhatWasReadBeforeAFault) {
  T_RTMx m;
  // The fault comes in the third part, at the factor 2 before z. The first two parts are kept and
  // the third stays zero. The record is not initialised here, so those zeros must come from the
  // parser.
  EXPECT_EQ(ParseSymXYZ("x,-y+1/2,2z", &m, STBF), -1);
  EXPECT_EQ(rot(m), (std::vector<int>{1, 0, 0, 0, -1, 0, 0, 0, 0}));
  EXPECT_EQ(tr(m), (std::vector<int>{0, 6, 0}));
}

TEST(ParseSymXYZ, ReadsLongTextsWithoutLimit) {
  std::string text = "x" + std::string(5000, ' ') + ",y,z" + std::string(5000, '\t');
  T_RTMx m;
  EXPECT_EQ(ParseSymXYZ(text.c_str(), &m, STBF), 0);
  std::string sum = "x";
  // The sum is 2000 twelfths, and 2000 % 12 is 8. Rounding errors gathered over so many terms must
  // not move the result off a whole twelfth.
  for (int i = 0; i < 2000; ++i) sum += "+1/12";
  sum += ",y,z";
  EXPECT_EQ(ParseSymXYZ(sum.c_str(), &m, STBF), 0);
  EXPECT_EQ(m.T[0], 2000 % 12);
}

// The texts of the structure's list: a ';' closes a text there, and a full slot has no NUL.
TEST(ParseSymopText, ReadsTheTextsOfTheList) {
  struct Case {
    const char* text;
    int result;
    std::vector<int> R, T;
  };
  // ParseSymXYZ takes "X;Y;Z" as three parts, but here a ';' ends the text, so "x;y;z" has only
  // its first part and is refused.
  const Case cases[] = {
      {"X,Y,Z; ", 0, kIdentity, {0, 0, 0}},
      {"-x,1/2+y,-z;", 0, {-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 6, 0}},
      {"x+1/3,y+2/3,z+2/3;", 0, kIdentity, {4, 8, 8}},
      {"x;y;z", -1, {}, {}},  // no separator here
      {"", -1, {}, {}},
  };
  for (const Case& c : cases) {
    T_RTMx m;
    EXPECT_EQ(ParseSymopText(c.text, &m), c.result) << c.text;
    if (c.result != 0) continue;
    EXPECT_EQ(rot(m), c.R) << c.text;
    EXPECT_EQ(tr(m), c.T) << c.text;
    EXPECT_EQ(m.TimeRev, 0) << c.text;
  }
  // The slot is filled to its last byte with blanks and no terminator, and ",x" follows directly
  // behind it. Reading on past SYMOPLEN would find a fourth part and refuse the text, so a result
  // of 0 shows that the reader stops at the slot's end.
  char slot[SYMOPLEN + 3];
  std::memset(slot, ' ', SYMOPLEN);
  std::memcpy(slot, "x,y,z", 5);
  std::memcpy(slot + SYMOPLEN, ",x", 3);  // past the slot: not read
  T_RTMx m;
  EXPECT_EQ(ParseSymopText(slot, &m), 0);
  EXPECT_EQ(ParseSymopText(nullptr, &m), -1);
}

TEST(RTMx2XYZ, WritesTheSystemsForms) {
  struct Case {
    T_RTMx op;
    int facRo, decimal, trFirst, low;
    const char* sep;
    const char* text;
  };
  const T_RTMx screw = {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 6}, 1};
  const T_RTMx glide = {{1, 0, 0, 0, -1, 0, 0, 0, -1}, {6, 6, 0}, 1};
  // The translation of -10 twelfths is brought into range before it is written: -10 + 12 is 2,
  // hence "1/6". The time reversal of -1 leaves no trace in the text.
  const T_RTMx hex = {{1, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, -10}, -1};
  const T_RTMx empty = {{1, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0}, 1};
  const T_RTMx onlyTr = {{1, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 3, 0}, 1};
  // facRo divides the rotation entries, so with 2 an entry of 1 is written as "1/2*x". trFirst
  // puts the translation before the letters, low selects small letters, and a null separator gives
  // a comma. A row without rotation or translation yields an empty part.
  const Case cases[] = {
      {{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, 1}, 1, 0, 1, 0, ",", "X,Y,Z"},
      {screw, 1, 0, 1, 0, ",", "-X,-Y,1/2+Z"},
      {glide, 1, 0, 1, 0, ",", "1/2+X,1/2-Y,-Z"},
      {screw, 1, 0, 0, 1, ",", "-x,-y,z+1/2"},
      {screw, 1, 0, 0, 1, nullptr, "-x,-y,z+1/2"},
      {screw, 1, 1, 1, 0, ", ", "-X, -Y, .5+Z"},
      {hex, 1, 0, 1, 0, ",", "X-Y,X,1/6+Z"},
      {hex, 2, 0, 0, 1, ",", "1/2*x-1/2*y,1/2*x,1/2*z+1/6"},
      {empty, 1, 0, 1, 0, ",", "X,,Z"},
      {onlyTr, 1, 0, 0, 0, ",", "X,1/4,Z"},
  };
  for (const Case& c : cases) {
    char buf[80];
    const char* t = RTMx2XYZ(&c.op, c.facRo, STBF, c.decimal, c.trFirst, c.low, c.sep, buf,
                             sizeof buf);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_STREQ(t, c.text);
  }
}

TEST(RTMx2XYZ, RefusesTextsLongerThanTheBuffer) {
  const T_RTMx screw = {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 6}, 1};
  char buf[32];
  // SgError keeps its first text, so it must be empty before the checks below can tell which call
  // set it.
  ClrSgError();
  // "-X,-Y,1/2+Z" is 11 characters: 12 bytes fit, 11 do not.
  std::memset(buf, '#', sizeof buf);
  EXPECT_STREQ(RTMx2XYZ(&screw, 1, STBF, 0, 1, 0, ",", buf, 12), "-X,-Y,1/2+Z");
  EXPECT_EQ(SgError, nullptr);
  // Wipes the text of the successful call, so the checks after the refusal see only what the
  // second call wrote.
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(RTMx2XYZ(&screw, 1, STBF, 0, 1, 0, ",", buf, 11), nullptr);
  EXPECT_STREQ(SgError, "Internal Error: RTMx2XYZ(): BufferXYZ too small");
  EXPECT_EQ(buf[11], '#');  // nothing written past the buffer
  // The refused text is still terminated, in the last of the 11 bytes.
  EXPECT_EQ(buf[10], '\0');
  ClrSgError();
  EXPECT_EQ(RTMx2XYZ(&screw, 1, STBF, 0, 1, 0, ",", buf, 0), nullptr);
  EXPECT_STREQ(SgError, "Internal Error: RTMx2XYZ(): BufferXYZ too small");
  ClrSgError();

  // Without a buffer the 80 bytes of the static one are the limit.
  const T_RTMx wide = {{1234567, 1234567, 1234567, 1, 0, 0, 0, 0, 1}, {0, 0, 0}, 1};
  EXPECT_EQ(RTMx2XYZ(&wide, 1, STBF, 0, 1, 0, "<separator long enough to overflow>", nullptr, 0),
            nullptr);
  EXPECT_STREQ(SgError, "Internal Error: RTMx2XYZ(): BufferXYZ too small");
  ClrSgError();
  const char* first = RTMx2XYZ(&screw, 1, STBF, 0, 1, 0, ",", nullptr, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "-X,-Y,1/2+Z");
  const T_RTMx id = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, 1};
  // Compares the addresses, not the texts: both calls return the same static buffer. The text
  // behind first has therefore changed to "X,Y,Z", and a result obtained without a buffer holds
  // only until the next such call.
  EXPECT_EQ(RTMx2XYZ(&id, 1, STBF, 0, 1, 0, ",", nullptr, 0), first);
  EXPECT_STREQ(first, "X,Y,Z");
}

TEST(FormatFraction, LowestTermsAndDecimals) {
  struct Case {
    int nume, deno, decimal;
    const char* text;
  };
  // A negative denominator moves its sign to the front: 4/-12 gives "-1/3". Decimals drop the zero
  // before the point, and whole results have no point at all. Zero is "0" as a fraction but an
  // empty text as a decimal.
  const Case cases[] = {
      {6, 12, 0, "1/2"},  {-4, 12, 0, "-1/3"}, {12, 12, 0, "1"},     {0, 12, 0, "0"},
      {4, -12, 0, "-1/3"}, {24, 12, 0, "2"},   {7, 12, 0, "7/12"},   {6, 12, 1, ".5"},
      {-3, 12, 1, "-.25"}, {4, 12, 1, ".333333"}, {24, 12, 1, "2"},  {0, 12, 1, ""},
  };
  for (const Case& c : cases) {
    char buf[40];
    const char* t = FormatFraction(c.nume, c.deno, c.decimal, buf, sizeof buf);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_STREQ(t, c.text);
  }
  EXPECT_STREQ(FormatFraction(6, 12, 0, nullptr, 0), "1/2");

  char small[8];
  std::memset(small, '#', sizeof small);
  ClrSgError();
  // "1/2" needs four bytes with its terminator, so 4 is the smallest size that works and 3 must
  // fail.
  EXPECT_STREQ(FormatFraction(6, 12, 0, small, 4), "1/2");
  std::memset(small, '#', sizeof small);
  EXPECT_EQ(FormatFraction(6, 12, 0, small, 3), nullptr);
  EXPECT_STREQ(SgError, "Internal Error: FormatFraction(): Buffer too small");
  EXPECT_EQ(small[3], '#');
  ClrSgError();
}

TEST(FormatFraction, GcdAndSimplification) {
  // The divisor is never negative here, whatever the signs. With one zero it is the size of the
  // other number, and only two zeros give 0.
  EXPECT_EQ(FindGCD2(-4, 6), 2);
  EXPECT_EQ(FindGCD2(5, 0), 5);
  EXPECT_EQ(FindGCD2(-5, 0), 5);
  EXPECT_EQ(FindGCD2(0, -7), 7);
  EXPECT_EQ(FindGCD2(0, 0), 0);
  int n = 99, d = 99;
  // 0/0 has no lowest terms, so both outputs must keep the 99 they started with.
  SimplifyFraction(0, 0, &n, &d);
  EXPECT_EQ(n, 99);
  EXPECT_EQ(d, 99);
  // The common divisor is 4, giving 2/-3, and the sign then moves to the numerator.
  SimplifyFraction(8, -12, &n, &d);
  EXPECT_EQ(n, -2);
  EXPECT_EQ(d, 3);
  SimplifyFraction(0, 12, &n, &d);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(d, 1);
}

// Every operation of every setting: cctbx's text reads to cctbx's matrix, our text is
// cctbx's text in the system's form, and our text reads back to the same operation.
TEST(OperatorTexts, AgreeWithCctbxForEveryOperationOfTheTable) {
  auto rows = readSymmetryFixture("cctbx_symops.tsv");
  // A fixture cut short would otherwise let the loop pass with little or nothing checked.
  ASSERT_GT(rows.size(), 800u);
  for (const auto& f : rows) {
    ASSERT_EQ(f.size(), 6u);
    // Column 0 is the text to read and column 1 the text expected from the writer; columns 2 and 3
    // hold the rotation and the translation as integers.
    std::vector<int> R = fixtureInts(f[2]);
    std::vector<int> T = fixtureInts(f[3]);
    T_RTMx m;
    ASSERT_EQ(ParseSymXYZ(f[0].c_str(), &m, STBF), 0) << f[0];
    EXPECT_EQ(rot(m), R) << f[0];
    EXPECT_EQ(tr(m), T) << f[0];
    // The parser leaves TimeRev at 0; the writer gets 1 here, like the unreversed operators built
    // by hand above.
    m.TimeRev = 1;
    std::string written = systemText(m);
    EXPECT_EQ(written, f[1]) << f[0];
    T_RTMx back;
    ASSERT_EQ(ParseSymXYZ(written.c_str(), &back, STBF), 0) << written;
    EXPECT_EQ(rot(back), R) << written;
    EXPECT_EQ(tr(back), T) << written;
    char lowerLast[80];
    // Also goes through decimals, which are not exact: a third is written as ".333333", which
    // makes 3.999996 twelfths and must be read as 4 again.
    ASSERT_NE(RTMx2XYZ(&m, 1, STBF, 1, 0, 1, ",", lowerLast, sizeof lowerLast), nullptr);
    ASSERT_EQ(ParseSymXYZ(lowerLast, &back, STBF), 0) << lowerLast;
    EXPECT_EQ(tr(back), T) << lowerLast;
  }
}

TEST(SgParseText, FillsTheTransposedRotationAndTranslation) {
  double r[9], t[3];
  // This function returns 1 for success, where ParseSymXYZ returns 0. By rows the rotation would
  // begin 0, 1, 0, -1; the expected array begins 0, -1, 0, 1 because rows and columns are
  // exchanged. The translation is a plain fraction, 0.25, not a count of twelfths.
  ASSERT_EQ(SgParseText("y,-x,z+1/4", r, t), 1);
  EXPECT_EQ(std::vector<double>(r, r + 9),
            (std::vector<double>{0, -1, 0, 1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(std::vector<double>(t, t + 3), (std::vector<double>{0, 0, 0.25}));
  // A value no parse of this text would give, so the checks below show that a refused text leaves
  // the arrays alone.
  for (double& v : r) v = 7;
  for (double& v : t) v = 7;
  EXPECT_EQ(SgParseText("x,y", r, t), 0);
  EXPECT_EQ(r[0], 7);
  EXPECT_EQ(t[2], 7);
}

// Garbage texts and odd matrices never leave their buffers (run under the sanitizers); what
// parses is a proper operation, and what is written fits the buffer it was given.
TEST(OperatorTexts, SurviveArbitraryInput) {
  const char alphabet[] = "xyzXYZ+-/:,;. _0123456789'e";
  unsigned seed = 777;
  // A small generator with a fixed seed, so failures do not depend on a random start. The
  // expression after the comma is what is returned: bits 16 to 30, as the low bits of such a
  // generator repeat quickly.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    int len = static_cast<int>(next() % 24);
    // The terminator counts in sizeof, so one is taken off to keep NUL out of the texts.
    for (int i = 0; i < len; ++i) text += alphabet[next() % (sizeof alphabet - 1)];
    T_RTMx m;
    if (ParseSymXYZ(text.c_str(), &m, STBF) == 0) {
      for (int r : m.R) EXPECT_TRUE(r >= -1 && r <= 1) << text;
      for (int t : m.T) EXPECT_TRUE(t >= 0 && t < STBF) << text;
    }
    // Replaces whatever the parser left with entries from -1000 to 1000, far outside what a text
    // can give, so the writer also meets long numbers and buffers of 1 to 40 bytes that cannot
    // hold them.
    for (int& r : m.R) r = static_cast<int>(next() % 2001) - 1000;
    for (int& t : m.T) t = static_cast<int>(next() % 2001) - 1000;
    int size = static_cast<int>(next() % 40) + 1;
    std::vector<char> buf(size);
    ClrSgError();
    const char* out = RTMx2XYZ(&m, static_cast<int>(next() % 5) + 1, STBF, next() % 2, next() % 2,
                               next() % 2, ",", buf.data(), size);
    if (out != nullptr) {
      EXPECT_LT(std::strlen(out), static_cast<size_t>(size));
    } else {
      // A refusal must always leave a message. SgError is cleared in every round, so one from an
      // earlier round cannot satisfy this check.
      EXPECT_NE(SgError, nullptr);
    }
  }
  ClrSgError();
}

TEST(SgParse, FillsTheCountedMatrixRecordFromItsSlot) {
  // bc and smat are shared by the whole program, so the parts changed here are saved now and put
  // back at the end.
  const ct_bc savedBc = bc;
  const _smat saved0 = smat[0], saved1 = smat[1];
  std::strcpy(bc.symop[3], "1/2-X,Y,1/2-Z");
  // The record to fill is chosen by the count and not by the slot number: with nsymmat at 2, slot
  // 3 goes into smat[1].
  bc.nsymmat = 2;
  // The text says nothing about spin, so the parse must leave this -1 as it is.
  smat[1].spin = -1;
  ASSERT_EQ(SgParse(3), 1);
  EXPECT_EQ(std::vector<double>(smat[1].rot, smat[1].rot + 9),
            (std::vector<double>{-1, 0, 0, 0, 1, 0, 0, 0, -1}));
  EXPECT_EQ(std::vector<double>(smat[1].trans, smat[1].trans + 3),
            (std::vector<double>{0.5, 0, 0.5}));
  EXPECT_EQ(smat[1].spin, -1);

  // A bad text, a slot filled to its last byte, and numbers outside the tables leave
  // the record alone.
  const _smat before = smat[1];
  std::strcpy(bc.symop[4], "X,Y");
  EXPECT_EQ(SgParse(4), 0);
  std::memset(bc.symop[5], 'X', SYMOPLEN);
  EXPECT_EQ(SgParse(5), 0);
  EXPECT_EQ(SgParse(-1), 0);
  EXPECT_EQ(SgParse(MAXSYMOP), 0);
  // The record index is nsymmat - 1, so a count of 0 would point before the table and MAXSYMOP + 1
  // beyond the last permitted record. Both must be refused even though slot 3 holds a good text.
  bc.nsymmat = 0;
  EXPECT_EQ(SgParse(3), 0);
  bc.nsymmat = MAXSYMOP + 1;
  EXPECT_EQ(SgParse(3), 0);
  EXPECT_EQ(std::memcmp(&before, &smat[1], sizeof before), 0);

  bc = savedBc;
  smat[0] = saved0;
  smat[1] = saved1;
}
