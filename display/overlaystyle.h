// The working values of the scale grid and atom marks dialogs: copied from ct_bc when a dialog
// opens, written back only by OK.
#pragma once

// The interval and the mark size are checked to this range.
constexpr double OVERLAYSIZEMAX = 1000;

struct GridFields {
  bool on = false;
  int pattern = 0;
  int rgb[3] = {0, 0, 0};
  int pen = 0;
  double interval = 0;  // Angstrom; 0 draws the centre lines only
  bool replot = true;
};
GridFields loadgrid();
void storegrid(const GridFields& f);

struct MarkFields {
  bool on = false;
  int pattern = 0;
  int rgb[3] = {0, 0, 0};
  int pen = 0;
  double size = 0;  // display unit
  int choice = 0;   // the radio button on, from 0: marktype - 1
  int input = 0, generated = 0, type = 0;
  bool replot = true;
};
// The radio buttons of "Mark which atoms".
constexpr int MARKCHOICES = 8;
// A stored marktype without a button shows "Type".
MarkFields loadmarks();
void storemarks(const MarkFields& f);
// "cm." or "in." beside the size.
const char* markunitcaption();
