// The new-data wizard without a display: a new, empty structure, then the mandatory input
// steps, the end-of-mandatory-input prompt and the display steps, each step confirmed by the
// step prompt when step prompts are on. The steps and prompts are injected: the window side
// runs the real dialogs, tests script them.
#pragma once

// Answers of the step prompt and of the end-of-mandatory-input prompt (the close box ends
// both with 5101, which counts as Continue).
namespace NewPrompt {
inline constexpr int next = 0;    // "Continue..." / "Continue"
inline constexpr int abort = 1;   // "Abort" / "Quit"
inline constexpr int revise = 2;  // "Revise..." / "Default"
}  // namespace NewPrompt

inline constexpr int newmandatorysteps = 7;  // title and cell to bonds
inline constexpr int newdisplaysteps = 14;   // crystal edges to calculation output

class NewDataSteps {
 public:
  virtual ~NewDataSteps() = default;
  // Runs mandatory step `step` (1 to 7) or display step `step` (1 to 14): a new dialog for
  // every run; what it returns is not looked at.
  virtual void mandatory(int step) = 0;
  virtual void display(int step) = 0;
  // The step prompt ("Entering a New Data Set"): 0, 1, 2 or 5101. One window for the whole run.
  virtual int prompt() = 0;
  // The end-of-mandatory-input prompt: 0, 1, 2 or 5101.
  virtual int endprompt() = 0;
  // The default display parameters from the DEFAULTS file.
  virtual void readdefaults() = 0;
};

// True when the new structure is accepted, false when data entry was abandoned before the
// input atoms or room for the atoms could not be had.
bool donewset(NewDataSteps& steps);
