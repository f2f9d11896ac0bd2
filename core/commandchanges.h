// What each command tells when it ran: one row per command and outcome, with the state of the
// structure, the recalculation and the views that must follow (core/change.h). The commands of
// every layer name their row here and tell it through tell(); none sets the flags or refreshes
// a view itself. The paint keeps the scene's dirty mark of its own (drawn, missing, a picture
// shown from the cache), and atomin clears the recalculation it has done.
#pragma once
#include "core/change.h"

enum class Told : unsigned char {
  // ---- calculation
  calculate,         // just before atomin: a recalculation
  calculated,        // Calculate done without an error: every view of the window
  calcfailed,        // Calculate ended with an error: every view shows what there is
  calculatedonread,  // the offer after Open or Import calculated without an error

  // ---- documents
  started,        // the program starts with nothing to save
  fileread,       // Open read its file
  filesaved,      // a structure file was written
  keptasfile,     // a save calculated the structure again on the values its file keeps
  imported,       // an import, before its structure file is written
  importsaved,    // the structure file of an import was written
  newnamed,       // New: the structure file was written under the name chosen
  newunnamed,     // New: no file written yet
  newcancelled,   // New: the wizard cancelled, the previous structure back
  shownopened,    // the window shows a structure opened or entered
  shownimported,  // the window shows an imported structure
  importrefused,  // a refused import: the picture may have been painted meanwhile

  // ---- transforms and fragments
  converted,              // Generated to Input converted and recalculated
  gentoinput,             // the window after Generated to Input
  fragmentdeleted,        // the fragments bar's Delete
  fragmentduplicated,     // and Duplicate
  fragmentsconsolidated,  // and Consolidate
  fragmentread,           // a structure file read in as further fragments
  groupsrefused,          // Locate Groups refused
  groupsfound,            // Locate Groups: the groups found shown
  groupslisted,           // Locate Groups: the list of groups cancelled
  multiplestructures,     // the Multiple Structures dialog ran
  symmetryremoved,        // Remove Crystal Symmetry
  layersexpanded,         // the Expand Layers dialog ran
  moleculefound,          // the atom dialog's Find Molecule

  // ---- view commands: right bar, rotation, keys, full screen
  stereofield,        // the right bar's stereo angle took a value
  perspectivefield,   // the right bar's perspective distance took a value
  clinotoggled,       // Clino View, from the right bar or the Display menu
  centrebutton,       // Set Center
  rescaled,           // the right bar's enlarge and shrink buttons
  orientationreset,   // Original and Initial
  showall,            // Show All, before its recalculation
  interbonds,         // bonds between molecules: another choice
  interbondskept,     // bonds between molecules: the same choice
  rotationdialog,     // a dialog of the Rotation menu turned the view
  clinodialog,        // the Clinographic Viewing dialog turned the view
  rotatebutton,       // a rotation button of the left bar
  replot,             // the left bar's Replot
  replotmenu,         // the Display menu's Replot
  colourswitched,     // Color on or off
  deletetool,         // the Delete Tool switched
  labelmoving,        // label moving switched
  mousetool,          // the Cursor menu's mouse tool
  rightcontrols,      // the right bar's stereo and perspective groups shown or hidden
  stereofieldshown,   // the right bar's stereo field shows the angle
  stereokey,          // a stereo-angle key
  perspectivekey,     // a perspective key
  fullscreenrescaled, // a rescale of the full-screen click menu
  fullscreenleft,     // full-screen mode left by the keyboard

  // ---- the window
  resized,          // the graphics window took a new size
  leftbartoggled,   // a bar shown or hidden
  rightbartoggled,
  fragbartoggled,
  displaymode,      // a new model mode
  drawingmode,      // a new drawing mode

  // ---- dialogs and settings
  dialogstored,           // an input or settings dialog ran (the after-dialog rules)
  dialogredrawn,          // and its picture changed
  atomsdialog,            // the Atoms dialog ran
  vibmodes,               // Vibrational Modes or Thermal Motion: OK without recalculation
  animationended,         // an animation loop ended
  perspectivedialog,      // the Perspective or Stereopair Angle dialog changed its value
  perspectivedialogkept,  // and kept it
  proteindialog,          // the PDB parameters changed
  scalereset,             // Reset Scale: OK
  scalekept,              // Reset Scale: cancelled
  plotstates,             // the plot-state dialog ran
  inputlisted,            // List Input
  atomspicked,            // atoms picked for distances or angles
  atomsdeleted,           // the delete tool's atoms made non-plotting
  powder,                 // Powder Diffraction
  precession,             // Precession Pattern
  preferences,            // the settings commands
  preferencesshown,       // the window after the preferences changed
  postscriptsettings,
  plottersettings,
  palette,
  scenesettings,          // a settings button of the scene-file output dialog

  // ---- output
  outputended,  // printing, a file output or a movie ended
  povended,     // the POV-Ray output ended

  // ---- modal windows
  modalsclosed,  // the last modal window closed over a redraw asked for meanwhile

  // ---- mouse and animations
  mousepicture,          // a click, a release or a tool's end redraws
  dragged,               // one step of a drag rotation
  dragended,             // the drag released
  skeletonoff,           // the drag's temporary skeletal drawing off
  animationframe,        // a frame of an animation loop or a key's step
  animationorientation,  // the orientation picture of a loop's frame

  count
};

// The row of `told`.
const Change& changeof(Told told);
// applychange(changeof(told)).
void tell(Told told);
