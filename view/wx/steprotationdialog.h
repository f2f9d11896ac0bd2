// The part the step rotation dialogs share: the fragment title (6181) and the press counter
// (6029), set at opening; a Rotate press (6256) that turns nothing while a field does not read.
#pragma once
#include "core/wx/validialog.h"

class StepRotationDialog : public Validialog {
 protected:
  enum : int { ID_FRAGTITLE = 6181, ID_COUNTER = 6029, ID_ROTATE = 6256, ID_REPLOT = 6170 };

  // After the controls are bound: wxgen.rotinc reset, counter 0, both texts.
  void opensteps();
  // The fields taken into the members for a press; false (the press does nothing) when one
  // does not read as a number.
  bool takepress();
  // After a press that added a turn: the counter and a repaint.
  void counted();
  // Done: the presses applied; the result is `replot`.
  int done();

  bool replot = true;
  int count = 0;
};
