// The route of a change: the flags applychange sets and its one call of the views entry.
#include <gtest/gtest.h>

#include "core/change.h"
#include "core/records.h"
#include "tests/support/bcguard.h"
#include "tests/support/changerecorder.h"

namespace {

using namespace ChangeView;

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
    BcGuard guard;
    ChangeRecorder recorder;
    wxgen.modified = 5;
    bc.recalc = 0;
    wxgen.dirty = 0;
    applychange(c.change);
    EXPECT_EQ(wxgen.modified, c.modified);
    EXPECT_EQ(bc.recalc, c.recalc);
    EXPECT_EQ(wxgen.dirty, c.dirty);
    ASSERT_EQ(recorder.changes().size(), 1u) << "one call, whatever the views";
    EXPECT_EQ(recorder.changes()[0], c.change);
  }
}

TEST(ApplyChange, RecalcAndPictureNeverClearTheirFlags) {
  BcGuard guard;
  ChangeRecorder recorder;
  bc.recalc = 1;
  wxgen.dirty = 1;
  applychange({DocState::saved, false, rightbar});
  EXPECT_EQ(bc.recalc, 1);
  EXPECT_EQ(wxgen.dirty, 1);
}

int calls = 0;
void counting(const Change&) { ++calls; }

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
  installchangeviews(counting);
  installchangeviews(nullptr);
  EXPECT_NE(changeviews(), nullptr);
  wxgen.modified = 0;
  applychange({DocState::modified, false, picture});  // the display-free default: the flags only
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(wxgen.modified, 1);
  installchangeviews(before);
}

}  // namespace
