// Small helpers of the dialog builders: control sizes, text widths, colour swatches, the
// placeholder radio box, safe list selection.
#pragma once
#include <wx/dc.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <initializer_list>

class wxFrame;

// The button size and control height of every dialog (wxgen.btnsize, wxgen.ctlheight; 80 x 28
// and 28 until start-up sets them).
wxSize dialogButtonSize();
int dialogControlHeight();

// How much larger the user's font is than the one the fixed pixel layouts were made for
// (DejaVu Sans 10 pt at 96 dpi), never below 1: positions and sizes given in pixels are
// multiplied by it, so that a larger font or text scale cuts no label while the default font
// keeps the layout's own pixels. Measured once.
double layoutscale();
// A length of a pixel layout scaled by layoutscale().
int scaledpx(int px);
// Grows the pixel layout built into `win` by layoutscale(), once, after its controls exist:
// the sizes its code gave the controls (their minimum sizes), the spacers of its sizers, the
// places of controls set by pixels without a sizer; inside panels, boxes and notebooks too.
// A top-level `win` is then fitted to its grown contents. False when nothing was to grow
// (the layout's own font). Every dialog is scaled so before it is shown.
bool scalelayout(wxWindow* win);

// The row "Help", `cancel`, `ok` (ids 18435, 5101, 5100) of a question, to go below its text
// aligned to the right. `ok` takes the focus, so that Enter answers it and not Help, the
// first button; Escape is `cancel` (wxID_CANCEL).
wxBoxSizer* questionbuttons(wxWindow* dialog, const wxString& cancel, const wxString& ok);
// A button of a dialog's row: its id and label.
struct DialogButton {
  int id;
  const char* label;
};
// Adds the buttons to `sizer` in the order given, of the dialogs' button size, each with
// `flags` and the dialogs' border.
void addbuttons(wxWindow* dialog, wxSizer* sizer, std::initializer_list<DialogButton> buttons, int flags = wxALL);
// Adds the buttons "Help", "Cancel", "OK" (ids 18435, 5101, 5100), in that order, as
// addbuttons does.
void addhelpcancelok(wxWindow* dialog, wxSizer* row, int flags = wxALL);
// The same three in the order "OK", "Cancel", "Help", as the dialogs that put them first or
// one under the other have them.
void addokcancelhelp(wxWindow* dialog, wxSizer* sizer, int flags = wxALL);
// A row of its own of "Help", "Cancel", "OK"; `placeholder` puts the radio box of dummyradio
// before them, as the list dialogs have it.
wxBoxSizer* helpcancelokrow(wxWindow* dialog, bool placeholder = false);
// A column of its own of "OK", "Cancel", "Help".
wxBoxSizer* okcancelhelpcolumn(wxWindow* dialog);
// "OK", "Cancel", "Help" of `size` for a layout in pixels: one under the other from `first`,
// each `step` pixels below the one before.
void placeokcancelhelp(wxWindow* dialog, wxPoint first, int step, wxSize size);
// The margin around a question's text and its rows.
int questionmargin();

// The width a window manager's title bar needs to show the caption of `top` whole: the caption
// in the bold of title bars, beside an icon and three buttons (each about a line high).
int captionwidth(const wxWindow* top);
// Widens the top-level window `top` to captionwidth, keeping its left edge: a title bar cuts a
// caption wider than its window. True when it grew.
bool widentocaption(wxWindow* top);

// Runs `dialog` modally with its OK button (5100) as the default (without one, the default it
// set itself), so that Enter answers it. The keyboard starts in a text field or a list (which
// pass Enter on or take it as a choice); when it would start on another control (Help or
// Cancel, the first in the row), the dialog's first text field takes it, so that typing goes
// there and no Space presses a button, and without one OK does, since Enter presses the
// button that has the focus. Enter in a field of several lines presses the default button too;
// F1 presses the Help button. The dialog is at least as wide as its caption (widentocaption).
// Returns the end code.
int showmodalwithdefault(wxDialog* dialog);

// Width of `text` in the fixed-pitch font of the dialogs, in the layout's pixels (those that
// scalelayout grows), so that a control sized by it fits the text at any font.
int dlgtextwid(wxWindow* win, const wxString& text);
// The width the toolkit asks for `w` (a choice: its widest item with the arrow and the
// frame), in the layout's pixels, so that a layout in pixels can give it that much.
int layoutbestwidth(wxWindow* w);

// Fills the rectangle of the child `id` of `win` with the colour (r, g, b), outlined with the
// current pen of `dc`; nothing when `win` has no such child. Called from paint handlers.
void drawcolorbox(wxDC* dc, wxWindow* win, int r, int g, int b, int id);

// The description of a lettering's font, "<face> - <size> pt" (the size as its absolute
// value), as the label of the child `id` of `window`; nothing when there is none.
void dofontstring(wxWindow* window, const wxString& face, int size, int id);

// A 1 x 1 radio box without items (id 7346) that some dialogs place among their controls.
wxWindow* dummyradio(wxWindow* panel, wxSizer* sizer);

// Selects item n of the list, clamped to its items; returns the item selected, -1 for an
// empty list.
int safelistset(wxListBox* list, int n);

// Frames call it with their icon name: sets the program icon (icons/orvex-<size>.png in the
// program directory) when it is there.
void myseticon(wxFrame* frame, const char* name);

// Shows a top-level frame with a menu bar at once, at its size, without the library's deferred
// first show that lays the menu bar out in no room under a window manager.
void showframe(wxFrame* frame);

// Runs a dialog whose dodialog takes the parent alone, for tables of commands: its result.
template <class Dialog>
int rundialog(wxWindow* parent) {
  Dialog dialog;
  return dialog.dodialog(parent);
}
