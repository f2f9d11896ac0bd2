// What a command did to the structure and which views must show it, said in one record that
// one function carries out: the flags of the structure's state are set there and the windows
// are told there, so that no command keeps them in step by hand. The record is plain data that
// every layer can name; the graphics window installs the entry that refreshes its views.
#pragma once

// The structure's state after a command.
enum class DocState : unsigned char {
  unchanged,  // as it was (the modified flag is left alone)
  modified,   // differs from its file
  saved,      // as its file holds it
};

// The views a change asks for, as bits of Change::views.
namespace ChangeView {
inline constexpr unsigned picture = 1u << 0;      // the structure's picture, drawn anew
inline constexpr unsigned orientation = 1u << 1;  // the left bar's orientation picture only
inline constexpr unsigned leftbar = 1u << 2;      // the whole left bar
inline constexpr unsigned rightbar = 1u << 3;
inline constexpr unsigned fragbar = 1u << 4;   // the fragments bar
inline constexpr unsigned listings = 1u << 5;  // the listing windows that are open read their files again
inline constexpr unsigned context3d = 1u << 6;  // the OpenGL canvas renders anew
// The whole graphics window: picture and the three bars.
inline constexpr unsigned window = picture | leftbar | rightbar | fragbar;
}  // namespace ChangeView

struct Change {
  DocState doc = DocState::unchanged;
  bool recalc = false;  // calculate again at the next atomin (bc.recalc)
  unsigned views = 0;   // ChangeView bits
  // Another structure, or the structure or its settings changed: the kept results
  // (core/keptresults.h) are forgotten.
  bool renews = false;
  bool operator==(const Change&) const = default;
};

// Carries out `change`: wxgen.modified (1 modified, 0 saved), bc.recalc, the kept results
// forgotten, the scene marked dirty for the picture and the 3-D canvas; then calls the
// installed views entry once.
void applychange(const Change& change);

// The windows' side of a change: refreshes the views named in change.views that exist. The
// flags are already set when it is called. The default, without a display, does nothing.
using ChangeViews = void (*)(const Change& change);
// Installs `entry`; null puts the display-free default back.
void installchangeviews(ChangeViews entry);
ChangeViews changeviews();

// Installs an entry for the lifetime of the object and puts the previous one back.
class ScopedChangeViews {
 public:
  explicit ScopedChangeViews(ChangeViews entry) : previous_(changeviews()) { installchangeviews(entry); }
  ~ScopedChangeViews() { installchangeviews(previous_); }
  ScopedChangeViews(const ScopedChangeViews&) = delete;
  ScopedChangeViews& operator=(const ScopedChangeViews&) = delete;

 private:
  ChangeViews previous_;
};
