// The light sources editor without its window: one light of the table `ligt` shown at a time,
// stepping with Last and Next, appending with Next on the last light, Delete. Unlike other
// editors it stores a light whenever the user leaves it and agrees, so Cancel takes back only
// a light appended during the run.
#pragma once
#include <functional>
#include <string>

// One light as the dialog shows it. "x" is the depth axis of the picture, so x, y, z show
// pos[2], pos[0], pos[1] of the record (OpenGL's order there).
struct LightFields {
  double attconst = 1, attlin = 0, attquad = 0;
  double blue = 1, green = 1, red = 1;
  double posx = 0, posy = 0, posz = 0;
  int type = 0;  // 0 directional, 1 positional, 2 ambient
};

// Light n (from 1) as shown; its type truncated toward zero, within the three choices.
LightFields lightfields(int n);

class LightBrowser {
 public:
  // Asked before a changed or newly appended light is left: true stores it.
  using SaveQuestion = std::function<bool()>;

  int current = 1;     // light shown, from 1
  int added = 0;       // lights Next appended since the opening or the last Last
  bool isnew = false;  // the shown light was just appended and not through a save question

  // Starts at light 1; a count outside 1 to 8 (from a file) is taken as the nearest.
  void open();
  // "Light source %d of %d", and whether the next button reads "New".
  std::string status() const;
  bool onlast() const;

  // Each takes the shown values; true when another light is to be shown.
  bool last(const LightFields& shown, const SaveQuestion& save);
  bool next(const LightFields& shown, const SaveQuestion& save);
  bool remove();  // Delete, after its question
  void ok(const LightFields& shown);
  void cancel();

 private:
  bool changed(const LightFields& shown) const;
  // Stores the shown light into `current`; the one-ambient rule scans lights 1 to `inuse`.
  void store(const LightFields& shown, int inuse);
};
