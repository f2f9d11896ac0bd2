// The Calculate command.
#include "calc/calccommand.h"

#include <cstring>

#include "calc/atomin.h"
#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"

// Recalculates the structure in memory for the Calculate command and keeps the view as it was.
// calccommand refuses without data, calls nonplotlist, then runs calculatekeptview, which sets
// bc.keeporient and reads the clinographic flag before atomin, so that the view put back
// afterwards does not depend on what atomin leaves in wxgen.
void calculatekeptview() {
  bc.keeporient = 1;
  const bool clino = wxgen.clinoon != 0;
  atomin();
  if (clino) {
    std::memcpy(wxgen.clinomat, bc.clinomat, sizeof wxgen.clinomat);
    wxgen.clinoon = 1;
  } else {
    rdiag(wxgen.clinomat);
    wxgen.clinoon = 0;
  }
}

bool calccommand() {
  if (wxgen.datastate <= DataState::none) {
    msgbox("No valid file in memory - use New, Open or Import command", "Message");
    return false;
  }
  nonplotlist();
  tell(Told::calculate);
  calculatekeptview();
  // Tested again because the calculation itself can end with no structure; neither calculated nor
  // calcfailed is told then.
  if (wxgen.datastate == DataState::none) return false;
  if (wxgen.calcerr) {
    tell(Told::calcfailed);
    return true;
  }
  // Reached only without calcerr, so a failed run never marks the data as calculated.
  wxgen.datastate = DataState::calculated;
  tell(Told::calculated);
  return true;
}
