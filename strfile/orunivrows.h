// The rows of the previous layout ("ORUNIV", strfile/oruniv.cpp) and the scratch records its
// per-item rows read into, for the reading of such a file as further fragments, which walks
// the same rows in the order of the file. The layout's own reader is not changed by it.
#pragma once
#include <span>
#include <string>

#include "core/arrays.h"
#include "strfile/oldrecords.h"

struct OrunivRows {
  // In the order of the file; the rows' conditions look at bc (the file's values once the
  // header and settings rows were read with their targets) and at the version.
  std::span<const OldRecord> header;     // title line, version, counts of row 1
  std::span<const OldRecord> settings;   // header rows 2 to 6
  std::span<const OldRecord> values;     // the reals, colours, cell and three text lines
  std::span<const OldRecord> placement;  // the output-name line
  std::span<const OldRecord> limits;     // translations, cell limits, listing switches, slice
  std::span<const OldRecord> atom;       // one input atom into `atomrecord` and `label`
  std::span<const OldRecord> thermal;    // its thermal values
  std::span<const OldRecord> poly;       // one polyhedron into `polyrecord`
  std::span<const OldRecord> bond;       // one bond into `bondrecord`
  std::span<const OldRecord> matrices;   // the cell matrices after the bonds
  std::span<const OldRecord> fragment;   // one fragment into `fragmentrecord`, its title line first
  std::span<const OldRecord> labels;     // the atom lettering after the label-off list
  double* version;
  int* tfflags;  // temperature-factor flags of header row 6
  std::string* label;     // the atom rows' label token
  _inat* atomrecord;      // the atom rows' record
  _inpo* polyrecord;
  _inbo* bondrecord;
  _frag* fragmentrecord;
};

const OrunivRows& orunivrows();
