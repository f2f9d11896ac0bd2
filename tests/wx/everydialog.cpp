// The table of every dialog of the program.
#include "tests/wx/everydialog.h"

#include "calc/wx/ccavity.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/wx/chelpdialog.h"
#include "core/wx/cresetsc.h"
#include "core/wx/csavechange.h"
#include "core/wx/validialog.h"
#include "diffraction/wx/cmodes.h"
#include "diffraction/wx/cpowder.h"
#include "diffraction/wx/cprecess.h"
#include "diffraction/wx/cthermal.h"
#include "diffraction/wx/cvector.h"
#include "display/wx/caxesunit.h"
#include "display/wx/ccalcout.h"
#include "display/wx/ccrysedges.h"
#include "display/wx/cbckgrnd.h"
#include "display/wx/cgencyls.h"
#include "display/wx/cgenplanes.h"
#include "display/wx/cgl3d.h"
#include "display/wx/cgllight.h"
#include "display/wx/clabang.h"
#include "display/wx/clabbo.h"
#include "display/wx/clabel.h"
#include "display/wx/clinewid.h"
#include "display/wx/cmaglab.h"
#include "display/wx/cmarkat.h"
#include "display/wx/cortep.h"
#include "display/wx/cpalcols.h"
#include "display/wx/cpalet.h"
#include "display/wx/cplotstat.h"
#include "display/wx/cprefsnote.h"
#include "display/wx/cprotein.h"
#include "display/wx/crims.h"
#include "display/wx/cscgrid.h"
#include "display/wx/cshading.h"
#include "gui/wx/catcurs.h"
#include "gui/wx/cellipsoid.h"
#include "gui/wx/cfullscrn.h"
#include "gui/wx/cgenat.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/mulpanel.h"
#include "import/wx/cbutimport.h"
#include "import/wx/cciflst.h"
#include "import/wx/cexport.h"
#include "import/wx/cimpgen.h"
#include "import/wx/cimpvib.h"
#include "input/wx/caddh.h"
#include "input/wx/catglobnote.h"
#include "input/wx/catoms.h"
#include "input/wx/catomsnote.h"
#include "input/wx/cbndfrms.h"
#include "input/wx/cbndmol.h"
#include "input/wx/cbndnone.h"
#include "input/wx/cbndry.h"
#include "input/wx/cbndsl.h"
#include "input/wx/cbndtr.h"
#include "input/wx/cbnducell.h"
#include "input/wx/cbonddat.h"
#include "input/wx/cbonds.h"
#include "input/wx/ccoord.h"
#include "input/wx/cfaces.h"
#include "input/wx/cgenbond.h"
#include "input/wx/chbonds.h"
#include "input/wx/clstinp.h"
#include "input/wx/cnewdat.h"
#include "input/wx/cpolydata.h"
#include "input/wx/cpolyhedra.h"
#include "input/wx/crevform.h"
#include "input/wx/csphere.h"
#include "input/wx/ctitleaxes.h"
#include "input/wx/czmatrix.h"
#include "input/bondlist.h"
#include "input/polyinput.h"
#include "output/wx/cgprint.h"
#include "output/wx/cmovie.h"
#include "output/wx/cpenplot.h"
#include "output/wx/cpostsc.h"
#include "output/wx/cppcomm.h"
#include "output/wx/cppset.h"
#include "output/wx/cpsset.h"
#include "output/wx/craster.h"
#include "render3d/wx/cvrml.h"
#include "symmetry/wx/csymct.h"
#include "symmetry/wx/csymcu.h"
#include "symmetry/wx/csymdlg.h"
#include "symmetry/wx/csymnote.h"
#include "symmetry/wx/csympt.h"
#include "tests/view/fragmentfixture.h"
#include "tests/wx/graphicsfixture.h"
#include "view/wx/calign.h"
#include "view/wx/cautorot.h"
#include "view/wx/ccartrot.h"
#include "view/wx/ccentering.h"
#include "view/wx/ccurorient.h"
#include "view/wx/cexpand.h"
#include "view/wx/cfindgrp.h"
#include "view/wx/cgeninput.h"
#include "view/wx/cindrot.h"
#include "view/wx/cindtran.h"
#include "view/wx/cinitor.h"
#include "view/wx/cmulstr.h"
#include "view/wx/cperspec.h"
#include "view/wx/creadind.h"
#include "view/wx/cremrot.h"
#include "view/wx/cscaling.h"
#include "view/wx/csetcen.h"
#include "view/wx/cstrot.h"
#include "view/wx/cvecrot.h"

// Builds the list of dialogs a test can walk, one row per dialog state, with two helpers for
// working on a dialog once it is up. Building the list opens nothing: each row holds a lambda that
// runs when the caller calls open, and it either sends a menu command to the graphics frame or
// constructs the dialog class and calls dodialog. The rows share the global records bc and wxgen,
// and several change them first, so a row can see what an earlier one left behind. findbook
// searches a window tree depth first for the notebook, and choose is the step the two new-data
// rows take on their shown dialog.
wxBookCtrlBase* findbook(wxWindow* w) {
  // The window itself is tested before its children, so an outer notebook wins over one nested in
  // its pages. The window must not be null, because its children are read next.
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(w)) return book;
  // Children are taken in list order and each branch is searched to the bottom before the next.
  // For a dialog holding a panel that holds a notebook, the second nested call returns the
  // notebook and both loops stop at once.
  for (wxWindow* child : w->GetChildren())
    if (wxBookCtrlBase* b = findbook(child)) return b;
  // In a nested call this sends the caller's loop on to the next sibling; from the outermost call
  // it means a dialog without tabs, so callers have to test for null.
  return nullptr;
}

// The result follows the contract of EveryDialogRow::act: false tells the caller to look at the
// next showing, true to look at the present one. The item counts from 0 and is not checked against
// the number of items.
bool choose(wxDialog* dialog, int id, int item) {
  // The lookup goes through all descendants by id. The cast turns a control of another kind into
  // null, so a wrong id and a wrong type end in the same branch.
  auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(id));
  if (!choice) {
    // ADD_FAILURE records the failure without leaving the function. The ASSERT macros return
    // without a value, which a function returning bool does not allow.
    ADD_FAILURE() << "no choice " << id;
    // No event was sent, so nothing makes the dialog reopen; false would have the caller wait for
    // a showing that does not come.
    return true;
  }
  // SetSelection changes the control without sending an event, which is why one is built below. It
  // comes first so that a handler reading the control already finds the new item.
  choice->SetSelection(item);
  // Handlers are matched by event type and id together, so both have to be those of the real
  // control.
  wxCommandEvent event(wxEVT_CHOICE, id);
  // An event built by hand has no source object; a handler that asks for it would get null.
  event.SetEventObject(choice);
  // Handlers may read the item from the event instead of from the control. Left out, the event
  // would report item 0 whatever was selected.
  event.SetInt(item);
  // The handlers run before this call returns, and as a command event it travels up from the
  // choice to the dialog. The dialog may be on its way to closing afterwards, so neither it nor
  // the choice is used again here.
  choice->ProcessWindowEvent(event);
  // This is returned whatever the handlers did, so the function suits choices that make their
  // dialog reopen, not those that change it in place.
  return false;
}

// The rows keep the pointer w, so the window must still exist when a row is opened, not just when
// the table is built. The function fragments is copied into the lambdas and may go out of scope
// earlier. The lambdas reach command without a capture because it is static.
std::vector<EveryDialogRow> EveryDialogTest::everydialog(wxWindow* w, const std::function<void()>& fragments) {
  // The values follow the field order of EveryDialogRow, and fields left off the end take their
  // defaults. A row that needs a later field must fill those before it, as the new-data rows write
  // nullptr for helpless in order to give act.
  return {
      // File
      {"Cbutimport", [] { command(13864); }, {"implist.htm"}},
      {"Cimpgen", [w] { wxgen.impno = 0; (void)Cimpgen().dodialog(w); }, {"hidd_file_impgen.htm"},
       {"Import FreeForm (.INP) file"}},
      {"Cciflst", [w] { (void)Cciflst().dodialog(w); }, {"cif_list.htm"}},
      {"Cimpvib", [w] { (void)Cimpvib().dodialog(w); }, {"hidd_importvib.htm"}},
      {"Cexport", [] { command(13880); }, {"hidd_export.htm"}},
      {"Cpostsc", [] { command(13871); }, {"hidd_output_postscript.htm"}},
      {"Cpenplot", [] { command(13872); }, {"hidd_output_penplot.htm"}},
      {"Craster", [] { command(13873); }, {"hidd_output_raster.htm"}, {"Current screen resolution (dots per in.): 72"}},
      {"Cvrml VRML", [] { command(13876); }, {"hidd_file_vrml.htm"}},
      {"Cvrml POV-Ray", [] { command(13877); }, {"povray.htm"}},
      {"Cgprint", [w] { (void)Cgprint().dodialog(w); }, {"hidd_printgraph.htm"}},
      {"Csavechange", [w] { (void)Csavechange().dodialog(w, "Save changes to current atom ?"); }, {"hidd_savechanges.htm"}},
      {"Clstinp", [] { command(13915); }, {"hidd_file_listinput.htm"}},
      // Input 1
      {"CTitleAxes", [] { command(13939); }, {"hidd_input1_titleaxes.htm"}, {"times - 10 pt"}},
      // As the new-data wizard opens it, on unit Cartesian axes without a cell field; then a
      // crystal system is chosen, which adds its fields: "a:" for cubic, all six for triclinic.
      {"CTitleAxes new data, cubic",
       [w] {
         // Set when the row is opened, before the dialog is constructed. The row does not put it
         // back; the fixture's TearDown restores bc as a whole. Item 8, the ninth of the choice,
         // is the cubic system.
         bc.axtype = AxesType::cartesian;
         (void)CTitleAxes().dodialog(w);
       },
       {"hidd_input1_titleaxes.htm"}, {"times - 10 pt"}, nullptr, [](wxDialog* d) { return choose(d, 7502, 8); }},
      {"CTitleAxes new data, triclinic",
       [w] {
         // Set again here so that the row does not depend on the cubic one having run. Item 1, the
         // second of the choice, is the triclinic system.
         bc.axtype = AxesType::cartesian;
         (void)CTitleAxes().dodialog(w);
       },
       {"hidd_input1_titleaxes.htm"}, {"times - 10 pt"}, nullptr, [](wxDialog* d) { return choose(d, 7502, 1); }},
      {"Csymdlg", [w] { (void)Csymdlg().dodialog(w); }, {"hidd_input1_symmetry.htm"}},
      {"Symmetry command", [] { command(13940); }, {"hidd_propsym_basic.htm", "hidd_propsym_mag.htm"},
       {"0.000 0.500 0.500", "0.500 0.000 0.500", "0.500 0.500 0.000", "Lattice centering: None - Inversion: no"}},
      {"Csymnote", [w] { (void)Csymnote().dodialog(w); }, {"hidd_propsym_basic.htm", "hidd_propsym_mag.htm"},
       {"0.000 0.500 0.500", "0.500 0.000 0.500", "0.500 0.500 0.000", "Lattice centering: None - Inversion: no"}},
      {"Csymct", [w] { (void)Csymct().dodialog(w); }, {"hidd_input1_symcart.htm"},
       {"Symbol: F m -3 m - centric - matrices: 24"}},
      {"Csymcu", [w] { (void)Csymcu().dodialog(w); }, {"hidd_input1_symcustom.htm"}},
      {"Csympt", [w] { (void)Csympt().dodialog(w); }, {"hidd_input1_sympoint.htm"}},
      {"Cmaglab", [w] { (void)Cmaglab().dodialog(w); }, {"hidd_input_maglab.htm"}, {"times - 10 pt"}},
      {"Cbndry", [w] { (void)Cbndry().dodialog(w); }, {"hidd_input1_boundary.htm"}},
      {"Boundary command", [] { command(13941); }, {"hidd_input1_bnducell.htm"}},
      {"Cbnducell", [w] { (void)Cbnducell().dodialog(w); }, {"hidd_input1_bnducell.htm"}},
      {"Cbndfrms", [w] { (void)Cbndfrms().dodialog(w); }, {"hidd_input1_bndforms.htm"}},
      {"Crevform", [w] { (void)Crevform().dodialog(1, 0, 1, w); }, {"hidd_input1_reviseform.htm"},
       {"Revise boundary form number 1"}},
      {"Cbndsl", [w] { (void)Cbndsl().dodialog(w); }, {"hidd_input1_bndslice.htm"}, {"0.000000"}},
      {"Cbndtr", [w] { (void)Cbndtr().dodialog(w); }, {"hidd_input1_bndtr.htm"}},
      {"Cbndmol", [w] { (void)Cbndmol().dodialog(w); }, {"hidd_input1_bndmol.htm"}},
      {"Cbndnone", [w] { (void)Cbndnone().dodialog(0, 0, w); }, {"hidd_input1_bndnone.htm"}},
      {"Csphere", [w] { (void)Csphere().dodialog(w); }, {"hidd_input1_sphere.htm"}},
      {"Cfaces", [] { command(13942); }, {"hidd_input1_faces.htm"}},
      {"Catoms", [] { command(13943); }, {"hidd_input1_atoms.htm"}},
      // Every optional tab: temperature factors, vectors and per-atom distances, then the
      // per-atom slice offsets, which a slice boundary shows in place of the distances.
      {"Catomsnote",
       [w] {
         // The second call is made only if the first succeeds. A failed assertion leaves just this
         // lambda, so the dialog is not opened but the caller carries on after open returns.
         ASSERT_TRUE(nalelip(bc.natommax) && nalatvec(bc.natommax));
         // Switched on only after both calls above have succeeded, and not put back by this row.
         bc.hastfac = 1;
         // With a boundary other than a slice this gives the distances tab, whose help page is the
         // fourth in the list, hidd_propat_cent.htm.
         bc.indivdist = 1;
         (void)Catomsnote().dodialog(1, 0, w);
       },
       {"hidd_propat_basic.htm", "hidd_propat_tfacs.htm", "hidd_propat_vect.htm", "hidd_propat_cent.htm"},
       {"Na1 0.0000 0.0000 0.0000"}},
      {"Catomsnote slice",
       [w] {
         // Repeated from the row before, but hastfac is not: that row sets it and leaves it on, so
         // keep the two in this order.
         bc.indivdist = 1;
         // Has to precede the dialog. It changes the fourth expected page from
         // hidd_propat_cent.htm to hidd_propat_sloff.htm and adds the filled label "1 0 0".
         bc.bndoption = Boundary::slice;
         (void)Catomsnote().dodialog(1, 0, w);
         // Runs once dodialog has returned, so that later rows do not work with a slice. The value
         // is fixed rather than saved, so the row takes the boundary to have been the unit cell
         // before.
         bc.bndoption = Boundary::unitcell;
       },
       {"hidd_propat_basic.htm", "hidd_propat_tfacs.htm", "hidd_propat_vect.htm", "hidd_propat_sloff.htm"},
       {"Na1 0.0000 0.0000 0.0000", "1 0 0"}},
      {"Ccoord", [w] { (void)Ccoord().dodialog(0, w); }, {"hidd_input1_coord.htm"}, {"Number: 0  label:"}},
      {"CPolyhedra", [] { command(13944); }, {"hidd_input1_polyhedra.htm"}},
      {"Cpolydata", [w] { ASSERT_TRUE(appendpolyrecord() && setpolydefault(bc.npoly)); (void)Cpolydata().dodialog(bc.npoly, 0, w); },
       {"hidd_input1_polydat.htm"}, {"Revise polyhedron number 1"}},
      {"Cbonds", [] { command(13945); }, {"hidd_input1_bonds.htm"}},
      {"Cbonddat", [w] { (void)Cbonddat().dodialog(1, 0, BondKind::ordinary, w); }, {"hidd_input1_bonddat.htm"},
       {"Revise bond number 1"}},
      {"Chbonds", [w] { (void)Chbonds().dodialog(w); }, {"hidd_hbonds.htm"}},
      {"Cgenbond", [w] { (void)Cgenbond().dodialog(w); }, {"hidd_genbonds.htm"}},
      // Help on the tabs after the second opens nothing: their page is the second tab's.
      {"Catglobnote",
       [] {
         // The same two calls as in the Catomsnote row, so this one can be opened without it. If
         // either fails, the command is not sent.
         ASSERT_TRUE(nalelip(bc.natommax) && nalatvec(bc.natommax));
         bc.hastfac = 1;
         // Goes to the graphics frame as a menu event, so the lambda needs no w. The empty filled
         // list in this row is there to reach the helpless field after it.
         command(13946);
       },
       {"hidd_propglob_var.htm", "hidd_propglob_which.htm"}, {}, "hidd_propglob_which.htm"},
      {"Cvector", [] { command(13947); }, {"hidd_vectors.htm"}},
      {"Cmodes", [] { command(13948); }, {"hidd_input1_modes.htm"}, {"Primary atoms: 0", "Secondary atoms: 0"}},
      {"Cthermal", [] { command(13950); }, {"hidd_input1_thermal.htm"}},
      {"Ccavity", [] { command(13949); }, {"hidd_cavity.htm"}, {"Porosity: 0.00"}},
      {"Caddh", [w] { (void)Caddh().dodialog(w); }, {"addhydrogen.htm"}},
      {"Czmatrix", [w] { (void)Czmatrix().dodialog(w); }, {"zmatrix.htm"}},
      {"Cnewdat", [w] { (void)Cnewdat().dodialog(w); }, {"hidd_newquery.htm"}},
      {"Cnewdefault", [w] { (void)Cnewdefault().dodialog(w); }, {"hidd_newdefault.htm"}},
      // Input 2
      {"Ccrysedges", [] { command(13959); }, {"hidd_input2_crysedges.htm"}},
      {"Cperspec", [] { command(13960); }, {"hidd_input2_perspec.htm"}},
      {"Cstpairs", [] { command(13961); }, {"hidd_input2_stpairs.htm"}},
      {"Caxesunit", [] { command(13966); }, {"hidd_input2_axesunit.htm"}, {"times - 10 pt"}},
      {"Cglgeneral", [] { command(13951); }, {"hidd_glgeneral.htm"}},
      {"Cgllight", [] { command(13952); }, {"hidd_gllights.htm"}},
      {"Cglmater", [] { command(13953); }, {"hidd_glmater.htm"}},
      {"Cglfog", [] { command(13954); }, {"hidd_glfog.htm"}},
      {"Cglpoly", [] { command(13955); }, {"hidd_glpoly.htm"}},
      {"CProtein", [] { command(13970); }, {"protein.htm"}},
      {"Cprotdat", [w] { ASSERT_TRUE(nalpdbat(bc.natommax)); (void)Cprotdat().dodialog(0, w); }, {"hidd_display_protein.htm"},
       {"Na1"}},
      {"Cinitor", [] { command(13971); }, {"hidd_input2_initor.htm"}},
      {"Cscaling", [] { command(13972); }, {"hidd_input2_scaling.htm"}},
      {"Ccentering", [] { command(13973); }, {"hidd_input2_centering.htm"}},
      {"Cresetsc", [] { command(13974); }, {"hidd_resetsc.htm"},
       {"Centering: automatic - offsets -2.820 horizontal, -2.820 vertical",
        "Scaling: maximize for each view - rescale factor: 1.000"}},
      {"Ccalcout", [] { command(13975); }, {"hidd_input2_calcout.htm"}},
      {"Crims", [] { command(13962); }, {"hidd_input2_rims.htm"}},
      {"Clinewid", [] { command(13963); }, {"hidd_input2_linewid.htm"}},
      {"Cshading", [] { command(13964); }, {"hidd_input2_shading.htm"}},
      {"Cbckgrnd", [] { command(13965); }, {"hidd_input2_bckgrnd.htm"}},
      {"Cunitcell", [] { command(13967); }, {"hidd_input2_unitcell.htm"}},
      // Through its button in the unit-cell dialog; beside each field the lattice vector.
      {"Cucdisp",
       [] {
         // Must be a named variable: the hook is registered for as long as the object lives, and a
         // temporary would be gone before the command runs. The title has to match exactly; a
         // dialog with another title gets wxID_NONE and passes on to the other hooks.
         PressInDialog displacements("Unit-Cell Display", 6094);
         // The same command as in the Cunitcell row. The hook presses button 6094 before the
         // unit-cell dialog is shown, and the displacement dialog runs inside that press. The hook
         // then returns wxID_CANCEL, so hooks registered earlier are not asked about the unit-cell
         // dialog.
         command(13967);
       },
       {"hidd_input2_ucdisp.htm"}, {"Vector 1:*", "Vector 2:*", "Vector 3:*"}},
      {"Cortep", [] { command(13968); }, {"hidd_ortep.htm"}},
      {"Cplotstat", [] { command(13976); }, {"hidd_input2_atomstatus.htm"}, {"There are 0 non-plotting atoms"}},
      // Display
      {"Clabel", [] { command(14000); }, {"hidd_display_labels.htm"}, {"times - 10 pt"}},
      {"Clabbo", [] { command(14001); }, {"hidd_display_labbo.htm"}, {"times - 10 pt"}},
      {"Clabang", [] { command(14002); }, {"hidd_display_labang.htm"}, {"times - 10 pt"}},
      {"Cscgrid", [] { command(14003); }, {"hidd_display_grid.htm"}},
      {"Cmarkat", [] { command(14004); }, {"hidd_display_mark.htm"}},
      {"Cgenplanes", [] { command(14011); }, {"hidd_genplanes.htm"}, {"Planes - 0 total"}},
      {"Cgencyls", [] { command(14012); }, {"hidd_cylinders.htm"}, {"Lines/Cylinders - 0 total"}},
      {"Cpowder", [] { command(14009); }, {"hidd_powder.htm"}},
      {"Cprecess", [] { command(14010); }, {"hidd_precess.htm"}},
      {"Cfullscrn", [w] { int code = 0; (void)Cfullscrn().dodialog(code, w); }, {"fullscrn.htm"}},
      {"Cgenat", [w] { (void)Cgenat().dodialog(0, w); }, {"hidd_genatom.htm"},
       {"1 Na1 1 11 1.020", "a: 0.0000", "b: 0.0000", "c: 0.0000", "Generated atom number 1"}},
      {"Catcurs", [w] { int atoms[2] = {0, 1}; (void)Catcurs().dodialog(2, atoms, w); }, {"hidd_atcurs.htm"}},
      {"CEllipsoid", [w] { double bond[3] = {0, 0, 1}; (void)CEllipsoid().dodialog(0, bond, w); }, {"ellipsoid.htm"},
       {"Ellipsoid axes for input atom no. 1 Na1"}},
      {"Cpalcols", [w] { (void)Cpalcols().dodialog("Atom", w); }, {"hidd_colors.htm"}},
      // Rotation
      {"Ccartrot", [] { command(14013); }, {"hidd_rotate_cartrot.htm"}, {"No rotations done"}},
      {"Cvecrot", [] { command(14014); }, {"hidd_rotate_vecrot.htm"}},
      {"Cclino", [] { command(14015); }, {"hidd_rotate_clino.htm"}},
      {"Calign", [] { command(14016); }, {"hidd_rotate_align.htm"}},
      {"Cstrot", [] { command(14017); }, {"hidd_rotate_stereo.htm"}},
      {"Cremrot", [] { command(14018); }, {"hidd_rotate_remove.htm"}},
      {"Ccurorient", [] { command(14019); }, {"hidd_rotate_orient.htm"}},
      {"Cautorot", [] { command(14020); }, {"hidd_rotate_auto.htm"}},
      // The movie dialog of each kind: rotation from the menu, vibration and thermal motion.
      {"Cmovie rotation", [] { command(14021); }, {"hidd_movie.htm"}},
      {"Cmovie vibration", [w] { (void)Cmovie().dodialog(1, w); }, {"hidd_movie.htm"}},
      {"Cmovie thermal", [w] { (void)Cmovie().dodialog(2, w); }, {"hidd_movie.htm"}},
      // Transform
      // Every box shown: molecules, non-plotting atoms, ellipsoids, incomplete polyhedra, vectors.
      {"Cgeninput",
       [w] {
         // Saved rather than assumed, since the count depends on what ran before; the fixture
         // starts it at 0.
         const int molecules = bc.nmolec;
         // One molecule is claimed without any being found, just so the dialog shows its molecules
         // box. It must be set before dodialog.
         bc.nmolec = 1;
         (void)Cgeninput().dodialog(1, 1, 1, true, w);
         // From a start of 0 the count goes to 1 and back to 0. The two rows that follow expect "0
         // molecules, 27 atoms not in molecules", so the claimed molecule must not outlast this
         // row.
         bc.nmolec = molecules;
       },
       {"hidd_calcin.htm"}},
      {"Cfindgrp", [] { command(14023); }, {"hidd_transform_findgrps.htm"}, {"0 molecules, 27 atoms not in molecules"}},
      {"Cgrpfnd", [w] { (void)Cgrpfnd().dodialog(w); }, {"hidd_transform_grpfnd.htm"}, {"0 molecules, 27 atoms not in molecules"}},
      {"Cexpand", [] { command(14026); }, {"hidd_transform_expand.htm"}},
      // Settings
      {"Cprefsnote", [w] { (void)Cprefsnote().dodialog(w); }, {"hidd_propoper.htm", "hidd_propcons.htm"}},
      {"Cpsset", [w] { (void)Cpsset().dodialog(w); }, {"hidd_output_psset.htm"}},
      {"Ctransfer", [w] { (void)Ctransfer().dodialog(w); }, {"hidd_transfer.htm"}},
      {"Cppset", [w] { (void)Cppset().dodialog(w); }, {"hidd_ppsettings.htm"}},
      {"Cppcomm", [w] { (void)Cppcomm().dodialog(w); }, {"hidd_ppcommand.htm"}},
      {"Cpalet", [w] { (void)Cpalet().dodialog(w); }, {"hidd_settings_palettes.htm"}},
      {"Chelpdialog", [w] { (void)Chelpdialog().dodialog(w, "Read default structure display settings?", "STR_SETTINGSFILES"); },
       {"hidd_settingsfiles.htm"}},
      // Fragments, last: the structure becomes two fragments of Input=generated atoms.
      {"Cmulstr", [w, fragments] { fragments(); (void)Cmulstr().dodialog(w); }, {"hidd_transform_mulstr.htm"}},
      {"Cmodind", [w, fragments] { fragments(); (void)Cmodind().dodialog(w); }, {"hidd_transform_mod.htm"},
       {"1 of 2", "Start and end atoms:*", "Displacement vector - Cartesian:*", "Displacement vector - structure axes:*",
        "Center point (Cartesian):*"}},
      {"Creadind", [w, fragments] { fragments(); (void)Creadind().dodialog(w); }, {"hidd_transform_readfrag.htm"}, {"3"}},
      {"Cindtran", [w, fragments] { fragments(); (void)Cindtran().dodialog(w); }, {"hidd_transform_indtr.htm"},
       {"1 of 2", "Location - Cartesian:*", "Location - structure axes:*"}},
      {"Cindrot", [w, fragments] { fragments(); (void)Cindrot().dodialog(w); }, {"hidd_transform_rot.htm"}, {"1 of 2"}},
      {"Csetcen", [w, fragments] { fragments(); (void)Csetcen().dodialog(w); }, {"hidd_transform_reset.htm"}, {"1 of 2"}},
  };
}
