// The new-data wizard's protocol.
#include "input/newwizard.h"

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"

namespace {

// The first step whose Abort only skips the rest of the mandatory input: the input atoms.
constexpr int firstskippable = 5;

// Runs a step until its prompt says anything but Revise; the prompt's answer.
template <class Run>
int confirmed(NewDataSteps& steps, Run run) {
  for (;;) {
    run();
    if (bc.wizconfirm == 0) return NewPrompt::next;
    const int answer = steps.prompt();
    if (answer != NewPrompt::revise) return answer == NewPrompt::abort ? NewPrompt::abort : NewPrompt::next;
  }
}

}  // namespace

bool donewset(NewDataSteps& steps) {
  newcrys();
  delgen();
  delinp();
  bopoquery();
  if (!nalinat(100)) return false;

  for (int step = 1; step <= newmandatorysteps; ++step) {
    if (confirmed(steps, [&] { steps.mandatory(step); }) == NewPrompt::abort) {
      if (step < firstskippable) return false;
      break;
    }
  }

  switch (steps.endprompt()) {
    case NewPrompt::abort:  // Quit: the display parameters as they stand
      return true;
    case NewPrompt::revise:  // Default
      steps.readdefaults();
      return true;
    default:
      break;
  }

  for (int step = 1; step <= newdisplaysteps; ++step)
    if (confirmed(steps, [&] { steps.display(step); }) == NewPrompt::abort) return true;
  wxgen.datastate = DataState::read;
  return true;
}
