// The hand-typed settings files tests/data/settings/SCRPTR and DEFAULTS: every line of each
// set, each field with a value that no other field of its line holds. Each field must reach
// its member and the writer must give the file back line by line, so that two fields swapped
// in a line table (which both stores share) cannot go unnoticed. The values that only the
// configuration groups hold are typed as group values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "settings/configstore.h"
#include "settings/defaults.h"
#include "settings/settinglines.h"
#include "tests/settings/scramble.h"
#include "tests/settings/startup.h"
#include "tests/support/fieldtext.h"

namespace {

using fieldtexts::part;
using fieldtexts::trimblanks;
using fieldtexts::words;

// The macro turns a member into a function that gives its present value as text, so a row can be
// compared as a string. It also takes whole arrays, one word per element, and a part() of one:
// part(wxgen.pstransfer, 8, 3) shows the three elements from index 8, "0.5625 0.625 0.6875". The
// five short names are undefined again after the last table; later code writes the full FT_ names.
#define M FT_NUMBER
// A text row shows the whole string, inner blanks included, as in "HP 7475A plotter". A text with
// blanks can therefore only stand in a row with position 0, since in other rows each
// blank-separated word counts as a value of its own.
#define T FT_TEXT
// A colour is one member but three values of the line, so it takes up three positions: lettering
// lines have the colour at position 1 and the background colour at position 4.
#define C FT_COLOUR
// A colour held as one hexadecimal value of eight digits, leading zeros included, such as
// "00123456". Unlike the three-number form it takes up one position.
#define H FT_HEX
#define K FT_KEYWORD

struct LineField {
  // Numbers may skip but must not go back: SCRPTR goes from 62 straight to 64. This is the number
  // in the set, not the place in the file, which physicalindex() works out.
  int line;      // line number of the set
  int entry;     // entry of a family (fill pattern, palette entry ...) from 1; 0 a plain line
  // For a row of several values this is the position of the first one, and where() reports that
  // position even if a later value of the row is the wrong one.
  int position;  // first value of the line, from 1; 0 a line that is one name
  // A plain function pointer, called after the read, so it gives the value the member holds then
  // and not the one it had when the table was built. Rows with null still count when the table is
  // compared with the file, but wrongfields() skips them.
  std::string (*member)();  // null: the reader passes over the value
  const char* value;        // as the member shows it; one blank-separated word per value
};

// Every field of SCRPTR, line by line in the order of the file.
const LineField scrptrfields[] = {
    {1, 0, 1, M(wxgen.psportrait), "11"},
    {1, 0, 2, M(wxgen.psdest), "12"},
    {1, 0, 3, M(wxgen.psbw), "13"},
    {1, 0, 4, M(wxgen.kept01), "14"},
    {1, 0, 5, M(wxgen.prupright), "15"},
    {1, 0, 6, M(bc.prefflag6), "16"},
    {1, 0, 7, M(wxgen.frameunits), "17"},
    {1, 0, 8, M(wxgen.rasttype), "18"},
    {1, 0, 9, M(wxgen.rastbits), "19"},
    {1, 0, 10, M(wxgen.outparm), "20"},
    {2, 0, 1, M(wxgen.scaledpi), "300.5"},
    {2, 0, 2, M(wxgen.scaledpi2), "150.25"},
    {2, 0, 3, M(wxgen.pspagex), "8.5"},
    {2, 0, 4, M(wxgen.pspagey), "11.75"},
    {2, 0, 5, M(wxgen.psmarginx), "0.25"},
    {2, 0, 6, M(wxgen.psmarginy), "0.375"},
    {2, 0, 7, M(wxgen.psdpi), "72.5"},
    {3, 0, 1, M(wxgen.scrdpi), "96.5"},
    {3, 0, 2, M(wxgen.rastdpi), "72.25"},
    {3, 0, 3, M(wxgen.rastsizex), "3.5"},
    {3, 0, 4, M(wxgen.rastsizey), "2.75"},
    {3, 0, 5, M(wxgen.prsizex), "7.5"},
    {3, 0, 6, M(wxgen.prsizey), "9.25"},
    {3, 0, 7, M(wxgen.proffx), "0.125"},
    {3, 0, 8, M(wxgen.proffy), "0.625"},
    {4, 0, 1, M(wxgen.mfsizex), "4.5"},
    {4, 0, 2, M(wxgen.mfsizey), "3.25"},
    {4, 0, 3, M(wxgen.pssizex), "6.5"},
    {4, 0, 4, M(wxgen.pssizey), "8.25"},
    {4, 0, 5, M(wxgen.psoffx), "0.875"},
    {4, 0, 6, M(wxgen.psoffy), "1.125"},
    {4, 0, 7, M(wxgen.prxcen), "1275.5"},
    {4, 0, 8, M(wxgen.prycen), "1650.5"},
    {5, 0, 1, M(part(wxgen.pstransfer, 0, 8)), "0.0625 0.125 0.1875 0.25 0.3125 0.375 0.4375 0.5"},
    {6, 0, 1, M(part(wxgen.pstransfer, 8, 3)), "0.5625 0.625 0.6875"},
    {7, 0, 1, M(wxgen.pentype), "71"},
    {7, 0, 2, M(wxgen.pennum), "72"},
    {7, 0, 3, M(wxgen.penchange), "73"},
    {7, 0, 4, M(wxgen.penspeed), "74"},
    {7, 0, 5, M(wxgen.ppdest), "75"},
    {7, 0, 6, M(wxgen.ppland), "76"},
    {7, 0, 7, M(bc.prefflag5), "77"},
    {7, 0, 8, M(wxgen.pltrsel), "78"},
    {8, 0, 1, M(wxgen.ppmaxx), "10365.5"},
    {8, 0, 2, M(wxgen.ppmaxy), "7962.5"},
    {8, 0, 3, M(wxgen.ppunits), "1016.5"},
    {8, 0, 4, M(wxgen.ppfinx), "10.25"},
    {8, 0, 5, M(wxgen.ppfiny), "20.75"},
    {8, 0, 6, M(wxgen.ppsizex), "10.5"},
    {8, 0, 7, M(wxgen.ppsizey), "7.25"},
    {8, 0, 8, M(wxgen.ppborder), "0.03125"},
    {9, 0, 1, M(wxgen.ppoffx), "0.75"},
    {9, 0, 2, M(wxgen.ppoffy), "1.25"},
    {10, 0, 0, T(wxgen.ppname), "HP 7475A plotter"},
    {11, 0, 1, T(wxgen.ppup), "PU"},
    {11, 0, 2, T(wxgen.ppdown), "PD"},
    {11, 0, 3, T(wxgen.ppterm), ";"},
    {11, 0, 4, T(wxgen.ppraise), "PU0"},
    {11, 0, 5, T(wxgen.ppspeed), "VS"},
    {11, 0, 6, T(wxgen.ppchange), "SP"},
    {11, 0, 7, T(wxgen.ppstart), "IN;DF"},
    {11, 0, 8, T(wxgen.ppend), "PG;SP0"},
    {12, 0, 1, M(bc.circincr), "12.5"},
    {12, 0, 2, M(bc.rotincr), "15.25"},
    {12, 0, 3, M(wxgen.devdpi), "96.75"},
    {12, 0, 4, M(bc.pickradius), "0.625"},
    {12, 0, 5, M(bc.marksize), "0.0625"},
    {12, 0, 6, M(bc.gridstep), "1.5"},
    {12, 0, 7, M(bc.dispincr), "0.375"},
    {12, 0, 8, M(bc.rescalepct), "5.5"},
    {13, 0, 1, nullptr, "131"},
    {13, 0, 2, M(wxgen.kept13a), "132"},
    {13, 0, 3, M(bc.prefflag4), "133"},
    {13, 0, 4, M(wxgen.unitcm), "134"},
    {13, 0, 5, M(wxgen.pscheck), "135"},
    {13, 0, 6, M(wxgen.sounds), "136"},
    {13, 0, 7, M(bc.prefflag7), "137"},
    {13, 0, 8, M(bc.gridshade), "138"},
    {13, 0, 9, M(bc.gridpen), "139"},
    {13, 0, 10, M(wxgen.kept13b), "140"},
    {14, 0, 1, H(bc.gridcolor), "00123456"},
    {14, 0, 2, H(bc.markcolor), "00654321"},
    {15, 0, 1, M(bc.marktype), "151"},
    {15, 0, 2, M(bc.markpen), "152"},
    {15, 0, 3, M(bc.markshade), "153"},
    {15, 0, 4, M(wxgen.prframe), "154"},
    {15, 0, 5, M(wxgen.psframe), "155"},
    {15, 0, 6, M(wxgen.ppframe), "156"},
    {15, 0, 7, M(wxgen.kept15), "157"},
    {16, 0, 1, T(wxgen.ppport), "COM1"},
    {16, 0, 2, T(wxgen.psport), "LPT2"},
    {17, 0, 1, M(wxgen.textlet.show), "171"},
    {17, 0, 2, M(wxgen.textlet.size), "172"},
    {17, 0, 3, M(wxgen.textlet.opaque), "173"},
    {17, 0, 4, M(wxgen.textlet.sequence), "174"},
    {17, 0, 5, M(wxgen.textlet.savedint), "175"},
    {17, 0, 6, M(wxgen.textlet.weight), "176"},
    {17, 0, 7, M(wxgen.textlet.italic), "177"},
    {17, 0, 8, M(wxgen.textlet.underline), "178"},
    {17, 0, 9, M(wxgen.textlet.strikeout), "179"},
    {18, 0, 1, M(wxgen.textlet.xoff), "1.8125"},
    {18, 0, 2, M(wxgen.textlet.yoff), "-0.1875"},
    {19, 0, 1, C(wxgen.textlet.color), "19 190 255"},
    {19, 0, 4, C(wxgen.textlet.bgcolor), "128 1 254"},
    {20, 0, 0, T(wxgen.textlet.face), "DejaVu Sans Mono"},
    {21, 0, 1, M(dlglet.show), "211"},
    {21, 0, 2, M(dlglet.size), "212"},
    {21, 0, 3, M(dlglet.opaque), "213"},
    {21, 0, 4, M(dlglet.sequence), "214"},
    {21, 0, 5, M(dlglet.savedint), "215"},
    {21, 0, 6, M(dlglet.weight), "216"},
    {21, 0, 7, M(dlglet.italic), "217"},
    {21, 0, 8, M(dlglet.underline), "218"},
    {21, 0, 9, M(dlglet.strikeout), "219"},
    {22, 0, 1, M(dlglet.xoff), "2.25"},
    {22, 0, 2, M(dlglet.yoff), "-0.3125"},
    {23, 0, 1, C(dlglet.color), "21 210 2"},
    {23, 0, 4, C(dlglet.bgcolor), "212 213 214"},
    {24, 0, 0, nullptr, "Spare Face"},
    {25, 1, 1, M(wxgen.patbits[0]), "0 1 2 3 4 5 6 7"},
    {25, 2, 1, M(wxgen.patbits[1]), "8 9 10 11 12 13 14 15"},
    {25, 3, 1, M(wxgen.patbits[2]), "16 17 18 19 20 21 22 23"},
    {25, 4, 1, M(wxgen.patbits[3]), "24 25 26 27 28 29 30 31"},
    {25, 5, 1, M(wxgen.patbits[4]), "32 33 34 35 36 37 38 39"},
    {25, 6, 1, M(wxgen.patbits[5]), "40 41 42 43 44 45 46 47"},
    {25, 7, 1, M(wxgen.patbits[6]), "48 49 50 51 52 53 54 55"},
    {25, 8, 1, M(wxgen.patbits[7]), "56 57 58 59 60 61 62 63"},
    {25, 9, 1, M(wxgen.patbits[8]), "64 65 66 67 68 69 70 71"},
    {25, 10, 1, M(wxgen.patbits[9]), "72 73 74 75 76 77 78 79"},
    {25, 11, 1, M(wxgen.patbits[10]), "80 81 82 83 84 85 86 87"},
    {25, 12, 1, M(wxgen.patbits[11]), "88 89 90 91 92 93 94 95"},
    {25, 13, 1, M(wxgen.patbits[12]), "96 97 98 99 100 101 102 103"},
    {25, 14, 1, M(wxgen.patbits[13]), "104 105 106 107 108 109 110 111"},
    {25, 15, 1, M(wxgen.patbits[14]), "112 113 114 115 116 117 118 119"},
    {25, 16, 1, M(wxgen.patbits[15]), "120 121 122 123 124 125 126 127"},
    {25, 17, 1, M(wxgen.patbits[16]), "128 129 130 131 132 133 134 135"},
    {25, 18, 1, M(wxgen.patbits[17]), "136 137 138 139 140 141 142 143"},
    {25, 19, 1, M(wxgen.patbits[18]), "144 145 146 147 148 149 150 151"},
    {25, 20, 1, M(wxgen.patbits[19]), "152 153 154 155 156 157 158 159"},
    {25, 21, 1, M(wxgen.patbits[20]), "160 161 162 163 164 165 166 167"},
    {25, 22, 1, M(wxgen.patbits[21]), "168 169 170 171 172 173 174 175"},
    {25, 23, 1, M(wxgen.patbits[22]), "176 177 178 179 180 181 182 183"},
    {25, 24, 1, M(wxgen.patbits[23]), "184 185 186 187 188 189 190 191"},
    {25, 25, 1, M(wxgen.patbits[24]), "192 193 194 195 196 197 198 199"},
    {25, 26, 1, M(wxgen.patbits[25]), "200 201 202 203 204 205 206 207"},
    {25, 27, 1, M(wxgen.patbits[26]), "208 209 210 211 212 213 214 215"},
    {25, 28, 1, M(wxgen.patbits[27]), "216 217 218 219 220 221 222 223"},
    {25, 29, 1, M(wxgen.patbits[28]), "224 225 226 227 228 229 230 231"},
    {25, 30, 1, M(wxgen.patbits[29]), "232 233 234 235 236 237 238 239"},
    {25, 31, 1, M(wxgen.patbits[30]), "240 241 242 243 244 245 246 247"},
    {25, 32, 1, M(wxgen.patbits[31]), "248 249 250 251 252 253 254 255"},
    {25, 33, 1, M(wxgen.patbits[32]), "0 1 2 3 4 5 6 7"},
    {25, 34, 1, M(wxgen.patbits[33]), "8 9 10 11 12 13 14 15"},
    {25, 35, 1, M(wxgen.patbits[34]), "16 17 18 19 20 21 22 23"},
    {25, 36, 1, M(wxgen.patbits[35]), "24 25 26 27 28 29 30 31"},
    {25, 37, 1, M(wxgen.patbits[36]), "32 33 34 35 36 37 38 39"},
    {25, 38, 1, M(wxgen.patbits[37]), "40 41 42 43 44 45 46 47"},
    {25, 39, 1, M(wxgen.patbits[38]), "48 49 50 51 52 53 54 55"},
    {25, 40, 1, M(wxgen.patbits[39]), "56 57 58 59 60 61 62 63"},
    {25, 41, 1, M(wxgen.patbits[40]), "64 65 66 67 68 69 70 71"},
    {25, 42, 1, M(wxgen.patbits[41]), "72 73 74 75 76 77 78 79"},
    {25, 43, 1, M(wxgen.patbits[42]), "80 81 82 83 84 85 86 87"},
    {25, 44, 1, M(wxgen.patbits[43]), "88 89 90 91 92 93 94 95"},
    {25, 45, 1, M(wxgen.patbits[44]), "96 97 98 99 100 101 102 103"},
    {25, 46, 1, M(wxgen.patbits[45]), "104 105 106 107 108 109 110 111"},
    {25, 47, 1, M(wxgen.patbits[46]), "112 113 114 115 116 117 118 119"},
    {25, 48, 1, M(wxgen.patbits[47]), "120 121 122 123 124 125 126 127"},
    {25, 49, 1, M(wxgen.patbits[48]), "128 129 130 131 132 133 134 135"},
    {25, 50, 1, M(wxgen.patbits[49]), "136 137 138 139 140 141 142 143"},
    {25, 51, 1, M(wxgen.patbits[50]), "144 145 146 147 148 149 150 151"},
    {25, 52, 1, M(wxgen.patbits[51]), "152 153 154 155 156 157 158 159"},
    {25, 53, 1, M(wxgen.patbits[52]), "160 161 162 163 164 165 166 167"},
    {25, 54, 1, M(wxgen.patbits[53]), "168 169 170 171 172 173 174 175"},
    {25, 55, 1, M(wxgen.patbits[54]), "176 177 178 179 180 181 182 183"},
    {25, 56, 1, M(wxgen.patbits[55]), "184 185 186 187 188 189 190 191"},
    {25, 57, 1, M(wxgen.patbits[56]), "192 193 194 195 196 197 198 199"},
    {25, 58, 1, M(wxgen.patbits[57]), "200 201 202 203 204 205 206 207"},
    {25, 59, 1, M(wxgen.patbits[58]), "208 209 210 211 212 213 214 215"},
    {25, 60, 1, M(wxgen.patbits[59]), "216 217 218 219 220 221 222 223"},
    {25, 61, 1, M(wxgen.patbits[60]), "224 225 226 227 228 229 230 231"},
    {25, 62, 1, M(wxgen.patbits[61]), "232 233 234 235 236 237 238 239"},
    {25, 63, 1, M(wxgen.patbits[62]), "240 241 242 243 244 245 246 247"},
    {25, 64, 1, M(wxgen.patbits[63]), "248 249 250 251 252 253 254 255"},
    {26, 1, 1, M(bc.mainpal[0]), "3 4 5"},
    {26, 2, 1, M(bc.mainpal[1]), "6 7 8"},
    {26, 3, 1, M(bc.mainpal[2]), "9 10 11"},
    {26, 4, 1, M(bc.mainpal[3]), "12 13 14"},
    {26, 5, 1, M(bc.mainpal[4]), "15 16 17"},
    {26, 6, 1, M(bc.mainpal[5]), "18 19 20"},
    {26, 7, 1, M(bc.mainpal[6]), "21 22 23"},
    {26, 8, 1, M(bc.mainpal[7]), "24 25 26"},
    {26, 9, 1, M(bc.mainpal[8]), "27 28 29"},
    {26, 10, 1, M(bc.mainpal[9]), "30 31 32"},
    {26, 11, 1, M(bc.mainpal[10]), "33 34 35"},
    {26, 12, 1, M(bc.mainpal[11]), "36 37 38"},
    {26, 13, 1, M(bc.mainpal[12]), "39 40 41"},
    {26, 14, 1, M(bc.mainpal[13]), "42 43 44"},
    {26, 15, 1, M(bc.mainpal[14]), "45 46 47"},
    {26, 16, 1, M(bc.mainpal[15]), "48 49 50"},
    {26, 17, 1, M(bc.convpal[0]), "51 52 53"},
    {26, 18, 1, M(bc.convpal[1]), "54 55 56"},
    {26, 19, 1, M(bc.convpal[2]), "57 58 59"},
    {26, 20, 1, M(bc.convpal[3]), "60 61 62"},
    {26, 21, 1, M(bc.convpal[4]), "63 64 65"},
    {26, 22, 1, M(bc.convpal[5]), "66 67 68"},
    {26, 23, 1, M(bc.convpal[6]), "69 70 71"},
    {26, 24, 1, M(bc.convpal[7]), "72 73 74"},
    {26, 25, 1, M(bc.convpal[8]), "75 76 77"},
    {26, 26, 1, M(bc.convpal[9]), "78 79 80"},
    {26, 27, 1, M(bc.convpal[10]), "81 82 83"},
    {26, 28, 1, M(bc.convpal[11]), "84 85 86"},
    {26, 29, 1, M(bc.convpal[12]), "87 88 89"},
    {26, 30, 1, M(bc.convpal[13]), "90 91 92"},
    {26, 31, 1, M(bc.convpal[14]), "93 94 95"},
    {26, 32, 1, M(bc.convpal[15]), "96 97 98"},
    {27, 0, 1, M(bc.ntags), "12"},
    {28, 1, 1, K(bc.tagtab[0]), "TITL"},
    {28, 1, 2, K(bc.tagtab[1]), "REM_"},
    {28, 1, 3, K(bc.tagtab[2]), "CELL"},
    {28, 1, 4, K(bc.tagtab[3]), "ZERR"},
    {28, 1, 5, K(bc.tagtab[4]), "LATT"},
    {28, 1, 6, K(bc.tagtab[5]), "SYMM"},
    {28, 1, 7, K(bc.tagtab[6]), "SFAC"},
    {28, 1, 8, K(bc.tagtab[7]), "UNIT"},
    {28, 1, 9, K(bc.tagtab[8]), "L.S."},
    {28, 1, 10, K(bc.tagtab[9]), "FMAP"},
    {28, 2, 1, K(bc.tagtab[10]), "HK__"},
    {28, 2, 2, K(bc.tagtab[11]), "Q"},
    {29, 0, 1, M(wxgen.kept29), "291"},
    {29, 0, 2, M(wxgen.psback), "292"},
    {29, 0, 3, M(bc.wizconfirm), "293"},
    {29, 0, 4, M(bc.covradii), "294"},
    {30, 0, 1, M(bc.bnddefopt), "301"},
    {30, 0, 2, nullptr, "0"},
    {30, 0, 3, M(wxgen.rastpack), "303"},
    {30, 0, 4, M(bc.readdflt), "304"},
    {30, 0, 5, M(bc.prefflag1), "305"},
    {30, 0, 6, M(bc.prefflag3), "306"},
    {30, 0, 7, M(wxgen.prcheck1), "307"},
    {31, 0, 1, T(wxgen.impext[0]), "cif"},
    {31, 0, 2, T(wxgen.impext[1]), "res"},
    {31, 0, 3, T(wxgen.impext[2]), "ins"},
    {31, 0, 4, T(wxgen.impext[3]), "pdb"},
    {31, 0, 5, T(wxgen.impext[4]), "xyz"},
    {31, 0, 6, T(wxgen.impext[5]), "mol"},
    {31, 0, 7, T(wxgen.impext[6]), "ent"},
    {31, 0, 8, T(wxgen.impext[7]), "cc1"},
    {31, 0, 9, T(wxgen.impext[8]), "mop"},
    {31, 0, 10, T(wxgen.impext[9]), "out"},
    {31, 0, 11, T(wxgen.impext[10]), "dat"},
    {31, 0, 12, T(wxgen.impext[11]), "inp"},
    {31, 0, 13, T(wxgen.impext[12]), "cel"},
    {31, 0, 14, T(wxgen.impext[13]), "fdt"},
    {31, 0, 15, T(wxgen.impext[14]), "xtl"},
    {31, 0, 16, T(wxgen.impext[15]), "car"},
    {31, 0, 17, T(wxgen.impext[16]), "sdf"},
    {31, 0, 18, T(wxgen.impext[17]), "mo2"},
    {31, 0, 19, T(wxgen.impext[18]), "gjf"},
    {31, 0, 20, T(wxgen.impext[19]), "log"},
    {32, 0, 1, M(bc.coordcl), "3.25"},
    {32, 0, 2, M(bc.coordll), "4.5"},
    {32, 0, 3, nullptr, "323"},
    {32, 0, 4, M(bc.coordwhich), "324"},
    {32, 0, 5, M(bc.coordangles), "325"},
    {33, 0, 1, M(bc.markpicked), "331"},
    {33, 0, 2, M(wxgen.bmcache), "332"},
    {33, 0, 3, M(bc.cfgopt33), "333"},
    {33, 0, 4, M(bc.bndradsrc), "334"},
    {34, 0, 1, M(bc.sphradius), "3.125"},
    {34, 0, 2, M(bc.sphxyz), "0.25 0.375 0.5"},
    {34, 0, 5, M(bc.radfac), "1.0625"},
    {35, 0, 1, M(wxgen.prcolor), "351"},
    {35, 0, 2, M(wxgen.prback), "352"},
    {35, 0, 3, M(wxgen.kept35), "353"},
    {35, 0, 4, M(bc.bndpairs), "354"},
    {35, 0, 5, M(pdb.hide), "355"},
    {35, 0, 6, M(pdb.kept), "356 357 358"},
    {36, 0, 1, M(wxgen.prviaps), "361"},
    {36, 0, 2, M(bc.cfgopt36), "362"},
    {36, 0, 3, M(wxgen.prsetting), "363"},
    {36, 0, 4, M(wxgen.kept36), "364"},
    {36, 0, 5, M(bc.modesview), "365"},
    {37, 0, 1, H(wxgen.stcolback), "00A0B0C0"},
    {37, 0, 2, H(wxgen.stcolleft), "0000FF00"},
    {37, 0, 3, H(wxgen.stcolright), "000000FF"},
    {38, 0, 1, M(bc.dbauto), "381"},
    {38, 0, 2, M(bc.cfgopt38), "382"},
    {38, 0, 3, M(bc.itvolume), "383"},
    {38, 0, 4, M(bc.calcquery), "384"},
    {38, 0, 5, M(wxgen.kept38), "385"},
    {39, 0, 0, T(wxgen.datapath), "/home/user/orvex data"},
    {40, 0, 1, M(bc.bndcylmode), "401"},
    {40, 0, 2, M(bc.bndkeepold), "402"},
    {40, 0, 3, M(bc.cfgopt40c), "403"},
    {40, 0, 4, M(bc.impgenbonds), "404"},
    {40, 0, 5, M(bc.prefint1), "405"},
    {40, 0, 6, M(bc.readtfac), "406"},
    {40, 0, 7, M(bc.prefflag2), "407"},
    {40, 0, 8, M(bc.impbound), "408"},
    {40, 0, 9, M(bc.cfgopt40a), "409"},
    {40, 0, 10, M(bc.cfgopt40b), "410"},
    {41, 0, 1, M(bc.bndfrac), "1.125"},
    {41, 0, 2, M(bc.bndcylfac), "0.375"},
    {41, 0, 3, M(bc.bndcylrad), "0.0625"},
    {41, 0, 4, M(wxgen.fitfac), "0.9375"},
    {42, 0, 1, M(geninpval.molfrag), "1"},
    {42, 0, 2, M(geninpval.nonplot), "0"},
    {42, 0, 3, M(geninpval.incomplete), "1"},
    {42, 0, 4, M(geninpval.keeptherm), "0"},
    {42, 0, 5, M(geninpval.keepvec), "1"},
    {42, 0, 6, M(geninpval.orientation), "2"},
    {43, 0, 1, M(bc.skelcolmode), "1"},
    {43, 0, 2, M(bc.skelrotmode), "2"},
    {43, 0, 3, M(bc.skelrotmin), "433"},
    {44, 0, 1, M(bc.hbondson), "441"},
    {44, 0, 2, M(bc.nhbtypes), "3"},
    {45, 1, 1, M(bc.hbtab[0].type), "7"},
    {45, 1, 2, M(bc.hbtab[0].intermol), "1"},
    {45, 1, 3, M(bc.hbtab[0].dmin), "1.25"},
    {45, 1, 4, M(bc.hbtab[0].dmax), "2.5"},
    {45, 2, 1, M(bc.hbtab[1].type), "8"},
    {45, 2, 2, M(bc.hbtab[1].intermol), "0"},
    {45, 2, 3, M(bc.hbtab[1].dmin), "1.375"},
    {45, 2, 4, M(bc.hbtab[1].dmax), "2.625"},
    {45, 3, 1, M(bc.hbtab[2].type), "9"},
    {45, 3, 2, M(bc.hbtab[2].intermol), "2"},
    {45, 3, 3, M(bc.hbtab[2].dmin), "1.5"},
    {45, 3, 4, M(bc.hbtab[2].dmax), "3.125"},
    {46, 0, 1, M(wxgen.startwin.x), "461"},
    {46, 0, 2, M(wxgen.startwin.y), "462"},
    {46, 0, 3, M(wxgen.startwin.width), "463"},
    {46, 0, 4, M(wxgen.startwin.height), "464"},
    {46, 0, 5, M(wxgen.startwin.open), "0"},
    {47, 0, 1, M(bc.wpgraph.x), "471"},
    {47, 0, 2, M(bc.wpgraph.y), "472"},
    {47, 0, 3, M(bc.wpgraph.width), "473"},
    {47, 0, 4, M(bc.wpgraph.height), "474"},
    {47, 0, 5, M(bc.wpgraph.open), "1"},
    {48, 0, 1, M(bc.wppowder.x), "481"},
    {48, 0, 2, M(bc.wppowder.y), "482"},
    {48, 0, 3, M(bc.wppowder.width), "483"},
    {48, 0, 4, M(bc.wppowder.height), "484"},
    {48, 0, 5, M(bc.wppowder.open), "0"},
    {49, 0, 1, M(bc.wpprecess.x), "491"},
    {49, 0, 2, M(bc.wpprecess.y), "492"},
    {49, 0, 3, M(bc.wpprecess.width), "493"},
    {49, 0, 4, M(bc.wpprecess.height), "494"},
    {49, 0, 5, M(bc.wpprecess.open), "0"},
    {50, 0, 1, M(bc.wppowlist.x), "501"},
    {50, 0, 2, M(bc.wppowlist.y), "502"},
    {50, 0, 3, M(bc.wppowlist.width), "503"},
    {50, 0, 4, M(bc.wppowlist.height), "504"},
    {50, 0, 5, M(bc.wppowlist.open), "0"},
    {51, 0, 1, M(bc.wplistinp.x), "511"},
    {51, 0, 2, M(bc.wplistinp.y), "512"},
    {51, 0, 3, M(bc.wplistinp.width), "513"},
    {51, 0, 4, M(bc.wplistinp.height), "514"},
    {51, 0, 5, M(bc.wplistinp.open), "0"},
    {52, 0, 1, M(bc.wplistat.x), "521"},
    {52, 0, 2, M(bc.wplistat.y), "522"},
    {52, 0, 3, M(bc.wplistat.width), "523"},
    {52, 0, 4, M(bc.wplistat.height), "524"},
    {52, 0, 5, M(bc.wplistat.open), "0"},
    {53, 0, 1, M(bc.wplistface.x), "531"},
    {53, 0, 2, M(bc.wplistface.y), "532"},
    {53, 0, 3, M(bc.wplistface.width), "533"},
    {53, 0, 4, M(bc.wplistface.height), "534"},
    {53, 0, 5, M(bc.wplistface.open), "0"},
    {54, 0, 1, M(bc.wplisttot.x), "541"},
    {54, 0, 2, M(bc.wplisttot.y), "542"},
    {54, 0, 3, M(bc.wplisttot.width), "543"},
    {54, 0, 4, M(bc.wplisttot.height), "544"},
    {54, 0, 5, M(bc.wplisttot.open), "0"},
    {55, 0, 1, M(bc.wpcoord.x), "551"},
    {55, 0, 2, M(bc.wpcoord.y), "552"},
    {55, 0, 3, M(bc.wpcoord.width), "553"},
    {55, 0, 4, M(bc.wpcoord.height), "554"},
    {55, 0, 5, M(bc.wpcoord.open), "0"},
    {56, 0, 1, M(bc.wpcav.x), "561"},
    {56, 0, 2, M(bc.wpcav.y), "562"},
    {56, 0, 3, M(bc.wpcav.width), "563"},
    {56, 0, 4, M(bc.wpcav.height), "564"},
    {56, 0, 5, M(bc.wpcav.open), "0"},
    {57, 0, 1, M(bc.dbleft), "571"},
    {57, 0, 2, M(bc.dbright), "572"},
    {57, 0, 3, M(bc.dbfrag), "573"},
    {57, 0, 4, M(wxgen.mousetool), "1"},
    {57, 0, 5, M(wxgen.impsel), "575"},
    {57, 0, 6, M(wxgen.prviabm), "576"},
    {57, 0, 7, M(wxgen.kept57), "577"},
    {58, 0, 0, T(wxgen.datadir), "/home/user/structures/current"},
    {59, 0, 1, M(wxgen.textwin.x), "591"},
    {59, 0, 2, M(wxgen.textwin.y), "592"},
    {59, 0, 3, M(wxgen.textwin.width), "593"},
    {59, 0, 4, M(wxgen.textwin.height), "594"},
    {59, 0, 5, M(wxgen.textwin.open), "0"},
    {60, 0, 1, M(bc.wpcalcout.x), "601"},
    {60, 0, 2, M(bc.wpcalcout.y), "602"},
    {60, 0, 3, M(bc.wpcalcout.width), "603"},
    {60, 0, 4, M(bc.wpcalcout.height), "604"},
    {60, 0, 5, M(bc.wpcalcout.open), "605"},
    {61, 0, 1, M(wxgen.movieaxis), "611"},
    {61, 0, 2, M(wxgen.moviefps), "612"},
    {61, 0, 3, M(wxgen.moviedpi), "613"},
    {61, 0, 4, M(wxgen.moviedepth), "614"},
    {62, 0, 1, M(wxgen.moviestep), "6.25"},
    {62, 0, 2, M(wxgen.moviemax), "360.5"},
    {62, 0, 3, M(wxgen.moviesizex), "4.125"},
    {62, 0, 4, M(wxgen.moviesizey), "3.375"},
    {64, 0, 1, M(dffrct.font.show), "641"},
    {64, 0, 2, M(dffrct.font.size), "642"},
    {64, 0, 3, M(dffrct.font.opaque), "643"},
    {64, 0, 4, M(dffrct.font.sequence), "644"},
    {64, 0, 5, M(dffrct.font.savedint), "645"},
    {64, 0, 6, M(dffrct.font.weight), "646"},
    {64, 0, 7, M(dffrct.font.italic), "647"},
    {64, 0, 8, M(dffrct.font.underline), "648"},
    {64, 0, 9, M(dffrct.font.strikeout), "649"},
    {65, 0, 1, M(dffrct.font.xoff), "0.625"},
    {65, 0, 2, M(dffrct.font.yoff), "-0.75"},
    {66, 0, 1, C(dffrct.font.color), "64 65 66"},
    {66, 0, 4, C(dffrct.font.bgcolor), "67 68 69"},
    {67, 0, 0, T(dffrct.font.face), "Liberation Sans Narrow"},
    {68, 0, 1, M(wxgen.paperid), "681"},
    {68, 0, 2, M(bc.cfgopt68), "682"},
    {69, 0, 1, M(wxgen.marginright), "0.5"},
    {69, 0, 2, M(wxgen.marginleft), "0.625"},
    {69, 0, 3, M(wxgen.margintop), "0.75"},
    {69, 0, 4, M(wxgen.marginbottom), "0.875"},
    {69, 0, 5, M(bc.rotangle), "22.5"},
    {69, 0, 6, M(bc.strotangle), "3.25"},
    {70, 0, 1, M(wxgen.nosavequery), "701"},
    {70, 0, 2, M(wxgen.autorecalc), "702"},
    {71, 0, 1, M(wxgen.zmatwin.x), "711"},
    {71, 0, 2, M(wxgen.zmatwin.y), "712"},
    {71, 0, 3, M(wxgen.zmatwin.width), "713"},
    {71, 0, 4, M(wxgen.zmatwin.height), "714"},
    {71, 0, 5, M(wxgen.zmatwin.open), "0"},
    {72, 0, 1, M(vect.animate), "721"},
    {72, 0, 2, M(vect.frames), "722"},
    {72, 0, 3, M(wxgen.moviecycle), "2.5"},
    {72, 0, 4, M(bc.imptypesrc), "724"},
    {72, 0, 5, M(wxgen.checkxyz), "725"},
    {73, 0, 1, T(wxgen.impext[20]), "abc"},
    {73, 0, 2, T(wxgen.impext[21]), "defg"},
    {73, 0, 3, T(wxgen.impext[22]), "hi"},
    {73, 0, 4, T(wxgen.impext[24]), "j"},
    {74, 0, 1, M(bc.ingensys), "741"},
};

// Every field of DEFAULTS.
const LineField defaultsfields[] = {
    {1, 0, 1, M(bc.calcout), "11"},
    {1, 0, 2, M(bc.clinoon), "12"},
    {1, 0, 3, M(bc.noprint), "13 14 15 16 17 18"},
    {1, 0, 9, M(bc.calcoutcfg), "19 20"},
    {1, 0, 11, M(bc.interfrag), "21"},
    {1, 0, 12, M(bc.listangles), "22"},
    {2, 0, 1, M(wxgen.scalemode), "21"},
    {2, 0, 2, M(wxgen.autocentre), "22"},
    {3, 0, 1, M(wxgen.fixprscale), "0.3125"},
    {3, 0, 2, M(wxgen.fixpenscale), "0.4375"},
    {3, 0, 3, M(wxgen.fixscrscale), "0.5625"},
    {4, 0, 1, M(bc.crysatoms), "41"},
    {4, 0, 2, M(wxgen.perspon), "42"},
    {4, 0, 3, M(bc.backedges), "43"},
    {4, 0, 4, M(wxgen.stereo), "44"},
    {4, 0, 5, M(bc.fading), "45"},
    {4, 0, 6, M(bc.axcell), "46"},
    {5, 0, 1, M(bc.atomrims), "51"},
    {5, 0, 2, M(bc.bondrims), "52"},
    {5, 0, 3, M(bc.polyedges), "53"},
    {5, 0, 4, M(bc.shadeatoms), "54"},
    {5, 0, 5, M(bc.shadebonds), "55"},
    {5, 0, 6, M(bc.shadepolys), "56"},
    {5, 0, 7, M(bc.nshadezones), "24"},
    {5, 0, 8, M(bc.halfzones), "58"},
    {5, 0, 9, M(bc.initshades), "59"},
    {5, 0, 10, M(wxgen.stipbase), "60"},
    {5, 0, 11, M(bc.primdisp), "61"},
    {5, 0, 12, M(bc.celldashed), "62"},
    {6, 0, 1, M(bc.widthscr[1]), "61"},
    {6, 0, 2, M(bc.widthdot[1]), "62"},
    {6, 0, 3, M(bc.widthscr[2]), "63"},
    {6, 0, 4, M(bc.widthdot[2]), "64"},
    {6, 0, 5, M(bc.widthscr[3]), "65"},
    {6, 0, 6, M(bc.widthdot[3]), "66"},
    {6, 0, 7, M(bc.widthscr[0]), "67"},
    {6, 0, 8, M(bc.widthdot[0]), "68"},
    {7, 0, 1, M(bc.frontedgeshade), "71"},
    {7, 0, 2, M(bc.backedgeshade), "72"},
    {7, 0, 3, M(bc.axesshade), "73"},
    {7, 0, 4, M(bc.frontedgepen), "74"},
    {7, 0, 5, M(bc.backedgepen), "75"},
    {7, 0, 6, M(bc.axespen), "76"},
    {8, 0, 1, H(bc.frontedgecol), "00102030"},
    {8, 0, 2, H(bc.backedgecol), "00405060"},
    {9, 0, 1, H(bc.axescolor), "00708090"},
    {9, 0, 2, H(wxgen.backcolor), "00A0B0C1"},
    {10, 0, 1, M(wxgen.viewdist), "100.5"},
    {10, 0, 2, M(wxgen.dashlen), "0.0625"},
    {10, 0, 3, M(wxgen.dashratio), "0.4375"},
    {10, 0, 4, M(wxgen.stangle), "3.5"},
    {10, 0, 5, M(bc.fadefactor), "1.25"},
    {10, 0, 6, M(bc.axscale), "0.75"},
    {11, 0, 1, M(bc.darkangle), "35.5"},
    {11, 0, 2, M(bc.darkest), "0.125"},
    {11, 0, 3, nullptr, "0 0"},
    {12, 0, 1, M(bc.illumvec), "0.25 -0.5 0.75"},
    {12, 0, 4, M(bc.celldisp), "-0.125 0.375 -0.625"},
    {13, 0, 1, M(bc.ortnplane), "131"},
    {13, 0, 2, M(bc.ortndot), "132"},
    {13, 0, 3, M(bc.ortndash), "133"},
    {13, 0, 4, M(bc.ortnbond), "134"},
    {13, 0, 5, M(bc.ortspare), "135"},
    {13, 0, 6, M(bc.ortbw), "136"},
    {14, 0, 1, M(bc.orttaper), "0.875"},
    {14, 0, 2, M(bc.ellscal), "1.5"},
    {14, 0, 3, M(bc.ortda0), "0.125"},
    {14, 0, 4, M(bc.ortda1), "0.25"},
    {14, 0, 5, M(wxgen.perspx), "0.625"},
    {14, 0, 6, M(wxgen.perspy), "0.375"},
    {14, 0, 7, M(bc.ortdisp), "14.5"},
    {15, 0, 1, M(bc.lwedge), "0.005"},
    {15, 0, 2, M(bc.lwatom), "0.006"},
    {15, 0, 3, M(bc.lwbond), "0.007"},
    {15, 0, 4, M(bc.lwpoly), "0.008"},
    {16, 0, 1, M(wxgen.disph), "1.5"},
    {16, 0, 2, M(wxgen.dispv), "-2.25"},
    {17, 0, 1, M(bc.labpolyh), "171"},
    {17, 0, 2, M(bc.lablig), "172"},
    {17, 0, 3, M(bc.labnonplot), "173"},
    {17, 0, 4, M(bc.labmaxlet), "174"},
    {17, 0, 5, M(bc.polyatsph), "175"},
    {17, 0, 6, M(bc.ligandsph), "176"},
    {18, 0, 1, M(bc.polincomp), "181"},
    {18, 0, 2, M(bc.lwatomon), "182"},
    {18, 0, 3, M(bc.lwbondon), "183"},
    {18, 0, 4, M(bc.lwpolyon), "184"},
    {19, 0, 1, M(bc.polligrad), "0.1875"},
    {20, 0, 1, M(bc.autorotaxis), "201"},
    {20, 0, 2, M(bc.autorotinc), "202"},
    {20, 0, 3, M(bc.vibradmode), "203"},
    {20, 0, 4, M(bc.vibsecond), "204"},
    {21, 0, 1, M(wxgen.stepangle), "5.5"},
    {21, 0, 2, M(bc.vibconstrad), "0.3125"},
    {22, 0, 1, M(wxgen.titlelet.show), "221"},
    {22, 0, 2, M(wxgen.titlelet.size), "222"},
    {22, 0, 3, M(wxgen.titlelet.opaque), "223"},
    {22, 0, 4, M(wxgen.titlelet.sequence), "224"},
    {22, 0, 5, M(wxgen.titlelet.savedint), "225"},
    {22, 0, 6, M(wxgen.titlelet.weight), "226"},
    {22, 0, 7, M(wxgen.titlelet.italic), "227"},
    {22, 0, 8, M(wxgen.titlelet.underline), "228"},
    {22, 0, 9, M(wxgen.titlelet.strikeout), "229"},
    {23, 0, 1, M(wxgen.titlelet.xoff), "0.1875"},
    {23, 0, 2, M(wxgen.titlelet.yoff), "-0.25"},
    {24, 0, 1, C(wxgen.titlelet.color), "22 23 255"},
    {24, 0, 4, C(wxgen.titlelet.bgcolor), "128 24 25"},
    {25, 0, 0, T(wxgen.titlelet.face), "Title Face Bold"},
    {26, 0, 1, M(atmlet.show), "261"},
    {26, 0, 2, M(atmlet.size), "262"},
    {26, 0, 3, M(atmlet.opaque), "263"},
    {26, 0, 4, M(atmlet.sequence), "264"},
    {26, 0, 5, M(atmlet.savedint), "265"},
    {26, 0, 6, M(atmlet.weight), "266"},
    {26, 0, 7, M(atmlet.italic), "267"},
    {26, 0, 8, M(atmlet.underline), "268"},
    {26, 0, 9, M(atmlet.strikeout), "269"},
    {27, 0, 1, M(atmlet.xoff), "0.3125"},
    {27, 0, 2, M(atmlet.yoff), "0.4375"},
    {28, 0, 1, C(atmlet.color), "26 27 28"},
    {28, 0, 4, C(atmlet.bgcolor), "229 230 231"},
    {29, 0, 0, T(atmlet.face), "Atom Label Face"},
    {30, 0, 1, M(bndlet.show), "301"},
    {30, 0, 2, M(bndlet.size), "302"},
    {30, 0, 3, M(bndlet.opaque), "303"},
    {30, 0, 4, M(bndlet.sequence), "304"},
    {30, 0, 5, M(bndlet.savedint), "305"},
    {30, 0, 6, M(bndlet.weight), "306"},
    {30, 0, 7, M(bndlet.italic), "307"},
    {30, 0, 8, M(bndlet.underline), "308"},
    {30, 0, 9, M(bndlet.strikeout), "309"},
    {31, 0, 1, M(bndlet.xoff), "-0.5625"},
    {31, 0, 2, M(bndlet.yoff), "0.6875"},
    {32, 0, 1, C(bndlet.color), "30 31 32"},
    {32, 0, 4, C(bndlet.bgcolor), "233 234 235"},
    {33, 0, 0, T(bndlet.face), "Bond Label Face"},
    {34, 0, 1, M(axilet.show), "341"},
    {34, 0, 2, M(axilet.size), "342"},
    {34, 0, 3, M(axilet.opaque), "343"},
    {34, 0, 4, M(axilet.sequence), "344"},
    {34, 0, 5, M(axilet.savedint), "345"},
    {34, 0, 6, M(axilet.weight), "346"},
    {34, 0, 7, M(axilet.italic), "347"},
    {34, 0, 8, M(axilet.underline), "348"},
    {34, 0, 9, M(axilet.strikeout), "349"},
    {35, 0, 1, M(axilet.xoff), "0.8125"},
    {35, 0, 2, M(axilet.yoff), "-0.9375"},
    {36, 0, 1, C(axilet.color), "34 35 36"},
    {36, 0, 4, C(axilet.bgcolor), "237 238 239"},
    {37, 0, 0, T(axilet.face), "Axis Label Face"},
    {38, 0, 1, M(maglet.show), "381"},
    {38, 0, 2, M(maglet.size), "382"},
    {38, 0, 3, M(maglet.opaque), "383"},
    {38, 0, 4, M(maglet.sequence), "384"},
    {38, 0, 5, M(maglet.savedint), "385"},
    {38, 0, 6, M(maglet.weight), "386"},
    {38, 0, 7, M(maglet.italic), "387"},
    {38, 0, 8, M(maglet.underline), "388"},
    {38, 0, 9, M(maglet.strikeout), "389"},
    {39, 0, 1, M(maglet.xoff), "1.0625"},
    {39, 0, 2, M(maglet.yoff), "1.1875"},
    {40, 0, 1, C(maglet.color), "38 39 40"},
    {40, 0, 4, C(maglet.bgcolor), "241 242 243"},
    {41, 0, 0, T(maglet.face), "Magnetic Label Face"},
    {42, 0, 1, M(bc.vecstyle), "421"},
    {42, 0, 2, M(wxgen.stcolkind), "422"},
    {42, 0, 3, M(wxgen.stcolswap), "423"},
    {42, 0, 4, M(bc.magapply), "424"},
    {43, 0, 1, M(bc.vecsphinc), "0.0625"},
    {43, 0, 2, M(bc.vecarrinc), "0.125"},
    {43, 0, 3, M(bc.vecarrlen), "2.5"},
    {43, 0, 4, M(wxgen.stcolval), "0.875"},
    {44, 0, 1, M(bc.polopacity), "0.75"},
    {44, 0, 2, M(bc.polbackopq), "442"},
    {44, 0, 3, M(bc.stripefac), "0.625"},
    {44, 0, 4, M(bc.stripeson), "444"},
    {45, 0, 1, M(bc.stripewid), "0.03125"},
    {45, 0, 2, M(bc.gl3dsubdiv), "7"},
    {45, 0, 3, M(bc.ortnline), "453"},
    {45, 0, 4, M(bc.axproj), "454"},
    {45, 0, 5, M(bc.ortdispopt), "455"},
    {46, 0, 1, M(atmlet.usepsfont), "461"},
    {46, 0, 2, M(bndlet.usepsfont), "462"},
    {46, 0, 3, M(axilet.usepsfont), "463"},
    {46, 0, 4, M(wxgen.titlelet.usepsfont), "464"},
    {46, 0, 5, M(maglet.usepsfont), "465"},
    {47, 0, 0, T(atmlet.psfont), "Helvetica-Bold"},
    {48, 0, 0, T(bndlet.psfont), "Courier-Oblique"},
    {49, 0, 0, T(axilet.psfont), "Times-Roman"},
    {50, 0, 0, T(wxgen.titlelet.psfont), "Palatino-Italic"},
    {51, 0, 0, T(maglet.psfont), "Symbol"},
    {52, 0, 1, M(dffrct.thetamax), "52.5"},
    {52, 0, 2, M(dffrct.magnif), "1.25"},
    {52, 0, 3, M(dffrct.fwhm), "0.125"},
    {52, 0, 4, M(dffrct.linewid), "0.0075"},
    {52, 0, 5, M(dffrct.tthmax), "120.5"},
    {52, 0, 6, M(dffrct.tthmin), "5.75"},
    {52, 0, 7, M(dffrct.prangle), "25.5"},
    {52, 0, 8, M(dffrct.prinfac), "2.25"},
    {53, 0, 1, M(dffrct.xlambda), "1.5406"},
    {53, 0, 2, M(dffrct.betaint), "0.1875"},
    {53, 0, 3, M(dffrct.defaultb), "2.125"},
    {53, 0, 4, M(dffrct.prfactor), "1.375"},
    {53, 0, 5, M(dffrct.xtlfilm), "60.5"},
    {53, 0, 6, M(dffrct.prlambda), "0.7107"},
    {53, 0, 7, M(dffrct.nlambda), "1.0625"},
    {54, 0, 1, M(dffrct.powout), "541"},
    {54, 0, 2, M(dffrct.graphtype), "542"},
    {54, 0, 3, M(dffrct.anode), "543"},
    {54, 0, 4, M(dffrct.radiation), "544"},
    {54, 0, 5, M(dffrct.prgrid), "545"},
    {54, 0, 6, M(dffrct.praxis), "546 547 548"},
    {54, 0, 9, M(dffrct.prlevel), "549"},
    {54, 0, 10, M(dffrct.prfit), "550"},
    {55, 0, 1, M(dffrct.pattern), "551"},
    {55, 0, 2, M(dffrct.pranode), "552"},
    {55, 0, 3, M(bc.vibimpmode), "553"},
    {55, 0, 4, M(bc.showvec), "554"},
    {56, 0, 1, M(cav.surfpat), "561"},
    {56, 0, 2, M(cav.facepat), "562"},
    {56, 0, 3, M(cav.spacing), "0.375"},
    {56, 0, 4, M(cav.radius), "0.625"},
    {57, 0, 1, C(cav.outcolor), "57 58 255"},
    {57, 0, 4, C(cav.facecolor), "128 59 60"},
    {58, 0, 1, M(dffrct.degperin), "5.25"},
    {58, 0, 2, M(dffrct.prlp), "582"},
    {58, 0, 3, M(dffrct.prext), "583"},
    {58, 0, 4, M(dffrct.indexgr), "584"},
    {58, 0, 5, M(dffrct.powfixed), "585"},
    {59, 0, 1, M(bc.edgemode), "591"},
    {59, 0, 2, M(bc.ucshow), "592"},
    {59, 0, 3, M(bc.ucpattern), "593"},
    {59, 0, 4, M(bc.ucpen), "594"},
    {59, 0, 5, M(bc.axdashed), "595"},
    {59, 0, 6, M(bc.faceopac), "0.5"},
    {59, 0, 7, M(bc.ucopac), "0.625"},
    {59, 0, 8, M(bc.uc3drad), "0.0625"},
    {59, 0, 9, M(bc.uc3dstyle), "599"},
    {60, 0, 1, C(bc.facecol), "160 161 162"},
    {60, 0, 4, C(bc.ucfacecol), "163 164 165"},
    {60, 0, 7, C(bc.uccol), "166 167 168"},
    {61, 0, 1, M(bc.axoffset), "0.25"},
    {61, 0, 2, M(bc.axpos), "612"},
    {61, 0, 3, M(bc.axesgenmode), "613"},
    {61, 0, 4, M(bc.labsymnum), "614"},
    {61, 0, 5, M(bc.axoneend), "615"},
    {61, 0, 6, M(bc.bocolmode), "616"},
    {62, 0, 1, M(bc.defbond[0]), "0.125"},
    {62, 0, 2, M(bc.defbond[3]), "0.0025"},
    {62, 0, 3, M(bc.defbondi[4]), "623"},
    {62, 0, 4, M(bc.defbondi[3]), "624"},
    {63, 0, 1, M(bc.defbondi[0]), "631"},
    {63, 0, 2, M(bc.defbondi[1]), "632"},
    {63, 0, 3, M(bc.defbondi[2]), "633"},
    {63, 0, 4, C(bc.defbondi[5]), "63 64 65"},
    {63, 0, 7, C(bc.defbondi[6]), "250 251 252"},
    {64, 0, 1, M(poly3dnew.faces), "641"},
    {64, 0, 2, M(poly3dnew.edges), "642"},
    {64, 0, 3, M(poly3dnew.bonds), "643"},
    {64, 0, 4, M(poly3dnew.reserved1), "644"},
    {64, 0, 5, M(poly3dnew.edgecolsrc), "645"},
    {64, 0, 6, M(poly3dnew.material), "646"},
    {64, 0, 7, M(poly3dnew.edgeradius), "0.0625"},
    {64, 0, 8, M(poly3dnew.bondradius), "0.125"},
    {64, 0, 9, M(poly3dnew.reserved2), "0.25"},
};

// Members that hold something else than the file after reading (the table above names no
// member for these values): the screen starts in colour
// or black and white as the third value of line 13 says, and reading passes over the face
// of the spare lettering and the number of ligands.
const LineField scrptrafter[] = {
    {13, 0, 1, M(wxgen.bwscreen), "133"},
    {24, 0, 0, T(dlglet.face), "Kept face"},
    {32, 0, 3, M(bc.coordmax), "99"},
};

// Lines that are written back otherwise than the file holds them: besides the values above,
// the spherical boundary of line 34 is written as its four constants.
struct Rewritten {
  // Together they name a physical line in the same way as a LineField does, entry 0 being a plain
  // line. The pair must occur in the field table of the set, otherwise rewrittenfixture() throws.
  int line, entry;
  // The complete line as the writer gives it, compared exactly: leading and trailing blanks and
  // the number of decimals all matter.
  const char* text;
};
const Rewritten scrptrrewritten[] = {
    {13, 0, "133 132 133 134 135 136 137 138 139 140 "},
    {24, 0, "Kept face"},
    {32, 0, " 3.250000 4.500000 99 324 325 "},
    {34, 0, " 3.000000 0.000000 0.000000 0.000000 1.062500 "},
};

#undef M
#undef T
#undef C
#undef H
#undef K

// All that the tests need to know about one settings file, so that the same test bodies run on
// both sets. The field table does double duty: it gives the expected members and, through
// tablelines(), the order of the physical lines.
struct Fixture {
  // File name within the settings folder of the test data. It also ends the name of each
  // parameterised test, so it must be unique and hold nothing but letters, digits and underscores,
  // as googletest demands of such names.
  const char* file;
  // Gives the line table under test, the one handed to the reader, the writer and scramble().
  const SettingsSet& (*set)();
  // Must be complete and in file order, which TheTableNamesEveryValueOfTheFixtureOnce checks
  // against the file.
  std::vector<LineField> fields;
  // Members checked in addition to the fields after a read. These rows need a member function, as
  // wrongfields() calls it without looking for null.
  std::vector<LineField> after;
  // Lines for which the writer is expected to differ from the file. Every line that is not listed
  // here must come back character for character.
  std::vector<Rewritten> rewritten;
};

// The object is a function-local static: it is built on the first call and stays at one address
// for the rest of the run. The tests depend on that, since their parameter is a pointer to it.
const Fixture& scrptr() {
  // The vectors are copies of the tables above, so a change to a table needs no change here.
  static const Fixture f{"SCRPTR", scrptrset, {std::begin(scrptrfields), std::end(scrptrfields)},
                         {std::begin(scrptrafter), std::end(scrptrafter)},
                         {std::begin(scrptrrewritten), std::end(scrptrrewritten)}};
  return f;
}

// Like scrptr(), but with no extra members and no rewritten lines: DEFAULTS must come back from
// the writer exactly as the file has it.
const Fixture& defaults() {
  static const Fixture f{"DEFAULTS", defaultsset, {std::begin(defaultsfields), std::end(defaultsfields)}, {}, {}};
  return f;
}

// Splits text at line ends. A line end after the last line adds no empty line, while a blank line
// in the middle is kept, as it counts as a physical line: "a\n\nb\n" gives "a", "" and "b". Both
// the file and the output of the writer go through here, so a line end that one of them lacks at
// the very end makes no difference.
std::vector<std::string> physicallines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The lines of the settings file, read afresh on each call, so a caller may change its copy. The
// build must define ORVEX_TESTDATA_DIR. A file that cannot be opened raises no error here and
// gives an empty list, which the size check in TheTableNamesEveryValueOfTheFixtureOnce reports.
std::vector<std::string> fixturelines(const Fixture& f) {
  std::ifstream in(std::string(ORVEX_TESTDATA_DIR) + "/settings/" + f.file);
  std::stringstream s;
  // Copies the whole file at once, blanks and line ends unchanged, which the exact comparison with
  // the written lines needs.
  s << in.rdbuf();
  return physicallines(s.str());
}

// The table lists the physical lines in file order: (line, entry) of each.
std::vector<std::pair<int, int>> tablelines(const std::vector<LineField>& fields) {
  // One pair per physical line, in the order of the rows. The index in this list is the index in
  // fixturelines(), and the tests use the two side by side.
  std::vector<std::pair<int, int>> out;
  for (const LineField& f : fields)
    if (out.empty() || out.back() != std::make_pair(f.line, f.entry)) out.emplace_back(f.line, f.entry);
  return out;
}

std::size_t physicalindex(const Fixture& f, int line, int entry) {
  std::vector<std::pair<int, int>> order = tablelines(f.fields);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == std::make_pair(line, entry)) return i;
  // A line that is not in the table gives an index one past the end. The callers use at() with it,
  // so a mistyped line number throws instead of changing some other line.
  return order.size();
}

// The records as start-up leaves them, then every field a line reads set to a value that no
// line holds, and the fields reading passes over set to the values the tables expect.
void beforereading(const Fixture& f) {
  // The records are global and keep what the last read left in them. Without a reset before each
  // read the result of one test would depend on those before it.
  startup::resetrecords();
  initatoms();
  // Must come after the reset, which would undo it, and before the read. A field that the reader
  // misses then keeps a wrong value and is reported; otherwise it could still hold the right one
  // from an earlier read of the same file.
  scramble(f.set());
  std::snprintf(dlglet.face, sizeof dlglet.face, "Kept face");
  bc.coordmax = 99;
}

std::string where(const LineField& f) {
  return "line " + std::to_string(f.line) + (f.entry ? "_" + std::to_string(f.entry) : "") + " field " +
         std::to_string(f.position);
}

// The ways a read of `lines` differs from the fixture's fields.
std::vector<std::string> wrongfields(const Fixture& f, const std::vector<std::string>& lines) {
  beforereading(f);
  std::vector<std::string> wrong;
  // readsettext() gives 0 when all went well, otherwise the number of the line that failed. A
  // failure does not end the check: the fields are compared all the same, so the list can hold
  // this message and the wrong members together.
  if (int failed = readsettext(f.set(), lines)) wrong.push_back("line " + std::to_string(failed) + " failed its check");
  auto check = [&wrong](const LineField& field) {
    std::string got = field.member();
    if (got != field.value) wrong.push_back(where(field) + ": " + got + " instead of " + field.value);
  };
  // Values that the reader passes over have no member to look at, so a wrong one among them goes
  // unreported here.
  for (const LineField& field : f.fields)
    if (field.member) check(field);
  // These rows come after the fields, so their messages stand last in the list.
  for (const LineField& field : f.after) check(field);
  return wrong;
}

// What the writer should produce: the lines of the file with the listed ones replaced. Replacing
// by index leaves the number of lines unchanged, so the size comparison in the writer test still
// speaks for the file.
std::vector<std::string> rewrittenfixture(const Fixture& f) {
  std::vector<std::string> lines = fixturelines(f);
  for (const Rewritten& r : f.rewritten) lines.at(physicalindex(f, r.line, r.entry)) = r.text;
  return lines;
}

// The parameter is a pointer to one of the two fixtures, so the tables are shared by the tests and
// not copied for each.
class EveryLine : public ::testing::TestWithParam<const Fixture*> {
 protected:
  // As a member it is in place before the test body starts and stays until the body has ended, so
  // it covers every read in a test. Tests outside this class that read swapped values have to make
  // their own.
  ScopedScriptedUi ui;  // the limit messages of swapped counts
};

// Each test runs once per set and carries the file name at its end, as in
// Sets/EveryLine.EachFieldReachesItsMember/SCRPTR, so a failure shows at once which file it
// concerns.
INSTANTIATE_TEST_SUITE_P(Sets, EveryLine, ::testing::Values(&scrptr(), &defaults()),
                         [](const ::testing::TestParamInfo<const Fixture*>& p) { return std::string(p.param->file); });

}  // namespace

// Checks the table against the file without reading anything into the records. The other tests
// take the table as the truth, so if this one fails it should be put right first: a value without
// a row would be a value that no test looks at.
TEST_P(EveryLine, TheTableNamesEveryValueOfTheFixtureOnce) {
  const Fixture& f = *GetParam();
  std::vector<std::string> lines = fixturelines(f);
  std::vector<std::pair<int, int>> order = tablelines(f.fields);
  // Has to stop the test, as the loop below uses the index of a file line to look up its row pair.
  // Beyond this check the two lists are known to be equally long.
  ASSERT_EQ(lines.size(), order.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(order[i].first) + "_" + std::to_string(order[i].second));
    if (i > 0) {
      // Equal numbers are allowed, because the entries of a family share theirs.
      EXPECT_LE(order[i - 1].first, order[i].first);
    }
    // Starts from the words of the line as the file has them. Each row is entered with its first
    // position and its value text, and the complete line is judged after the last row.
    fieldtexts::LineCover cover(words(lines[i]));
    bool isname = false;
    for (const LineField& field : f.fields) {
      if (field.line != order[i].first || field.entry != order[i].second) continue;
      // Position 0 makes the whole line one value, which may contain blanks. It is therefore
      // compared in one piece, apart from the blanks around it, and not word by word.
      if (field.position == 0) {
        isname = true;
        EXPECT_EQ(trimblanks(lines[i]), field.value);
      } else {
        cover.row(field.position, field.value);
      }
    }
    // The words of a name line were never entered in the cover, so asking for completeness there
    // would fail on a correct line.
    if (!isname) cover.expectcomplete();
  }
}

// Reads the unchanged file and expects each member to hold its own value. As the values within a
// line differ, a member that received its neighbour's value shows up.
TEST_P(EveryLine, EachFieldReachesItsMember) {
  std::vector<std::string> wrong = wrongfields(*GetParam(), fixturelines(*GetParam()));
  // The text after the check is put together only if the check fails. Taking the first element is
  // therefore allowed, as the list then has at least one.
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, the first: " << wrong.front();
}

// Reads the file and writes it back, so it tests the format of each line as well as the order of
// its fields: number of decimals, blanks between values and the text of the names.
TEST_P(EveryLine, TheWriterGivesTheFileBack) {
  const Fixture& f = *GetParam();
  // This is more than a check: the call fills the records that settextfile() writes in the next
  // step. If the read went wrong the test stops, since each wrong member would be reported a
  // second time as a wrong line.
  ASSERT_TRUE(wrongfields(f, fixturelines(f)).empty());
  std::vector<std::string> got = physicallines(settextfile(f.set()));
  std::vector<std::string> expected = rewrittenfixture(f);
  // Goes on after a difference in size, so that the first line that is out of step is shown as
  // well.
  EXPECT_EQ(got.size(), expected.size());
  // The shorter list sets the end, so neither is read past its end when the sizes differ.
  for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    EXPECT_EQ(got[i], expected[i]) << "physical line " << i + 1;
}

// Turns the question round: it puts faults into the file and expects wrongfields() to see each of
// them. This shows that the values were chosen well enough to tell neighbouring fields apart. Each
// swap costs a full reset and read of the set, so the run time grows with the number of values.
TEST_P(EveryLine, AnyTwoNeighbouringValuesSwappedAreFound) {
  const Fixture& f = *GetParam();
  // Kept constant as the starting point; every swap works on a copy, so one fault at a time is in
  // the lines.
  const std::vector<std::string> lines = fixturelines(f);
  std::vector<std::pair<int, int>> order = tablelines(f.fields);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool isname = false;
    for (const LineField& field : f.fields)
      isname = isname || (field.line == order[i].first && field.entry == order[i].second && field.position == 0);
    // A name line is one value even if it has several words, so there are no neighbouring fields
    // in it to exchange.
    if (isname) continue;
    std::vector<std::string> w = words(lines[i]);
    for (std::size_t a = 0; a + 1 < w.size(); ++a) {
      if (w[a] == w[a + 1]) continue;  // no change to find
      std::vector<std::string> swapped = w;
      std::swap(swapped[a], swapped[a + 1]);
      std::vector<std::string> changed = lines;
      changed[i].clear();
      // The line is put together anew with one blank before each word, so "1 2 3" with the first
      // pair swapped becomes " 2 1 3". The columns of the file are lost, so the line must be
      // readable by its blanks alone.
      for (const std::string& word : swapped) changed[i] += " " + word;
      EXPECT_FALSE(wrongfields(f, changed).empty())
          << "line " << order[i].first << "_" << order[i].second << " values " << a + 1 << " and " << a + 2;
    }
  }
}

// One swap followed to its exact messages. The test above accepts any difference; this one shows
// that the right two fields are named and that nothing else in the set is disturbed.
TEST(EveryLineSwapped, DefaultsLine59WithTwoValuesExchangedIsFound) {
  // This test does not use the EveryLine class, so it needs its own scripted user interface during
  // the read.
  ScopedScriptedUi ui;
  std::vector<std::string> lines = fixturelines(defaults());
  std::size_t i = physicalindex(defaults(), 59, 0);
  // Makes sure that the line replaced next is the expected one and that the new text differs from
  // it in the two swapped values alone. If the file is changed, both texts have to follow.
  ASSERT_EQ(lines.at(i), "591 592 593 594 595   0.5000   0.6250   0.0625 599");
  // Exchanges the values of bc.faceopac and bc.ucopac, the sixth and seventh of the line. Both are
  // fractions between 0 and 1.
  lines[i] = "591 592 593 594 595   0.6250   0.5000   0.0625 599";
  std::vector<std::string> wrong = wrongfields(defaults(), lines);
  // Messages come in the order of the table, and the values appear as the members show them, 0.625
  // and not 0.6250. The comparison of the complete lists also fails if there is a third message.
  const std::vector<std::string> expected = {"line 59 field 6: 0.625 instead of 0.5",
                                             "line 59 field 7: 0.5 instead of 0.625"};
  EXPECT_EQ(wrong, expected);
}

// Does for the configuration groups what the tests above do for the files, limited to a few lines:
// the texts go into a store in memory, are read into the records, compared there and written to a
// second store. The file tables cannot cover these values, because the files do not hold them.
TEST(EveryLineGroups, ValuesOnlyTheGroupsHold) {
  // The thermal-motion and drawing-mode lines of DEFAULTS, the last values of SCRPTR lines 70
  // and 74, and the two DEFAULTS lines whose group value has a format of its own.
  struct Value {
    const SettingsSet& (*set)();
    // Name of the set, a slash and the line number with two digits. The same key is used to put
    // the text in and to look up what was written.
    const char* key;
    // Serves as input and as expected output, so it must be exactly in the format of the writer,
    // blanks and exponents included.
    const char* text;
  };
  const Value values[] = {
      {defaultsset, "defaults/line01", " 11 12 13 14 15 16 17 18 19 20 21 22"},
      {defaultsset, "defaults/line12", "0.250000 -0.500000 0.750000 -0.125000 0.375000 -0.625000"},
      {defaultsset, "defaults/line65",
       "  1.01000e+02   1.02000e+03   1.03000e+01   1.04000e+00   1.05000e+00   1.06000e+00   1.07000e+01"},
      {defaultsset, "defaults/line66", "661 662 663 664 665 666 667"},
      {scrptrset, "scrptr/line70", "701 702 703"},
      {scrptrset, "scrptr/line74", "741 742 743"},
  };
  // Like a LineField but without a place in a line, since the values of several lines are checked
  // together.
  struct Member {
    std::string (*member)();
    const char* value;
  };
  const Member members[] = {
      {FT_NUMBER(bc.calcout), "11"},       {FT_NUMBER(bc.listangles), "22"},   {FT_NUMBER(bc.illumvec), "0.25 -0.5 0.75"},
      {FT_NUMBER(bc.celldisp), "-0.125 0.375 -0.625"},
      {FT_NUMBER(therm.tlow), "101"},      {FT_NUMBER(therm.thigh), "1020"},   {FT_NUMBER(therm.tinc), "10.3"},
      {FT_NUMBER(therm.motscale), "1.04"}, {FT_NUMBER(therm.fontfac), "1.05"}, {FT_NUMBER(therm.drawscale), "1.06"},
      {FT_NUMBER(therm.minfreq), "10.7"},  {FT_NUMBER(therm.frames), "661"},   {FT_NUMBER(therm.savedint), "662"},
      {FT_NUMBER(therm.cycles), "663"},    {FT_NUMBER(therm.showtemp), "664"}, {FT_NUMBER(therm.opaque), "665"},
      {FT_NUMBER(wxgen.drawmode), "666"},  {FT_NUMBER(bc.dispmode), "667"},
      {FT_NUMBER(wxgen.nosavequery), "701"}, {FT_NUMBER(wxgen.autorecalc), "702"}, {FT_NUMBER(wxgen.nohwgl), "703"},
      {FT_NUMBER(bc.ingensys), "741"},     {FT_NUMBER(wxgen.haltquery), "742"}, {FT_NUMBER(wxgen.listfontsize), "743"},
  };
  // The same order as in beforereading(): reset first, then scramble, then read. That function is
  // not used because it scrambles a single set, and calling it for each in turn would reset the
  // first again. The two members it sets by hand play no part here.
  startup::resetrecords();
  initatoms();
  // Both sets are scrambled before either is read. Scrambling the second one after reading the
  // first could overwrite members that had just been read.
  for (const SettingsSet* set : {&scrptrset(), &defaultsset()}) scramble(*set);
  MemoryConfigStore group;
  // An entry for each set as a whole, beside those for its lines. Its text is not one of the
  // values checked below.
  group.values["scrptr/beginningscrptr"] = "present";
  group.values["defaults/beginningdefaults"] = "present";
  for (const Value& v : values) group.values[v.key] = v.text;
  for (const SettingsSet* set : {&scrptrset(), &defaultsset()}) {
    // The store holds two lines of SCRPTR and four of DEFAULTS. The expected result of 0 thus also
    // says that the absence of all other lines is no failure.
    GroupRead r = readsetgroup(*set, group);
    EXPECT_EQ(r.failed, 0) << set->file;
  }
  // Both sets have been read by now, so a value that the second read spoiled would show here. The
  // check must come before the writing, so that it speaks for the reader alone.
  for (const Member& m : members) EXPECT_EQ(m.member(), m.value);

  // A second, empty store: had the first been used again, the texts put in above would still be
  // there and a line that the writer left out would seem correct.
  MemoryConfigStore written;
  // Stops at the first set that cannot be written, as the comparison below would then report lines
  // that were never produced.
  for (const SettingsSet* set : {&scrptrset(), &defaultsset()}) ASSERT_TRUE(writesetgroup(*set, written));
  // A key that was not written is looked up as an empty text and so fails the comparison. Only
  // these six keys are compared; whatever else the writer stores is not looked at.
  for (const Value& v : values) EXPECT_EQ(written.values[v.key], v.text) << v.key;
}
