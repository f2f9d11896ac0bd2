// The table of what each command tells.
#include "core/commandchanges.h"

#include <cstddef>
#include <iterator>

namespace {

using namespace ChangeView;
// Short names for the rows below, beside the view bits that the using directive brings in.
// `unchanged` leaves wxgen.modified as it stands, whereas `saved` sets it to 0, so a row that only
// redraws must use `unchanged` or a modified structure would count as saved.
constexpr DocState unchanged = DocState::unchanged, modified = DocState::modified, saved = DocState::saved;

// One command and its change, whose inner braces fill doc, recalc, views and renews in that order.
// A row with three values leaves renews false through the member's default, so the kept results
// stay. A false recalc does not clear bc.recalc; it only leaves a request made earlier standing.
// For fragmentread, {unchanged, false, picture, true}, applychange leaves the modified flag alone,
// sets wxgen.dirty, forgets the kept results and then calls the views entry.
struct ToldRow {
  Told told;
  Change change;
};

// In the order of Told. A row renews (its fourth field) when the command reads or makes
// another structure, or changes the structure or settings that kept results are made from:
// the atoms, the cell and symmetry, the element tables. The Powder and Precession commands
// do not: what they keep was made from the settings their OK stored.
const ToldRow toldrows[] = {
    {Told::calculate, {unchanged, true, 0}},
    {Told::calculated, {unchanged, true, window}},
    {Told::calcfailed, {unchanged, false, window}},
    {Told::calculatedonread, {unchanged, true, 0}},

    {Told::started, {saved, false, 0, true}},
    {Told::fileread, {saved, false, 0, true}},
    {Told::filesaved, {saved, false, 0}},
    {Told::keptasfile, {unchanged, false, picture, true}},
    {Told::imported, {modified, false, 0, true}},
    {Told::importsaved, {saved, false, 0}},
    {Told::newnamed, {saved, false, 0, true}},
    {Told::newunnamed, {modified, false, 0, true}},
    {Told::newcancelled, {unchanged, false, window, true}},
    {Told::shownopened, {unchanged, false, window}},
    {Told::shownimported, {unchanged, false, picture | leftbar | rightbar}},
    {Told::importrefused, {unchanged, false, picture}},

    {Told::converted, {unchanged, false, picture, true}},
    {Told::gentoinput, {modified, false, picture | orientation, true}},
    {Told::fragmentdeleted, {unchanged, false, picture, true}},
    {Told::fragmentduplicated, {unchanged, false, picture, true}},
    {Told::fragmentsconsolidated, {unchanged, false, picture, true}},
    {Told::fragmentread, {unchanged, false, picture, true}},
    {Told::groupsrefused, {modified, false, 0}},
    {Told::groupsfound, {modified, false, picture, true}},
    {Told::groupslisted, {modified, false, 0, true}},
    {Told::multiplestructures, {modified, false, 0, true}},
    {Told::symmetryremoved, {modified, false, 0, true}},
    {Told::layersexpanded, {modified, false, 0, true}},
    {Told::moleculefound, {unchanged, false, picture, true}},

    {Told::stereofield, {modified, false, picture}},
    {Told::perspectivefield, {modified, false, picture}},
    {Told::clinotoggled, {modified, false, picture | orientation}},
    {Told::centrebutton, {modified, false, 0}},
    {Told::rescaled, {modified, false, picture}},
    {Told::orientationreset, {modified, false, picture | orientation | rightbar}},
    {Told::showall, {modified, false, picture | rightbar}},
    {Told::interbonds, {modified, false, picture}},
    {Told::interbondskept, {modified, false, 0}},
    {Told::rotationdialog, {unchanged, false, picture | orientation}},
    {Told::clinodialog, {modified, false, picture | orientation}},
    {Told::rotatebutton, {unchanged, false, picture | orientation}},
    {Told::replot, {unchanged, false, picture | orientation}},
    {Told::replotmenu, {unchanged, false, picture | leftbar}},
    {Told::colourswitched, {unchanged, false, picture}},
    {Told::deletetool, {unchanged, false, picture}},
    {Told::labelmoving, {unchanged, false, picture}},
    {Told::mousetool, {unchanged, false, rightbar}},
    {Told::rightcontrols, {unchanged, false, rightbar}},
    {Told::stereofieldshown, {unchanged, false, rightbar}},
    {Told::stereokey, {modified, false, 0}},
    {Told::perspectivekey, {modified, false, 0}},
    {Told::fullscreenrescaled, {modified, false, 0}},
    {Told::fullscreenleft, {unchanged, false, picture}},

    {Told::resized, {unchanged, false, window}},
    {Told::leftbartoggled, {unchanged, false, picture | leftbar}},
    {Told::rightbartoggled, {unchanged, false, picture | rightbar}},
    {Told::fragbartoggled, {unchanged, false, picture | fragbar}},
    {Told::displaymode, {unchanged, false, window}},
    {Told::drawingmode, {unchanged, false, picture}},

    {Told::dialogstored, {modified, false, 0, true}},
    {Told::dialogredrawn, {modified, false, picture, true}},
    {Told::atomsdialog, {modified, false, 0, true}},
    {Told::vibmodes, {modified, false, picture}},
    {Told::animationended, {unchanged, false, picture}},
    {Told::perspectivedialog, {modified, false, picture}},
    {Told::perspectivedialogkept, {modified, false, 0}},
    {Told::proteindialog, {unchanged, false, picture}},
    {Told::scalereset, {modified, false, picture}},
    {Told::scalekept, {modified, false, 0}},
    {Told::plotstates, {modified, false, 0}},
    {Told::inputlisted, {modified, false, 0}},
    {Told::atomspicked, {modified, false, 0}},
    {Told::atomsdeleted, {modified, false, 0}},
    {Told::powder, {modified, false, 0}},
    {Told::precession, {modified, false, 0}},
    {Told::preferences, {modified, false, 0, true}},
    {Told::preferencesshown, {unchanged, false, picture}},
    {Told::postscriptsettings, {modified, false, 0}},
    {Told::plottersettings, {modified, false, 0}},
    {Told::palette, {modified, false, 0}},
    {Told::scenesettings, {modified, false, 0}},

    {Told::outputended, {unchanged, false, picture}},
    {Told::povended, {unchanged, false, window}},

    {Told::modalsclosed, {unchanged, false, picture}},

    {Told::mousepicture, {unchanged, false, picture}},
    {Told::dragged, {unchanged, false, picture | orientation}},
    {Told::dragended, {unchanged, false, picture}},
    {Told::skeletonoff, {unchanged, false, picture}},
    {Told::animationframe, {unchanged, false, picture}},
    {Told::animationorientation, {unchanged, false, orientation}},
};
// Compares the number of rows with the value of Told::count, so a command added to the enumeration
// without its row stops the build. Only the number is compared: that each command has exactly one
// row is a rule to keep by hand when rows are added or copied.
static_assert(std::size(toldrows) == static_cast<std::size_t>(Told::count), "a row for every command");

}  // namespace

// Finds the row by comparing `told` instead of using it as an index, so the order of the rows does
// not affect the result; of two rows for one command the first would count. The reference is to
// static data and stays valid for the whole run, so callers may keep it without a copy.
const Change& changeof(Told told) {
  for (const ToldRow& r : toldrows)
    if (r.told == told) return r.change;
  // For a value that has no row: a default Change, which leaves the flags and the kept results
  // alone and names no view.
  static const Change nothing;
  return nothing;
}

// The views entry is called even when a row names no view: filesaved sets wxgen.modified to 0 and
// then calls the entry with views 0. animationorientation names the orientation bit alone, so
// wxgen.dirty is not set and only the entry acts on it.
void tell(Told told) { applychange(changeof(told)); }
