// The New command: the save-changes query, the new-data wizard, the new file's name, the
// question whether to calculate, and the graphics window. The structure in memory is set
// aside while the wizard runs, so that a wizard abandoned before the input atoms (or one
// that finds no room for them) leaves it as it was: data, data state, file and title.
// What the command asks of the layers above it comes through the seams below, which the
// program installs at its start; the picture after a cancelled wizard is told as a change
// (Told::newcancelled).
#pragma once
#include <string>

struct NewCommandSeams {
  // The save-changes query before the structure is replaced: false stops the command.
  bool (*query)() = nullptr;
  // The new-data wizard over its dialogs: true when the new structure is accepted.
  bool (*wizard)() = nullptr;
  // Asks for the new file's name, proposing `proposed`, and writes the structure there. True
  // when it was written: the structure's file is then the one written, saved; false when no
  // name was chosen or the write failed: the structure then counts as never saved.
  bool (*name)(const std::string& proposed) = nullptr;
  // The calculation of the new structure (recalc set, calcerr cleared): true without error.
  bool (*calculate)() = nullptr;
  // The graphics window on the new structure: the existing one brought in step, or a new one.
  void (*window)() = nullptr;
};

// Installs `seams`; an entry left empty reports its call and cancels (no wizard, no name,
// no calculation, no window).
void installnewcommand(const NewCommandSeams& seams);
// The seams in use, every entry set.
const NewCommandSeams& newcommandseams();

// The name a new structure's file is proposed under, in the data directory.
inline constexpr const char* kUntitled = "Untitled.str";

// The New command.
void initdonew();
