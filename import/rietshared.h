// What the readers of the Rietveld and plotting programs' files (FULLPROF, DBWS, LHPM,
// RIETAN, ORTEP, XTLVIEW) share: the failure message of a walk along numbered lines, and
// operators passed on until the list is full.
#pragma once
#include <string>

// "Error reading file - line: %f" with the line number as single precision prints it with six
// decimals (11.41 as 11.410000), whatever the user's locale.
std::string readfailtext(double lineno);

// Passes a file's operators to the operator list: a full list says so once per import, and
// the operators beyond it are dropped without further messages.
class OperatorSink {
 public:
  void matrix(const double m[3][4]);
  void text(const char* op);

 private:
  bool room();
  bool said_ = false;
};
