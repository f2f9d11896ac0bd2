/*
 * Carries a step dialog from opening to Done: the count starts at zero and rises only when a
 * dialog reports a press that took effect.
 */
#include "view/wx/steprotationdialog.h"

#include "view/steprotation.h"

void StepRotationDialog::opensteps() {
  steprotationopen();
  count = 0;
  SetDlgItemText(ID_COUNTER, rotationcounttext(count));
  SetDlgItemText(ID_FRAGTITLE, fragmenttitle());
}

bool StepRotationDialog::takepress() { return TransferDataFromWindow(); }

void StepRotationDialog::counted() {
  ++count;
  SetDlgItemText(ID_COUNTER, rotationcounttext(count));
  Refresh();
}

int StepRotationDialog::done() {
  steprotationdone();
  return replot ? 1 : 0;
}
