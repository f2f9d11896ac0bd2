// Text rules of the dialog fields: which texts are numbers, what a field shows, the messages.
#include <gtest/gtest.h>

#include <cmath>

#include "core/fieldtext.h"

TEST(IntField, AcceptsOnlyAnOptionalMinusAndDigits) {
  struct Row {
    const char* text;
    bool ok;
    // The lowest int is spelled -2147483647 - 1 in the rows because the literal 2147483648 does
    // not fit an int before the minus is applied.
    int value;
  } rows[] = {
      {"12", true, 12},       {"-3", true, -3},  {"0", true, 0},         {"007", true, 7},
      {"2147483647", true, 2147483647},          {"-2147483648", true, -2147483647 - 1},
      {"", false, 0},         {"1.5", false, 0}, {"1.", false, 0},       {"4a", false, 0},
      {"+4", false, 0},       {" 4", false, 0},  {"4 ", false, 0},       {"-", false, 0},
      {"--5", false, 0},      {"5-", false, 0},  {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const auto& r : rows) {
    // 1234 stands in for a value the dialog already had. A refused text must leave it alone: "1.5"
    // has to return false and keep 1234, not store the 1 read before the point.
    int v = 1234;
    EXPECT_EQ(parseIntField(r.text, v), r.ok) << '"' << r.text << '"';
    EXPECT_EQ(v, r.ok ? r.value : 1234) << '"' << r.text << '"';
  }
}

TEST(RealField, ReadsAsScanfDoesButRefusesNonFiniteValues) {
  // The longest leading number counts and the rest is dropped, so "1,5" stops at the comma and
  // gives 1. "1e999" overflows to infinity and is refused along with the written nan and inf.
  struct Row {
    const char* text;
    bool ok;
    double value;
  } rows[] = {
      {"2.5xyz", true, 2.5}, {"  7", true, 7},     {"1e3", true, 1000}, {"-0.25", true, -0.25},
      {"+4", true, 4},       {"1.", true, 1},      {".5", true, 0.5},   {"1,5", true, 1},
      {"abc", false, 0},     {"", false, 0},       {"-", false, 0},     {"   ", false, 0},
      {"nan", false, 0},     {"inf", false, 0},    {"-Infinity", false, 0}, {"1e999", false, 0},
  };
  for (const auto& r : rows) {
    double d = 99;
    EXPECT_EQ(parseDoubleField(r.text, d), r.ok) << '"' << r.text << '"';
    EXPECT_EQ(d, r.ok ? r.value : 99) << '"' << r.text << '"';
  }
  // One f runs through both calls, so the last check shows that the refused 1e39 leaves the 0.1f
  // stored before it.
  float f = 5;
  EXPECT_TRUE(parseFloatField("0.1", f));
  EXPECT_EQ(f, 0.1f);
  EXPECT_FALSE(parseFloatField("1e39", f));  // beyond float range
  EXPECT_EQ(f, 0.1f);
}

TEST(RealField, ShowsSixDigitsWhereTheyReadBackAndMoreWhereNot) {
  struct Row {
    double value;
    const char* shown;
  } rows[] = {
      {0.0005, "0.0005"},          {1, "1"},         {0.5, "0.5"},      {1e-5, "1e-05"},
      {1234567, "1234567"},        {1234567.891, "1234567.891"},      {0.1, "0.1"},
      {5.4307, "5.4307"},          {1.0 / 3, "0.3333333333333333"},   {-2.5e10, "-2.5e+10"},
  };
  for (const auto& r : rows) {
    // Six digits would show 1234567 as 1.23457e+06, which reads back as 1234570, so the text has
    // to grow until the value survives.
    EXPECT_EQ(formatDoubleField(r.value), r.shown);
    double back = 0;
    ASSERT_TRUE(parseDoubleField(formatDoubleField(r.value), back));
    // The comparison is exact on purpose: a field that is shown and stored again unedited must not
    // change its value.
    EXPECT_EQ(back, r.value);
  }
  // Every float shows as a text that reads back to the same float.
  for (float v : {0.1f, 1.0f / 3, 12345.678f, 3e-8f}) {
    float back = 0;
    ASSERT_TRUE(parseFloatField(formatFloatField(v), back));
    EXPECT_EQ(back, v);
  }
  // Widened to double, 0.1f is about 0.100000001, so the read-back has to be judged as a float for
  // the short text to be enough.
  EXPECT_EQ(formatFloatField(0.1f), "0.1");
  EXPECT_EQ(formatIntField(-42), "-42");
}

TEST(FieldMessages, UseTheFixedTexts) {
  EXPECT_EQ(invalidFieldMessage(""), "'' is invalid");
  EXPECT_EQ(invalidFieldMessage("4a"), "'4a' is invalid");
  EXPECT_EQ(realRangeMessage(0.5, 1, 10), "Value of 0.5 is lower than limit of 1");
  EXPECT_EQ(realRangeMessage(12.25, 1, 10), "Value of 12.25 is higher than limit of 10");
  // Both limits belong to the range, and an empty message means that the value is accepted.
  EXPECT_EQ(realRangeMessage(1, 1, 10), "");
  EXPECT_EQ(realRangeMessage(10, 1, 10), "");
  EXPECT_EQ(intRangeMessage(-1, 0, 5), "Value of -1 is lower than limit of 0");
  EXPECT_EQ(intRangeMessage(6, 0, 5), "Value of 6 is higher than limit of 5");
  EXPECT_EQ(intRangeMessage(5, 0, 5), "");
  // Unlike formatDoubleField, formatG stays at six digits even where that loses some.
  EXPECT_EQ(formatG(1234567), "1.23457e+06");
}

TEST(FieldText, IsCutWithoutSplittingACharacter) {
  // A limit of 0 means no cut at all, not an empty text.
  EXPECT_EQ(cutFieldText("Silicon", 0), "Silicon");
  EXPECT_EQ(cutFieldText("Silicon", 3), "Sil");
  EXPECT_EQ(cutFieldText("ab", 7), "ab");
  // "Å" takes two bytes: a cut inside it drops the whole character.
  EXPECT_EQ(cutFieldText("A\xC3\x85" "B", 2), "A");
  // The literal is split before B because a hex escape takes in every hex digit after it, and B is
  // one.
  EXPECT_EQ(cutFieldText("A\xC3\x85" "B", 3), "A\xC3\x85");
}

TEST(FieldText, IsStoredIntoAFixedTextWithinItsRoom) {
  char label[8];
  storeFieldText(label, "Si1");
  EXPECT_STREQ(label, "Si1");
  storeFieldText(label, "Oxygen12345");
  EXPECT_STREQ(label, "Oxygen1");  // seven characters and the terminator
  // Mn, the first "é" and tal take 2 + 2 + 3 = 7 bytes, which with the terminator fill the label.
  storeFieldText(label, "Mn\xC3\xA9tal\xC3\xA9");  // the second "é" does not fit whole
  EXPECT_STREQ(label, "Mn\xC3\xA9tal");
}
