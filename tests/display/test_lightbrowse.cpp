// The light sources editor without its window: showing, stepping, appending, deleting and the
// one-ambient-light rule, with its questions answered by script.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "display/lightbrowse.h"
#include "settings/defaults.h"

namespace {

const char* const oneambient = "Only one ambient light is permitted - this one change to directional";

class LightBrowse : public ::testing::Test {
 protected:
  void SetUp() override {
    savedwx = std::make_unique<_wxgen>(wxgen);
    std::copy(ligt, ligt + MAXLIGHTS, saved);
    std::fill(ligt, ligt + MAXLIGHTS, _ligt{});
    setbuiltindefaults();  // two lights: directional, ambient
    b.open();
  }
  void TearDown() override {
    wxgen = *savedwx;
    std::copy(saved, saved + MAXLIGHTS, ligt);
  }
  // The save question, answered `yes`, counted.
  LightBrowser::SaveQuestion answer(bool yes) {
    return [this, yes] {
      ++asked;
      return yes;
    };
  }
  LightFields shown() const { return lightfields(b.current); }

  std::unique_ptr<_wxgen> savedwx;
  _ligt saved[MAXLIGHTS]{};
  LightBrowser b;
  int asked = 0;
  ScopedScriptedUi ui;
};

TEST_F(LightBrowse, TheDefaultTableAsShown) {
  EXPECT_EQ(b.status(), "Light source 1 of 2");
  EXPECT_FALSE(b.onlast());
  const LightFields f = shown();
  EXPECT_EQ(f.type, 0);
  // x is the depth axis: pos (-0.2, 0.2, 0.6) shows as x 0.6, y -0.2, z 0.2.
  EXPECT_EQ(f.posx, 0.6);
  EXPECT_EQ(f.posy, -0.2);
  EXPECT_EQ(f.posz, 0.2);
  EXPECT_EQ(f.red, 1.0);
  EXPECT_EQ(f.green, 1.0);
  EXPECT_EQ(f.blue, 1.0);
  EXPECT_EQ(f.attconst, 1.0);
  EXPECT_EQ(f.attlin, 0.0);
  EXPECT_EQ(f.attquad, 0.0);
  EXPECT_EQ(lightfields(2).type, 2);
}

TEST_F(LightBrowse, StepsWithoutChangesAskNothing) {
  EXPECT_FALSE(b.last(shown(), answer(true))) << "nothing before light 1";
  EXPECT_EQ(b.current, 1);
  EXPECT_TRUE(b.next(shown(), answer(true)));
  EXPECT_EQ(b.status(), "Light source 2 of 2");
  EXPECT_TRUE(b.onlast());
  EXPECT_TRUE(b.last(shown(), answer(true)));
  EXPECT_EQ(b.current, 1);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LightBrowse, AChangeIsStoredOnlyWhenTheQuestionSaysYes) {
  LightFields f = shown();
  f.posx = 1.5;  // shows pos[2]
  f.posz = -1;   // shows pos[1]
  f.attquad = 0.25;
  EXPECT_TRUE(b.next(f, answer(false)));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ligt[0].pos[2], 0.6);
  EXPECT_TRUE(b.last(shown(), answer(true)));
  EXPECT_TRUE(b.next(f, answer(true)));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ligt[0].pos[0], -0.2);
  EXPECT_EQ(ligt[0].pos[1], -1.0);
  EXPECT_EQ(ligt[0].pos[2], 1.5);
  EXPECT_EQ(ligt[0].atten[2], 0.25);
  EXPECT_EQ(wxgen.nlights, 2);
}

TEST_F(LightBrowse, NewAppendsWithTheDefaultsAndTheSelectedType) {
  ASSERT_TRUE(b.next(shown(), answer(true)));  // on 2 of 2
  ligt[2].rgb[0] = 0.3;                        // left behind in the record past the count
  ui.answers = {MB_YES};
  ASSERT_TRUE(b.next(shown(), answer(true)));
  EXPECT_EQ(ui.shown.back().text, "Add a new light source?");
  EXPECT_EQ(ui.shown.back().caption, "");
  EXPECT_EQ(b.status(), "Light source 3 of 3");
  EXPECT_TRUE(b.isnew);
  EXPECT_EQ(b.added, 1);
  const LightFields f = shown();
  EXPECT_EQ(f.type, 2) << "light 2's type";
  EXPECT_EQ(f.red, 1.0);
  EXPECT_EQ(f.posx, 0.6);
  EXPECT_EQ(f.posy, -0.2);
  EXPECT_EQ(f.posz, 0.2);
  EXPECT_EQ(f.attconst, 1.0);
  EXPECT_EQ(asked, 0);

  // OK: a second ambient light becomes directional, with one message.
  ui.clear();
  b.ok(f);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, oneambient);
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(ligt[2].type, 0.0);
  EXPECT_EQ(ligt[1].type, 2.0);
  EXPECT_EQ(wxgen.nlights, 3);
}

TEST_F(LightBrowse, CancelTakesBackTheAppendedLightOnly) {
  ASSERT_TRUE(b.next(shown(), answer(true)));
  LightFields changed = shown();
  changed.red = 0.5;
  ui.answers = {MB_YES};
  ASSERT_TRUE(b.next(changed, answer(true)));  // light 2 stored at the question, then appended
  b.cancel();
  EXPECT_EQ(wxgen.nlights, 2);
  EXPECT_EQ(ligt[1].rgb[0], 0.5) << "a store is not undone";
}

TEST_F(LightBrowse, NewAnsweredNoTakesThePressBack) {
  ASSERT_TRUE(b.next(shown(), answer(true)));
  LightFields changed = shown();
  changed.green = 0.25;
  ui.answers = {MB_NO};
  EXPECT_FALSE(b.next(changed, answer(true)));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ligt[1].rgb[1], 0.25) << "the store at the question stays";
  EXPECT_EQ(b.status(), "Light source 2 of 2");
  EXPECT_EQ(b.added, 0);
  EXPECT_FALSE(b.isnew);
  b.cancel();
  EXPECT_EQ(wxgen.nlights, 2);
}

TEST_F(LightBrowse, LastFromAnAppendedLight) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    wxgen.nlights = 2;
    b.open();
    ASSERT_TRUE(b.next(shown(), answer(true)));
    ui.answers = {MB_YES};
    ASSERT_TRUE(b.next(shown(), answer(true)));
    asked = 0;
    // Unchanged, but new: the question comes all the same.
    ASSERT_TRUE(b.last(shown(), answer(keep)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(wxgen.nlights, keep ? 3 : 2);
    EXPECT_EQ(b.status(), keep ? "Light source 2 of 3" : "Light source 2 of 2");
    EXPECT_EQ(b.added, 0);
    b.cancel();
    EXPECT_EQ(wxgen.nlights, keep ? 3 : 2) << "Last ended the append";
  }
}

TEST_F(LightBrowse, TheTableHoldsEightLightsAtMost) {
  wxgen.nlights = 8;
  b.current = 8;
  LightFields changed = shown();
  changed.red = 0.5;
  EXPECT_FALSE(b.next(changed, answer(true)));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for light sources: 8");
  EXPECT_EQ(ui.shown[0].caption, "Warning");
  EXPECT_EQ(asked, 0) << "no save question";
  EXPECT_EQ(wxgen.nlights, 8);
  EXPECT_EQ(b.current, 8);
  EXPECT_EQ(ligt[7].rgb[0], 0.0);
}

TEST_F(LightBrowse, DeleteMovesTheLaterLightsDown) {
  // Three lights told apart by their red.
  wxgen.nlights = 3;
  for (int k = 0; k < 3; ++k) ligt[k].rgb[0] = 0.25 * (k + 1);
  ligt[2].type = 1;
  b.open();
  ASSERT_TRUE(b.next(shown(), answer(true)));
  ui.answers = {MB_NO};
  EXPECT_FALSE(b.remove());
  EXPECT_EQ(ui.shown.back().text, "Delete light source 2");
  EXPECT_EQ(ui.shown.back().caption, "");
  EXPECT_EQ(wxgen.nlights, 3);
  ui.answers = {MB_YES};
  EXPECT_TRUE(b.remove());
  EXPECT_EQ(b.status(), "Light source 2 of 2");
  EXPECT_EQ(shown().red, 0.75);
  EXPECT_EQ(shown().type, 1);
  ui.answers = {MB_YES};
  EXPECT_TRUE(b.remove());  // the last one: the light before it
  EXPECT_EQ(b.status(), "Light source 1 of 1");
  EXPECT_EQ(shown().red, 0.25);
  ui.clear();
  EXPECT_FALSE(b.remove());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Only one light source - cannot be deleted");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(wxgen.nlights, 1);
}

// Deleting the light Next appended ends the append: neither Last nor Cancel may then take
// away a light that was there before.
TEST_F(LightBrowse, DeletingTheAppendedLightEndsTheAppend) {
  ASSERT_TRUE(b.next(shown(), answer(true)));
  ui.answers = {MB_YES, MB_YES};
  ASSERT_TRUE(b.next(shown(), answer(true)));
  ASSERT_EQ(wxgen.nlights, 3);
  EXPECT_TRUE(b.remove());
  EXPECT_EQ(b.status(), "Light source 2 of 2");
  EXPECT_EQ(b.added, 0);
  EXPECT_FALSE(b.isnew);
  EXPECT_TRUE(b.last(shown(), answer(true)));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(wxgen.nlights, 2);
  b.cancel();
  EXPECT_EQ(wxgen.nlights, 2);
  EXPECT_EQ(ligt[1].type, 2.0) << "the ambient light is still there";
}

TEST_F(LightBrowse, OneAmbientLight) {
  // Light 1 made ambient beside the ambient light 2 (and a third after it): one message, light
  // 1 stored directional.
  wxgen.nlights = 3;
  ligt[2] = ligt[0];
  LightFields f = shown();
  f.type = 2;
  b.ok(f);
  EXPECT_EQ(std::count_if(ui.shown.begin(), ui.shown.end(), [](auto& s) { return s.text == oneambient; }), 1);
  EXPECT_EQ(ligt[0].type, 0.0);
  EXPECT_EQ(ligt[1].type, 2.0);

  // The record about to be appended takes no part: left ambient by an earlier Delete, it does
  // not turn the stored light 2 directional.
  ui.clear();
  wxgen.nlights = 2;
  ligt[2].type = 2.0;
  b.open();
  ASSERT_TRUE(b.next(shown(), answer(true)));
  f = shown();
  f.red = 0.5;
  ui.answers = {MB_NO};
  EXPECT_FALSE(b.next(f, answer(true)));
  EXPECT_EQ(ligt[1].rgb[0], 0.5);
  EXPECT_EQ(ligt[1].type, 2.0);
  EXPECT_FALSE(ui.sawText(oneambient));
}

TEST_F(LightBrowse, DamagedCountsAndTypesStayInsideTheTable) {
  const struct {
    int stored, taken;
  } counts[] = {{0, 1}, {-5, 1}, {12, 8}, {8, 8}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.stored);
    wxgen.nlights = c.stored;
    b.open();
    EXPECT_EQ(wxgen.nlights, c.taken);
    EXPECT_EQ(b.current, 1);
  }
  const struct {
    double stored;
    int shown;
  } types[] = {{7.5, 2}, {1.9, 1}, {0.5, 0}, {-3.0, 0}, {2.0, 2}};
  for (const auto& t : types) {
    SCOPED_TRACE(t.stored);
    ligt[0].type = t.stored;
    EXPECT_EQ(lightfields(1).type, t.shown);
  }
  // A light shown as it was stored is no change, whatever its type held.
  ligt[0].type = 7.5;
  wxgen.nlights = 8;
  b.open();
  EXPECT_TRUE(b.next(shown(), answer(true)));
  EXPECT_EQ(asked, 0);
  // The last of twelve stored lights: Next is New and stops at the limit.
  wxgen.nlights = 12;
  b.open();
  b.current = 8;
  EXPECT_TRUE(b.onlast());
  EXPECT_FALSE(b.next(shown(), answer(true)));
  EXPECT_TRUE(ui.sawText("Limit reached for light sources: 8"));
}

}  // namespace
