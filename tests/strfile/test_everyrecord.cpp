// The hand-typed structure file tests/data/strfile/everyrecord.str: every record of the current
// layout, each field with a value that no other field of its line holds. Each field must reach
// its member, and the writer must give the file back line by line, so that two fields swapped
// in the record table (which the reader and the writer share) cannot go unnoticed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "strfile/newfile.h"
#include "strfile/readfile.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/fieldtext.h"
#include "tests/support/tempdir.h"

namespace {

// Both the source of the fixture's lines and the file name handed to finoutr. The reads themselves
// take place from memory, so altered copies of the text are read under the same name as the real
// file.
const std::string fixturefile = std::string(ORVEX_TESTDATA_DIR) + "/strfile/everyrecord.str";

using fieldtexts::part;
using fieldtexts::trimblanks;
using fieldtexts::words;
using fieldtexts::shown;

// The individual central distances of boundary forms 1 to 6 for input atom `atom` (from 0).
std::string formdistances(int atom) {
  // The first index of indivdst is the boundary form, used here from 1 to 6, and the second is the
  // atom counted from 1. Input atom 0 is therefore column 1. For the first XATHT line the result
  // is "1.1 1.2 1.3 1.4 1.5 1.6".
  std::string s;
  // The blank goes in front of every value but the first, so the string has no blank at either
  // end. The table's expected text is compared character by character, and a stray blank would
  // count as a wrong field.
  for (int f = 1; f <= 6; ++f) s += (f > 1 ? " " : "") + shown(bc.indivdst[f][atom + 1]);
  return s;
}

// Joins the spins of `n` entries of smat from index `first`, with one blank between them, in the
// form the table expects. The MAGSYM row asks for spins(0, 20): ten spins of 1 or -1 followed by
// ten zeros. An `n` of 0 gives an empty string.
std::string spins(int first, int n) {
  std::string s;
  for (int k = first; k < first + n; ++k) s += (k > first ? " " : "") + shown(smat[k].spin);
  return s;
}

// The residues shown complete, as the file writes them.
std::string residues() {
  // Number and chain are joined without a blank and a blank follows every residue, the last one
  // too. Three residues give "12A 15B 7C ", and the PDBNUM row of the table carries the same blank
  // at its end because wrongfields compares exactly.
  std::string s;
  // The number of residues comes from pdb.nresshow, which the PDBVAR line fills. A wrong count
  // there therefore shows up in the PDBNUM row as well, as a list that is too short or too long.
  for (int k = 0; k < pdb.nresshow; ++k) s += std::to_string(pdb.resshow[k]) + pdb.chainshow[k] + " ";
  return s;
}

// The four short names exist only to keep the rows of the table on one line each, and they are
// undefined again right after it. Each use has to yield a plain std::string (*)(), which can carry
// no state, so the argument may name only globals and functions. It is evaluated when wrongfields
// calls the pointer after a read, not when the table is built, when lists such as inat are not yet
// filled.
#define M FT_NUMBER
// For members shown as text. It also wraps the call residues(), which builds its string anew each
// time the row is checked.
#define T FT_TEXT
// One row covers the three numbers of a colour. CRGB1 position 1 shows "255 128 1" and the next
// colour starts at position 4.
#define C FT_COLOUR
// For members that hold letters. A blank letter appears as the word "blank" in the expected value,
// as for the altloc of the first ATPDB line, so that it still counts as one blank-separated word.
#define CH FT_LETTERS

// One row of the table below. A row may stand for several values in succession: the GNIN1 row at
// position 4 expects "14 15 16" and so covers positions 4 to 6, and the next row starts at 7. The
// tests use the rows in two ways, to check that the table covers the fixture and to compare the
// members after a read.
struct RecordField {
  // Must equal the first word of the record line exactly, as the rows are matched to lines by this
  // string and the occurrence together.
  const char* key;
  // Counted through the whole file, not within an atom or a plane. The first point of the second
  // plane is the fourth GENPL2 line, because the first plane has three points.
  int occurrence;   // 1 for the first line of the keyword
  // A value of 0 makes the whole rest of the line one text, blanks included, and takes the line
  // out of the count of single values and out of the swapping of neighbours.
  int position;     // first value after the keyword, from 1; 0 the text of a text record
  // Rows with a null pointer, such as VERS and the tenth value of GNIN4, are passed over when
  // members are compared. They still have to be in the table, or their values in the fixture would
  // be covered by no row.
  std::string (*member)();  // null: the reader stores nothing (the writer derives the value)
  // Written the way the member is shown after the read, because the comparison is one of strings
  // and not of numbers. "0.50" would not match a member that shows as "0.5".
  const char* value;        // as the member shows it; one blank-separated word per value
};

// Every field of the fixture, in the order of the record tables.
const RecordField fields[] = {
    {"VERS", 1, 1, nullptr, "5"},
    {"TITL", 1, 0, T(wxgen.title), "Every record of the layout, each field with a value of its own"},
    {"GNIN1", 1, 1, M(bc.bndoption), "6"},
    {"GNIN1", 1, 2, M(bc.symopt), "12"},
    {"GNIN1", 1, 3, M(bc.axtype), "13"},
    {"GNIN1", 1, 4, M(bc.transoff), "14 15 16"},
    {"GNIN1", 1, 7, M(bc.tfacton), "17"},
    {"GNIN1", 1, 8, M(bc.hastfac), "1"},
    {"GNIN1", 1, 9, M(pdb.present), "19"},
    {"GNIN1", 1, 10, M(bc.hasvectors), "1"},
    {"GNIN2", 1, 1, M(bc.calcout), "2"},
    {"GNIN2", 1, 2, M(bc.noprint), "22 23 24 25 26 27"},
    {"GNIN2", 1, 8, M(bc.vibimpmode), "28"},
    {"GNIN2", 1, 9, M(bc.indivdist), "29"},
    {"GNIN2", 1, 10, M(bc.initroton), "30"},
    {"GNIN3", 1, 1, M(bc.axcell), "31"},
    {"GNIN3", 1, 2, M(wxgen.scalemode), "32"},
    {"GNIN3", 1, 3, M(bc.backedges), "2"},
    {"GNIN3", 1, 4, M(bc.facesymdisp), "34"},
    {"GNIN3", 1, 5, M(bc.facesymbnd), "35"},
    {"GNIN3", 1, 6, M(bc.dispformmode), "1"},
    {"GNIN3", 1, 7, M(bc.primcell), "37"},
    {"GNIN3", 1, 8, M(bc.atomrims), "38"},
    {"GNIN3", 1, 9, M(bc.bondrims), "39"},
    {"GNIN3", 1, 10, M(bc.polyedges), "40"},
    {"GNIN4", 1, 1, M(wxgen.stereo), "1"},
    {"GNIN4", 1, 2, M(wxgen.stipbase), "42"},
    {"GNIN4", 1, 3, M(bc.primdisp), "43"},
    {"GNIN4", 1, 4, M(bc.ortnplane), "44"},
    {"GNIN4", 1, 5, M(bc.ortspare), "45"},
    {"GNIN4", 1, 6, M(bc.ortndot), "46"},
    {"GNIN4", 1, 7, M(bc.ortndash), "47"},
    {"GNIN4", 1, 8, M(bc.ortnbond), "48"},
    {"GNIN4", 1, 9, M(wxgen.autocentre), "49"},
    {"GNIN4", 1, 10, nullptr, "2"},
    {"GNIN5", 1, 1, M(bc.ucellsubopt), "51"},
    {"GNIN5", 1, 2, M(bc.polyatsph), "52"},
    {"GNIN5", 1, 3, M(bc.ligandsph), "53"},
    {"GNIN5", 1, 4, M(bc.labpolyh), "54"},
    {"GNIN5", 1, 5, M(bc.lablig), "55"},
    {"GNIN5", 1, 6, M(bc.labnonplot), "56"},
    {"GNIN5", 1, 7, M(bc.labmaxlet), "57"},
    {"GNIN5", 1, 8, M(bc.sliceabs), "58"},
    {"GNIN5", 1, 9, M(bc.lwatomon), "59"},
    {"GNIN5", 1, 10, M(bc.lwbondon), "60"},
    {"GNIN6", 1, 1, M(bc.lwpolyon), "61"},
    {"GNIN6", 1, 2, M(bc.itvolume), "62"},
    {"GNIN6", 1, 3, M(bc.symkind), "63"},
    {"GNIN6", 1, 4, M(bc.magsym), "64"},
    {"GNIN6", 1, 5, M(bc.interfrag), "65"},
    {"GNIN6", 1, 6, M(bc.showvec), "66"},
    {"GNIN6", 1, 7, M(bc.hasvib), "67"},
    {"GNIN6", 1, 8, M(bc.isospheres), "68"},
    {"GNIN6", 1, 9, M(bc.scalelet), "69"},
    {"GNIN6", 1, 10, M(bc.polcentre), "70"},
    {"GNIN7", 1, 1, M(bc.gl3dstyle), "71"},
    {"GNIN7", 1, 2, M(wxgen.fogtype), "72"},
    {"GNIN7", 1, 3, M(wxgen.fogcolmode), "73"},
    {"GNIN7", 1, 4, M(bc.gl3dsubdiv), "74"},
    {"GNIN7", 1, 5, M(bc.gl3daxes), "75"},
    {"GNIN7", 1, 6, M(bc.gl3dedges), "76"},
    {"GNIN7", 1, 7, M(bc.gl3dopt), "77"},
    {"GNIN7", 1, 8, M(bc.polincomp), "78"},
    {"GNIN7", 1, 9, M(bc.listangles), "79"},
    {"GNIN7", 1, 10, M(bc.vecstyle), "80"},
    {"GNIN8", 1, 1, M(wxgen.stcolkind), "81"},
    {"GNIN8", 1, 2, M(wxgen.stcolswap), "82"},
    {"GNIN8", 1, 3, M(bc.magapply), "83"},
    {"GNIN8", 1, 4, M(bc.polbackopq), "84"},
    {"GNIN8", 1, 5, M(bc.stripeson), "85"},
    {"GNIN8", 1, 6, M(bc.ortnline), "86"},
    {"GNIN8", 1, 7, M(bc.axproj), "87"},
    {"GNIN8", 1, 8, M(bc.ortdispopt), "88"},
    {"GNIN8", 1, 9, M(bc.celldashed), "89"},
    {"GNIN9", 1, 1, M(bc.backedgeshade), "91"},
    {"GNIN9", 1, 2, M(bc.frontedgeshade), "92"},
    {"GNIN9", 1, 3, M(bc.axesshade), "93"},
    {"GNIN9", 1, 4, M(bc.backedgepen), "94"},
    {"GNIN9", 1, 5, M(bc.frontedgepen), "95"},
    {"GNIN9", 1, 6, M(bc.axespen), "96"},
    {"GNIN9", 1, 7, M(bc.crysatoms), "97"},
    {"GNIN9", 1, 8, M(bc.clinoon), "98"},
    {"GNIN9", 1, 9, M(wxgen.perspon), "99"},
    {"GNIN9", 1, 10, M(bc.modesview), "100"},
    {"GNN10", 1, 1, M(bc.labsymnum), "101"},
    {"GNN10", 1, 2, M(bc.bocolmode), "102"},
    {"SHADI", 1, 1, M(bc.fading), "111"},
    {"SHADI", 1, 2, M(bc.initshades), "112"},
    {"SHADI", 1, 3, M(bc.shadeatoms), "113"},
    {"SHADI", 1, 4, M(bc.shadebonds), "114"},
    {"SHADI", 1, 5, M(bc.shadepolys), "115"},
    {"SHADI", 1, 6, M(bc.ortbw), "1"},
    {"SHADI", 1, 7, M(bc.nshadezones), "117"},
    {"GNFP1", 1, 1, M(bc.cellabc), "1.01 1.02 1.03"},
    {"GNFP1", 1, 4, M(bc.cellang), "1.04 1.05 1.06"},
    {"GNFP2", 1, 1, M(bc.illumvec), "2.01 2.02 2.03"},
    {"GNFP2", 1, 4, M(wxgen.fogrgb), "0.21 0.22 0.23"},
    {"GNFP3", 1, 1, M(bc.initrot), "3.01 3.02 3.03"},
    {"GNFP3", 1, 4, M(bc.celldisp), "-0.31 -0.32 -0.33"},
    {"GNFP4", 1, 1, M(bc.lwatom), "0.0041"},
    {"GNFP4", 1, 2, M(bc.lwbond), "0.0042"},
    {"GNFP4", 1, 3, M(bc.lwedge), "0.0043"},
    {"GNFP4", 1, 4, M(wxgen.disph), "4.04"},
    {"GNFP4", 1, 5, M(wxgen.dispv), "4.05"},
    {"GNFP4", 1, 6, M(wxgen.perspx), "4.06"},
    {"GNFP5", 1, 1, M(wxgen.perspy), "5.01"},
    {"GNFP5", 1, 2, M(wxgen.rescale), "5.02"},
    {"GNFP5", 1, 3, M(wxgen.axorgx), "5.03"},
    {"GNFP5", 1, 4, M(wxgen.axorgy), "5.04"},
    {"GNFP5", 1, 5, M(wxgen.fixscrscale), "0.55"},
    {"GNFP5", 1, 6, M(wxgen.fixprscale), "0.56"},
    {"GNFP6", 1, 1, M(wxgen.fixpenscale), "0.61"},
    {"GNFP6", 1, 2, M(bc.axscale), "0.62"},
    {"GNFP6", 1, 3, M(wxgen.stangle), "6.03"},
    {"GNFP6", 1, 4, M(wxgen.viewdist), "60.4"},
    {"GNFP6", 1, 5, M(wxgen.dashratio), "0.65"},
    {"GNFP6", 1, 6, M(wxgen.dashlen), "0.066"},
    {"GNFP7", 1, 1, M(bc.ortdisp), "7.01"},
    {"GNFP7", 1, 2, M(bc.gl3daxrad), "0.072"},
    {"GNFP7", 1, 3, M(bc.gl3dedgrad), "0.073"},
    {"GNFP7", 1, 4, M(bc.ortbondrad), "0.074"},
    {"GNFP7", 1, 5, M(bc.polthick), "0.075"},
    {"GNFP7", 1, 6, M(bc.polligrad), "0.076"},
    {"GNFP8", 1, 1, M(bc.polopacity), "0.81"},
    {"GNFP8", 1, 2, M(bc.stripefac), "0.82"},
    {"GNFP8", 1, 3, M(bc.stripewid), "0.083"},
    {"GNFP8", 1, 4, M(bc.vecsphinc), "0.084"},
    {"GNFP8", 1, 5, M(bc.vecarrinc), "0.085"},
    {"GNFP8", 1, 6, M(bc.vecarrlen), "8.06"},
    {"GNFP9", 1, 1, M(bc.ellscal), "0.91"},
    {"GNFP9", 1, 2, M(bc.orttaper), "0.92"},
    {"GNFP9", 1, 3, M(bc.ortda0), "0.093"},
    {"GNFP9", 1, 4, M(bc.ortda1), "0.094"},
    {"GNFP9", 1, 5, M(bc.ortdefrad), "0.095"},
    {"GNFP9", 1, 6, M(wxgen.stcolval), "9.06"},
    {"GNFP10", 1, 1, M(bc.axdisp), "10.01"},
    {"GNFP10", 1, 2, M(bc.lwpoly), "0.01002"},
    {"GNFP10", 1, 3, M(wxgen.fogrear), "0.1003"},
    {"SHADF", 1, 1, M(bc.fadefactor), "11.01"},
    {"SHADF", 1, 2, M(bc.darkest), "0.1102"},
    {"SHADF", 1, 3, M(bc.darkangle), "110.3"},
    {"GNNM1", 1, 1, M(bc.natom), "2"},
    {"GNNM1", 1, 2, M(bc.nbond), "3"},
    {"GNNM1", 1, 3, M(bc.npoly), "4"},
    {"GNNM1", 1, 4, M(bc.nformdisp), "7"},
    {"GNNM1", 1, 5, M(bc.nformbnd), "6"},
    {"GNNM1", 1, 6, M(bc.nsymop), "8"},
    {"GNNM1", 1, 7, M(bc.nsymmat), "10"},
    {"GNNM1", 1, 8, M(bc.nfrag), "1"},
    {"GNNM1", 1, 9, M(bc.conntab), "9"},
    {"GNNM1", 1, 10, M(wxgen.nlights), "5"},
    {"GNNM2", 1, 1, M(bc.nconnrec), "3"},
    {"GNNM2", 1, 2, M(bc.nlbloff), "0"},
    {"GNNM2", 1, 3, M(bc.nxad), "5"},
    {"GNNM2", 1, 4, M(bc.nxld), "6"},
    {"CRGB1", 1, 1, C(bc.backedgecol), "255 128 1"},
    {"CRGB1", 1, 4, C(bc.frontedgecol), "2 254 127"},
    {"CRGB2", 1, 1, C(bc.axescolor), "3 4 5"},
    {"CRGB2", 1, 4, C(wxgen.backcolor), "129 6 253"},
    {"SYMI", 1, 1, M(bc.rhombaxes), "121"},
    {"SYMI", 1, 2, M(bc.ptgsym), "122"},
    {"SYMI", 1, 3, M(bc.cartsym), "123"},
    {"SYMI", 1, 4, M(bc.noncentric), "124"},
    {"SYMI", 1, 5, M(bc.lattice), "5"},
    {"SYMI", 1, 6, M(bc.sgno), "137"},
    {"SYMI", 1, 7, M(bc.monoaxis), "127"},
    {"SYMI", 1, 8, CH(bc.latletter), "F"},
    {"SYMI", 1, 9, M(bc.ptgroupno), "129"},
    {"CSPGP", 1, 0, T(bc.sghm), "P 42/n m c"},
    {"CNSPG", 1, 0, T(bc.sgnumber), "137:2"},
    {"HALL", 1, 0, T(bc.sghall), "-P 4ac 2a"},
    {"CPTGPI", 1, 0, T(bc.ptgroup), "4/mmm"},
    {"CPTGPS", 1, 0, T(bc.schoenflies), "D4h"},
    {"SYMXYZ", 1, 0, T(bc.symop[0]), "x,y,z"},
    {"SYMXYZ", 2, 0, T(bc.symop[1]), "-x+1/2,-y+1/2,z"},
    {"SYMXYZ", 3, 0, T(bc.symop[2]), "-y+1/2,x,z+1/2"},
    {"SYMXYZ", 4, 0, T(bc.symop[3]), "y,-x+1/2,z+1/2"},
    {"SYMXYZ", 5, 0, T(bc.symop[4]), "-x,y+1/2,-z+1/2"},
    {"SYMXYZ", 6, 0, T(bc.symop[5]), "x+1/2,-y,-z+1/2"},
    {"SYMXYZ", 7, 0, T(bc.symop[6]), "y,x,-z"},
    {"SYMXYZ", 8, 0, T(bc.symop[7]), "-y+1/2,-x+1/2,-z"},
    {"CFTIT", 1, 0, T(bc.cartsymfile), "/srv/orvex/symmetry/cartesian.mat"},
    {"ATBAS1", 1, 1, T(inat[0].label), "Na1"},
    {"ATBAS1", 1, 2, M(inat[0].type), "11"},
    {"ATBAS1", 1, 3, M(inat[0].xyz), "0.11 0.12 0.13"},
    {"ATBAS1", 1, 6, M(inat[0].radius), "1.14"},
    {"ATBAS1", 1, 7, M(inat[0].linewidth), "0.015"},
    {"ATBAS2", 1, 1, M(inat[0].rimpat), "11"},
    {"ATBAS2", 1, 2, M(inat[0].fillpat), "12"},
    {"ATBAS2", 1, 3, M(inat[0].pen), "13"},
    {"ATBAS2", 1, 4, M(inat[0].shubnikov), "14"},
    {"ATBAS2", 1, 5, M(inat[0].hachpat), "15"},
    {"ATBAS2", 1, 6, M(inat[0].useshade), "16"},
    {"ATBAS2", 1, 7, M(inat[0].hachspace), "0.107"},
    {"ATBAS2", 1, 8, C(inat[0].rimcol), "7 8 9"},
    {"ATBAS2", 1, 11, C(inat[0].fillcol), "10 11 12"},
    {"SLATHT", 1, 1, M(bc.slcoff[1]), "0.108"},
    {"XATHT", 1, 1, M(formdistances(0)), "1.1 1.2 1.3 1.4 1.5 1.6"},
    {"ATEIG1", 1, 1, M(part(elip[0].eigen, 3, 6)), "0.34 0.35 0.36 0.37 0.38 0.39"},
    {"ATEIG2", 1, 1, M(part(elip[0].eigen, 9, 3)), "0.4 0.41 0.42"},
    {"ATEIG2", 1, 4, M(part(elip[0].eigen, 0, 3)), "0.31 0.32 0.33"},
    {"ATEIG2", 1, 7, M(elip[0].tftype), "8"},
    {"ATTFS", 1, 1, M(elip[0].tftype), "8"},
    {"ATTFS", 1, 2, M(elip[0].coef), "0.011 0.012 0.013 0.014 0.015 0.016"},
    {"ATVEC", 1, 1, M(atvec[0].comp), "0.71 0.72 0.73"},
    {"ATVEC", 1, 4, M(atvec[0].length), "1.74"},
    {"ATPDB", 1, 1, M(pdbat[0].serial), "101"},
    {"ATPDB", 1, 2, M(pdbat[0].kind), "102"},
    {"ATPDB", 1, 3, M(pdbat[0].resseq), "103"},
    {"ATPDB", 1, 4, CH(pdbat[0].resname), "G L Y"},
    {"ATPDB", 1, 7, CH(pdbat[0].chain), "A"},
    {"ATPDB", 1, 8, CH(pdbat[0].icode), "B"},
    {"ATPDB", 1, 9, CH(pdbat[0].altloc), "blank"},
    {"ATBAS1", 2, 1, T(inat[1].label), "Cl2bcde"},
    {"ATBAS1", 2, 2, M(inat[1].type), "17"},
    {"ATBAS1", 2, 3, M(inat[1].xyz), "0.21 0.22 0.23"},
    {"ATBAS1", 2, 6, M(inat[1].radius), "2.14"},
    {"ATBAS1", 2, 7, M(inat[1].linewidth), "0.025"},
    {"ATBAS2", 2, 1, M(inat[1].rimpat), "21"},
    {"ATBAS2", 2, 2, M(inat[1].fillpat), "22"},
    {"ATBAS2", 2, 3, M(inat[1].pen), "23"},
    {"ATBAS2", 2, 4, M(inat[1].shubnikov), "24"},
    {"ATBAS2", 2, 5, M(inat[1].hachpat), "25"},
    {"ATBAS2", 2, 6, M(inat[1].useshade), "26"},
    {"ATBAS2", 2, 7, M(inat[1].hachspace), "0.207"},
    {"ATBAS2", 2, 8, C(inat[1].rimcol), "13 14 15"},
    {"ATBAS2", 2, 11, C(inat[1].fillcol), "16 17 18"},
    {"SLATHT", 2, 1, M(bc.slcoff[2]), "0.208"},
    {"XATHT", 2, 1, M(formdistances(1)), "2.1 2.2 2.3 2.4 2.5 2.6"},
    {"ATEIG1", 2, 1, M(part(elip[1].eigen, 3, 6)), "0.44 0.45 0.46 0.47 0.48 0.49"},
    {"ATEIG2", 2, 1, M(part(elip[1].eigen, 9, 3)), "0.5 0.51 0.52"},
    {"ATEIG2", 2, 4, M(part(elip[1].eigen, 0, 3)), "0.41 0.42 0.43"},
    {"ATEIG2", 2, 7, M(elip[1].tftype), "9"},
    {"ATTFS", 2, 1, M(elip[1].tftype), "9"},
    {"ATTFS", 2, 2, M(elip[1].coef), "0.021 0.022 0.023 0.024 0.025 0.026"},
    {"ATVEC", 2, 1, M(atvec[1].comp), "0.81 0.82 0.83"},
    {"ATVEC", 2, 4, M(atvec[1].length), "2.74"},
    {"ATPDB", 2, 1, M(pdbat[1].serial), "201"},
    {"ATPDB", 2, 2, M(pdbat[1].kind), "202"},
    {"ATPDB", 2, 3, M(pdbat[1].resseq), "203"},
    {"ATPDB", 2, 4, CH(pdbat[1].resname), "S E R"},
    {"ATPDB", 2, 7, CH(pdbat[1].chain), "C"},
    {"ATPDB", 2, 8, CH(pdbat[1].icode), "blank"},
    {"ATPDB", 2, 9, CH(pdbat[1].altloc), "D"},
    {"BOBAS1", 1, 1, M(inbo[0].type1), "11"},
    {"BOBAS1", 1, 2, M(inbo[0].type2), "12"},
    {"BOBAS1", 1, 3, M(inbo[0].dmax), "3.03"},
    {"BOBAS1", 1, 4, M(inbo[0].dmin), "1.04"},
    {"BOBAS1", 1, 5, M(inbo[0].radius), "0.105"},
    {"BOBAS1", 1, 6, M(inbo[0].linewidth), "0.0016"},
    {"BOBAS1", 1, 7, M(inbo[0].intermol), "17"},
    {"BOBAS1", 1, 8, M(inbo[0].dashed), "18"},
    {"BOBAS2", 1, 1, M(inbo[0].rimpat), "11"},
    {"BOBAS2", 1, 2, M(inbo[0].fillpat), "12"},
    {"BOBAS2", 1, 3, M(inbo[0].pen), "13"},
    {"BOBAS2", 1, 4, C(inbo[0].rimcol), "40 41 42"},
    {"BOBAS2", 1, 7, C(inbo[0].fillcol), "200 201 202"},
    {"BOBAS1", 2, 1, M(inbo[1].type1), "21"},
    {"BOBAS1", 2, 2, M(inbo[1].type2), "22"},
    {"BOBAS1", 2, 3, M(inbo[1].dmax), "4.03"},
    {"BOBAS1", 2, 4, M(inbo[1].dmin), "2.04"},
    {"BOBAS1", 2, 5, M(inbo[1].radius), "0.205"},
    {"BOBAS1", 2, 6, M(inbo[1].linewidth), "0.0026"},
    {"BOBAS1", 2, 7, M(inbo[1].intermol), "27"},
    {"BOBAS1", 2, 8, M(inbo[1].dashed), "28"},
    {"BOBAS2", 2, 1, M(inbo[1].rimpat), "21"},
    {"BOBAS2", 2, 2, M(inbo[1].fillpat), "22"},
    {"BOBAS2", 2, 3, M(inbo[1].pen), "23"},
    {"BOBAS2", 2, 4, C(inbo[1].rimcol), "46 47 48"},
    {"BOBAS2", 2, 7, C(inbo[1].fillcol), "206 207 208"},
    {"BOBAS1", 3, 1, M(inbo[2].type1), "31"},
    {"BOBAS1", 3, 2, M(inbo[2].type2), "32"},
    {"BOBAS1", 3, 3, M(inbo[2].dmax), "5.03"},
    {"BOBAS1", 3, 4, M(inbo[2].dmin), "3.04"},
    {"BOBAS1", 3, 5, M(inbo[2].radius), "0.305"},
    {"BOBAS1", 3, 6, M(inbo[2].linewidth), "0.0036"},
    {"BOBAS1", 3, 7, M(inbo[2].intermol), "37"},
    {"BOBAS1", 3, 8, M(inbo[2].dashed), "38"},
    {"BOBAS2", 3, 1, M(inbo[2].rimpat), "31"},
    {"BOBAS2", 3, 2, M(inbo[2].fillpat), "32"},
    {"BOBAS2", 3, 3, M(inbo[2].pen), "33"},
    {"BOBAS2", 3, 4, C(inbo[2].rimcol), "52 53 54"},
    {"BOBAS2", 3, 7, C(inbo[2].fillcol), "212 213 214"},
    {"POBAS1", 1, 1, M(inpo[0].cn), "4"},
    {"POBAS1", 1, 2, M(inpo[0].central), "11"},
    {"POBAS1", 1, 3, M(inpo[0].ligands), "12 13 14 15 16 17 18"},
    {"POBAS1", 1, 10, M(inpo[0].dmax), "3.1"},
    {"POBAS1", 1, 11, M(inpo[0].linewidth), "0.0012"},
    {"POBAS2", 1, 1, M(inpo[0].rimpat), "11"},
    {"POBAS2", 1, 2, M(inpo[0].fillpat), "12"},
    {"POBAS2", 1, 3, M(inpo[0].pen), "13"},
    {"POBAS2", 1, 4, M(inpo[0].hachpat), "14"},
    {"POBAS2", 1, 5, M(inpo[0].useshade), "15"},
    {"POBAS2", 1, 6, M(inpo[0].hachspace), "0.106"},
    {"POBAS2", 1, 7, C(inpo[0].rimcol), "70 71 72"},
    {"POBAS2", 1, 10, C(inpo[0].fillcol), "150 151 152"},
    {"POBAS1", 2, 1, M(inpo[1].cn), "5"},
    {"POBAS1", 2, 2, M(inpo[1].central), "21"},
    {"POBAS1", 2, 3, M(inpo[1].ligands), "22 23 24 25 26 27 28"},
    {"POBAS1", 2, 10, M(inpo[1].dmax), "4.1"},
    {"POBAS1", 2, 11, M(inpo[1].linewidth), "0.0022"},
    {"POBAS2", 2, 1, M(inpo[1].rimpat), "21"},
    {"POBAS2", 2, 2, M(inpo[1].fillpat), "22"},
    {"POBAS2", 2, 3, M(inpo[1].pen), "23"},
    {"POBAS2", 2, 4, M(inpo[1].hachpat), "24"},
    {"POBAS2", 2, 5, M(inpo[1].useshade), "25"},
    {"POBAS2", 2, 6, M(inpo[1].hachspace), "0.206"},
    {"POBAS2", 2, 7, C(inpo[1].rimcol), "76 77 78"},
    {"POBAS2", 2, 10, C(inpo[1].fillcol), "156 157 158"},
    {"POBAS1", 3, 1, M(inpo[2].cn), "6"},
    {"POBAS1", 3, 2, M(inpo[2].central), "31"},
    {"POBAS1", 3, 3, M(inpo[2].ligands), "32 33 34 35 36 37 38"},
    {"POBAS1", 3, 10, M(inpo[2].dmax), "5.1"},
    {"POBAS1", 3, 11, M(inpo[2].linewidth), "0.0032"},
    {"POBAS2", 3, 1, M(inpo[2].rimpat), "31"},
    {"POBAS2", 3, 2, M(inpo[2].fillpat), "32"},
    {"POBAS2", 3, 3, M(inpo[2].pen), "33"},
    {"POBAS2", 3, 4, M(inpo[2].hachpat), "34"},
    {"POBAS2", 3, 5, M(inpo[2].useshade), "35"},
    {"POBAS2", 3, 6, M(inpo[2].hachspace), "0.306"},
    {"POBAS2", 3, 7, C(inpo[2].rimcol), "82 83 84"},
    {"POBAS2", 3, 10, C(inpo[2].fillcol), "162 163 164"},
    {"POBAS1", 4, 1, M(inpo[3].cn), "7"},
    {"POBAS1", 4, 2, M(inpo[3].central), "41"},
    {"POBAS1", 4, 3, M(inpo[3].ligands), "42 43 44 45 46 47 48"},
    {"POBAS1", 4, 10, M(inpo[3].dmax), "6.1"},
    {"POBAS1", 4, 11, M(inpo[3].linewidth), "0.0042"},
    {"POBAS2", 4, 1, M(inpo[3].rimpat), "41"},
    {"POBAS2", 4, 2, M(inpo[3].fillpat), "42"},
    {"POBAS2", 4, 3, M(inpo[3].pen), "43"},
    {"POBAS2", 4, 4, M(inpo[3].hachpat), "44"},
    {"POBAS2", 4, 5, M(inpo[3].useshade), "45"},
    {"POBAS2", 4, 6, M(inpo[3].hachspace), "0.406"},
    {"POBAS2", 4, 7, C(inpo[3].rimcol), "88 89 90"},
    {"POBAS2", 4, 10, C(inpo[3].fillcol), "168 169 170"},
    {"FMBND", 1, 1, M(infm[1][0].hkl), "1 -2 3"},
    {"FMBND", 1, 4, M(infm[1][0].dist), "1.5"},
    {"FMBND", 2, 1, M(infm[1][1].hkl), "2 -3 4"},
    {"FMBND", 2, 4, M(infm[1][1].dist), "2.5"},
    {"FMBND", 3, 1, M(infm[1][2].hkl), "3 -4 5"},
    {"FMBND", 3, 4, M(infm[1][2].dist), "3.5"},
    {"FMBND", 4, 1, M(infm[1][3].hkl), "4 -5 6"},
    {"FMBND", 4, 4, M(infm[1][3].dist), "4.5"},
    {"FMBND", 5, 1, M(infm[1][4].hkl), "5 -6 7"},
    {"FMBND", 5, 4, M(infm[1][4].dist), "5.5"},
    {"FMBND", 6, 1, M(infm[1][5].hkl), "6 -7 8"},
    {"FMBND", 6, 4, M(infm[1][5].dist), "6.5"},
    {"FMDIS", 1, 1, M(infm[0][0].hkl), "-1 2 -3"},
    {"FMDIS", 1, 4, M(infm[0][0].dist), "1.25"},
    {"FMDIS", 2, 1, M(infm[0][1].hkl), "-2 3 -4"},
    {"FMDIS", 2, 4, M(infm[0][1].dist), "2.25"},
    {"FMDIS", 3, 1, M(infm[0][2].hkl), "-3 4 -5"},
    {"FMDIS", 3, 4, M(infm[0][2].dist), "3.25"},
    {"FMDIS", 4, 1, M(infm[0][3].hkl), "-4 5 -6"},
    {"FMDIS", 4, 4, M(infm[0][3].dist), "4.25"},
    {"FMDIS", 5, 1, M(infm[0][4].hkl), "-5 6 -7"},
    {"FMDIS", 5, 4, M(infm[0][4].dist), "5.25"},
    {"FMDIS", 6, 1, M(infm[0][5].hkl), "-6 7 -8"},
    {"FMDIS", 6, 4, M(infm[0][5].dist), "6.25"},
    {"FMDIS", 7, 1, M(infm[0][6].hkl), "-7 8 -9"},
    {"FMDIS", 7, 4, M(infm[0][6].dist), "7.25"},
    {"IBC", 1, 1, M(bc.ibctab[0].at1), "1"},
    {"IBC", 1, 2, M(bc.ibctab[0].at2), "11"},
    {"IBC", 1, 3, M(bc.ibctab[0].code), "21"},
    {"IBC", 2, 1, M(bc.ibctab[1].at1), "2"},
    {"IBC", 2, 2, M(bc.ibctab[1].at2), "12"},
    {"IBC", 2, 3, M(bc.ibctab[1].code), "22"},
    {"IBC", 3, 1, M(bc.ibctab[2].at1), "3"},
    {"IBC", 3, 2, M(bc.ibctab[2].at2), "13"},
    {"IBC", 3, 3, M(bc.ibctab[2].code), "23"},
    {"IBC", 4, 1, M(bc.ibctab[3].at1), "4"},
    {"IBC", 4, 2, M(bc.ibctab[3].at2), "14"},
    {"IBC", 4, 3, M(bc.ibctab[3].code), "24"},
    {"IBC", 5, 1, M(bc.ibctab[4].at1), "5"},
    {"IBC", 5, 2, M(bc.ibctab[4].at2), "15"},
    {"IBC", 5, 3, M(bc.ibctab[4].code), "25"},
    {"IBC", 6, 1, M(bc.ibctab[5].at1), "6"},
    {"IBC", 6, 2, M(bc.ibctab[5].at2), "16"},
    {"IBC", 6, 3, M(bc.ibctab[5].code), "26"},
    {"IBC", 7, 1, M(bc.ibctab[6].at1), "7"},
    {"IBC", 7, 2, M(bc.ibctab[6].at2), "17"},
    {"IBC", 7, 3, M(bc.ibctab[6].code), "27"},
    {"IBC", 8, 1, M(bc.ibctab[7].at1), "8"},
    {"IBC", 8, 2, M(bc.ibctab[7].at2), "18"},
    {"IBC", 8, 3, M(bc.ibctab[7].code), "28"},
    {"IBC", 9, 1, M(bc.ibctab[8].at1), "9"},
    {"IBC", 9, 2, M(bc.ibctab[8].at2), "19"},
    {"IBC", 9, 3, M(bc.ibctab[8].code), "29"},
    {"FRTIT", 1, 0, T(frag[0].title), "Fragment with a matrix of integers"},
    {"FRBAS", 1, 1, M(frag[0].first), "1"},
    {"FRBAS", 1, 2, M(frag[0].last), "2"},
    {"FRBAS", 1, 3, M(frag[0].rotcen), "0.31 0.32 0.33"},
    {"XXM1", 1, 1, M(frag[0].xxm[0]), "-2 4 -6"},
    {"XXM1", 1, 4, M(frag[0].xxm[1]), "3 -1 -5"},
    {"XXM2", 1, 1, M(frag[0].xxm[2]), "3 -3 1"},
    {"XXMI1", 1, 1, M(frag[0].xxmi[0]), "4 -3.5 6.5"},
    {"XXMI1", 1, 4, M(frag[0].xxmi[1]), "4.5 -4 7"},
    {"XXMI2", 1, 1, M(frag[0].xxmi[2]), "1.5 -1.5 2.5"},
    {"XRAC1", 1, 1, M(frag[0].xrac[0]), "0.61 0.62 0.63"},
    {"XRAC1", 1, 4, M(frag[0].xrac[1]), "0.64 0.65 0.66"},
    {"XRAC2", 1, 1, M(frag[0].xrac[2]), "0.67 0.68 0.69"},
    {"VECC", 1, 1, M(frag[0].vecc), "7.01 7.02 7.03"},
    {"VECS", 1, 1, M(frag[0].vecs), "0.801 0.802 0.803"},
    {"XAD", 1, 1, M(part(bc.xad, 0, 4)), "1001 1002 1003 1004"},
    {"XAD", 2, 1, M(part(bc.xad, 4, 1)), "1005"},
    {"XLD", 1, 1, M(part(bc.xld, 0, 4)), "2001 2002 2003 2004"},
    {"XLD", 2, 1, M(part(bc.xld, 4, 2)), "2005 2006"},
    {"LETAT1", 1, 1, M(atmlet.show), "101"},
    {"LETAT1", 1, 2, M(atmlet.savedint), "102"},
    {"LETAT1", 1, 3, M(atmlet.sequence), "103"},
    {"LETAT1", 1, 4, M(atmlet.opaque), "104"},
    {"LETAT1", 1, 5, M(atmlet.usepsfont), "105"},
    {"LETAT1", 1, 6, M(atmlet.weight), "106"},
    {"LETAT1", 1, 7, M(atmlet.italic), "107"},
    {"LETAT1", 1, 8, M(atmlet.underline), "108"},
    {"LETAT1", 1, 9, M(atmlet.strikeout), "109"},
    {"LETAT1", 1, 10, M(atmlet.size), "7"},
    {"LETAT1", 1, 11, M(atmlet.xoff), "0.11"},
    {"LETAT1", 1, 12, M(atmlet.yoff), "-0.12"},
    {"LETAT2", 1, 1, C(atmlet.color), "10 11 12"},
    {"LETAT2", 1, 4, C(atmlet.bgcolor), "245 244 243"},
    {"LETAT3", 1, 0, T(atmlet.face), "DejaVu Sans"},
    {"LETAT4", 1, 0, T(atmlet.psfont), "Helvetica"},
    {"LETMG1", 1, 1, M(maglet.show), "201"},
    {"LETMG1", 1, 2, M(maglet.savedint), "202"},
    {"LETMG1", 1, 3, M(maglet.sequence), "203"},
    {"LETMG1", 1, 4, M(maglet.opaque), "204"},
    {"LETMG1", 1, 5, M(maglet.usepsfont), "205"},
    {"LETMG1", 1, 6, M(maglet.weight), "206"},
    {"LETMG1", 1, 7, M(maglet.italic), "207"},
    {"LETMG1", 1, 8, M(maglet.underline), "208"},
    {"LETMG1", 1, 9, M(maglet.strikeout), "209"},
    {"LETMG1", 1, 10, M(maglet.size), "8"},
    {"LETMG1", 1, 11, M(maglet.xoff), "0.21"},
    {"LETMG1", 1, 12, M(maglet.yoff), "-0.22"},
    {"LETMG2", 1, 1, C(maglet.color), "20 21 22"},
    {"LETMG2", 1, 4, C(maglet.bgcolor), "235 234 233"},
    {"LETMG3", 1, 0, T(maglet.face), "DejaVu Serif Bold"},
    {"LETMG4", 1, 0, T(maglet.psfont), "Times-Bold"},
    {"LETBD1", 1, 1, M(bndlet.show), "301"},
    {"LETBD1", 1, 2, M(bndlet.savedint), "302"},
    {"LETBD1", 1, 3, M(bndlet.sequence), "303"},
    {"LETBD1", 1, 4, M(bndlet.opaque), "304"},
    {"LETBD1", 1, 5, M(bndlet.usepsfont), "305"},
    {"LETBD1", 1, 6, M(bndlet.weight), "306"},
    {"LETBD1", 1, 7, M(bndlet.italic), "307"},
    {"LETBD1", 1, 8, M(bndlet.underline), "308"},
    {"LETBD1", 1, 9, M(bndlet.strikeout), "309"},
    {"LETBD1", 1, 10, M(bndlet.size), "9"},
    {"LETBD1", 1, 11, M(bndlet.xoff), "0.31"},
    {"LETBD1", 1, 12, M(bndlet.yoff), "-0.32"},
    {"LETBD2", 1, 1, C(bndlet.color), "30 31 32"},
    {"LETBD2", 1, 4, C(bndlet.bgcolor), "225 224 223"},
    {"LETBD3", 1, 0, T(bndlet.face), "Liberation Mono"},
    {"LETBD4", 1, 0, T(bndlet.psfont), "Courier"},
    {"LETAX1", 1, 1, M(axilet.show), "401"},
    {"LETAX1", 1, 2, M(axilet.savedint), "402"},
    {"LETAX1", 1, 3, M(axilet.sequence), "403"},
    {"LETAX1", 1, 4, M(axilet.opaque), "404"},
    {"LETAX1", 1, 5, M(axilet.usepsfont), "405"},
    {"LETAX1", 1, 6, M(axilet.weight), "406"},
    {"LETAX1", 1, 7, M(axilet.italic), "407"},
    {"LETAX1", 1, 8, M(axilet.underline), "408"},
    {"LETAX1", 1, 9, M(axilet.strikeout), "409"},
    {"LETAX1", 1, 10, M(axilet.size), "10"},
    {"LETAX1", 1, 11, M(axilet.xoff), "0.41"},
    {"LETAX1", 1, 12, M(axilet.yoff), "-0.42"},
    {"LETAX2", 1, 1, C(axilet.color), "40 41 42"},
    {"LETAX2", 1, 4, C(axilet.bgcolor), "215 214 213"},
    {"LETAX3", 1, 0, T(axilet.face), "Nimbus Sans"},
    {"LETAX4", 1, 0, T(axilet.psfont), "Helvetica-Oblique"},
    {"LETTI1", 1, 1, M(wxgen.titlelet.show), "501"},
    {"LETTI1", 1, 2, M(wxgen.titlelet.savedint), "502"},
    {"LETTI1", 1, 3, M(wxgen.titlelet.sequence), "503"},
    {"LETTI1", 1, 4, M(wxgen.titlelet.opaque), "504"},
    {"LETTI1", 1, 5, M(wxgen.titlelet.usepsfont), "505"},
    {"LETTI1", 1, 6, M(wxgen.titlelet.weight), "506"},
    {"LETTI1", 1, 7, M(wxgen.titlelet.italic), "507"},
    {"LETTI1", 1, 8, M(wxgen.titlelet.underline), "508"},
    {"LETTI1", 1, 9, M(wxgen.titlelet.strikeout), "509"},
    {"LETTI1", 1, 10, M(wxgen.titlelet.size), "11"},
    {"LETTI1", 1, 11, M(wxgen.titlelet.xoff), "0.51"},
    {"LETTI1", 1, 12, M(wxgen.titlelet.yoff), "-0.52"},
    {"LETTI2", 1, 1, C(wxgen.titlelet.color), "50 51 52"},
    {"LETTI2", 1, 4, C(wxgen.titlelet.bgcolor), "205 204 203"},
    {"LETTI3", 1, 0, T(wxgen.titlelet.face), "URW Bookman"},
    {"LETTI4", 1, 0, T(wxgen.titlelet.psfont), "Bookman-Light"},
    {"LETAN1", 1, 1, M(anglet.show), "601"},
    {"LETAN1", 1, 2, M(anglet.savedint), "602"},
    {"LETAN1", 1, 3, M(anglet.sequence), "603"},
    {"LETAN1", 1, 4, M(anglet.opaque), "604"},
    {"LETAN1", 1, 5, M(anglet.usepsfont), "605"},
    {"LETAN1", 1, 6, M(anglet.weight), "606"},
    {"LETAN1", 1, 7, M(anglet.italic), "607"},
    {"LETAN1", 1, 8, M(anglet.underline), "608"},
    {"LETAN1", 1, 9, M(anglet.strikeout), "609"},
    {"LETAN1", 1, 10, M(anglet.size), "12"},
    {"LETAN1", 1, 11, M(anglet.xoff), "0.61"},
    {"LETAN1", 1, 12, M(anglet.yoff), "-0.62"},
    {"LETAN2", 1, 1, C(anglet.color), "60 61 62"},
    {"LETAN2", 1, 4, C(anglet.bgcolor), "195 194 193"},
    {"LETAN3", 1, 0, T(anglet.face), "Liberation Serif Italic"},
    {"LETAN4", 1, 0, T(anglet.psfont), "Times-Italic"},
    {"MAGFLG", 1, 1, M(bc.sgflags), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"},
    {"MAGSYM", 1, 1, M(spins(0, 20)), "1 -1 1 1 -1 -1 1 -1 1 -1 0 0 0 0 0 0 0 0 0 0"},
    {"VECPAR", 1, 1, M(vect.rimpat), "11"},
    {"VECPAR", 1, 2, M(vect.fillpat), "12"},
    {"VECPAR", 1, 3, M(vect.pen), "13"},
    {"VECPAR", 1, 4, M(vect.colsrc), "14"},
    {"VECPAR", 1, 5, M(vect.radius), "0.15"},
    {"VECPAR", 1, 6, M(vect.width), "0.016"},
    {"VECPAR", 1, 7, M(vect.scale), "1.7"},
    {"VECPAR", 1, 8, M(vect.factor2), "1.8"},
    {"VECCOL", 1, 1, C(vect.rimcol), "90 91 92"},
    {"VECCOL", 1, 4, C(vect.fillcol), "93 94 95"},
    {"QUAVER", 1, 1, M(bc.mdnatom), "21"},
    {"QUAVER", 1, 2, M(bc.mdnmap), "22"},
    {"QUAVER", 1, 3, M(bc.mdnmode), "23"},
    {"QUAVER", 1, 4, M(bc.mdlattice), "24"},
    {"QUAVER", 1, 5, M(bc.mdmode), "25"},
    {"QUAVER", 1, 6, M(vect.scale), "1.7"},
    {"VIBNAM", 1, 0, T(wxgen.mdfile), "/srv/orvex/modes/everyrecord.mds"},
    {"LGT1", 1, 1, M(ligt[0].rgb), "0.11 0.12 0.13"},
    {"LGT1", 1, 4, M(ligt[0].atten), "1.04 0.015 0.0016"},
    {"LGT2", 1, 1, M(ligt[0].pos), "-1.1 1.2 1.3"},
    {"LGT2", 1, 4, M(ligt[0].type), "0.5"},
    {"LGT1", 2, 1, M(ligt[1].rgb), "0.21 0.22 0.23"},
    {"LGT1", 2, 4, M(ligt[1].atten), "2.04 0.025 0.0026"},
    {"LGT2", 2, 1, M(ligt[1].pos), "-2.1 2.2 2.3"},
    {"LGT2", 2, 4, M(ligt[1].type), "1.5"},
    {"LGT1", 3, 1, M(ligt[2].rgb), "0.31 0.32 0.33"},
    {"LGT1", 3, 4, M(ligt[2].atten), "3.04 0.035 0.0036"},
    {"LGT2", 3, 1, M(ligt[2].pos), "-3.1 3.2 3.3"},
    {"LGT2", 3, 4, M(ligt[2].type), "2.5"},
    {"LGT1", 4, 1, M(ligt[3].rgb), "0.41 0.42 0.43"},
    {"LGT1", 4, 4, M(ligt[3].atten), "4.04 0.045 0.0046"},
    {"LGT2", 4, 1, M(ligt[3].pos), "-4.1 4.2 4.3"},
    {"LGT2", 4, 4, M(ligt[3].type), "0.5"},
    {"LGT1", 5, 1, M(ligt[4].rgb), "0.51 0.52 0.53"},
    {"LGT1", 5, 4, M(ligt[4].atten), "5.04 0.055 0.0056"},
    {"LGT2", 5, 1, M(ligt[4].pos), "-5.1 5.2 5.3"},
    {"LGT2", 5, 4, M(ligt[4].type), "1.5"},
    {"PDBPAR", 1, 1, M(pdb.hide), "31"},
    {"PDBPAR", 1, 2, M(pdb.kept), "32 33 34"},
    {"PDBPAR", 1, 5, M(pdb.quickbond), "35"},
    {"MATERA", 1, 1, M(matera.ambient), "0.11"},
    {"MATERA", 1, 2, M(matera.diffuse), "0.12"},
    {"MATERA", 1, 3, M(matera.specular), "0.13"},
    {"MATERA", 1, 4, M(matera.emission), "0.014"},
    {"MATERA", 1, 5, M(matera.shininess), "10.5"},
    {"MATERB", 1, 1, M(materb.ambient), "0.21"},
    {"MATERB", 1, 2, M(materb.diffuse), "0.22"},
    {"MATERB", 1, 3, M(materb.specular), "0.23"},
    {"MATERB", 1, 4, M(materb.emission), "0.024"},
    {"MATERB", 1, 5, M(materb.shininess), "20.5"},
    {"MATERP", 1, 1, M(materp.ambient), "0.31"},
    {"MATERP", 1, 2, M(materp.diffuse), "0.32"},
    {"MATERP", 1, 3, M(materp.specular), "0.33"},
    {"MATERP", 1, 4, M(materp.emission), "0.034"},
    {"MATERP", 1, 5, M(materp.shininess), "30.5"},
    {"MATERL", 1, 1, M(materl.ambient), "0.41"},
    {"MATERL", 1, 2, M(materl.diffuse), "0.42"},
    {"MATERL", 1, 3, M(materl.specular), "0.43"},
    {"MATERL", 1, 4, M(materl.emission), "0.044"},
    {"MATERL", 1, 5, M(materl.shininess), "40.5"},
    {"MATERR", 1, 1, M(materpr.ambient), "0.51"},
    {"MATERR", 1, 2, M(materpr.diffuse), "0.52"},
    {"MATERR", 1, 3, M(materpr.specular), "0.53"},
    {"MATERR", 1, 4, M(materpr.emission), "0.054"},
    {"MATERR", 1, 5, M(materpr.shininess), "50.5"},
    {"DIFFR1", 1, 1, M(dffrct.thetamax), "61.1"},
    {"DIFFR1", 1, 2, M(dffrct.magnif), "1.12"},
    {"DIFFR1", 1, 3, M(dffrct.fwhm), "0.113"},
    {"DIFFR1", 1, 4, M(dffrct.linewid), "0.0114"},
    {"DIFFR1", 1, 5, M(dffrct.tthmax), "115"},
    {"DIFFR1", 1, 6, M(dffrct.tthmin), "11.6"},
    {"DIFFR2", 1, 1, M(dffrct.prangle), "21.1"},
    {"DIFFR2", 1, 2, M(dffrct.prinfac), "2.12"},
    {"DIFFR2", 1, 3, M(dffrct.xlambda), "1.5413"},
    {"DIFFR2", 1, 4, M(dffrct.betaint), "0.214"},
    {"DIFFR2", 1, 5, M(dffrct.defaultb), "2.15"},
    {"DIFFR2", 1, 6, M(dffrct.prfactor), "1.216"},
    {"DIFFR3", 1, 1, M(dffrct.xtlfilm), "60.31"},
    {"DIFFR3", 1, 2, M(dffrct.prlambda), "0.7132"},
    {"DIFFR3", 1, 3, M(dffrct.nlambda), "1.0733"},
    {"DIFFR4", 1, 1, M(dffrct.powout), "41"},
    {"DIFFR4", 1, 2, M(dffrct.graphtype), "42"},
    {"DIFFR4", 1, 3, M(dffrct.anode), "43"},
    {"DIFFR4", 1, 4, M(dffrct.radiation), "44"},
    {"DIFFR4", 1, 5, M(dffrct.prgrid), "45"},
    {"DIFFR4", 1, 6, M(dffrct.praxis), "46 47 48"},
    {"DIFFR4", 1, 9, M(dffrct.prlevel), "49"},
    {"DIFFR4", 1, 10, M(dffrct.prfit), "50"},
    {"DIFFR4", 1, 11, M(dffrct.pattern), "51"},
    {"DIFFR4", 1, 12, M(dffrct.pranode), "52"},
    {"DIFFR5", 1, 1, M(dffrct.degperin), "5.01"},
    {"DIFFR5", 1, 2, M(dffrct.prlp), "52"},
    {"DIFFR5", 1, 3, M(dffrct.prext), "53"},
    {"DIFFR5", 1, 4, M(dffrct.indexgr), "54"},
    {"DIFFR5", 1, 5, M(dffrct.powfixed), "55"},
    {"CAVIT", 1, 1, M(cav.surfpat), "11"},
    {"CAVIT", 1, 2, M(cav.facepat), "12"},
    {"CAVIT", 1, 3, M(cav.spacing), "0.413"},
    {"CAVIT", 1, 4, M(cav.radius), "0.714"},
    {"CAVIT", 1, 5, M(bc.cavitydisp), "15"},
    {"CAVIT2", 1, 1, M(cav.nofaces), "21"},
    {"CAVIT2", 1, 2, M(cav.ncells), "22 23 24"},
    {"CAVIT2", 1, 5, M(cav.offset), "0.025 0.026 0.027"},
    {"CAVCOL", 1, 1, C(cav.outcolor), "250 249 31"},
    {"CAVCOL", 1, 4, C(cav.facecolor), "32 33 248"},
    {"BNDSL1", 1, 1, M(bc.slicehkl), "1 -2 3"},
    {"BNDSL1", 1, 4, M(bc.sliceuvw), "-4 5 -6"},
    {"BNDSL2", 1, 1, M(bc.sliceheight), "12.1"},
    {"BNDSL2", 1, 2, M(bc.slicewidth), "12.2"},
    {"BNDSL2", 1, 3, M(bc.sliceoffset), "0.123"},
    {"BNDSL2", 1, 4, M(bc.slicethick), "1.24"},
    {"BNDSL2", 1, 5, M(bc.sliced), "2.125"},
    {"BNDSP", 1, 1, M(bc.sphcentre), "2"},
    {"BNDSP", 1, 2, M(bc.sphradius), "6.5"},
    {"BNDSP", 1, 3, M(bc.sphxyz), "0.125 0.375 0.625"},
    {"ITLIM", 1, 1, M(bc.celllim[0]), "-1 -2 -3"},
    {"ITLIM", 1, 4, M(bc.celllim[1]), "4 5 6"},
    {"MOLBND", 1, 1, M(bc.molcells), "2 3 4"},
    {"MOLBND", 1, 4, M(bc.molwhich), "5"},
    {"ANGLB", 1, 1, M(bc.ninang), "2"},
    {"ANGLB", 1, 2, M(bc.anglabdec), "3"},
    {"ANGLB", 1, 3, M(bc.anglabblank), "0.044"},
    {"ANGLB", 1, 4, M(bc.anglabfrac), "0.45"},
    {"ANGLB", 1, 5, M(bc.anglabwid), "0.0046"},
    {"ANGSPC", 1, 1, M(inang[0].type), "14"},
    {"ANGSPC", 1, 2, M(inang[0].amax), "101.5"},
    {"ANGSPC", 1, 3, M(inang[0].dmax), "2.25"},
    {"ANGSPC", 2, 1, M(inang[1].type), "24"},
    {"ANGSPC", 2, 2, M(inang[1].amax), "102.5"},
    {"ANGSPC", 2, 3, M(inang[1].dmax), "3.25"},
    {"ANGNPL", 1, 1, M(angdel[0].key), "3011 3012 3013"},
    {"ANGNPL", 2, 1, M(angdel[1].key), "3021 3022 3023"},
    {"BONNPL", 1, 1, M(bondel[0].key), "4011 4012"},
    {"BONNPL", 2, 1, M(bondel[1].key), "4021 4022"},
    {"MOVLAB", 1, 1, M(movelist[0].kind), "2"},
    {"MOVLAB", 1, 2, M(movelist[0].dx), "0.125"},
    {"MOVLAB", 1, 3, M(movelist[0].dy), "-0.25"},
    {"MOVLAB", 1, 4, M(movelist[0].key1), "5011"},
    {"MOVLAB", 1, 5, M(movelist[0].key2), "5012"},
    {"MOVLAB", 1, 6, M(movelist[0].key3), "5013"},
    {"MOVLAB", 2, 1, M(movelist[1].kind), "3"},
    {"MOVLAB", 2, 2, M(movelist[1].dx), "-1.5"},
    {"MOVLAB", 2, 3, M(movelist[1].dy), "0.0625"},
    {"MOVLAB", 2, 4, M(movelist[1].key1), "5021"},
    {"MOVLAB", 2, 5, M(movelist[1].key2), "5022"},
    {"MOVLAB", 2, 6, M(movelist[1].key3), "5023"},
    {"SOLFC1", 1, 1, M(bc.edgemode), "61"},
    {"SOLFC1", 1, 2, M(bc.ucshow), "62"},
    {"SOLFC1", 1, 3, M(bc.ucpattern), "63"},
    {"SOLFC1", 1, 4, M(bc.ucpen), "64"},
    {"SOLFC1", 1, 5, M(bc.axdashed), "65"},
    {"SOLFC1", 1, 6, M(bc.faceopac), "0.66"},
    {"SOLFC1", 1, 7, M(bc.ucopac), "0.67"},
    {"SOLFC1", 1, 8, M(bc.uc3drad), "0.068"},
    {"SOLFC1", 1, 9, M(bc.uc3dstyle), "69"},
    {"SOLFC2", 1, 1, C(bc.facecol), "100 101 102"},
    {"SOLFC2", 1, 4, C(bc.ucfacecol), "103 104 105"},
    {"SOLFC2", 1, 7, C(bc.uccol), "106 107 108"},
    {"KAPP2", 1, 1, M(bc.magflags), "71 72 73 74 75 76"},
    {"KAPP2", 1, 7, M(bc.magaxes), "77"},
    {"GENPL1", 1, 1, C(planegen[0].color), "110 111 112"},
    {"GENPL1", 1, 4, M(planegen[0].opacity), "0.35"},
    {"GENPL1", 1, 5, M(planegen[0].bwpat), "5"},
    {"GENPL1", 1, 6, M(planegen[0].npts), "3"},
    {"GENPL1", 1, 7, M(planegen[0].parallel), "9"},
    {"GENPL2", 1, 1, M(planegen[0].pts[0]), "0.11 0.12 0.13"},
    {"GENPL2", 2, 1, M(planegen[0].pts[1]), "0.14 0.15 0.16"},
    {"GENPL2", 3, 1, M(planegen[0].pts[2]), "0.17 0.18 0.19"},
    {"GENPL1", 2, 1, C(planegen[1].color), "113 114 115"},
    {"GENPL1", 2, 4, M(planegen[1].opacity), "0.45"},
    {"GENPL1", 2, 5, M(planegen[1].bwpat), "12"},
    {"GENPL1", 2, 6, M(planegen[1].npts), "4"},
    {"GENPL1", 2, 7, M(planegen[1].parallel), "8"},
    {"GENPL2", 4, 1, M(planegen[1].pts[0]), "0.21 0.22 0.23"},
    {"GENPL2", 5, 1, M(planegen[1].pts[1]), "0.24 0.25 0.26"},
    {"GENPL2", 6, 1, M(planegen[1].pts[2]), "0.27 0.28 0.29"},
    {"GENPL2", 7, 1, M(planegen[1].pts[3]), "0.31 0.32 0.33"},
    {"GENCY1", 1, 1, C(cylgen[0].color), "120 121 122"},
    {"GENCY1", 1, 4, M(cylgen[0].radius), "0.055"},
    {"GENCY1", 1, 5, M(cylgen[0].bwpat), "7"},
    {"GENCY1", 1, 6, M(cylgen[0].ends), "3"},
    {"GENCY2", 1, 1, M(cylgen[0].p1), "1.1 1.2 1.3"},
    {"GENCY2", 1, 4, M(cylgen[0].p2), "1.4 1.5 1.6"},
    {"GENCY1", 2, 1, C(cylgen[1].color), "123 124 125"},
    {"GENCY1", 2, 4, M(cylgen[1].radius), "0.065"},
    {"GENCY1", 2, 5, M(cylgen[1].bwpat), "11"},
    {"GENCY1", 2, 6, M(cylgen[1].ends), "2"},
    {"GENCY2", 2, 1, M(cylgen[1].p1), "2.1 2.2 2.3"},
    {"GENCY2", 2, 4, M(cylgen[1].p2), "2.4 2.5 2.6"},
    {"CORNAX", 1, 1, M(bc.axoffset), "0.81"},
    {"CORNAX", 1, 2, M(bc.axpos), "82"},
    {"CORNAX", 1, 3, M(bc.axesgenmode), "83"},
    {"CORNAX", 1, 4, M(bc.axoneend), "84"},
    {"PDBVAR", 1, 1, M(pdb.stickrad), "0.15"},
    {"PDBVAR", 1, 2, M(pdb.nresshow), "3"},
    {"PDBNUM", 1, 0, T(residues()), "12A 15B 7C "},
    {"PLYNEW", 1, 1, M(poly3dnew.faces), "91"},
    {"PLYNEW", 1, 2, M(poly3dnew.edges), "92"},
    {"PLYNEW", 1, 3, M(poly3dnew.bonds), "93"},
    {"PLYNEW", 1, 4, M(poly3dnew.reserved1), "94"},
    {"PLYNEW", 1, 5, M(poly3dnew.edgecolsrc), "95"},
    {"PLYNEW", 1, 6, M(poly3dnew.material), "96"},
    {"PLYNEW", 1, 7, M(poly3dnew.edgeradius), "0.097"},
    {"PLYNEW", 1, 8, M(poly3dnew.bondradius), "0.098"},
    {"PLYNEW", 1, 9, M(poly3dnew.reserved2), "0.99"},
    {"THERMF", 1, 1, M(therm.tlow), "101"},
    {"THERMF", 1, 2, M(therm.thigh), "1020"},
    {"THERMF", 1, 3, M(therm.tinc), "10.3"},
    {"THERMF", 1, 4, M(therm.motscale), "1.04"},
    {"THERMF", 1, 5, M(therm.fontfac), "1.05"},
    {"THERMF", 1, 6, M(therm.drawscale), "1.06"},
    {"THERMF", 1, 7, M(therm.minfreq), "10.7"},
    {"THERMI", 1, 1, M(therm.frames), "111"},
    {"THERMI", 1, 2, M(therm.savedint), "112"},
    {"THERMI", 1, 3, M(therm.cycles), "113"},
    {"THERMI", 1, 4, M(therm.showtemp), "114"},
    {"THERMI", 1, 5, M(therm.opaque), "115"},
    {"THERMI", 1, 6, M(wxgen.addsound), "116"},
    {"NEWDRW", 1, 1, M(wxgen.drawmode), "3"},
    {"NEWDRW", 1, 2, M(bc.dispmode), "122"},
    {"NEWDRW", 1, 3, M(vect.frames), "123"},
    {"NEWDRW", 1, 4, M(wxgen.stepangle), "12.4"},
    {"SNDFIL", 1, 0, T(wxgen.soundfile), "/srv/orvex/sounds/everyrecord.wav"},
};

#undef M
#undef T
#undef C
#undef CH

// Reads the file again on each call and returns the lines by value, so a test may change its copy
// without any effect on the next one. The first line is the magic line, which has no keyword and
// no row in the table.
std::vector<std::string> fixturelines() { return readlines(fixturefile); }

// A record line of the fixture: its keyword and which line of that keyword it is.
struct RecordLine {
  // The first blank-separated word of the line.
  std::string key;
  // Starts at 1 and counts the way RecordField::occurrence does, so the two can be compared
  // directly.
  int occurrence;
  // The complete line with its keyword and its blanks. The text records need it, since their value
  // is what follows the keyword and may itself contain blanks.
  std::string text;
};

// Turns the lines of the file into records that can be matched to the rows of the table by keyword
// and occurrence. The order of the file is kept. A list that is empty or holds only the magic line
// gives an empty result.
std::vector<RecordLine> recordlinesof(const std::vector<std::string>& lines) {
  std::vector<RecordLine> out;
  // How many lines of each keyword have been met so far. A keyword that is not yet in the map
  // starts at 0, so the increment below gives its first line the number 1.
  std::map<std::string, int> seen;
  for (std::size_t i = 1; i < lines.size(); ++i) {  // after the magic line
    std::vector<std::string> w = words(lines[i]);
    if (w.empty()) continue;  // the closing line
    // The count goes up for every line of the keyword, whatever lies between. The two ATBAS1 lines
    // get 1 and 2 although the other records of the first atom separate them.
    out.push_back({w[0], ++seen[w[0]], lines[i]});
  }
  // Lines without a word are not in the result, so each record has a keyword, and the callers may
  // remove or skip the first word without testing for it.
  return out;
}

// Lines the writer writes only for another boundary option or ellipsoid form; the reader
// takes them whatever the option.
const std::set<std::string> otherstate = {"SLATHT", "ATTFS", "BNDSL1", "BNDSL2", "BNDSP", "ITLIM", "MOLBND"};

// The ways a read of `text` differs from the fixture's fields: members that hold another
// value, a failed read, messages other than the one for the modes file that is not there.
std::vector<std::string> wrongfields(ScriptedUi& ui, std::string text) {
  // Collects one entry per difference; an empty list means that the read went through and all
  // compared members hold the table's values. The structure stays in memory afterwards, and the
  // tests of the writer depend on that. `text` is a copy because fmemopen takes a pointer to
  // non-const memory, and the copy lives until after the stream is closed.
  std::vector<std::string> wrong;
  clearstructure();  // nothing left from an earlier read can stand in for a value not read
  // The same ui serves many reads within one test. Messages kept from the read before would be
  // reported again as differences of this one.
  ui.clear();
  // Reading from memory lets the tests try hundreds of altered texts without writing a file for
  // each.
  std::FILE* fp = fmemopen(text.data(), text.size(), "r");
  // The failure is returned as a difference, since the fatal gtest assertions can be used only in
  // functions that return void. The callers then see a list that is not empty and fail with this
  // text.
  if (!fp) return {"fmemopen failed"};
  // Starts as a failure, so that a reader which returned without setting it would not pass for a
  // successful read.
  int error = -1;
  // The name is that of the fixture although the stream is the buffer in memory. The reader fills
  // the global structure, which the functions in the table then look at.
  finoutr(fp, fixturefile.c_str(), error);
  std::fclose(fp);
  // Each message counts as a difference unless it starts with the one text that is expected,
  // because the modes file named in the VIBNAM line does not exist. This comes before the test of
  // `error`, so that a read that fails still reports why.
  for (const ScriptedUi::Shown& s : ui.shown)
    if (s.text.rfind(".mds file open failed", 0) != 0) wrong.push_back("message: " + s.text);
  // After a failed read the lists may be missing or only partly filled, so the members are not
  // looked at. The messages gathered above are returned together with this entry.
  if (error != 0) {
    wrong.push_back("the read failed");
    return wrong;
  }
  // The members below index these lists.
  bool lists = inat && bc.natommax >= 2 && elip && atvec && pdbat && inbo && bc.nbondmax >= 3 && inpo &&
               bc.npolymax >= 4 && bc.ibctab && bc.ibcmax >= 9 && frag && bc.fragcap >= 1 && bc.xad &&
               bc.xadmax >= 5 && bc.xld && bc.xldmax >= 6 && inang && bc.inangcap >= 2 && angdel &&
               bc.angdelcap >= 2 && bondel && bc.bondelcap >= 2 && planegen && bc.planegencap >= 2 && cylgen &&
               bc.cylgencap >= 2;
  // The conditions above test each pointer and capacity against the highest index the table uses:
  // 2 atoms, 3 bonds, 4 polyhedra, 9 connectivity entries, 5 and 6 values for XAD and XLD. Without
  // this stop, a text with changed counts could make a row read past the end of a list. A new row
  // with a higher index needs the limit raised as well.
  if (!lists) {
    // One entry stands for all lists; it does not say which of them is missing or too small.
    wrong.push_back("a list the file fills is missing");
    return wrong;
  }
  // The differences come out in the order of the table, which follows the file, so the first one
  // reported is the one nearest to the start of the file.
  for (const RecordField& f : fields) {
    // Nothing in memory holds this value, so there is nothing to compare. That the table names it
    // is checked by the test of the table itself.
    if (!f.member) continue;
    // Only here is the member looked at, after the read has filled it and the lists have been
    // found large enough.
    std::string got = f.member();
    // Compares the characters, as `got` is a std::string. With values 3 and 4 of GNIN5 exchanged
    // the entry reads "GNIN5 #1 field 3: 54 instead of 53", and SwappedFieldsAreFound relies on
    // this wording.
    if (got != f.value)
      wrong.push_back(std::string(f.key) + " #" + std::to_string(f.occurrence) + " field " +
                      std::to_string(f.position) + ": " + got + " instead of " + f.value);
  }
  // A line with two values exchanged usually gives two entries, one for each member that received
  // the other's value.
  return wrong;
}

// The reader and the writer work on global structures that outlive a test. The fixture therefore
// empties them on both sides of each test, and gives each test its own directory and its own list
// of messages.
class EveryRecord : public ::testing::Test {
 protected:
  // Tests that call the reader directly, without wrongfields, depend on this for an empty start.
  void SetUp() override { clearstructure(); }
  // Leaves nothing of the fixture file behind for other tests that run in the same process.
  void TearDown() override { clearstructure(); }

  // The lines the writer makes of the structure in memory.
  std::vector<std::string> written() { return writtenlines(dir.file("again.str")); }

  // Holds again.str, the file that `written` produces. Each call uses the same name, so a test
  // must be done with one output before it asks for the next.
  TempDir dir;
  // Passed to wrongfields, which empties it before a read and then goes through the messages that
  // the read has shown.
  ScopedScriptedUi ui;
};

// Picks lines by their keyword and keeps their order. With `keep` true only lines whose keyword is
// in `keys` are returned, with `keep` false all the others.
std::vector<std::string> withkeys(const std::vector<std::string>& lines, const std::set<std::string>& keys,
                                  bool keep) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    std::vector<std::string> w = words(l);
    // A line without words never matches. It is dropped when `keep` is true and stays when it is
    // false, so the closing line still takes part in the comparison of the whole file.
    bool match = !w.empty() && keys.count(w[0]);
    // Comparing the two flags serves both directions at once: a match is wanted when `keep` is
    // true, and a line that does not match when it is false.
    if (match == keep) out.push_back(l);
  }
  return out;
}

// Compares line by line and goes on after a difference, so that one run shows them all. The
// position reported counts from 1 within the lists given, which is not the line of the file when
// the lists have been filtered.
void expectsamelines(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  // Not fatal on purpose: with differing lengths the common part is still compared, and the first
  // line that differs shows where one was lost or added. Two empty lists would pass, so the
  // expected list must not be empty.
  EXPECT_EQ(got.size(), expected.size());
  // Stops at the end of the shorter list. One line missing from the output moves all that follow,
  // so many differences in a row can have a single cause.
  for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
}

// The fixture with the values `a` and `b` (from 1, after the keyword) of the `occurrence`-th
// line of `key` exchanged.
std::vector<std::string> swapped(std::vector<std::string> lines, const std::string& key, int occurrence, int a,
                                 int b) {
  // Counts only the lines of `key`. The test below goes from left to right and stops early, so the
  // increment is reached only when the keyword matches. After the wanted line the count moves past
  // `occurrence`, and no second line is changed.
  int seen = 0;
  for (std::string& line : lines) {
    // Word 0 is the keyword, so value `a`, counted from 1, is simply w[a].
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0] != key || ++seen != occurrence) continue;
    // The words with the blanks between them as they were, so that the keyword keeps its column.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    // Notes where each word starts and ends. For "KEY  7 52" the spans are 0 to 3, 5 to 6 and 7 to
    // 9. The number of spans must equal the number of words, since they are paired by index
    // further down.
    for (std::size_t i = 0; i < line.size();) {
      // Skips the blanks in front of the next word. At the end of the line, or when only blanks
      // are left, nothing is found and the loop ends.
      std::size_t start = line.find_first_not_of(' ', i);
      if (start == std::string::npos) break;
      // The last word may have no blank after it. The search then gives npos, and the minimum
      // turns that into the length of the line.
      std::size_t end = std::min(line.find(' ', start), line.size());
      spans.emplace_back(start, end);
      // Continues at the blank behind the word. As `end` is always greater than `start`, each
      // round moves forward and the loop comes to an end.
      i = end;
    }
    // `at` throws when the line has fewer values than asked for, so a wrong case in a test stops
    // there instead of leaving the line unchanged.
    std::swap(w.at(static_cast<std::size_t>(a)), w.at(static_cast<std::size_t>(b)));
    // The new line is put together from the old gaps and the exchanged words. "KEY  7 52" becomes
    // "KEY  52 7": two blanks and one blank as before, although the second value now starts one
    // column later.
    std::string rebuilt;
    std::size_t from = 0;
    for (std::size_t k = 0; k < spans.size(); ++k) {
      // Adds the gap between the word before and this one, then the word that now belongs here.
      // For the first word the gap is whatever stands before the keyword, which keeps its column.
      rebuilt += line.substr(from, spans[k].first - from) + w[k];
      // Refers to the old line, not to the new one, so words of different lengths do not disturb
      // the gaps that follow.
      from = spans[k].second;
    }
    // What follows the last word, such as blanks at the end of the line, is added unchanged.
    line = rebuilt + line.substr(from);
  }
  // Without a matching line the list comes back as it was, and a comparison with the table would
  // then find no difference.
  return lines;
}

// The table decides which lines are text: one row with position 0 for this keyword and occurrence
// is enough. The words of such a line are no separate values, so exchanging two of them says
// nothing about the order of the fields.
bool istextrecord(const RecordLine& line) {
  for (const RecordField& f : fields)
    if (line.key == f.key && line.occurrence == f.occurrence && f.position == 0) return true;
  return false;
}

}  // namespace

// Checks the table against the file without reading the structure. It works in both directions:
// the values on each line have to be covered by rows, and each row has to belong to a line that
// exists. The other tests rest on this, since a value without a row would not be compared at all.
TEST_F(EveryRecord, TheTableNamesEveryValueOfTheFixtureOnce) {
  std::vector<RecordLine> lines = recordlinesof(fixturelines());
  // With an empty or cut-off file the loop below would have little or nothing to check. The test
  // ends here instead of passing on too few lines.
  ASSERT_GT(lines.size(), 150u);
  // The keyword and occurrence of each line found, for the check in the other direction at the
  // end.
  std::set<std::pair<std::string, int>> inthefile;
  for (const RecordLine& line : lines) {
    // Shows the line of the fixture with each failure inside the loop, including those raised
    // within the cover object.
    SCOPED_TRACE(line.text);
    inthefile.insert({line.key, line.occurrence});
    std::vector<std::string> values = words(line.text);
    // With the keyword gone, the value at index 0 is the one the table calls position 1. There is
    // always a first word to remove, because recordlinesof leaves out lines without words.
    values.erase(values.begin());  // the keyword
    // Receives the values of one line and is then told of each row that belongs to it, so that
    // rows and values can be checked against one another.
    fieldtexts::LineCover cover(values);
    bool istext = false;
    for (const RecordField& f : fields) {
      // The rows are searched in full for every line. Their order in the table does not matter for
      // this test.
      if (line.key != f.key || line.occurrence != f.occurrence) continue;
      if (f.position == 0) {
        istext = true;
        // Blanks at both ends are ignored here, because the line has blanks after the keyword and
        // the expected list of residues ends with one. The blanks inside the text have to agree.
        EXPECT_EQ(trimblanks(line.text.substr(line.key.size())), trimblanks(f.value));
      } else {
        // A row that shows several values passes them as one string, together with the position of
        // the first.
        cover.row(f.position, f.value);
      }
    }
    // Left out for text records, whose words are not covered by rows of their own. The title alone
    // would otherwise count as a dozen values that nobody names.
    if (!istext) cover.expectcomplete();
  }
  // The other direction. A row with a misspelt keyword or too high an occurrence matches no line
  // in the loop above and would go unnoticed there, above all one with a null member, which
  // wrongfields passes over.
  for (const RecordField& f : fields) EXPECT_TRUE(inthefile.count({f.key, f.occurrence})) << f.key << " #" << f.occurrence;
}

// Reads the fixture unchanged and expects no difference at all: no wrong member, no message but
// the one about the modes file, and no failure.
TEST_F(EveryRecord, EachFieldReachesItsMember) {
  std::vector<std::string> wrong = wrongfields(ui, joinlines(fixturelines()));
  // The text after the check is built only when the check fails, so `front` is not called on an
  // empty list.
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, the first: " << wrong.front();
}

// Reads the fixture, writes the structure out and compares the lines. A single pass cannot produce
// all of them, as some depend on the boundary option or the form of the ellipsoids, so those are
// checked one state at a time.
TEST_F(EveryRecord, TheWriterGivesTheFileBack) {
  std::vector<std::string> fixture = fixturelines();
  // Fatal, because the output says nothing about the writer if the structure was not read
  // correctly. The call also does the reading; the writer uses what it leaves in memory.
  ASSERT_TRUE(wrongfields(ui, joinlines(fixture)).empty());
  // In the state read from the file, with bndoption 6 and tfacton 17, the lines named in
  // `otherstate` are not written. They are removed from the expected lines only, so one that did
  // appear in the output would be reported.
  expectsamelines(written(), withkeys(fixture, otherstate, false));

  // The lines of the other boundary options and of ellipsoids by coefficients, each written
  // from the structure read with that option.
  struct Other {
    // Names the state in the trace when a line differs.
    const char* what;
    // Changes the one option in the global structure that makes the writer produce the lines in
    // `keys`. A plain function pointer is enough because the lambdas capture nothing.
    void (*set)();
    // Every keyword in `otherstate` appears in one of these sets. One added there needs a place
    // here too, or its lines would never be compared with the output.
    std::set<std::string> keys;
  };
  const Other others[] = {
      {"ellipsoids by coefficients", [] { bc.tfacton = 0; }, {"ATTFS"}},
      {"slice", [] { bc.bndoption = 3; }, {"SLATHT", "BNDSL1", "BNDSL2"}},
      {"sphere", [] { bc.bndoption = 7; }, {"BNDSP"}},
      {"cell limits", [] { bc.bndoption = 5; }, {"ITLIM"}},
      {"whole molecules", [] { bc.bndoption = 8; }, {"MOLBND"}},
  };
  for (const Other& o : others) {
    SCOPED_TRACE(o.what);
    // Reads the file afresh for each case, which undoes the option set by the case before. Since
    // the member values are compared as well, bndoption is known to be 6 and tfacton 17 again at
    // this point.
    ASSERT_TRUE(wrongfields(ui, joinlines(fixture)).empty());
    // Has to come after the read, which would overwrite the option with the value from the file.
    o.set();
    // Both sides are reduced to the keywords of this case, as other lines may change with the
    // option. If the writer left them out, the numbers of lines would differ: the slice case
    // expects four, two SLATHT lines and one each of BNDSL1 and BNDSL2.
    expectsamelines(withkeys(written(), o.keys, true), withkeys(fixture, o.keys, true));
  }
}

// Shows that the comparison does notice an exchange, and under the expected name. Changing the
// text has the same effect on the members as exchanging two entries of the record table.
TEST_F(EveryRecord, SwappedFieldsAreFound) {
  struct Case {
    // The exchange is made in the first line of this keyword.
    const char* key;
    // Positions of the two values, from 1 after the keyword.
    int a, b;
    const char* found;  // the start of one of the differences reported
  };
  // Three different ways to be found. GNIN5 exchanges two plain numbers, 53 and 54, and each lands
  // in the other's member. GNNM1 exchanges the numbers of atoms and bonds, 2 and 3, which the
  // reader itself reports in a message. ATBAS2 exchanges 0.107 with the first part of a colour, 7;
  // only the start of the entry is given, so the value that arrives is left open.
  const Case cases[] = {
      {"GNIN5", 3, 4, "GNIN5 #1 field 3: 54 instead of 53"},
      {"GNNM1", 1, 2, "message: Counts in the data file do not match"},
      {"ATBAS2", 7, 8, "ATBAS2 #1 field 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Starts from the unchanged file each time, so the exchanges do not add up from case to case.
    std::vector<std::string> wrong = wrongfields(ui, joinlines(swapped(fixturelines(), c.key, 1, c.a, c.b)));
    bool found = false;
    // Any entry may be the one looked for, since an exchange also gives others: for GNIN5, field 4
    // is reported along with field 3. Calling rfind with position 0 tests only the start of the
    // string.
    for (const std::string& w : wrong) found = found || w.rfind(c.found, 0) == 0;
    // On failure shows the first difference that was reported, or says that there was none.
    EXPECT_TRUE(found) << (wrong.empty() ? "nothing found" : wrong.front());
  }
}

// Repeats the exchange for each pair of neighbours on the lines that hold single values, with a
// complete read for each pair. It proves that the values in the fixture are distinct enough for a
// mistake in the order of two adjacent fields to show.
TEST_F(EveryRecord, AnyTwoNeighbouringValuesSwappedAreFound) {
  // Read once and used for all pairs. `swapped` takes the lines by value, so this list stays as it
  // is in the file.
  std::vector<std::string> fixture = fixturelines();
  for (const RecordLine& line : recordlinesof(fixture)) {
    // The completion computes the first fragment's inverse matrix from its matrix again.
    if (istextrecord(line) || line.key == "XXMI1" || line.key == "XXMI2") continue;
    // Word 0 is the keyword, so the index of a word is also its position as `swapped` expects it.
    std::vector<std::string> w = words(line.text);
    // Runs to the last pair: a line with three values gives the pairs 1 and 2, then 2 and 3. A
    // line with a single value, such as VERS or SLATHT, gives none.
    for (std::size_t a = 1; a + 1 < w.size(); ++a) {
      // Exchanging equal values gives the same line again, and the read would rightly report
      // nothing. This happens in the MAGSYM line, with its equal spins and the zeros at its end.
      if (w[a] == w[a + 1]) continue;  // no change to find
      int k = static_cast<int>(a);
      // Not fatal, so one run lists every pair that goes unnoticed. A value without a member is
      // found through its neighbour: exchanging values 9 and 10 of GNIN4 puts 2 in place of 49
      // into wxgen.autocentre.
      EXPECT_FALSE(wrongfields(ui, joinlines(swapped(fixture, line.key, line.occurrence, k, k + 1))).empty())
          << line.key << " #" << line.occurrence << " values " << k << " and " << k + 1;
    }
  }
}

// Values 8 and 10 of GNIN1 are both 1, so exchanging them would leave the line as it is, and the
// tests above could not notice it. Here the two flags are made to differ. The file is read
// directly and not through wrongfields, which expects atvec to be there and would report a missing
// list.
TEST_F(EveryRecord, TheTwoFlagsTheWriterSetsToOneAreToldApart) {
  // Ellipsoids and atom vectors are both announced by a flag of 1, so the fixture cannot tell
  // them apart; without vectors the ellipsoids stay and the vector lines have nowhere to go.
  std::vector<std::string> lines = fixturelines();
  // Finds the GNIN1 line, with the blank in the search text so that no longer keyword matches, and
  // turns its last character into 0. That character is the tenth value, the flag for atom vectors.
  // This holds as long as the flag has one digit and no blank follows it.
  for (std::string& line : lines)
    if (line.rfind("GNIN1 ", 0) == 0) line.replace(line.size() - 1, 1, "0");
  // Has to be a variable of its own and not a temporary, because the stream reads from this memory
  // until it is closed.
  std::string text = joinlines(lines);
  std::FILE* fp = fmemopen(text.data(), text.size(), "r");
  // Ends the test before the reader would be given a null stream.
  ASSERT_NE(fp, nullptr);
  // As in wrongfields, only a reader that sets this to 0 counts as successful.
  int error = -1;
  finoutr(fp, fixturefile.c_str(), error);
  // Comes before the checks, as a fatal one leaves the function and would leave the stream open.
  std::fclose(fp);
  // The ATVEC lines are still in the text although the flag says there are no vectors. The read
  // has to succeed all the same, or the members below would prove nothing.
  ASSERT_EQ(error, 0);
  // If the two flags were exchanged in the record table, this one would have received the 0 and
  // the ellipsoids would be the ones announced as missing.
  EXPECT_EQ(bc.hastfac, 1);
  EXPECT_NE(elip, nullptr);
  EXPECT_EQ(bc.hasvectors, 0);
  // The list has to be absent, not merely unused. It was emptied before the test, so a pointer
  // here could only come from this read.
  EXPECT_EQ(atvec, nullptr);
}
