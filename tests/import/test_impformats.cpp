// Import-format tables: names and extensions by code, the import list in the user's order,
// and the lookup of a command-line extension.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "core/records.h"
#include "import/impformats.h"

// Checks the import tables that setimportformats and setimportlist write into the shared record
// wxgen. The first test compares names and extensions by format code, the second the user's list,
// where impcode turns a position into a code, and the third the search from an extension key back
// to a code. Since wxgen outlives a test, each one fills the tables it reads before checking them.
TEST(ImportFormats, TableFillsTheRecordByCode) {
  setimportformats();
  struct Row {
    int code;
    const char* name;
    const char* ext;
  } rows[] = {{0, "FreeForm (.INP)", ".inp"},  {3, "CIF", ".cif"},        {6, "ICSD-RETRIEVE", ".ret"},
              {8, "ICSD-Original", ".ret"},    {16, "ORVEX", ".str"},     {19, "ICSD-FINDIT", ".fnd"},
              {20, "Tovik ORVEX", ".inp"},     {23, "GAUSSIAN .FCHK", ".fch"}, {25, "ADF .ADF", ".adf"}};
  for (const Row& r : rows) {
    EXPECT_STREQ(wxgen.impname[r.code], r.name) << r.code;
    EXPECT_STREQ(wxgen.impext[r.code], r.ext) << r.code;
  }
  for (int code = 0; code < NIMPFORMAT; ++code) {
    // Strictly less, because the terminating null has to fit into the array as well.
    EXPECT_LT(std::strlen(importformats[code].name), sizeof wxgen.impname[code]) << code;
    EXPECT_EQ(std::strlen(importformats[code].ext), 4u) << code;
  }
}

TEST(ImportFormats, ListIsInTheUsersOrderWithoutStructureFilesAndFchk) {
  setimportlist();
  EXPECT_EQ(wxgen.implabel, "Import a structure file");
  ASSERT_EQ(wxgen.nimplist, 24);
  EXPECT_EQ(wxgen.implist[0], "Free-Form .INP");
  EXPECT_EQ(wxgen.implist[9], "ICSD - FINDIT");  // the tenth entry
  EXPECT_EQ(wxgen.impcode[9], 19);
  EXPECT_EQ(wxgen.implist[20], "Tovik ORVEX");  // the twenty-first
  EXPECT_EQ(wxgen.impcode[20], 20);
  EXPECT_EQ(wxgen.implist[3], "CIF");
  EXPECT_EQ(wxgen.impcode[3], 3);
  // A set drops repeats, so a code listed twice would leave fewer than 24.
  std::set<int> codes(wxgen.impcode, wxgen.impcode + NIMPLIST);
  EXPECT_EQ(codes.size(), 24u) << "an import code is listed twice";
  EXPECT_EQ(codes.count(16), 0u);
  EXPECT_EQ(codes.count(23), 0u);
}

TEST(ImportFormats, ExtensionKeyFindsTheLowerCode) {
  setimportformats();
  struct Row {
    const char* key;
    int code;
  } rows[] = {{".INP", 0}, {".RET", 6}, {".CIF", 3}, {".LOG", 24}, {".ADF", 25}, {".STW", 21},
              {".IZA", 22}, {".FND", 19}, {".ZZZ", -1}, {".cif", -1}, {"CIF", -1}, {"", -1}};
  // Upper-case keys match the lower-case extensions; .RET belongs to codes 6 and 8 and gives 6,
  // while a lower-case key finds nothing.
  for (const Row& r : rows) EXPECT_EQ(importcodeforkey(r.key), r.code) << r.key;
  // The stored settings may change an extension; the lookup follows the record.
  std::strcpy(wxgen.impext[3], ".cir");
  EXPECT_EQ(importcodeforkey(".CIR"), 3);
  EXPECT_EQ(importcodeforkey(".CIF"), -1);
  // Puts .cif back, as later tests in the process share wxgen.
  setimportformats();
}
