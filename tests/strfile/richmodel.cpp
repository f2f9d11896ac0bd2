/*
 * Fills the global structure model with a broad set of values, then turns such a model into keyed
 * values that can be compared. buildrich starts from the model of buildnacl, sizes the arrays
 * before writing into them, sets the shared part and lets the chosen variant finish the job.
 * capturefields walks the record table and copies the fields it reaches into a FieldValues, so a
 * capture stays valid after the globals change. Capture one model before building or reading the
 * next, then pass both captures to differences, which returns one line of text per mismatch.
 */
#include "tests/strfile/richmodel.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "strfile/layout.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/require.h"

namespace {

// Cuts s to n - 1 characters and terminates it, so n has to be the size of the destination array.
// Bytes after the terminator keep their old contents.
void text(char* dst, std::size_t n, const char* s) { std::snprintf(dst, n, "%s", s); }

// The number base makes the letterings differ from one another: base 3 gives savedint 0, opaque 1,
// size 11, xoff 0.375 and yoff -0.1875. The offsets are multiples of 1/16, which a double holds
// exactly.
void lettering(_letter& l, int base, const char* face, const char* ps) {
  l.show = 1;
  l.savedint = base % 3;
  l.sequence = 1;
  l.opaque = base % 2;
  l.usepsfont = 1;
  l.weight = 40;
  l.italic = 1;
  l.underline = 0;
  l.strikeout = 1;
  l.size = 8 + base;
  l.xoff = 0.125 * base;
  l.yoff = -0.0625 * base;
  l.color = rgb2cref(10 * base, 255 - base, 128);
  l.bgcolor = rgb2cref(255, 255, base);
  text(l.face, sizeof l.face, face);
  text(l.psfont, sizeof l.psfont, ps);
}

// k must not be zero because diffuse divides by it. With k = 5 the values are ambient 0.5, diffuse
// 0.18, emission 0.05 and shininess 25.
void material(_mater& m, double k) {
  m.ambient = 0.1 * k;
  m.diffuse = 0.9 / k;
  m.specular = 0.5;
  m.emission = 0.01 * k;
  m.shininess = 20 + k;
}

}  // namespace

// Writes the globals directly and returns nothing, so a later call replaces the model. The folder
// goes into the stored file names, and the Slice variant also creates two files there.
void buildrich(RichVariant variant, const std::string& folder) {
  buildnacl();
  std::snprintf(wxgen.title, sizeof wxgen.title, "Rock salt with everything set - test 2");

  // ---- input atoms with their parallel arrays
  pdb.present = 1;
  require(nalinat(14), "nalinat");
  bc.natom = 4;
  // The labels cover an empty one and one of seven characters, which text cuts if the field is
  // shorter.
  const char* labels[4] = {"Na1", "Cl1", "", "Ow7abcd"};
  for (int i = 0; i < 4; ++i) {
    _inat& a = inat[i];
    text(a.label, sizeof a.label, labels[i]);
    // Gives the types 11, 14, 17 and 20. The bond, polyhedron and angle entries further down refer
    // to 11, 14 and 17, so change them together.
    a.type = 11 + 3 * i;
    a.xyz[0] = 0.125 * i;
    a.xyz[1] = 0.5 - 0.0625 * i;
    // One third has no finite decimal form, so this coordinate cannot survive being written as
    // decimal text unchanged. differences allows for that with a relative tolerance.
    a.xyz[2] = 1.0 / 3.0 + i;
    a.radius = 1.02 + 0.25 * i;
    a.linewidth = 0.002;
    a.hachspace = 0.1 + 0.01 * i;
    a.shubnikov = i % 2;
    a.rimpat = 15 - i;
    a.fillpat = i;
    a.pen = 1 + i;
    a.hachpat = i % 7;
    a.useshade = i % 2;
    a.rimcol = rgb2cref(i, 2 * i, 255);
    // The product is taken before the remainder, which gives 0, 64, 128 and 192 for the green
    // part.
    a.fillcol = rgb2cref(128, 64 * i % 256, 255 - i);
  }
  require(nalelip(14), "nalelip");
  bc.hastfac = 1;
  for (int i = 0; i < 4; ++i) {
    _elip& e = elip[i];
    // The last atom gets another tftype than the first three, so both values occur in one model.
    e.tftype = i == 3 ? 6 : 8;
    for (int k = 0; k < 6; ++k) e.coef[k] = 0.01 * (i + 1) + 0.001 * k;
    for (int k = 0; k < 12; ++k) e.eigen[k] = 0.5 + 0.05 * k + 0.01 * i;
  }
  require(nalatvec(14), "nalatvec");
  for (int i = 0; i < 4; ++i) {
    atvec[i].comp[0] = 1.5 * i;
    atvec[i].comp[1] = -0.5;
    atvec[i].comp[2] = 0.25 + i;
    atvec[i].length = 2.0 + i;
  }
  const char chains[4] = {'A', 'B', ' ', 'Z'};
  for (int i = 0; i < 4; ++i) {
    _pdbat& p = pdbat[i];
    p.serial = 100 + i;
    p.kind = i % 3;
    p.resseq = 7 * i;
    text(p.resname, sizeof p.resname, i == 2 ? "HOH" : "GLY");
    p.chain = chains[i];
    p.icode = i == 1 ? 'X' : ' ';
    p.altloc = ' ';
  }

  // ---- bonds and polyhedra
  require(ialinbo(6), "ialinbo");
  bc.nbond = 2;
  // Copies the whole first entry, so fields not assigned below equal those of entry 0. The copy
  // has to come before the assignments or it would overwrite them.
  inbo[1] = inbo[0];
  inbo[1].type1 = 14;
  inbo[1].type2 = 14;
  inbo[1].dmax = 2.75;
  inbo[1].dmin = 1.25;
  inbo[1].intermol = 1;
  inbo[1].dashed = 1;
  inbo[1].rimcol = rgb2cref(1, 2, 3);
  inbo[1].fillcol = rgb2cref(250, 128, 0);
  require(ialinpo(5), "ialinpo");
  bc.npoly = 1;
  _inpo& p = inpo[0];
  p.cn = 6;
  p.central = 11;
  // Fills all seven slots: 17, 18 and then five zeros, so no older ligand remains.
  for (int k = 0; k < 7; ++k) p.ligands[k] = k < 2 ? 17 + k : 0;
  p.dmax = 3.1;
  p.linewidth = 0.003;
  p.rimpat = 15;
  p.fillpat = 7;
  p.pen = 2;
  p.hachpat = 3;
  p.useshade = 1;
  p.hachspace = 0.2;
  p.rimcol = rgb2cref(0, 0, 0);
  p.fillcol = rgb2cref(200, 100, 50);

  // ---- connectivity, deletions and hidden labels
  require(nalibc(12), "nalibc");
  bc.conntab = 2;
  bc.ibctab[0] = {1, 2, 0};
  bc.ibctab[1] = {2, 3, 0};
  bc.nconnrec = 0;
  require(ialxad(20), "ialxad");
  bc.nxad = 9;
  for (int k = 0; k < 9; ++k) bc.xad[k] = 1000011 + 1000 * k;
  require(ialxld(20), "ialxld");
  bc.nxld = 5;
  for (int k = 0; k < 5; ++k) bc.xld[k] = 2000021 + 7 * k;
  bc.ninang = 2;
  // The list is grown before its entries are assigned, while ninang holds the number in use. The
  // angdel, bondel, planegen, cylgen and frag lists follow the same pattern.
  growlist(inang, bc.inangcap, 5);
  inang[0] = {11, 120.5, 3.25};
  inang[1] = {17, 95.0, 2.5};
  bc.anglabdec = 2;
  bc.anglabblank = 0.05;
  bc.anglabfrac = 0.75;
  bc.anglabwid = 0.125;
  bc.nangdel = 2;
  growlist(angdel, bc.angdelcap, 5);
  angdel[0] = {{1000011, 2000021, 3000031}};
  angdel[1] = {{4000041, 5000051, 6000061}};
  bc.nbondel = 1;
  growlist(bondel, bc.bondelcap, 5);
  bondel[0] = {{7000071, 8000081}};
  bc.nmovelist = 3;
  // The last value is zero in the first two entries and set in the third. For k = 2 the entry
  // reads -1, 2, 0.75, -1.5, 1000013, 2000021, 3000031.
  for (int k = 0; k < 3; ++k) movelist[k] = {-1, k, 0.25 * (k + 1), -1.5, 1000011.0 + k, 2000021.0, k == 2 ? 3000031.0 : 0};

  // ---- symmetry: magnetic flags and signs
  bc.magsym = 1;
  bc.nsymmat = 24;
  // Among the first 24 operations, numbers 0, 3, 6 up to 21 get -1 and the others 1. The rest of
  // the table is zeroed, so no spin from an earlier model stays behind.
  for (int k = 0; k < MAXSYMOP; ++k) smat[k].spin = k < 24 ? (k % 3 ? 1 : -1) : 0;
  // Sets flags 1, 5, 9, 13 and 17 and clears the other thirteen.
  for (int k = 0; k < 18; ++k) bc.sgflags[k] = k % 4 == 1;
  bc.magflags[0] = 1;
  bc.magflags[4] = 1;
  bc.magaxes = 1;
  bc.cartsym = 1;
  // The file name contains a blank on purpose of the value itself: a reader that splits at blanks
  // would lose its second half. The file is not created here.
  text(bc.cartsymfile, sizeof bc.cartsymfile, (folder + "/cart sym.mat").c_str());

  // ---- forms
  bc.nformbnd = 3;
  // The first index of infm separates two lists: row 1 goes with the count nformbnd, row 0 with
  // nformdisp.
  infm[1][0] = {2.5, {1, 0, 0}};
  infm[1][1] = {3.0, {1, 1, 1}};
  infm[1][2] = {2.75, {-1, 0, 2}};
  bc.dispformmode = 1;
  bc.nformdisp = 2;
  infm[0][0] = {1.25, {1, 1, 0}};
  infm[0][1] = {4.5, {0, 0, 1}};
  bc.facesymdisp = 1;
  bc.facesymbnd = 2;
  bc.bndoption = 2;

  // ---- lettering, lights, materials, diffraction, cavities
  lettering(atmlet, 1, "DejaVu Sans", "Helvetica-Bold");
  lettering(maglet, 2, "times", "Times-Italic");
  lettering(bndlet, 3, "Liberation Mono", "Courier");
  lettering(axilet, 4, "helvetica", "Helvetica");
  lettering(wxgen.titlelet, 5, "Nimbus Roman No9 L", "Times-Roman");
  lettering(anglet, 6, "courier", "Courier-Oblique");
  wxgen.nlights = 3;
  for (int l = 0; l < 3; ++l) {
    for (int k = 0; k < 3; ++k) {
      // The largest value is 0.25 * (2 + 2) = 1.0, so the colour parts stay within 0 to 1.
      ligt[l].rgb[k] = 0.25 * (l + k);
      ligt[l].atten[k] = k == 0 ? 1.0 : 0.01 * l;
      ligt[l].pos[k] = -0.2 + 0.1 * (k + l);
    }
    ligt[l].type = l;
  }
  material(matera, 1);
  material(materb, 2);
  material(materp, 3);
  material(materl, 4);
  material(materpr, 5);
  dffrct.thetamax = 55;
  dffrct.anode = 5;
  dffrct.xlambda = 0.7093;
  dffrct.praxis[0] = 1;
  dffrct.praxis[1] = 2;
  dffrct.praxis[2] = 0;
  dffrct.nlambda = 1.5;
  dffrct.powfixed = 1;
  cav.surfpat = 4;
  cav.facepat = 9;
  cav.spacing = 0.35;
  cav.radius = 1.2;
  cav.nofaces = 1;
  cav.ncells[0] = 2;
  cav.offset[2] = 0.5;
  cav.outcolor = rgb2cref(1, 1, 1);
  cav.facecolor = rgb2cref(254, 253, 252);
  bc.cavitydisp = 1;

  // ---- display values that the reading derives again keep the values it derives
  bc.gl3dstyle = 3;
  bc.gl3daxes = 1;
  bc.uc3dstyle = 1;
  bc.celldashed = 1;
  bc.axdashed = 1;
  bc.gl3daxrad = 0.06;
  bc.uc3drad = 0.06;
  bc.edgemode = 2;
  bc.ucshow = 3;
  bc.ucpattern = 9;
  bc.faceopac = 0.625;
  bc.facecol = rgb2cref(100, 150, 200);
  wxgen.drawmode = 3;
  wxgen.stereo = 1;
  bc.dispmode = 1;
  vect.frames = 24;
  wxgen.stepangle = 2.5;
  bc.calcout = 2;
  bc.axoffset = 0.5;
  bc.axpos = 2;
  bc.axesgenmode = 1;
  bc.axoneend = 1;
  bc.labsymnum = 1;
  bc.bocolmode = 2;
  bc.backedges = 1;
  wxgen.fogrear = 0.35;
  bc.ptgroupno = 32;
  bc.initrot[0] = 12.5;
  bc.initrot[2] = -30;
  bc.initroton = 1;

  // ---- vectors
  bc.hasvectors = 1;
  bc.showvec = 2;
  vect.rimpat = 3;
  vect.colsrc = 1;
  vect.radius = 0.05;
  vect.scale = 1.5;
  vect.factor2 = 0.75;
  vect.rimcol = rgb2cref(255, 0, 0);
  vect.fillcol = rgb2cref(0, 0, 255);

  // ---- protein display, planes, cylinders, 3-D polyhedra, thermal motion
  pdb.hide = 2;
  pdb.kept[0] = 4;
  pdb.kept[2] = -1;
  pdb.quickbond = 1;
  pdb.stickrad = 0.25;
  pdb.nresshow = 3;
  // resshow and chainshow are parallel by index. The numbers 12, 15, 7 are not sorted, so a change
  // of order shows up as a difference.
  pdb.resshow[0] = 12, pdb.chainshow[0] = 'A';
  pdb.resshow[1] = 15, pdb.chainshow[1] = 'B';
  pdb.resshow[2] = 7, pdb.chainshow[2] = 'A';
  bc.nplanegen = 2;
  growlist(planegen, bc.planegencap, 4);
  for (int pl = 0; pl < 2; ++pl) {
    _planegen& g = planegen[pl];
    g.color = rgb2cref(50 * pl, 60, 70);
    g.opacity = 0.5 + 0.25 * pl;
    g.bwpat = 5 + pl;
    g.parallel = pl;
    g.npts = 3 + pl;
    // The planes have 3 and 4 points, so pts needs at least four rows. The last point of plane 1
    // is 2.5, 2.25, 2.0.
    for (int k = 0; k < g.npts; ++k)
      for (int c = 0; c < 3; ++c) g.pts[k][c] = 0.5 * k - 0.25 * c + pl;
  }
  bc.ncylgen = 1;
  growlist(cylgen, bc.cylgencap, 4);
  // The values are matched to members by position, as for poly3dnew below, so reordering the
  // members of either type changes what is set here.
  cylgen[0] = {static_cast<unsigned>(rgb2cref(9, 8, 7)), 12, 1, {0, 0, 0}, {1, 1, 1.5}, 0.125};
  poly3dnew = {2, 1, 2, 7, 1, 1, 0.015, 0.025, 0.5, false};
  // Clears the whole record first, so members not assigned below carry nothing over from an
  // earlier model.
  therm = {};
  therm.tlow = 10;
  therm.thigh = 300;
  therm.tinc = 10;
  therm.motscale = 1.5;
  therm.fontfac = 1.25;
  therm.drawscale = 0.8;
  therm.minfreq = 50;
  therm.frames = 24;
  therm.savedint = 3;
  therm.cycles = 2;
  therm.showtemp = 1;
  therm.opaque = 1;
  wxgen.addsound = 1;

  // Comes last because most variants replace the bndoption of 2 set above; Forms keeps it.
  switch (variant) {
    case RichVariant::Forms:
      bc.indivdist = 1;
      // Both indices start at 1, with the form first and the atom second. The twelve distances are
      // all different, from 2.0 for form 1 and atom 4 to 3.375 for form 3 and atom 1, so swapped
      // indices are noticed.
      for (int a = 1; a <= 4; ++a)
        for (int f = 1; f <= 3; ++f) bc.indivdst[f][a] = 2.0 + 0.5 * f - 0.125 * a;
      break;
    case RichVariant::Slice: {
      bc.bndoption = 3;
      bc.indivdist = 1;
      for (int a = 1; a <= 4; ++a) bc.slcoff[a] = 0.25 * a;
      bc.slicehkl[0] = 1, bc.slicehkl[1] = 1, bc.slicehkl[2] = 0;
      // The direction 0 0 1 lies in the plane 1 1 0, since 1*0 + 1*0 + 0*1 = 0. Keep this when
      // changing either triple.
      bc.sliceuvw[0] = 0, bc.sliceuvw[1] = 0, bc.sliceuvw[2] = 1;
      bc.sliceheight = 10;
      bc.slicewidth = 12.5;
      bc.sliceoffset = 0.25;
      bc.slicethick = 2;
      bc.sliced = 3.98808;
      bc.hasvib = 1;
      bc.mdnatom = 4;
      bc.mdnmap = 4;
      bc.mdnmode = 12;
      bc.mdlattice = 5;
      bc.mdmode = 3;
      std::string modes = folder + "/nacl.mds", sound = folder + "/hum.wav";
      // Each temporary stream closes at the end of its statement, so the files are complete before
      // their names are stored. The folder must exist already, as a stream creates no directories.
      std::ofstream(modes) << "modes";
      std::ofstream(sound) << "sound";
      text(wxgen.mdfile, sizeof wxgen.mdfile, modes.c_str());
      text(wxgen.soundfile, sizeof wxgen.soundfile, sound.c_str());
      break;
    }
    case RichVariant::Fragments: {
      bc.bndoption = 6;
      bc.tfacton = 1;
      growlist(frag, bc.fragcap, 3);
      bc.nfrag = 2;
      // A rotation about the third axis with exact-looking entries: 0.6 and 0.8 work because 0.36
      // + 0.64 = 1. Its inverse is therefore its transpose, which is why xxmi reads r[j][k].
      const double r[3][3] = {{0.6, -0.8, 0}, {0.8, 0.6, 0}, {0, 0, 1}};
      for (int f = 0; f < 2; ++f) {
        _frag& g = frag[f];
        text(g.title, sizeof g.title, f ? "Second part" : "First part");
        // The ranges count atoms from 1 and include both ends: 1 to 2 and 3 to 4 cover the four
        // input atoms.
        g.first = f ? 3 : 1;
        g.last = f ? 4 : 2;
        for (int k = 0; k < 3; ++k) {
          g.rotcen[k] = 0.5 * k + f;
          g.vecc[k] = -0.25 * k;
          g.vecs[k] = 0.125 * f;
          for (int j = 0; j < 3; ++j) {
            g.xxm[k][j] = f ? r[k][j] : (k == j ? 1.0 : 0.0);
            g.xxmi[k][j] = f ? r[j][k] : (k == j ? 1.0 : 0.0);
            g.xrac[k][j] = k == j ? 1.0 : 0.0;
          }
        }
      }
      break;
    }
    case RichVariant::Sphere:
      bc.bndoption = 7;
      bc.sphcentre = 2;
      bc.sphradius = 6.5;
      bc.sphxyz[0] = 0.5, bc.sphxyz[1] = 0.25, bc.sphxyz[2] = 0.125;
      break;
    case RichVariant::Limits:
      bc.bndoption = 5;
      // Gives the lower limits 0, -1, -2 and the upper limits 1, 2, 3. The comma keeps both
      // assignments inside the loop.
      for (int k = 0; k < 3; ++k) bc.celllim[0][k] = -k, bc.celllim[1][k] = k + 1;
      break;
    case RichVariant::Molecules:
      bc.bndoption = 8;
      bc.molcells[0] = 2, bc.molcells[1] = 1, bc.molcells[2] = 3;
      bc.molwhich = 1;
      break;
  }
}

// ---- comparing the fields of two models

FieldValues capturefields() {
  FieldValues v;
  const StrRecord* rows = strrecords();
  for (int r = 0; r < nstrrecords(); ++r) {
    const StrRecord& rec = rows[r];
    // For a record with a subscope, i runs over the planes and j over the parts of plane i. Other
    // records have a single pass with j = 0.
    int items = strsubscope(rec.scope) ? strcount(StrScope::Plane) : strcount(rec.scope);
    for (int i = 0; i < items; ++i) {
      int subs = strsubscope(rec.scope) ? strsubcount(i) : 1;
      // An item whose condition is false leaves no keys, so a condition that differs between two
      // models appears as missing keys or different field sets.
      if (!rec.when(i)) continue;
      for (int j = 0; j < subs; ++j) {
        int fieldno = 0;
        for (const StrField& f : rec.fields) {
          // An entry without an accessor ends the field list.
          if (!f.at) break;
          StrRef ref = f.at(i, j);
          // Counted before the skip below, so a skipped field still uses up its number and the
          // keys of later fields do not shift.
          ++fieldno;
          if (!ref.p || f.writeonly) continue;
          for (int k = 0; k < ref.n; ++k) {
            // The item, part and value numbers count from 0 but the field number from 1: "KEY
            // 2.0#3.1" is the second value of the third field for item 2, part 0.
            std::string key = std::string(rec.key) + " " + std::to_string(i) + "." + std::to_string(j) + "#" +
                              std::to_string(fieldno) + "." + std::to_string(k);
            const char* at = ref.slot<const char>(k);
            switch (ref.kind) {
              case StrRef::Int: v.others[key] = std::to_string(*reinterpret_cast<const int*>(at)); break;
              case StrRef::UInt: v.others[key] = std::to_string(*reinterpret_cast<const unsigned*>(at)); break;
              case StrRef::Double: v.reals[key] = *reinterpret_cast<const double*>(at); break;
              // A blank and an empty character are both written "@".
              case StrRef::Char: v.others[key] = std::string(1, *at ? *at : ' '); break;
              // The length is bounded by the stride, so a text that fills its slot without a
              // terminator is not read past its end.
              case StrRef::Text: v.others[key] = std::string(at, strnlen(at, ref.stride)); break;
              case StrRef::None: break;
            }
          }
        }
      }
    }
  }
  return v;
}

// Takes a as the reference: its keys are looked up in b and the tolerance scales with its values.
// An empty result means that the captures agree.
std::vector<std::string> differences(const FieldValues& a, const FieldValues& b) {
  std::vector<std::string> out;
  for (const auto& [key, x] : a.reals) {
    auto it = b.reals.find(key);
    if (it == b.reals.end()) {
      out.push_back(key + " missing");
      continue;
    }
    double y = it->second;
    // For x = 1000 the allowance is 0.005, so 1000.004 passes and 1000.006 does not. A zero in a
    // practically demands a zero in b. The negated test also reports a NaN, for which each
    // comparison is false.
    if (!(std::fabs(x - y) <= 5e-6 * std::fabs(x) + 1e-300 || (x == 0 && y == 0)))
      out.push_back(key + ": " + std::to_string(x) + " != " + std::to_string(y));
  }
  for (const auto& [key, x] : a.others) {
    auto it = b.others.find(key);
    if (it == b.others.end())
      out.push_back(key + " missing");
    else if (it->second != x)
      out.push_back(key + ": '" + x + "' != '" + it->second + "'");
  }
  // The loops above find keys that b lacks, but not extra keys in b. When all keys of a are found,
  // equal sizes prove that the sets are the same.
  if (a.reals.size() != b.reals.size() || a.others.size() != b.others.size()) out.push_back("different field sets");
  return out;
}
