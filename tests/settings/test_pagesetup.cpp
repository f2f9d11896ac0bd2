// The page set-up's paper: the user's last choice, else the paper of the locale.
#include <gtest/gtest.h>

#include "core/records.h"
#include "settings/configstore.h"
#include "settings/pagesetup.h"

// Checks the paper picked for given locale names, an unknown one giving letter, then loads and
// saves through an in-memory store. Loading and saving pass their values through the globals wxgen
// and paperlandscape, which the second test sets between steps.
TEST(PageSetup, LocalePaper) {
  struct Row {
    const char* locale;
    int paper;
  } rows[] = {
      {"de_DE.UTF-8", PAPER_A4},
      {"en_GB.UTF-8", PAPER_A4},
      {"en_US.UTF-8", PAPER_LETTER},
      {"en_CA.UTF-8", PAPER_LETTER},
      {"no_SUCH.locale", PAPER_LETTER},
  };
  for (const Row& r : rows) EXPECT_EQ(localepaperid(r.locale), r.paper) << r.locale;
}

TEST(PageSetup, LastChoiceElseTheLocalePaperInPortrait) {
  const _wxgen saved = wxgen;
  MemoryConfigStore config;
  // Both differ from the expected results, so a load that left the globals untouched would fail.
  wxgen.paperid = 99;
  paperlandscape = 1;
  loadpagesetup(&config);  // nothing chosen yet
  EXPECT_EQ(wxgen.paperid, localepaperid());
  EXPECT_EQ(paperlandscape, 0);
  loadpagesetup(nullptr);
  EXPECT_EQ(wxgen.paperid, localepaperid());

  wxgen.paperid = PAPER_LEGAL;
  paperlandscape = 1;
  ASSERT_TRUE(savepagesetup(&config));
  EXPECT_EQ(config.values["pagesetup/paper"], "2");
  EXPECT_EQ(config.values["pagesetup/landscape"], "1");
  // Wiped so that legal and landscape can only come back from the store.
  wxgen.paperid = 0;
  paperlandscape = 0;
  loadpagesetup(&config);
  EXPECT_EQ(wxgen.paperid, PAPER_LEGAL);
  EXPECT_EQ(paperlandscape, 1);

  // A damaged value is no choice.
  config.values["pagesetup/paper"] = "A4";
  // The landscape key still holds 1; only the paper is checked.
  loadpagesetup(&config);
  EXPECT_EQ(wxgen.paperid, localepaperid());
  EXPECT_FALSE(savepagesetup(nullptr));
  wxgen = saved;
}
