// The Move Labels button's rule, and what the delete tool and label moving draw over the
// picture.
#include <gtest/gtest.h>

#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "gui/doccommands.h"
#include "gui/graxframe.h"
#include "gui/picturemouse.h"
#include "gui/tooloverlay.h"
#include "render2d/drawtarget.h"
#include "tests/support/bcguard.h"

namespace {

// Checks the label-moving command against scripted answers, then the lines drawn for the lasso and
// for a dragged label. The command is driven through global flags and judged by its return value,
// the one box shown, and the state it leaves in mlabel, genlab and the mouse tool. The drawing
// functions get a recording target, so their output is compared as text and pen settings without a
// display.
TEST(MoveLabels, RefusedWithTheDeleteToolOrWithoutLabels) {
  BcGuard guard;
  const std::string hint = "To move labels\nclick and move.\nDouble-click to finish";
  const struct {
    int lasso, moving, atomlabels, magsym, showvec, answer;
    const char* text;
    const char* caption;
    bool redraw;
    int activeafter;
  } cases[] = {
      {1, 0, 1, 0, 0, MB_OK, "Delete Tool is on - can't move labels", "Message", false, 0},
      {0, 1, 1, 0, 0, MB_OK, "Label moving is on - turn it off?", "Label Moving", true, 0},
      {0, 1, 1, 0, 0, MB_CANCEL, "Label moving is on - turn it off?", "Label Moving", false, 1},
      {0, 0, 0, 0, 0, MB_OK, "No labels to move", "Message", false, 0},
      {0, 0, 0, 1, 1, MB_OK, "No labels to move", "Message", false, 0},
      // Magnetic symmetry without vectors shown goes on to the hint, labels or not.
      {0, 0, 0, 1, 0, MB_OK, hint.c_str(), "Label Moving", true, 1},
      {0, 0, 1, 0, 0, MB_OK, hint.c_str(), "Label Moving", true, 1},
      {0, 0, 1, 0, 0, MB_CANCEL, hint.c_str(), "Label Moving", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " answer " + std::to_string(c.answer));
    ScopedScriptedUi ui;
    ui.answers = {c.answer};
    // With no generated atoms, bonds or angles, the show flags and the magnetic flags set below
    // decide whether there are labels to move.
    bc.ngnatom = bc.ngnbond = bc.ngnang = 0;
    wxgen.lassoon = c.lasso;
    wxgen.mousetool = MouseTool::rotate;
    savecursor = MouseTool::rotate;
    // Label moving is begun by its own function, not by setting the flag, because the box table
    // must exist too.
    if (c.moving) {
      ASSERT_TRUE(startlabelmoving());
    }
    atmlet.show = c.atomlabels;
    bndlet.show = anglet.show = 0;
    bc.magsym = c.magsym;
    bc.showvec = c.showvec;
    EXPECT_EQ(movelabelcommand(), c.redraw);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].caption, c.caption);
    EXPECT_EQ(mlabel.active, c.activeafter);
    EXPECT_EQ(genlab != nullptr, c.activeafter == 1) << "the box table lives while label moving is on";
    EXPECT_EQ(wxgen.mousetool, c.activeafter ? MouseTool::identify : MouseTool::rotate);
    // Ends the mode in rows that leave it on, so the next row starts without a box table.
    endlabelmoving();
  }
  wxgen.lassoon = 0;
  atmlet.show = 0;
}

TEST(ToolOverlay, LassoThroughItsEntriesAndTheLabelFrame) {
  BcGuard guard;
  RecordTarget lasso;
  // The count, not the vector's size, decides how many points are joined.
  wxgen.lassocnt = 1;
  lasspoint = {{10, 10}};
  lassolines(lasso);
  EXPECT_TRUE(lasso.drawings().empty()) << "one entry is no line yet";
  // Three corners and the moving end; an entry beyond the count is not drawn.
  lasspoint = {{10, 10}, {50, 10}, {50, 40}, {30, 60}, {0, 0}};
  wxgen.lassocnt = 4;
  lassolines(lasso);
  ASSERT_EQ(lasso.drawings().size(), 1u);
  EXPECT_EQ(lasso.drawings()[0].str(), "polyline 4: 10 10, 50 10, 50 40, 30 60");
  EXPECT_EQ(lasso.drawings()[0].pen.width, 2);
  EXPECT_EQ(lasso.drawings()[0].pen.colour, 0u);
  lasspoint.clear();
  wxgen.lassocnt = 0;

  // The renderer's box (90, 108, 106, 94) grabbed at (95, 100), the cursor now at (115, 90).
  mlabel = _mlabel{};
  // The offsets are box corner minus grab point: 90 - 95 = -5 and 106 - 100 = 6. The height is 94
  // - 106 = -12, negative because y grows downwards. At the new cursor the corner is (115 - 5, 90
  // + 6) = (110, 96), and the opposite one (110 + 18, 96 - 12) = (128, 84).
  mlabel.width = 18;
  mlabel.height = -12;
  mlabel.offx = -5;
  mlabel.offy = 6;
  mlabel.curx = 115;
  mlabel.cury = 90;
  RecordTarget frame;
  movlablines(frame);
  const char* const sides[] = {"line 110 96 128 96", "line 128 96 128 84", "line 128 84 110 84", "line 110 84 110 96"};
  ASSERT_EQ(frame.drawings().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frame.drawings()[i].str(), sides[i]);
    EXPECT_EQ(frame.drawings()[i].pen.width, 2);
  }
  mlabel = _mlabel{};
}

}  // namespace
