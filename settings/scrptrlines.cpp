// The SCRPTR set: screen, printer, PostScript, plotter, raster and movie settings, the
// lettering of the text windows, fill patterns, palettes, import keywords, preferences and
// window rectangles, line by line in the order of the file and the "scrptr" group.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/alerts.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "settings/settinglines.h"

namespace {

// The entry functions count patterns from 1 to 64, with one physical line for each, so setting 25
// alone takes 64 lines of the text.
constexpr int NPATTERNS = 64;
constexpr int NPALENTRIES = 32;  // the main palette, then the conversion palette
constexpr int MAXTAGS = 100;
// keywordlines and keywordentry both divide the table by this number, so they have to agree on it.
// A full table of 100 keywords takes ten lines.
constexpr int TAGSPERLINE = 10;
constexpr int MAXHBTYPES = 16;

// ---- follow-up steps

void afterresolution(const LineRead& r) {
  if (!r.passed) return;
  // Only values below 50 are replaced: 49 becomes 300, while 50 stays.
  if (wxgen.psdpi < 50.0) wxgen.psdpi = 300.0;
  // A zero resolution is repaired at start-up, which derives the aspect again.
  if (wxgen.scaledpi != 0.0) wxgen.aspect = wxgen.scaledpi2 / wxgen.scaledpi;
}

// Runs as the afterwrite step of setting 12, so saving can change the running program: a pick
// radius of exactly 0 becomes 0.5 in memory.
void afterpickwritten() {
  if (bc.pickradius == 0.0) bc.pickradius = 0.5;
}

// The black-and-white switch is the first item of setting 13 and the preference its third. Both
// are read, then the preference overwrites the switch, so the stored switch has no effect once the
// check passes.
void afterscreen(const LineRead& r) {
  if (!r.passed) return;
  // The screen starts in colour or black and white as the preference says.
  wxgen.bwscreen = static_cast<int>(bc.prefflag4);
  // The unit factor is derived and not stored here, so it has to follow each change of
  // wxgen.unitcm. Any nonzero flag selects the centimetre factor.
  wxgen.unitfac = wxgen.unitcm != 0 ? wxgen.cmfac : 1.0;
}


// Fallback for setting 29 when not one item was read. As soon as one was, the function leaves
// everything alone, so a short line does not lose the values it had. The fourth item, bc.covradii,
// is not reset here.
void afterwizard(const LineRead& r) {
  if (r.count > 0) return;
  wxgen.kept29 = 0;
  wxgen.psback = 0;
  bc.wizconfirm = 1;
}

// Fallback for setting 30 when nothing was read. The distance of 5.0 is set only in this case,
// because the setting itself carries a constant 0.0 in the place of the distance.
void afterboundary(const LineRead& r) {
  if (r.count > 0) return;
  bc.bnddefopt = 0;
  bc.bnddist = 5.0;
}

// bc.impmolec has no item of its own in this set. It takes the value of bc.impbound after setting
// 40, and only if all ten items of that line were read.
void afterbondsearch(const LineRead& r) {
  if (r.passed) bc.impmolec = bc.impbound;
}

// Also when the check fails: the direct fields have taken what converted, and an unusable
// mode kept now would be held only at the next read, so the next save would differ.
void afterskeletal(const LineRead&) {
  // Only the upper end is held: a colour mode of 7 becomes 1 and a rotation mode of 7 becomes 3,
  // while modes already in range pass unchanged.
  bc.skelcolmode = std::min(bc.skelcolmode, 1);
  bc.skelrotmode = std::min(bc.skelrotmode, 3);
}


// The listing and pattern windows are never marked open after a read.
void beforewindows() {
  // Hung on setting 46, the first window line to be written, so the flags are down before any of
  // these twelve windows is written, including the text window of setting 59 and the one of
  // setting 71. The windows bc.wpgraph and bc.wpcalcout are not in the list and keep their flags.
  // The step changes the live records, not a copy.
  for (_winpos* w : {&wxgen.startwin, &bc.wppowder, &bc.wpprecess, &bc.wppowlist, &bc.wplistinp,
                     &bc.wplistat, &bc.wplistface, &bc.wplisttot, &bc.wpcoord, &bc.wpcav,
                     &wxgen.textwin, &wxgen.zmatwin})
    w->open = 0;
}

// The two stores are treated differently. Values from the group are settled even when the check
// failed, and a tool above 2 counts as identify. Values from the text file are settled only after
// a passed check.
void aftermousetool(const LineRead& r) {
  if (r.store == SettingsStore::group) {
    if (wxgen.mousetool > 2) wxgen.mousetool = MouseTool::identify;
  } else if (!r.passed) {
    return;
  }
  // From here the mouse mode follows from the tool, so the two leave this function in agreement.
  if (wxgen.mousetool == MouseTool::identify) {
    wxgen.mousemode = MouseMode::identify;  // atom identification
  } else {
    // Each tool other than identify ends up as rotation, so a different tool that was active at
    // the last save is not resumed.
    wxgen.mousemode = MouseMode::rotate;  // drag rotation
    wxgen.mousetool = MouseTool::rotate;
    wxgen.edgecursor = 0;
  }
}

// ---- families

int patterncount() { return NPATTERNS; }

LineEntry patternentry(int k) {
  Items items;
  items.checked();
  for (unsigned char& row : wxgen.patbits[k - 1]) items.n(row);
  return {"%4d%4d%4d%4d%4d%4d%4d%4d\n", items};
}

int palettecount() { return NPALENTRIES; }

// The two palettes share one run of numbers: k from 1 to 16 is the main palette and 17 to 32 the
// conversion palette. For example, k = 20 gives bc.convpal[3].
LineEntry paletteentry(int k) {
  // A reference to the row of three, so that a read stores straight into the palette.
  int(&rgb)[3] = k <= 16 ? bc.mainpal[k - 1] : bc.convpal[k - 17];
  // Components outside 0..255 would fill their four columns and run into the next value.
  Items items;
  for (int& c : rgb) items.n(c).range(0, 255);
  return {"%4d%4d%4d\n", items};
}

// An empty keyword counts as blank too. The size limit stops the scan inside the entry even if the
// keyword fills it without a terminating null.
bool blankkeyword(const char* tag) {
  for (std::size_t i = 0; i < sizeof bc.tagtab[0] && tag[i]; ++i)
    if (tag[i] != ' ') return false;
  return true;
}

// The entries that hold a keyword, in order: a blank one would be written as nothing.
std::vector<int> keywordsheld() {
  // Holds indices into bc.tagtab in rising order, which holdkeywords relies on when it moves
  // entries down in place.
  std::vector<int> held;
  // The count is clamped before it is used as a loop bound, so a value outside 0 to 100 cannot
  // lead past the limit.
  const int n = std::clamp(bc.ntags, 0, MAXTAGS);
  for (int i = 0; i < n; ++i)
    if (!blankkeyword(bc.tagtab[i])) held.push_back(i);
  return held;
}

// Division rounded up: 67 keywords give (67 + 9) / 10 = 7 lines, 70 also give 7, 71 give 8, and
// none give no line at all.
int keywordlines() { return (std::clamp(bc.ntags, 0, MAXTAGS) + TAGSPERLINE - 1) / TAGSPERLINE; }

// Builds the format together with the items, because the last line may be short. With 67 keywords,
// k = 7 gives first = 60 and last = min(67, 70) = 67, so that line has seven items and seven " %s"
// in its format.
LineEntry keywordentry(int k) {
  const int first = (k - 1) * TAGSPERLINE;
  const int last = std::min(std::clamp(bc.ntags, 0, MAXTAGS), first + TAGSPERLINE);
  LineEntry e;
  for (int i = first; i < last; ++i) {
    e.format += " %s";
    e.items.token(bc.tagtab[i]).pad4();
  }
  e.format += "\n";
  return e;
}

// Depends on bc.nhbtypes, which setting 44 reads just before the rows of setting 45. The clamp
// keeps hbondentry, which indexes with k - 1, within the 16 rows.
int hbondcount() { return std::clamp(bc.nhbtypes, 0, MAXHBTYPES); }

// The row is bound by reference so that the four items stand for the fields of the table row.
LineEntry hbondentry(int k) {
  _hbspec& row = bc.hbtab[k - 1];
  return {"%d %d %f %f\n", Items().n(row.type).n(row.intermol).checked().n(row.dmin).n(row.dmax)};
}

// One layout serves all window rectangles. With `flag01` the open mark, the item added last, is
// treated as a flag as well; only bc.wpgraph asks for this.
SettingLine window(int number, _winpos& w, bool flag01 = false) {
  Items items;
  items.n(w.x).n(w.y).n(w.width).n(w.height).n(w.open);
  if (flag01) items.flag01();
  return {.number = number, .text = "%d %d %d %d %d\n", .check = exactly(5), .items = items};
}

// Describes the whole set once, for both directions and both stores: the items stand for the
// fields of the records, so the same table reads and writes them. The order of the push_back calls
// is the order of the lines, and several settings depend on an earlier one, such as the keywords
// on their count. Inserting or moving an entry therefore changes the layout of files already
// saved.
SettingsSet buildscrptr() {
  SettingsSet set{"SCRPTR", "scrptr", "beginningscrptr", Take::peritem, Take::peritem, {}};
  // A value never comes from the next line: a short line must not shift every line after it.
  set.linebyline = true;
  std::vector<SettingLine>& v = set.lines;
  // With atleast(1) one readable item is enough to pass, so a line with fewer values than the
  // format names is still accepted. The settings with exactly(n) need the full number.
  v.push_back({.number = 1,
               .text = "%d %d %d %d %d %d %d %d %d %d \n",
               .check = atleast(1),
               .items = Items()
                            .n(wxgen.psportrait)
                            .n(wxgen.psdest)
                            .n(wxgen.psbw)
                            .n(wxgen.kept01)
                            .n(wxgen.prupright)
                            .n(bc.prefflag6)
                            .n(wxgen.frameunits)
                            .n(wxgen.rasttype)
                            .n(wxgen.rastbits)
                            .n(wxgen.outparm)});
  // The two resolutions come first and feed the aspect ratio in afterresolution. Zeros among them
  // are stored as they are and become 300 in repairdevices at start-up.
  v.push_back({.number = 2,
               .text = "%f %f %f %f %f %f %f \n",
               .check = atleast(1),
               .items = Items()
                            .checked()
                            .single()
                            .n(wxgen.scaledpi)
                            .n(wxgen.scaledpi2)
                            .n(wxgen.pspagex)
                            .n(wxgen.pspagey)
                            .n(wxgen.psmarginx)
                            .n(wxgen.psmarginy)
                            .n(wxgen.psdpi),
               .after = afterresolution});
  // Zero sizes are meaningful here: repairdevices replaces them at start-up. A raster width of 0
  // at a resolution of 300 becomes 576 / 300 = 1.92, and a printer size of 0 becomes 4.
  v.push_back({.number = 3,
               .text = "%f %f %f %f %f %f %f %f \n",
               .check = atleast(1),
               .items = Items()
                            .checked()
                            .single()
                            .n(wxgen.scrdpi)
                            .n(wxgen.rastdpi)
                            .n(wxgen.rastsizex)
                            .n(wxgen.rastsizey)
                            .n(wxgen.prsizex)
                            .n(wxgen.prsizey)
                            .n(wxgen.proffx)
                            .n(wxgen.proffy)});
  // The first two sizes, when zero, take the printer sizes of setting 3 at start-up.
  v.push_back({.number = 4,
               .text = "%f %f %f %f %f %f %f %f\n",
               .check = atleast(1),
               .items = Items()
                            .checked()
                            .single()
                            .n(wxgen.mfsizex)
                            .n(wxgen.mfsizey)
                            .n(wxgen.pssizex)
                            .n(wxgen.pssizey)
                            .n(wxgen.psoffx)
                            .n(wxgen.psoffy)
                            .n(wxgen.prxcen)
                            .n(wxgen.prycen)});
  {
    // The eleven values of one array are split over two settings, eight and then three, so both
    // loops must change together if the split moves.
    Items first, rest;
    first.checked().single();
    rest.checked().single();
    for (int i = 0; i < 8; ++i) first.n(wxgen.pstransfer[i]);
    for (int i = 8; i < 11; ++i) rest.n(wxgen.pstransfer[i]);
    v.push_back({.number = 5, .text = "%f %f %f %f %f %f %f %f \n", .check = atleast(1), .items = first});
    v.push_back({.number = 6, .text = "%f %f %f \n", .check = atleast(1), .items = rest});
  }
  v.push_back({.number = 7,
               .text = "%d %d %d %d %d %d %d %d \n",
               .check = atleast(1),
               .items = Items()
                            .n(wxgen.pentype)
                            .n(wxgen.pennum)
                            .n(wxgen.penchange)
                            .n(wxgen.penspeed)
                            .n(wxgen.ppdest)
                            .n(wxgen.ppland)
                            .n(bc.prefflag5)
                            .n(wxgen.pltrsel)});
  // repairdevices fills zeros here at start-up: 250 for the units, and frame sizes worked out from
  // the two maxima and the units. The size across uses the maximum y and the size down the maximum
  // x.
  v.push_back({.number = 8,
               .text = "%f %f %f %f %f %f %f %f \n",
               .check = atleast(1),
               .items = Items()
                            .checked()
                            .single()
                            .n(wxgen.ppmaxx)
                            .n(wxgen.ppmaxy)
                            .n(wxgen.ppunits)
                            .n(wxgen.ppfinx)
                            .n(wxgen.ppfiny)
                            .n(wxgen.ppsizex)
                            .n(wxgen.ppsizey)
                            .n(wxgen.ppborder)});
  v.push_back({.number = 9,
               .text = "%f %f \n",
               .check = atleast(1),
               .items = Items().checked().single().n(wxgen.ppoffx).n(wxgen.ppoffy)});
  v.push_back({.number = 10, .text = "%-s\n", .items = Items().name(wxgen.ppname).star()});
  v.push_back({.number = 11,
               .text = "%-s %-s %-s %-s %-s %-s %-s %-s\n",
               .check = atleast(1),
               .items = Items()
                            .token(wxgen.ppup).star()
                            .token(wxgen.ppdown).star()
                            .token(wxgen.ppterm).star()
                            .token(wxgen.ppraise).star()
                            .token(wxgen.ppspeed).star()
                            .token(wxgen.ppchange).star()
                            .token(wxgen.ppstart).star()
                            .token(wxgen.ppend).star()});
  // At start-up a circle increment of 0 becomes 12 and a device resolution of 0 becomes 96. The
  // pick radius is treated on writing instead, by afterpickwritten.
  v.push_back({.number = 12,
               .text = "%f %f %f %f %f %f %f %f \n",
               .check = atleast(1),
               .items = Items()
                            .checked()
                            .single()
                            .n(bc.circincr)
                            .n(bc.rotincr)
                            .n(wxgen.devdpi)
                            .n(bc.pickradius)
                            .n(bc.marksize)
                            .n(bc.gridstep)
                            .n(bc.dispincr)
                            .n(bc.rescalepct),
               .afterwrite = afterpickwritten});
  // The order matters to afterscreen, which needs the first, third and fourth items in place
  // before it derives anything from them.
  v.push_back({.number = 13,
               .text = "%d %d %d %d %d %d %d %d %d %d \n",
               .check = atleast(1),
               .items = Items()
                            .n(wxgen.bwscreen)
                            .n(wxgen.kept13a)
                            .n(bc.prefflag4)
                            .n(wxgen.unitcm)
                            .n(wxgen.pscheck)
                            .n(wxgen.sounds)
                            .n(bc.prefflag7)
                            .n(bc.gridshade)
                            .n(bc.gridpen)
                            .n(wxgen.kept13b),
               .after = afterscreen});
  v.push_back({.number = 14,
               .text = "%08lX %08lX\n",
               .check = atleast(1),
               .items = Items().hex(bc.gridcolor).hex(bc.markcolor)});
  v.push_back({.number = 15,
               .text = "%d %d %d %d %d %d %d \n",
               .check = atleast(1),
               .items = Items()
                            .n(bc.marktype)
                            .n(bc.markpen)
                            .n(bc.markshade)
                            .n(wxgen.prframe)
                            .n(wxgen.psframe)
                            .n(wxgen.ppframe)
                            .n(wxgen.kept15)});
  v.push_back({.number = 16,
               .text = "%s %s\n",
               .check = atleast(1),
               .items = Items().token(wxgen.ppport).star().token(wxgen.psport).star()});
  // The starting numbers 17, 21 and 25 leave four numbers for each set of lettering; the third
  // lettering, further down, starts at 64 and is followed by 68.
  addletterlines(v, 17, wxgen.textlet, true);
  addletterlines(v, 21, dlglet, false);
  v.push_back({.number = 25, .check = atleast(1), .entries = patterncount, .entry = patternentry});
  // One setting of 32 physical lines, sixteen for each palette.
  v.push_back({.number = 26, .check = atleast(1), .entries = palettecount, .entry = paletteentry});
  // Has to stand directly before the keywords. On writing, holdkeywords closes the gaps and
  // corrects the count, and setting 28 then works from that count; on reading, the count tells how
  // many keyword lines follow.
  v.push_back({.number = 27,
               .text = " %d\n",
               .check = atleast(1),
               .items = Items().n(bc.ntags).range(0, MAXTAGS, "SHELX keywords"),
               // Only the keywords the table has are written, and their count.
               .beforewrite = holdkeywords});
  // The number of lines and the items on each follow from bc.ntags as setting 27 left it. The
  // default 67 keywords make six lines of ten and one of seven.
  v.push_back({.number = 28,
               .check = atleast(1),
               .textcheck = true,
               .tcheck = everyitem(),
               .counted = true,
               .entries = keywordlines,
               .entry = keywordentry});
  v.push_back({.number = 29,
               .text = " %d %d %d %d\n",
               .check = atleast(1),
               .items = Items().n(wxgen.kept29).n(wxgen.psback).n(bc.wizconfirm).n(bc.covradii),
               .keepgoing = true,
               .after = afterwizard});
  // The constant keeps the later items in their columns. Without it each flag after the first
  // would be read from its neighbour's place.
  v.push_back({.number = 30,
               .text = "%d %f %d %d %d %d %d \n",
               .check = atleast(1),
               .items = Items()
                            .n(bc.bnddefopt)
                            .constant(0.0)  // holds the place of the boundary distance
                            .n(wxgen.rastpack)
                            .n(bc.readdflt)
                            .n(bc.prefflag1)
                            .n(bc.prefflag3)
                            .n(wxgen.prcheck1),
               .keepgoing = true,
               .after = afterboundary});
  {
    Items ext;
    ext.checked();
    // Covers import codes 0 to 19. Codes 20, 21, 22 and 24 are in setting 73, so a new code does
    // not belong in this loop: the check wants exactly twenty items.
    for (int i = 0; i < 20; ++i) ext.token(wxgen.impext[i]).star();
    v.push_back({.number = 31,
                 .text = " %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s\n",
                 .check = exactly(20),
                 .items = ext,
                 .keepgoing = true,
                 .optional = true});
  }
  v.push_back({.number = 32,
               .text = " %f %f %d %d %d \n",
               .check = atleast(1),
               .items = Items()
                            .checked()
                            .single()
                            .n(bc.coordcl)
                            .n(bc.coordll)
                            .direct()
                            .n(bc.coordmax)
                            .noread()
                            .n(bc.coordwhich)
                            .n(bc.coordangles)});
  // The value read for wxgen.bmcache does not survive start-up, because initatoms sets it to 1
  // after the settings are read.
  v.push_back({.number = 33,
               .text = " %d %d %d %d \n",
               .check = exactly(4),
               .items = Items().n(bc.markpicked).n(wxgen.bmcache).n(bc.cfgopt33).n(bc.bndradsrc)});
  // A read that passes puts the spherical boundary at radius 3 about the origin.
  v.push_back({.number = 34,
               .text = " %f %f %f %f %f \n",
               .check = exactly(5),
               .items = Items()
                            .checked()
                            .fixed(bc.sphradius, 3.0)
                            .fixed(bc.sphxyz[0], 0.0)
                            .fixed(bc.sphxyz[1], 0.0)
                            .fixed(bc.sphxyz[2], 0.0)
                            .single()
                            .n(bc.radfac)});
  v.push_back({.number = 35,
               .text = " %d %d %d %d %d %d %d %d \n",
               .check = exactly(8),
               .items = Items()
                            .n(wxgen.prcolor)
                            .n(wxgen.prback)
                            .n(wxgen.kept35)
                            .n(bc.bndpairs)
                            .n(pdb.hide)
                            .n(pdb.kept)});
  // bc.modesview, the last item, is likewise set to 0 by initatoms after the read.
  v.push_back({.number = 36,
               .text = " %d %d %d %d %d \n",
               .check = exactly(5),
               .items = Items()
                            .n(wxgen.prviaps)
                            .n(bc.cfgopt36)
                            .n(wxgen.prsetting)
                            .n(wxgen.kept36)
                            .n(bc.modesview)});
  // At start-up setstereocolours works these three out again from the kind and swap settings, so
  // the stored colours are then replaced.
  v.push_back({.number = 37,
               .text = "%08lX %08lX %08lX\n",
               .check = exactly(3),
               .items = Items().hex(wxgen.stcolback).hex(wxgen.stcolleft).hex(wxgen.stcolright)});
  v.push_back({.number = 38,
               .text = " %d %d %d %d %d\n",
               .check = exactly(5),
               .items = Items().n(bc.dbauto).n(bc.cfgopt38).n(bc.itvolume).n(bc.calcquery).n(wxgen.kept38)});
  // The blank before the path is dropped on reading, so that an empty path reads back empty.
  v.push_back({.number = 39, .text = " %s\n", .items = Items().name(wxgen.datapath).trimlead()});
  // The eighth item, bc.impbound, is also handed on to bc.impmolec. A line with nine values fails
  // the check, and bc.impmolec then keeps its earlier value.
  v.push_back({.number = 40,
               .text = " %d %d %d %d %d %d %d %d %d %d\n",
               .check = exactly(10),
               .items = Items()
                            .n(bc.bndcylmode)
                            .n(bc.bndkeepold)
                            .n(bc.cfgopt40c)
                            .n(bc.impgenbonds)
                            .n(bc.prefint1)
                            .n(bc.readtfac)
                            .n(bc.prefflag2)
                            .n(bc.impbound)
                            .n(bc.cfgopt40a)
                            .n(bc.cfgopt40b),
               .after = afterbondsearch});
  v.push_back({.number = 41,
               .text = " %f %f %f %f\n",
               .check = exactly(4),
               .items = Items().checked().n(bc.bndfrac).n(bc.bndcylfac).n(bc.bndcylrad).n(wxgen.fitfac)});
  // The first five items are marked as flags; the orientation, the last one, is a plain number.
  v.push_back({.number = 42,
               .text = "%d %d %d %d %d %d\n",
               .check = exactly(6),
               .items = Items()
                            .n(geninpval.molfrag).flag01()
                            .n(geninpval.nonplot).flag01()
                            .n(geninpval.incomplete).flag01()
                            .n(geninpval.keeptherm).flag01()
                            .n(geninpval.keepvec).flag01()
                            .n(geninpval.orientation)});
  v.push_back({.number = 43,
               .text = "%d %d %d\n",
               .check = exactly(3),
               .items = Items().n(bc.skelcolmode).n(bc.skelrotmode).n(bc.skelrotmin),
               .after = afterskeletal});
  // The count must be read before the rows of setting 45, whose number it fixes. Its range of 0 to
  // 16 matches the clamp in hbondcount.
  v.push_back({.number = 44,
               .text = "%d %d\n",
               .check = exactly(2),
               .items = Items().n(bc.hbondson).n(bc.nhbtypes).range(0, MAXHBTYPES, "hydrogen-bond types")});
  // With a count of 0 this setting has no lines at all. Each row otherwise needs all four values.
  v.push_back({.number = 45, .check = exactly(4), .entries = hbondcount, .entry = hbondentry});
  SettingLine start = window(46, wxgen.startwin);
  // The step must be set before the push_back, which stores a copy of the line.
  start.beforewrite = beforewindows;
  v.push_back(start);
  v.push_back(window(47, bc.wpgraph, true));
  v.push_back(window(48, bc.wppowder));
  v.push_back(window(49, bc.wpprecess));
  v.push_back(window(50, bc.wppowlist));
  v.push_back(window(51, bc.wplistinp));
  v.push_back(window(52, bc.wplistat));
  v.push_back(window(53, bc.wplistface));
  v.push_back(window(54, bc.wplisttot));
  v.push_back(window(55, bc.wpcoord));
  v.push_back(window(56, bc.wpcav));
  // The fourth item, the mouse tool, is settled by aftermousetool together with the mouse mode,
  // which is not stored here.
  v.push_back({.number = 57,
               .text = " %d %d %d %d %d %d %d\n",
               .check = exactly(7),
               .items = Items()
                            .n(bc.dbleft)
                            .n(bc.dbright)
                            .n(bc.dbfrag)
                            .n(wxgen.mousetool)
                            .n(wxgen.impsel)
                            .n(wxgen.prviabm)
                            .n(wxgen.kept57),
               .after = aftermousetool});
  v.push_back({.number = 58, .text = "%s\n", .items = Items().name(wxgen.datadir)});
  v.push_back(window(59, wxgen.textwin));
  // The open mark of this window is written as it stands, since beforewindows does not clear it.
  v.push_back(window(60, bc.wpcalcout));
  v.push_back({.number = 61,
               .text = "%d %d %d %d\n",
               .check = exactly(4),
               .items = Items().n(wxgen.movieaxis).n(wxgen.moviefps).n(wxgen.moviedpi).n(wxgen.moviedepth)});
  v.push_back({.number = 62,
               .text = "%f %f %f %f\n",
               .check = exactly(4),
               .items = Items()
                            .checked()
                            .n(wxgen.moviestep)
                            .n(wxgen.moviemax)
                            .n(wxgen.moviesizex)
                            .n(wxgen.moviesizey)});
  addletterlines(v, 64, dffrct.font, true);
  // loadpagesetup sets wxgen.paperid on both of its paths, so the paper read here lasts only until
  // that call.
  v.push_back({.number = 68,
               .text = "%d %d\n",
               .check = exactly(2),
               .items = Items().n(wxgen.paperid).n(bc.cfgopt68)});
  // The margins are stored right before left, then top and bottom. Swapping the first two would
  // exchange the margins of files already saved.
  v.push_back({.number = 69,
               .text = "%f %f %f %f %f %f\n",
               .check = exactly(6),
               .items = Items()
                            .checked()
                            .n(wxgen.marginright)
                            .n(wxgen.marginleft)
                            .n(wxgen.margintop)
                            .n(wxgen.marginbottom)
                            .n(bc.rotangle)
                            .n(bc.strotangle)});
  // Hardware OpenGL is kept in the group only.
  v.push_back({.number = 70,
               .text = "%d %d\n",
               .group = "%d %d %d",
               .check = exactly(3),
               .items = Items().n(wxgen.nosavequery).n(wxgen.autorecalc).n(wxgen.nohwgl),
               .textcheck = true,
               .tcheck = exactly(2)});
  v.push_back(window(71, wxgen.zmatwin));
  // Three items pass, so that a line of the first three values is read.
  v.push_back({.number = 72,
               .text = "%d %d %f %d %d\n",
               .check = atleast(3),
               .items = Items()
                            .n(vect.animate)
                            .n(vect.frames)
                            .checked()
                            .n(wxgen.moviecycle)
                            .direct()
                            .n(bc.imptypesrc)
                            .n(wxgen.checkxyz)});
  // Import codes 20, 21, 22 and 24.
  v.push_back({.number = 73,
               .text = " %s %s %s %s\n",
               .check = atleast(3),
               .items = Items()
                            .token(wxgen.impext[20]).star()
                            .token(wxgen.impext[21]).star()
                            .token(wxgen.impext[22]).star()
                            .token(wxgen.impext[24]).star()});
  // The text file holds only the first value, hence its own check for one item. The other two are
  // kept in the group, where a first value alone still passes.
  v.push_back({.number = 74,
               .text = "%d\n",
               .group = "%d %d %d",
               .check = atleast(1),
               .items = Items().n(bc.ingensys).n(wxgen.haltquery).n(wxgen.listfontsize),
               .textcheck = true,
               .tcheck = exactly(1)});
  return set;
}

}  // namespace

// Closes the gaps in place and keeps the order. With entries 1 and 3 of five blank, entries 0, 2
// and 4 move to 0, 1 and 2 and the count becomes 3. Places above the new count keep their old
// text, so readers of the table must go by bc.ntags.
void holdkeywords() {
  const std::vector<int> held = keywordsheld();
  int n = 0;
  for (int at : held) {
    // The source index is never below n, so no keyword is overwritten before it was moved. An
    // entry already in place is skipped, as memcpy must not copy a region onto itself.
    if (at != n) std::memcpy(bc.tagtab[n], bc.tagtab[at], sizeof bc.tagtab[n]);
    ++n;
  }
  bc.ntags = n;
}

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference. Counts that can change, such as the number of keywords, are held as functions and so
// are not frozen at that first call.
const SettingsSet& scrptrset() {
  static const SettingsSet set = buildscrptr();
  return set;
}
