// Space-group symbol lookup: loose spellings, settings, conventions, and refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "symmetry/sginfo.h"
#include "symmetry/sglookup.h"

namespace {

// Turns a lookup into a string that can be compared. A null result becomes "(none)", so a refused
// symbol shows up as a plain mismatch with the symbol printed, instead of a null pointer being
// read.
std::string hallOf(const char* symbol, int convention) {
  const T_TabSgName* e = FindTabSgNameEntry(symbol, convention);
  return e ? e->Hall : "(none)";
}

}  // namespace

TEST(FindTabSgNameEntry, FindsTheSettingMeant) {
  struct Case {
    const char* symbol;
    int convention;  // 'A', 'I', or 0 for both
    // Compared in full, first character included: P1 must give " P 1" with a leading blank, while
    // P-1 must give "-P 1".
    const char* hall;
  };
  // The convention decides only where a symbol leaves the setting open: "P2" is " P 2y" under 'A'
  // and " P 2" under 'I', while "P2c" names its axis and gives " P 2" under both. The last rows
  // fix the other accepted convention characters: '1' and 'i' act as 'I', and a blank acts as 'A'.
  const Case cases[] = {
      {"P 21/c", 'A', "-P 2ybc"},
      {"P21/c", 'A', "-P 2ybc"},
      {"p_21/c", 'A', "-P 2ybc"},
      {"14", 'A', "-P 2ybc"},
      {"14", 'I', "-P 2bc"},
      {"14:c1", 0, "-P 2ac"},
      {"14:b2", 0, "-P 2yn"},
      {"P 1 1 21/a", 0, "-P 2ac"},
      {"P21/b", 0, "-P 2bc"},
      {"P2c", 0, " P 2"},
      {"P2", 'A', " P 2y"},
      {"P2", 'I', " P 2"},
      {"3", 'I', " P 2"},
      {"5", 'I', " B 2"},
      {"9", 'I', " B -2b"},
      {"C2/c", 0, "-C 2yc"},
      {"C2/c:-b1", 0, "-A 2ya"},
      {"B2", 0, " B 2"},
      {"R3b", 'A', "-R 3"},
      {"R3b", 'I', "-P 3*"},
      {"P3-", 0, "-P 3"},
      {"Pb1", 0, "-P 1"},
      {"P-1", 0, "-P 1"},
      {"P1", 0, " P 1"},
      {"Pnma", 0, "-P 2ac 2n"},
      {"62:ba-c", 0, "-P 2bc 2a"},
      {"62:bac", 0, "-P 2bc 2a"},
      {"Pmnb", 0, "-P 2bc 2a"},
      {"62:cab", 0, "-P 2c 2ab"},
      {"C2h^5:b", 0, "-P 2ybc"},
      {"R3", 'A', " R 3"},
      {"R3", 'I', " P 3*"},
      {"R3:R", 0, " P 3*"},
      {"R3R", 0, " P 3*"},
      {"R3:H", 'I', " R 3"},
      {"146", 'A', " R 3"},
      {"227", 0, "-F 4vw 2vw 3"},
      {"227:1", 0, " F 4d 2 3 -1d"},
      {"Fd-3mS", 0, " F 4d 2 3 -1d"},
      {"Fd-3m:2", 0, "-F 4vw 2vw 3"},
      {"Fd3mZ", 0, "-F 4vw 2vw 3"},
      {"68:1ba-c", 0, " C 2 2 -1bc"},
      {"Pnnn", 0, "-P 2ab 2bc"},
      {"Pnnn:1", 0, " P 2 2 -1n"},
      {"Pm3m", 0, "-P 4 2 3"},
      {"Ia-3d", 0, "-I 4bd 2c 3"},
      {"Ia3d", 0, "-I 4bd 2c 3"},
      {"I41/amd", 0, "-I 4bd 2"},
      {"47:abc", 0, "-P 2 2"},
      {"p 1 21/c 1", 0, "-P 2ybc"},
      {"14", '1', "-P 2bc"},
      {"14", ' ', "-P 2ybc"},
      {"14", 'i', "-P 2bc"},
  };
  for (const Case& c : cases) {
    // Convention 0 is a mark for this loop and isn't passed on: the row is looked up under 'A' and
    // again under 'I', and both must give the same Hall symbol.
    if (c.convention == 0) {
      EXPECT_EQ(hallOf(c.symbol, 'A'), c.hall) << c.symbol << " A";
      EXPECT_EQ(hallOf(c.symbol, 'I'), c.hall) << c.symbol << " I";
    } else {
      EXPECT_EQ(hallOf(c.symbol, c.convention), c.hall) << c.symbol << " " << c.convention;
    }
  }
}

TEST(FindTabSgNameEntry, FindsByNumberAndSchoenfliesSymbol) {
  struct Case {
    const char* symbol;
    int number;
  };
  const Case cases[] = {
      {"Fm3m", 225}, {"Fm-3m", 225}, {"F m -3 m", 225}, {"C2h^5", 14}, {"c2h-5", 14},
      {"Oh^10", 230}, {"T^1", 195}, {"Td^2", 216}, {"C1^1", 1}, {"D4h^19", 141},
  };
  for (const Case& c : cases) {
    const T_TabSgName* e = FindTabSgNameEntry(c.symbol, 'A');
    // Has to be an ASSERT, because the next line reads through the pointer.
    ASSERT_NE(e, nullptr) << c.symbol;
    EXPECT_EQ(e->Number, c.number) << c.symbol;
  }
}

TEST(FindTabSgNameEntry, RefusesWhatIsNoSymbol) {
  // Several rows are well formed but contradict themselves. In "227:1Z" the digit picks origin 1
  // and Z picks origin 2; "Fd-3mS:2" does the same the other way round. "0" and "231" lie just
  // outside the group numbers 1 to 230, and the row of twenty nines is too large even for a 64-bit
  // integer, so it must not wrap round to a valid number.
  const char* refused[] = {
      "P121212121212121212121",  // 22 characters
      "P12121212121212121212",   // 21 characters
      "14:abcdef",               // extension of 6
      "0",
      "231",
      "99999999999999999999",
      "",
      "   ",
      ":b",
      "1a4",
      "Xyz",
      "14:q",
      "14:1H",
      "227:1Z",
      "Fd-3mS:2",
      "R3:1",
      "P21/c:1cab",
      "P2:ba",
      "Pnma:cab",  // a label with a code must be that setting's own label
  };
  for (const char* s : refused) EXPECT_EQ(FindTabSgNameEntry(s, 'A'), nullptr) << s;
  // The number is valid here, so the null can come only from the convention letter.
  EXPECT_EQ(FindTabSgNameEntry("14", 'B'), nullptr);
  EXPECT_EQ(FindTabSgNameEntry(nullptr, 'A'), nullptr);

  // Blanks and '_' do not count towards the 20 characters; a long text is read to its end.
  EXPECT_NE(FindTabSgNameEntry("  P _ 1 _ 21/c _ 1  ", 'A'), nullptr);
  std::string longText(10000, 'P');
  EXPECT_EQ(FindTabSgNameEntry(longText.c_str(), 'A'), nullptr);
  // The part before the colon is a valid group number, so the refusal has to come from the
  // overlong extension.
  std::string longExt = "14:" + std::string(10000, 'b');
  EXPECT_EQ(FindTabSgNameEntry(longExt.c_str(), 'A'), nullptr);
}

// Every setting is found again by its number with its own extension, and by its own full
// symbol with that extension, under both conventions.
TEST(FindTabSgNameEntry, EverySettingFindsItself) {
  // The table ends at an entry whose Hall pointer is null. Results are compared with e as
  // pointers, so finding another row with the same Hall symbol would not pass.
  for (const T_TabSgName* e = TabSgName; e->Hall != nullptr; ++e) {
    std::string byNumber = std::to_string(e->Number);
    if (e->Extension[0]) byNumber += std::string(":") + e->Extension;
    std::string labels = e->Labels;
    std::string full = labels;
    // Labels can hold several names joined by " = ", and the second is taken as the full symbol.
    // "P_21/c = P_1_21/c_1" has its first separator at position 6, so the text from position 9 on,
    // "P_1_21/c_1", is kept. A label with no separator is used whole.
    size_t eq = labels.find(" = ");
    if (eq != std::string::npos) {
      full = labels.substr(eq + 3);
      // Cuts off a third name if there is one; without one, find returns npos and substr keeps the
      // whole text.
      full = full.substr(0, full.find(" = "));
    }
    std::string byLabel = full;
    if (e->Extension[0]) byLabel += std::string(":") + e->Extension;
    for (int convention : {'A', 'I'}) {
      EXPECT_EQ(FindTabSgNameEntry(byNumber.c_str(), convention), e) << byNumber;
      EXPECT_EQ(FindTabSgNameEntry(byLabel.c_str(), convention), e) << byLabel;
      // Groups 3 to 15 are monoclinic. Their full symbol shows the unique axis by the place of the
      // 1s, so it must find its row without an extension and whatever the convention.
      if (e->Number >= 3 && e->Number <= 15) {
        EXPECT_EQ(FindTabSgNameEntry(full.c_str(), convention), e) << full;
      }
    }
  }
}

TEST(ParseExtension, ChoicesAndCodes) {
  struct Case {
    const char* ext;
    int result;
    // A blank means the choice was not given. The digits 1 and 2 fill both origin and cell, since
    // the extension alone doesn't tell which is meant; 3 can only be a cell choice.
    int origin, cell, basis;
    const char* code;
  };
  // Axis codes come back in one normal form. Cyclic orders stay as they are ("bca"), while a swap
  // of two axes gains a minus sign: "bac" becomes "ba-c" and "cba" becomes "-cba". In a two-letter
  // code a trailing '-' or 'b' is read as the bar, so "ab" gives "-a".
  const Case cases[] = {
      {"", 0, ' ', ' ', ' ', ""},
      {"1", 0, '1', '1', ' ', ""},
      {"2", 0, '2', '2', ' ', ""},
      {"3", 0, ' ', '3', ' ', ""},
      {"H", 0, ' ', ' ', 'H', ""},
      {"r", 0, ' ', ' ', 'R', ""},
      {"S", 0, '1', ' ', ' ', ""},
      {"z", 0, '2', ' ', ' ', ""},
      {"b", 0, ' ', ' ', ' ', "b"},
      {"c1", 0, '1', '1', ' ', "c"},
      {"-b3", 0, ' ', '3', ' ', "-b"},
      {"ba-c", 0, ' ', ' ', ' ', "ba-c"},
      {"BA-C", 0, ' ', ' ', ' ', "ba-c"},
      {"1cab", 0, '1', '1', ' ', "cab"},
      {"2ba-c", 0, '2', '2', ' ', "ba-c"},
      {"bca", 0, ' ', ' ', ' ', "bca"},
      {"bac", 0, ' ', ' ', ' ', "ba-c"},
      {"cba", 0, ' ', ' ', ' ', "-cba"},
      {"acb", 0, ' ', ' ', ' ', "a-cb"},
      {"b-", 0, ' ', ' ', ' ', "-b"},
      {"bb", 0, ' ', ' ', ' ', "-b"},
      {"cb", 0, ' ', ' ', ' ', "-c"},
      {"ab", 0, ' ', ' ', ' ', "-a"},
      {"abc", 0, ' ', ' ', ' ', "abc"},
      {"c12", -1, '1', '1', ' ', "c"},
      {"1b2", -1, '1', '1', ' ', "b"},
      {"q", -1, ' ', ' ', ' ', ""},
      {"12", -1, '1', '1', ' ', ""},
  };
  for (const Case& c : cases) {
    T_ExtInfo info;
    EXPECT_EQ(ParseExtension(c.ext, &info), c.result) << c.ext;
    // The fields are checked for refused rows too: what was read before the error stays, so "c12"
    // returns -1 but leaves origin '1', cell '1' and code "c".
    EXPECT_EQ(info.OriginChoice, c.origin) << c.ext;
    EXPECT_EQ(info.CellChoice, c.cell) << c.ext;
    EXPECT_EQ(info.BasisChoice, c.basis) << c.ext;
    EXPECT_STREQ(info.BT_or_UA, c.code) << c.ext;
  }
}

TEST(SgLabelCmp, ThreeWaysOfWritingTheBar) {
  struct Case {
    int number;
    const char* table;
    const char* wanted;
    int result;
  };
  // Case and '_' don't count, and the bar may be written before the digit, after it, or as a 'b'.
  // The whole label must match: "P_2" equals neither the longer "P21" nor the shorter "P". "Pm3"
  // fails although the group is cubic, because the final m is missing.
  const Case cases[] = {
      {2, "P_-1", "P-1", 0},
      {2, "P_-1", "Pb1", 0},
      {2, "P_-1", "p_B_1", 0},
      {2, "P_-1", "P1-", 0},
      {148, "R_-3", "R3b", 0},
      {147, "P_-3", "P3-", 0},
      {225, "F_m_-3_m", "Fm3m", 0},
      {225, "F_m_-3_m", "Fm-3m", 0},
      {221, "P_m_-3_m", "Pm3", -1},
      {162, "P_-3_1_m", "P31m", -1},  // the bar may be dropped only in cubic groups
      {14, "P_21/c = P_1_21/c_1", "P21/c", 0},
      {14, "P_21/c = P_1_21/c_1", "P121/c1", -1},  // only up to the '='
      {14, " P_1_21/c_1", "P121/c1", 0},
      {3, "P_2", "P21", -1},
      {3, "P_2", "P", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SgLabelCmp(c.number, c.table, c.wanted), c.result) << c.table << " " << c.wanted;
}

// The axis letter decides where the given symbol goes among the three positions, and the other two
// are filled with 1: "P21/c" becomes "P121/c1" for b and "P21/c11" for a.
TEST(ExpandMonoclinic, WritesTheFullSymbolWithinItsBuffer) {
  char out[32];
  ASSERT_EQ(ExpandMonoclinic('b', "P21/c", out, sizeof out), 0);
  EXPECT_STREQ(out, "P121/c1");
  ASSERT_EQ(ExpandMonoclinic('c', "P21/b", out, sizeof out), 0);
  EXPECT_STREQ(out, "P1121/b");
  ASSERT_EQ(ExpandMonoclinic('a', "P21/c", out, sizeof out), 0);
  EXPECT_STREQ(out, "P21/c11");
  ASSERT_EQ(ExpandMonoclinic('b', "", out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  char tight[8];
  std::memset(tight, '#', sizeof tight);
  // "P121/c1" takes 7 characters and a terminator, so a size of 7 is one too small. The call must
  // then leave an empty string, and the '#' in the last byte shows that nothing was written past
  // the given size.
  EXPECT_EQ(ExpandMonoclinic('b', "P21/c", tight, 7), -1);
  EXPECT_STREQ(tight, "");
  EXPECT_EQ(tight[7], '#');
  EXPECT_EQ(ExpandMonoclinic('b', "P21/c", tight, 8), 0);
  EXPECT_STREQ(tight, "P121/c1");
}

// A '^', '-' or '.' must stand before the index, so "C2h5" is refused. "C2h^55" shows that a valid
// beginning such as "C2h^5" isn't enough.
TEST(FindSchoenfliesSymbol, MatchesWholeSymbolsOnly) {
  EXPECT_EQ(FindSchoenfliesSymbol("C2h^5"), 14);
  EXPECT_EQ(FindSchoenfliesSymbol("c2h-5"), 14);
  EXPECT_EQ(FindSchoenfliesSymbol("C2H.5"), 14);
  EXPECT_EQ(FindSchoenfliesSymbol("C2h5"), -1);
  EXPECT_EQ(FindSchoenfliesSymbol("C2h^"), -1);
  EXPECT_EQ(FindSchoenfliesSymbol("C2h^55"), -1);
  EXPECT_EQ(FindSchoenfliesSymbol("P21/c"), -1);
}

// Garbage of every length never reads or writes outside the working texts (run under the
// sanitizers) and never yields anything but a table entry or null.
TEST(FindTabSgNameEntry, SurvivesArbitraryText) {
  const char alphabet[] = "PpABCFIRSTHZabcmnd-_ /:123456789^=.'\"*xyz";
  unsigned seed = 12345;
  // A linear congruential generator: the comma operator first advances the seed, with unsigned
  // wrap-around, then returns bits 16 to 30, as the low bits repeat after short periods. The fixed
  // seed makes a failing text come up again on the next run.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  const T_TabSgName* first = TabSgName;
  // Points at the 530th entry itself, not one past it, hence the <= in the check below.
  const T_TabSgName* last = TabSgName + 529;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Lengths run from 0 to 31, which takes in the empty text and texts beyond the 20-character
    // limit.
    int len = static_cast<int>(next() % 32);
    // sizeof counts the terminating zero, so one is taken off to keep it out of the drawn
    // characters.
    for (int i = 0; i < len; ++i) text += alphabet[next() % (sizeof alphabet - 1)];
    for (int convention : {'A', 'I'}) {
      const T_TabSgName* e = FindTabSgNameEntry(text.c_str(), convention);
      EXPECT_TRUE(e == nullptr || (e >= first && e <= last)) << text;
    }
    T_ExtInfo info;
    const int parsed = ParseExtension(text.c_str(), &info);
    EXPECT_TRUE(parsed == 0 || parsed == -1) << text;
    // The code pointer must be set even when the parse was refused, so a caller can read it in
    // either case.
    ASSERT_NE(info.BT_or_UA, nullptr);
  }
}

// The "e" glide names (Cmce and its kin, cctbx's reading) find the setting of the older name;
// cctbx gives both names the same group.
TEST(FindTabSgNameEntry, TakesTheDoubleGlideNames) {
  const struct {
    const char* ename;
    const char* older;
    int number;
  } cases[] = {
      {"A e m 2", "A b m 2", 39}, {"Bme2", "Bma2", 39},   {"B2em", "B2cm", 39},  {"C2me", "C2mb", 39},
      {"Cm2e", "Cm2a", 39},       {"Ae2m", "Ac2m", 39},   {"Aea2", "Aba2", 41},  {"Bbe2", "Bba2", 41},
      {"B2eb", "B2cb", 41},       {"C2ce", "C2cb", 41},   {"Cc2e", "Cc2a", 41},  {"Ae2a", "Ac2a", 41},
      {"C m c e", "C m c a", 64}, {"Ccme", "Ccmb", 64},   {"Aema", "Abma", 64},  {"Aeam", "Acam", 64},
      {"Bbem", "Bbcm", 64},       {"Bmeb", "Bmab", 64},   {"CMME", "Cmma", 67},  {"Aemm", "Abmm", 67},
      {"Bmem", "Bmcm", 67},       {"Ccce", "Ccca", 68},   {"Ccce:1", "Ccca:1", 68}, {"Aeaa:2", "Abaa:2", 68},
      {"Bbeb", "Bbcb", 68},
  };
  for (const auto& c : cases) {
    // Here 0 goes to the lookup as the convention itself, unlike in the first table of this suite.
    const T_TabSgName* e = FindTabSgNameEntry(c.ename, 0);
    ASSERT_NE(e, nullptr) << c.ename;
    // Both names must lead to the same table row, not just to the same group number.
    EXPECT_EQ(e, FindTabSgNameEntry(c.older, 0)) << c.ename;
    EXPECT_EQ(e->Number, c.number) << c.ename;
  }
  // One letter too many after a valid "e" name must still be refused.
  EXPECT_EQ(FindTabSgNameEntry("Cmcee", 0), nullptr);
}
