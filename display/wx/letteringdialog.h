// What the four label dialogs share: the lettering block (offsets, background, sequence,
// scale, PostScript font), the font button with its description, and the two colour-swatch
// groups "Letters:" and "Background:" with their chooser buttons.
#pragma once
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "core/wx/validialog.h"
#include "display/letteringfields.h"

struct _letter;
class ColourSwatch;

// Control ids of the label dialogs.
enum LabelDialogId : int {
  IDC_EDITLR = 7401,
  IDC_EDITLG,
  IDC_EDITLB,
  IDC_EDITBR,
  IDC_EDITBG,
  IDC_EDITBB,
  ID_LETTERSWATCH,
  ID_BACKSWATCH,
  ID_LETTERCOLOR,  // "Select Letter Color..." and its kin
  ID_BACKCOLOR,
  IDC_EDITRIGHT,
  IDC_EDITUP,
  ID_OFFSETGROUP,
  ID_BACKGROUND,   // radio box "Background"
  ID_SEQUENCE,     // radio box "Sequence"
  ID_SCALE,
  ID_USEPSFONT,
  IDC_EDITPS,
  ID_FONT,         // "Font..."
  ID_FONTTEXT,     // the font description
  ID_REPLOT,
  ID_SHOW,         // "Show" radio box or the show check
  ID_SHOWALL,      // "Show All", "Restore All"
  ID_DELETEALL,
  ID_ZERO,         // "Zero Displacements"
  ID_LIMIT,        // "Max. letters:" or "Decimals:" choice
  ID_SYMNUM,
  ID_OMITNONPLOT,
  ID_OMITPOLYH,
  ID_OMITLIG,
  IDC_EDITBLINT,
  IDC_EDITFRAC,
  IDC_EDITWID,
  ID_SPECPOS,      // "1 of 3"
  IDC_EDITTYP,
  IDC_EDITMANG,
  IDC_EDITMDIST,
  ID_SPECLAST,
  ID_SPECNEXT,
  ID_SPECDELETE,
  ID_SPECNEW,
  ID_SPECCLEAR,
  ID_RECALC,
};

class LetteringDialog : public Validialog {
 public:
  // False while the dialog is set up and while a chosen colour goes into the fields: text
  // changes then repaint nothing.
  bool initialised = false;

 public:
  // A text edit `width` wide of the control height, named by its layout name.
  static wxWindow* textedit(wxWindow* p, int id, const char* name, int width);

 protected:
  // The working values, the record the font button writes at once, and the font dialog's title.
  void uselettering(LetteringFields* fields, _letter* record, const char* fonttitle);

  // ---- builders (each returns what the caller places)
  static wxSize standardcontrol();  // wxgen.ctlsize
  static wxSize smallcontrol();     // wxgen.smlsize
  wxStaticBoxSizer* offsetgroup(wxWindow* p, const wxString& text, int editwidth);
  static wxRadioBox* backgroundradio(wxWindow* p);
  static wxRadioBox* sequenceradio(wxWindow* p, const wxString& first, const wxString& second);
  static wxWindow* checkbox(wxWindow* p, int id, const wxString& label);
  // "Font..." and the description, first showing `placeholder` for its width.
  wxBoxSizer* fontrow(wxWindow* p, const wxString& placeholder, const wxSize& button, int gap);
  // "Use PostScript font:" and the name field.
  static wxBoxSizer* psfontrow(wxWindow* p, int width);
  wxStaticBoxSizer* coloursgroup(wxWindow* p, const wxString& caption, const wxString& letterbutton,
                                 const wxString& backbutton, int editwidth, const wxSize& button);

  // Binds the lettering block's controls to the working values; the PostScript name takes at
  // most `psmax` characters.
  void bindlettering(int psmax, bool withsequence);
  // Sets the offset group's caption by the display unit.
  void captionoffsets();
  // Writes the font description; called before the modal loop.
  void showfont();

  // One colour-swatch group into `row`: the edits `ids` (red, green, blue, each `editwidth`
  // wide, named `names`), the swatch `swatchid` showing `rgb`, and the chooser button. The caller binds the
  // typing and the button; the paint handler is bound here.
  ColourSwatch* colourrow(wxWindow* p, wxSizer* row, const int (&ids)[3], const char* const (&names)[3], int swatchid,
                          int* rgb, int editwidth, int buttonid, const wxString& text, const wxSize& button);
  // Binds a group built by colourrow: typing in its edits `first` to `first` + 2 repaints
  // `swatch`; its button runs the chooser with `prompt` on `rgb`.
  void followgroup(int first, ColourSwatch* swatch, int button, int* rgb, const char* prompt);
  // Typing in a group's edit: the controls into the working values, the group's swatch again.
  void followtyping(ColourSwatch* swatch);

  // A colour chooser button: the chosen colour into the three fields, without text events.
  void choosecolour(int* rgb, const char* prompt);
  // After a chosen colour was put into the controls, before the repaint.
  virtual void afterchosencolour() {}

  // ---- handlers shared by the four dialogs
  void OnKillfocusl(wxCommandEvent&);
  void OnKillfocusb(wxCommandEvent&);
  void OnClickedButlet(wxCommandEvent&);
  void OnClickedButback(wxCommandEvent&);
  void OnClickedButfont(wxCommandEvent&);
  // Paint: the controls into the working values; the swatches paint themselves from them.
  void OnPaint(wxPaintEvent&);
  // Also captions the offset group on every paint (the bond and angle dialogs).
  bool captionsonpaint_ = false;

 private:
  LetteringFields* fields_ = nullptr;
  _letter* record_ = nullptr;
  const char* fonttitle_ = "";
  ColourSwatch* letterswatch_ = nullptr;
  ColourSwatch* backswatch_ = nullptr;
  bool paintbound_ = false;
};
