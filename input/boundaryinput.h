// Boundary input without a display: the loop that moves between the option chooser and the
// dialog of each boundary option, and what the boundary dialogs compute and write back (unit
// cell faces, the forms list with its per-atom distances, the form editor's paging, and the
// molecule, translation-limits and whole-molecule settings).
#pragma once
#include <functional>
#include <string>

// ---- the option loop

// The dialogs the loop opens; each call runs one modal dialog. The window side runs the real
// ones, tests script them.
class BoundaryDialogs {
 public:
  virtual ~BoundaryDialogs() = default;
  // The chooser on the option in bc.bndoption: the chosen option after OK (0 with none
  // checked), that option after Cancel, 0 when it cannot be created. It writes nothing.
  virtual int chooser() = 0;
  // The dialog of `option` (1 to 5, 7 to 11); it leaves its result in bc.
  virtual void open(int option) = 0;
};

// Runs the loop until an option's dialog ends with OK or Cancel; the result is the state of bc.
void getboundary(BoundaryDialogs& dialogs);

// Chooser button (0 to 9) of an option, -1 for options without one (0, 6, out of range).
int chooserbutton(int option);
// Option of a chooser button; 0 for -1 and out of range.
int chooseroption(int button);
// The button checked after button `clicked` was selected while `current` was: one of the ten
// across both boxes, a click outside them changes nothing.
int chooserclick(int current, int clicked);

// ---- unit cell

struct UnitCellFields {
  int primcell = 0, subopt = 0, defopt = 0;
  double dist = 0;
};
UnitCellFields unitcellfieldsofbc();
// Option 1 with its six faces from the fields (OK and "Get Faces..."); not the "Default" choice.
void applyunitcell(const UnitCellFields& f);

// Row i (from 0) of a list of boundary forms, with the face's interplanar spacing.
std::string boundaryformline(int i);

// ---- per-atom distances (forms) and offsets (slice)

// The two refusals, with their messages: more than six boundary forms, more input atoms than
// the per-atom store holds. True when per-atom values can be had.
[[nodiscard]] bool individualroom();

// ---- forms

struct FormsFields {
  bool trans[3] = {true, true, true};  // checked: translation on
  bool individual = false;
  int facesym = 0;
};
FormsFields formsfieldsofbc();
// OK: translations, face symmetry and the switch to or from per-atom distances. 1 when all
// is in place, 0 when the switch was refused or its question cancelled.
int formsok(const FormsFields& f);
// "Reset Distances".
void formsreset(bool individual);
// Room for a new last form ("Add Forms..."): false with the limit message.
[[nodiscard]] bool formsaddroom();
// After the form editor ran on the boundary forms with `before` forms standing: the per-atom
// distance rows of forms it added start at the form's own distance.
void formsafteredit(int before);
// "Delete Form..." on form n (from 1): asks, and on Yes removes the form and its distance row.
bool formsdelete(int n);

// ---- form editor

// Form set 0 holds the display forms, set 1 the boundary forms.
int& formcount(int set);

struct FormFields {
  int hkl[3] = {0, 0, 0};
  double dist = 0;
};
FormFields formfieldsof(int set, int n);  // form n from 1
// Stores form n; refuses three zero indices with "Indices cannot all be zero".
[[nodiscard]] bool setrevform(int set, int n, const FormFields& f);
// Distances differ by more than 5e-6, or any index.
bool formdiffers(int set, int n, const FormFields& f);

struct FormEditState {
  int set = 1;
  int n = 1;           // form shown, from 1
  bool isnew = false;  // a slot opened at the end of the set and not yet stored
};
std::string formeditheading(const FormEditState& s);  // "Add boundary form number 4"
bool formeditonlast(const FormEditState& s);          // the paging button reads "New Form"
// "Last Form" and "Next Form"/"New Form" with the fields on screen; `save` is asked when the
// form changed or is new and says whether to store it. True when another form is shown.
bool formeditlast(FormEditState& s, const FormFields& shown, const std::function<bool()>& save);
bool formeditnext(FormEditState& s, const FormFields& shown, const std::function<bool()>& save);
// Cancel or close: a new form on screen is dropped.
void formeditcancel(const FormEditState& s);

// ---- molecule, translation limits, whole molecules: what OK writes

void bndnoneok();
void bndtrok(const bool enabled[3], const int lower[3], const int upper[3]);
void bndmolok(const int cells[3], int which);
