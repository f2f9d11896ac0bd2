// The route of a change: the flags applychange sets, its one call of the views entry, and the
// table of what each command tells.
#include <gtest/gtest.h>

#include <set>

#include "core/change.h"
#include "core/commandchanges.h"
#include "core/records.h"
#include "tests/support/bcguard.h"
#include "tests/support/changerecorder.h"

namespace {

using namespace ChangeView;

// The start value 5 for modified is neither 0 nor 1, so a write under DocState::unchanged would
// show: unchanged must leave 5, modified give 1 and saved give 0. The views decide dirty: picture,
// context3d and window each set it, while orientation, the three bars and listings together leave
// it 0. The last case sets all three flags in one call.
TEST(ApplyChange, SetsTheFlagsThenCallsTheEntryOnce) {
  const struct {
    Change change;
    int modified, recalc, dirty;  // from modified 5, recalc 0, dirty 0
  } cases[] = {
      {{}, 5, 0, 0},
      {{DocState::modified, false, 0}, 1, 0, 0},
      {{DocState::saved, false, 0}, 0, 0, 0},
      {{DocState::unchanged, true, 0}, 5, 1, 0},
      {{DocState::unchanged, false, picture}, 5, 0, 1},
      {{DocState::unchanged, false, context3d}, 5, 0, 1},
      {{DocState::unchanged, false, orientation | leftbar | rightbar | fragbar | listings}, 5, 0, 0},
      {{DocState::modified, true, window}, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "doc " << static_cast<int>(c.change.doc) << " recalc " << c.change.recalc
                                      << " views " << c.change.views);
    // The recorder is made inside the loop, so the count of one checked below belongs to this case
    // alone and not to the cases before it.
    BcGuard guard;
    ChangeRecorder recorder;
    wxgen.modified = 5;
    bc.recalc = 0;
    wxgen.dirty = 0;
    applychange(c.change);
    EXPECT_EQ(wxgen.modified, c.modified);
    EXPECT_EQ(bc.recalc, c.recalc);
    EXPECT_EQ(wxgen.dirty, c.dirty);
    // ASSERT and not EXPECT, because the next line reads changes()[0]; with an empty list that
    // would read past the end.
    ASSERT_EQ(recorder.changes().size(), 1u) << "one call, whatever the views";
    EXPECT_EQ(recorder.changes()[0], c.change);
  }
}

// A false recalc and views without the picture mean "nothing asked", not "clear". Both flags start
// at 1, so an applychange that assigned c.recalc or the picture test straight to them would turn
// them to 0 and fail here.
TEST(ApplyChange, RecalcAndPictureNeverClearTheirFlags) {
  BcGuard guard;
  ChangeRecorder recorder;
  bc.recalc = 1;
  wxgen.dirty = 1;
  applychange({DocState::saved, false, rightbar});
  EXPECT_EQ(bc.recalc, 1);
  EXPECT_EQ(wxgen.dirty, 1);
}

// The views entry is compared with &counting, a plain function, so there is no object to hold the
// count. It lives at namespace level and the test sets it to 0 before use.
int calls = 0;
void counting(const Change&) { ++calls; }

// Follows the entry through three states: the scoped one, which must be gone after its block; one
// installed by hand; and the default that a null pointer brings back. The single call made inside
// the block is the only one counting may see, so calls stays 1 to the end.
TEST(ApplyChange, TheEntryInstalledAndTheDefaultBack) {
  BcGuard guard;
  const ChangeViews before = changeviews();
  calls = 0;
  {
    ScopedChangeViews scoped(counting);
    EXPECT_EQ(changeviews(), &counting);
    applychange({DocState::modified, false, picture});
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(changeviews(), before);
  // counting goes in first so that the null pointer has something to displace. If null were
  // ignored, the applychange below would reach counting and calls would be 2.
  installchangeviews(counting);
  installchangeviews(nullptr);
  EXPECT_NE(changeviews(), nullptr);
  // The call inside the block has already set modified, so it goes back to 0 here; otherwise the
  // check for 1 at the end would pass without the default path doing anything.
  wxgen.modified = 0;
  applychange({DocState::modified, false, picture});  // the display-free default: the flags only
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(wxgen.modified, 1);
  // installchangeviews has no scope to undo it, so the entry found at the start is put back by
  // hand. The checks above are EXPECTs, which do not leave the test, so a failed one still gets
  // here.
  installchangeviews(before);
}

// ---- the table

constexpr DocState U = DocState::unchanged, M = DocState::modified, S = DocState::saved;
// R and N fill the third column of the table, RENEWS the optional fifth. The views column is a bit
// set, with 0 for a command that asks for no view.
constexpr bool R = true, N = false;

// The members stand in the order of the braces in the table, so moving one changes the meaning of
// all rows. The default of renews lets a row end after its views.
struct Row {
  Told told;
  DocState doc;
  bool recalc;
  unsigned views;
  bool renews = false;  // the kept results forgotten
};
constexpr bool RENEWS = true;
// What each command tells: a change of what a command does is a change of its row here.
const Row rows[] = {
    {Told::calculate, U, R, 0},
    {Told::calculated, U, R, picture | leftbar | rightbar | fragbar},
    {Told::calcfailed, U, N, picture | leftbar | rightbar | fragbar},
    {Told::calculatedonread, U, R, 0},
    {Told::started, S, N, 0, RENEWS},
    {Told::fileread, S, N, 0, RENEWS},
    {Told::filesaved, S, N, 0},
    {Told::keptasfile, U, N, picture, RENEWS},
    {Told::imported, M, N, 0, RENEWS},
    {Told::importsaved, S, N, 0},
    {Told::newnamed, S, N, 0, RENEWS},
    {Told::newunnamed, M, N, 0, RENEWS},
    {Told::newcancelled, U, N, picture | leftbar | rightbar | fragbar, RENEWS},
    {Told::shownopened, U, N, picture | leftbar | rightbar | fragbar},
    {Told::shownimported, U, N, picture | leftbar | rightbar},
    {Told::importrefused, U, N, picture},
    {Told::converted, U, N, picture, RENEWS},
    {Told::gentoinput, M, N, picture | orientation, RENEWS},
    {Told::fragmentdeleted, U, N, picture, RENEWS},
    {Told::fragmentduplicated, U, N, picture, RENEWS},
    {Told::fragmentsconsolidated, U, N, picture, RENEWS},
    {Told::fragmentread, U, N, picture, RENEWS},
    {Told::groupsrefused, M, N, 0},
    {Told::groupsfound, M, N, picture, RENEWS},
    {Told::groupslisted, M, N, 0, RENEWS},
    {Told::multiplestructures, M, N, 0, RENEWS},
    {Told::symmetryremoved, M, N, 0, RENEWS},
    {Told::layersexpanded, M, N, 0, RENEWS},
    {Told::moleculefound, U, N, picture, RENEWS},
    {Told::stereofield, M, N, picture},
    {Told::perspectivefield, M, N, picture},
    {Told::clinotoggled, M, N, picture | orientation},
    {Told::centrebutton, M, N, 0},
    {Told::rescaled, M, N, picture},
    {Told::orientationreset, M, N, picture | orientation | rightbar},
    {Told::showall, M, N, picture | rightbar},
    {Told::interbonds, M, N, picture},
    {Told::interbondskept, M, N, 0},
    {Told::rotationdialog, U, N, picture | orientation},
    {Told::clinodialog, M, N, picture | orientation},
    {Told::rotatebutton, U, N, picture | orientation},
    {Told::replot, U, N, picture | orientation},
    {Told::replotmenu, U, N, picture | leftbar},
    {Told::colourswitched, U, N, picture},
    {Told::deletetool, U, N, picture},
    {Told::labelmoving, U, N, picture},
    {Told::mousetool, U, N, rightbar},
    {Told::rightcontrols, U, N, rightbar},
    {Told::stereofieldshown, U, N, rightbar},
    {Told::stereokey, M, N, 0},
    {Told::perspectivekey, M, N, 0},
    {Told::fullscreenrescaled, M, N, 0},
    {Told::fullscreenleft, U, N, picture},
    {Told::resized, U, N, picture | leftbar | rightbar | fragbar},
    {Told::leftbartoggled, U, N, picture | leftbar},
    {Told::rightbartoggled, U, N, picture | rightbar},
    {Told::fragbartoggled, U, N, picture | fragbar},
    {Told::displaymode, U, N, picture | leftbar | rightbar | fragbar},
    {Told::drawingmode, U, N, picture},
    {Told::dialogstored, M, N, 0, RENEWS},
    {Told::dialogredrawn, M, N, picture, RENEWS},
    {Told::atomsdialog, M, N, 0, RENEWS},
    {Told::vibmodes, M, N, picture},
    {Told::animationended, U, N, picture},
    {Told::perspectivedialog, M, N, picture},
    {Told::perspectivedialogkept, M, N, 0},
    {Told::proteindialog, U, N, picture},
    {Told::scalereset, M, N, picture},
    {Told::scalekept, M, N, 0},
    {Told::plotstates, M, N, 0},
    {Told::inputlisted, M, N, 0},
    {Told::atomspicked, M, N, 0},
    {Told::atomsdeleted, M, N, 0},
    {Told::powder, M, N, 0},
    {Told::precession, M, N, 0},
    {Told::preferences, M, N, 0, RENEWS},
    {Told::preferencesshown, U, N, picture},
    {Told::postscriptsettings, M, N, 0},
    {Told::plottersettings, M, N, 0},
    {Told::palette, M, N, 0},
    {Told::scenesettings, M, N, 0},
    {Told::outputended, U, N, picture},
    {Told::povended, U, N, picture | leftbar | rightbar | fragbar},
    {Told::modalsclosed, U, N, picture},
    {Told::mousepicture, U, N, picture},
    {Told::dragged, U, N, picture | orientation},
    {Told::dragended, U, N, picture},
    {Told::skeletonoff, U, N, picture},
    {Told::animationframe, U, N, picture},
    {Told::animationorientation, U, N, orientation},
};

// Two checks together make the table complete: the set refuses a second row for a command, and its
// size must equal Told::count. A command added to the enum before count without a row here leaves
// the set one short. This relies on Told numbering from 0 without gaps and on count standing last.
TEST(CommandChanges, EveryCommandTellsItsRow) {
  std::set<Told> seen;
  for (const Row& r : rows) {
    // The trace gives the number of the Told value, which is its place in the enum, not its name.
    SCOPED_TRACE(static_cast<int>(r.told));
    // A repeated command is reported but its row is still compared, so two rows that disagree
    // about it also fail at changeof.
    EXPECT_TRUE(seen.insert(r.told).second) << "one row each";
    // For Told::calculated this gives unchanged, recalc true, the picture with the three bars, and
    // renews false. The comparison takes the whole Change, so one view bit too many fails as much
    // as one missing.
    const Change want{r.doc, r.recalc, r.views, r.renews};
    EXPECT_EQ(changeof(r.told), want);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(Told::count)) << "every command has its row here";
}

}  // namespace
