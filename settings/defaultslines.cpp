// The DEFAULTS set: how a structure is drawn, labelled, shaded and listed, and the
// diffraction, cavity, vector, ORTEP, 3-D polyhedron and thermal-motion settings, line by line
// in the order of the file and the "defaults" group. Lines 65 and 66 are in the group only.
#include "core/arrays.h"
#include "core/drawsetup.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "settings/settinglines.h"

namespace {

constexpr int MAXSHADEZONES = 32;  // the zone table has 33 cells
// At this limit aftersubdivisions() gives 48 slices and 24 stacks.
constexpr int MAXSUBDIV = 12;      // subdivisions per quadrant of spheres and cylinders

void aftersubdivisions(const LineRead& r) {
  // A line that did not pass leaves the earlier counts in place.
  if (!r.passed) return;
  bc.glslices = 4 * bc.gl3dsubdiv;
  bc.glcylslices = 4 * bc.gl3dsubdiv;
  bc.glstacks = 2 * bc.gl3dsubdiv;
}

// The default bond is written from the first input bond when there is one; the readers
// always fill the stored default bond, in the layout of an input bond.
bool fromfirstbond() { return bc.nbond >= 1 && inbo; }

Items bondsizeitems(double& radius, double& width, int& intermol, int& dashed) {
  return Items().n(radius).n(width).n(intermol).n(dashed);
}

Items bondcolouritems(int& rimpat, int& fillpat, int& pen, unsigned& rimcol, unsigned& fillcol) {
  return Items().n(rimpat).n(fillpat).n(pen).rgb(rimcol).rgb(fillcol);
}

// The default bond keeps its colours in int cells, while rgb() wants an unsigned field. Signed and
// unsigned int may alias the same storage, so the item works on the array cell itself and no copy
// has to be stored back.
unsigned& asunsigned(int& v) { return reinterpret_cast<unsigned&>(v); }

// Only radius and line width come from bc.defbond; cells 1 and 2, the distance limits, are not in
// the line. The file has inter-molecule before dashed, the array has them the other way round,
// hence index 4 before 3.
Items defbondsize() { return bondsizeitems(bc.defbond[0], bc.defbond[3], bc.defbondi[4], bc.defbondi[3]); }

Items defbondcolours() {
  return bondcolouritems(bc.defbondi[0], bc.defbondi[1], bc.defbondi[2], asunsigned(bc.defbondi[5]),
                         asunsigned(bc.defbondi[6]));
}

// Chosen anew at each call, because the bond array may appear, move or go away after the set was
// built. The items refer into inbo[0], so they must be used before that array changes.
Items writtenbondsize() {
  if (!fromfirstbond()) return defbondsize();
  _inbo& b = inbo[0];
  return bondsizeitems(b.radius, b.linewidth, b.intermol, b.dashed);
}

Items writtenbondcolours() {
  if (!fromfirstbond()) return defbondcolours();
  _inbo& b = inbo[0];
  return bondcolouritems(b.rimpat, b.fillpat, b.pen, b.rimcol, b.fillcol);
}

SettingsSet builddefaults() {
  // The text reader takes each value as it converts; the group reader takes a line only
  // when it passes.
  SettingsSet set{"DEFAULTS", "defaults", "beginningdefaults", Take::direct, Take::oncheck, {}};
  // Lines are appended in ascending number, which is also the order of the file.
  std::vector<SettingLine>& v = set.lines;
  // The text reader converts this line in pieces ("%d %d", eight " %d", " %d %d") and needs
  // one value of each: since a failed conversion stops the rest, that is eleven values.
  v.push_back({.number = 1,
               .text = "%d %d %d %d %d %d %d %d %d %d %d %d\n",
               .group = " %d %d %d %d %d %d %d %d %d %d %d %d",
               .check = atleast(1),
               .items = Items()
                            .n(bc.calcout)
                            .n(bc.clinoon)
                            .n(bc.noprint)
                            .n(bc.calcoutcfg)
                            .n(bc.interfrag)
                            .n(bc.listangles),
               .textcheck = true,
               .tcheck = atleast(11)});
  // With atleast(1) a line holding only the first value passes, and the second setting keeps the
  // value it had. This holds for the other lines with this check too.
  v.push_back({.number = 2,
               .text = "%d %d\n",
               .check = atleast(1),
               .items = Items().n(wxgen.scalemode).n(wxgen.autocentre)});
  // The order is printer, pen plotter, screen, unlike the order in which the built-in values are
  // set.
  v.push_back({.number = 3,
               .text = "%f %f %f\n",
               .check = atleast(1),
               .items = Items().n(wxgen.fixprscale).n(wxgen.fixpenscale).n(wxgen.fixscrscale)});
  v.push_back({.number = 4,
               .text = "%d %d %d %d %d %d\n",
               .check = atleast(1),
               .items = Items()
                            .n(bc.crysatoms)
                            .n(wxgen.perspon)
                            .n(bc.backedges)
                            .n(wxgen.stereo)
                            .n(bc.fading)
                            .n(bc.axcell)});
  // range() applies to the item just before it, so only the zone count is limited to 1 to 32.
  // bc.halfzones is stored as a value of its own and is not derived from the count; the built-in
  // pair is 16 and 8.
  v.push_back({.number = 5,
               .text = "%d %d %d %d %d %d %d %d %d %d %d %d\n",
               .check = atleast(1),
               .items = Items()
                            .n(bc.atomrims)
                            .n(bc.bondrims)
                            .n(bc.polyedges)
                            .n(bc.shadeatoms)
                            .n(bc.shadebonds)
                            .n(bc.shadepolys)
                            .n(bc.nshadezones)
                            .range(1, MAXSHADEZONES, "shading zones")
                            .n(bc.halfzones)
                            .n(bc.initshades)
                            .n(wxgen.stipbase)
                            .n(bc.primdisp)
                            .n(bc.celldashed)});
  // Line widths of edges, atom rims, bond rims, polyhedra: the last one first.
  v.push_back({.number = 6,
               .text = "%d %d %d %d %d %d %d %d \n",
               .check = atleast(1),
               .items = Items()
                            .n(bc.widthscr[1])
                            .n(bc.widthdot[1])
                            .n(bc.widthscr[2])
                            .n(bc.widthdot[2])
                            .n(bc.widthscr[3])
                            .n(bc.widthdot[3])
                            .n(bc.widthscr[0])
                            .n(bc.widthdot[0])});
  // Three shades, then three pens, both in the order front edges, back edges, axes.
  v.push_back({.number = 7,
               .text = "%d %d %d %d %d %d \n",
               .check = atleast(1),
               .items = Items()
                            .n(bc.frontedgeshade)
                            .n(bc.backedgeshade)
                            .n(bc.axesshade)
                            .n(bc.frontedgepen)
                            .n(bc.backedgepen)
                            .n(bc.axespen)});
  // Each colour is one hexadecimal number of eight digits here, while the rgb() items of later
  // lines take three decimal components.
  v.push_back({.number = 8,
               .text = "%08lX %08lX\n",
               .check = atleast(1),
               .items = Items().hex(bc.frontedgecol).hex(bc.backedgecol)});
  v.push_back({.number = 9,
               .text = "%08lX %08lX\n",
               .check = atleast(1),
               .items = Items().hex(bc.axescolor).hex(wxgen.backcolor)});
  v.push_back({.number = 10,
               .text = "%f %f %f %f %f %f \n",
               .check = atleast(1),
               .items = Items()
                            .n(wxgen.viewdist)
                            .n(wxgen.dashlen)
                            .n(wxgen.dashratio)
                            .n(wxgen.stangle)
                            .n(bc.fadefactor)
                            .n(bc.axscale)});
  // Only the first two positions belong to settings. The constants fill the other two, so that the
  // items still match the four conversions.
  v.push_back({.number = 11,
               .text = "%f %f %f %f\n",
               .check = atleast(1),
               .items = Items().n(bc.darkangle).n(bc.darkest).constant(0.0).constant(0.0)});
  // The text reader converts each value on its own and needs all six.
  v.push_back({.number = 12,
               .text = "%f %f %f %f %f %f \n",
               .group = "%f %f %f %f %f %f",
               .check = atleast(1),
               .items = Items().n(bc.illumvec).n(bc.celldisp),
               .textcheck = true,
               .tcheck = atleast(6)});
  v.push_back({.number = 13,
               .text = "%d %d %d %d %d %d\n",
               .check = atleast(1),
               .items = Items()
                            .n(bc.ortnplane)
                            .n(bc.ortndot)
                            .n(bc.ortndash)
                            .n(bc.ortnbond)
                            .n(bc.ortspare)
                            .n(bc.ortbw)});
  // bc.ellscalcur, which prime() sets to the same 1.54 as bc.ellscal, is not part of the line.
  v.push_back({.number = 14,
               .text = "%f %f %f %f %f %f %f \n",
               .check = atleast(1),
               .items = Items()
                            .n(bc.orttaper)
                            .n(bc.ellscal)
                            .n(bc.ortda0)
                            .n(bc.ortda1)
                            .n(wxgen.perspx)
                            .n(wxgen.perspy)
                            .n(bc.ortdisp)});
  v.push_back({.number = 15,
               .text = "%f %f %f %f \n",
               .check = atleast(1),
               .items = Items().n(bc.lwedge).n(bc.lwatom).n(bc.lwbond).n(bc.lwpoly)});
  v.push_back({.number = 16,
               .text = "%f %f\n",
               .check = atleast(1),
               .items = Items().n(wxgen.disph).n(wxgen.dispv)});
  v.push_back({.number = 17,
               .text = " %d %d %d %d %d %d \n",
               .check = atleast(1),
               .items = Items()
                            .n(bc.labpolyh)
                            .n(bc.lablig)
                            .n(bc.labnonplot)
                            .n(bc.labmaxlet)
                            .n(bc.polyatsph)
                            .n(bc.ligandsph)});
  v.push_back({.number = 18,
               .text = " %d %d %d %d \n",
               .check = atleast(1),
               .items = Items().n(bc.polincomp).n(bc.lwatomon).n(bc.lwbondon).n(bc.lwpolyon)});
  v.push_back({.number = 19, .text = "%f \n", .check = atleast(1), .items = Items().n(bc.polligrad)});
  v.push_back({.number = 20,
               .text = " %d %d %d %d \n",
               .check = atleast(1),
               .items = Items().n(bc.autorotaxis).n(bc.autorotinc).n(bc.vibradmode).n(bc.vibsecond)});
  v.push_back({.number = 21,
               .text = " %f %f \n",
               .check = atleast(1),
               .items = Items().n(wxgen.stepangle).n(bc.vibconstrad)});
  addletterlines(v, 22, wxgen.titlelet, true);
  addletterlines(v, 26, atmlet, true);
  addletterlines(v, 30, bndlet, true);
  addletterlines(v, 34, axilet, true);
  addletterlines(v, 38, maglet, true);
  // From here several lines demand an exact count: with three values instead of four this line
  // does not pass.
  v.push_back({.number = 42,
               .text = " %d %d %d %d \n",
               .check = exactly(4),
               .items = Items().n(bc.vecstyle).n(wxgen.stcolkind).n(wxgen.stcolswap).n(bc.magapply)});
  // The hook ignores its LineRead, unlike aftersubdivisions(), so it works from whatever
  // proportions bc holds when it runs.
  v.push_back({.number = 43,
               .text = " %f %f %f %f \n",
               .check = exactly(4),
               .items = Items().n(bc.vecsphinc).n(bc.vecarrinc).n(bc.vecarrlen).n(wxgen.stcolval),
               .after = [](const LineRead&) { setcone(); }});  // the arrow proportions read
  // Floating-point and integer values alternate, so the items cannot be regrouped by subject
  // without changing the format.
  v.push_back({.number = 44,
               .text = " %f %d %f %d \n",
               .check = exactly(4),
               .items = Items().n(bc.polopacity).n(bc.polbackopq).n(bc.stripefac).n(bc.stripeson)});
  // range() limits only bc.gl3dsubdiv, the item before it. The hook then brings the segment counts
  // into step: a stored 8 gives 32 slices and 16 stacks, and a 0 would give none at all.
  v.push_back({.number = 45,
               .text = " %f %d %d %d %d \n",
               .check = exactly(5),
               .items = Items()
                            .n(bc.stripewid)
                            .n(bc.gl3dsubdiv)
                            .range(1, MAXSUBDIV, "subdivisions")
                            .n(bc.ortnline).n(bc.axproj).n(bc.ortdispopt),
               .after = aftersubdivisions});
  // atleast(0) lets a line without any value pass; the flags then stay as they are.
  v.push_back({.number = 46,
               .text = " %d %d %d %d %d \n",
               .check = atleast(0),
               .items = Items()
                            .n(atmlet.usepsfont)
                            .n(bndlet.usepsfont)
                            .n(axilet.usepsfont)
                            .n(wxgen.titlelet.usepsfont)
                            .n(maglet.usepsfont)});
  // Runs from 47 to 51 in the loop, so the next literal number must be 52.
  int number = 47;
  for (_letter* let : {&atmlet, &bndlet, &axilet, &wxgen.titlelet, &maglet})
    v.push_back({.number = number++, .text = "%-s\n", .items = Items().name(let->psfont)});
  // From here on the text reader takes each line as one physical line.
  v.push_back({.number = 52,
               .text = "%f %f %f %f %f %f %f %f\n",
               .check = atleast(2),
               .items = Items()
                            .n(dffrct.thetamax)
                            .n(dffrct.magnif)
                            .n(dffrct.fwhm)
                            .n(dffrct.linewid)
                            .n(dffrct.tthmax)
                            .n(dffrct.tthmin)
                            .n(dffrct.prangle)
                            .n(dffrct.prinfac),
               .ownline = true});
  // Holds dffrct.xlambda but not dffrct.lambda[0], although both start from the same 1.5418.
  v.push_back({.number = 53,
               .text = "%f %f %f %f %f %f %f\n",
               .check = atleast(2),
               .items = Items()
                            .n(dffrct.xlambda)
                            .n(dffrct.betaint)
                            .n(dffrct.defaultb)
                            .n(dffrct.prfactor)
                            .n(dffrct.xtlfilm)
                            .n(dffrct.prlambda)
                            .n(dffrct.nlambda),
               .ownline = true});
  // Ten conversions serve eight items: dffrct.praxis is an array and takes the three positions
  // between dffrct.prgrid and dffrct.prlevel.
  v.push_back({.number = 54,
               .text = "%d %d %d %d %d %d %d %d %d %d \n",
               .check = atleast(2),
               .items = Items()
                            .n(dffrct.powout)
                            .n(dffrct.graphtype)
                            .n(dffrct.anode)
                            .n(dffrct.radiation)
                            .n(dffrct.prgrid)
                            .n(dffrct.praxis)
                            .n(dffrct.prlevel)
                            .n(dffrct.prfit),
               .ownline = true});
  v.push_back({.number = 55,
               .text = "%d %d %d %d\n",
               .check = atleast(2),
               .items = Items().n(dffrct.pattern).n(dffrct.pranode).n(bc.vibimpmode).n(bc.showvec),
               .ownline = true});
  // Two integer patterns come before the floating-point spacing and radius; all four must be
  // there.
  v.push_back({.number = 56,
               .text = "%d %d %f %f \n",
               .check = exactly(4),
               .items = Items().n(cav.surfpat).n(cav.facepat).n(cav.spacing).n(cav.radius),
               .ownline = true});
  // The outer surface, then the inner side.
  v.push_back({.number = 57,
               .text = "%6ld %6ld %6ld %6ld %6ld %6ld \n",
               .check = atleast(1),
               .items = Items().rgb(cav.outcolor).rgb(cav.facecolor),
               .ownline = true});
  // The scale is the only floating-point value and has to stay first, to match the leading %f.
  v.push_back({.number = 58,
               .text = "%f %d %d %d %d\n",
               .check = exactly(5),
               .items = Items()
                            .n(dffrct.degperin)
                            .n(dffrct.prlp)
                            .n(dffrct.prext)
                            .n(dffrct.indexgr)
                            .n(dffrct.powfixed),
               .ownline = true});
  // The two opacities and the cell radius have four decimals, so the built-in radius of 0.05
  // appears as 0.0500 and finer steps are lost.
  v.push_back({.number = 59,
               .text = "%d %d %d %d %d %8.4f %8.4f %8.4f %d\n",
               .check = exactly(9),
               .items = Items()
                            .n(bc.edgemode)
                            .n(bc.ucshow)
                            .n(bc.ucpattern)
                            .n(bc.ucpen)
                            .n(bc.axdashed)
                            .n(bc.faceopac)
                            .n(bc.ucopac)
                            .n(bc.uc3drad)
                            .n(bc.uc3dstyle),
               .ownline = true});
  // Three colours of three components each make the nine values: crystal faces, then cell faces,
  // then cell lines.
  v.push_back({.number = 60,
               .text = "%d %d %d %d %d %d %d %d %d \n",
               .check = exactly(9),
               .items = Items().rgb(bc.facecol).rgb(bc.ucfacecol).rgb(bc.uccol),
               .ownline = true});
  v.push_back({.number = 61,
               .text = "%f %d %d %d %d %d\n",
               .check = exactly(6),
               .items = Items()
                            .n(bc.axoffset)
                            .n(bc.axpos)
                            .n(bc.axesgenmode)
                            .n(bc.labsymnum)
                            .n(bc.axoneend)
                            .n(bc.bocolmode),
               .ownline = true});
  // Reading and writing differ here. The items always lead to the stored default bond, so reading
  // never changes an input bond. The function in writeitems is stored uncalled, so the choice
  // between default and first input bond falls at writing time, not when the table is built.
  v.push_back({.number = 62,
               .text = "%13.5e %13.5e %d %d\n",
               .check = exactly(4),
               .items = defbondsize(),
               .ownline = true,
               .writeitems = writtenbondsize});
  v.push_back({.number = 63,
               .text = "%d %d %d %d %d %d %d %d %d\n",
               .check = exactly(9),
               .items = defbondcolours(),
               .ownline = true,
               .writeitems = writtenbondcolours});
  // The two reserved fields keep the fourth and the ninth position occupied; without them the
  // later values would move and the count of nine would fail.
  v.push_back({.number = 64,
               .text = "%d %d %d %d %d %d %13.5e %13.5e %13.5e\n",
               .check = exactly(9),
               .items = Items()
                            .n(poly3dnew.faces)
                            .n(poly3dnew.edges)
                            .n(poly3dnew.bonds)
                            .n(poly3dnew.reserved1)
                            .n(poly3dnew.edgecolsrc)
                            .n(poly3dnew.material)
                            .n(poly3dnew.edgeradius)
                            .n(poly3dnew.bondradius)
                            .n(poly3dnew.reserved2),
               .ownline = true});
  v.push_back({.number = 65,
               .group = "%13.5e %13.5e %13.5e %13.5e %13.5e %13.5e %13.5e",
               .check = exactly(7),
               .items = Items()
                            .n(therm.tlow)
                            .n(therm.thigh)
                            .n(therm.tinc)
                            .n(therm.motscale)
                            .n(therm.fontfac)
                            .n(therm.drawscale)
                            .n(therm.minfreq)});
  // Five values are enough, so a stored line that ends before the two drawing modes still passes
  // and leaves both modes unchanged. These two fields are enumerations, stored as plain integers,
  // so renumbering their values would change the meaning of stored settings.
  v.push_back({.number = 66,
               .group = "%d %d %d %d %d %d %d",
               .check = atleast(5),
               .items = Items()
                            .n(therm.frames)
                            .n(therm.savedint)
                            .n(therm.cycles)
                            .n(therm.showtemp)
                            .n(therm.opaque)
                            .n(wxgen.drawmode)
                            .n(bc.dispmode)});
  // Moving the set out does no harm to the items, since they refer to global records and not to
  // anything local.
  return set;
}

}  // namespace

// The table is built at the first call and shared by all later ones; the reference stays valid
// until the program ends. Since it is never rebuilt, anything that can change at run time must be
// looked up through a function, as the written bond lines do.
const SettingsSet& defaultsset() {
  static const SettingsSet set = builddefaults();
  return set;
}
