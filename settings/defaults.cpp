// The built-in values of the program defaults: structure, symmetry, boundaries and view;
// display; lettering; 3-D drawing and output devices; analysis tools, imports and editors.
// Values that wait for the stored settings are set by `initatoms` itself.
#include "settings/defaults.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "settings/deftables.h"
#include "symmetry/groupfields.h"

namespace {

template <typename T, std::size_t N>
void setall(T (&dst)[N], T value) {
  for (auto& d : dst) d = value;
}

void setvec(double (&v)[3], double x, double y, double z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

void setvec(int (&v)[3], int x, int y, int z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

_winpos winpos(int x, int y, int width, int height, int open) { return {x, y, width, height, open}; }

// ---- structure, symmetry, boundaries, fragments and orientation

void setstructuredefaults() {
  // Values kept only with the settings: all 0 but these.
  bc.prefflag5 = 1;
  bc.cfgopt33 = 16;
  bc.cfgopt40c = 1;
  wxgen.kept01 = 1;
  wxgen.kept35 = 1;
  wxgen.kept36 = 1;
  wxgen.kept38 = 1;

  // The keyword list of the SHELX import.
  bc.ntags = NSHELXTAGS;
  for (int i = 0; i < NSHELXTAGS; ++i) storeFieldText(bc.tagtab[i], shelxtags[i]);
  setlattrans();
  for (int i = 0; i < 11; ++i) storeFieldText(bc.reflclass[i], reflclasses[i]);

  // A unit cube in P1.
  setvec(bc.cellabc, 1.0, 1.0, 1.0);
  setvec(bc.cellang, 90.0, 90.0, 90.0);
  rdiag(bc.xtocart);
  makep1();
  bc.cartsymfile[0] = '\0';
  storeFieldText(bc.infile, "INFILE");
  bc.magsym = 0;
  setall(bc.magflags, 0);
  bc.magaxes = 0;
  bc.itvolume = 1;  // monoclinic symbols as International Tables volume A reads them
  bc.monoaxis = 0;  // unique axis b

  // Boundaries.
  bc.primcell = 0;
  setvec(bc.slicehkl, 1, 0, 0);
  setvec(bc.sliceuvw, 0, 0, 1);
  bc.slicevdef = 0;
  bc.sliceabs = 1;
  bc.sliceheight = 10.0;
  bc.slicewidth = 10.0;
  bc.sliceoffset = 0.0;
  bc.slicethick = 1.0;
  bc.indivdist = 0;
  bc.sphcentre = 0;
  setvec(bc.sphxyz, 0.0, 0.0, 0.0);
  bc.sphradius = 3.0;
  setvec(bc.molcells, 1, 1, 1);
  bc.molwhich = 0;
  bc.bnddefopt = 0;
  bc.bnddist = 5.0;

  // Fragments, molecules and orientation.
  bc.nfrag = 1;
  bc.curfrag = 1;
  bc.fragonly = 0;
  bc.nmolec = 0;
  bc.nmolfound = 0;
  bc.hlgroup = -1;
  bc.interbomode = 0;
  setvec(bc.trancart, 0.0, 0.0, 1.0);
  setvec(bc.transtruc, 0.0, 0.0, 1.0);
  setvec(bc.rotvec, 1, 0, 0);
  bc.rotangle = 90.0;
  bc.strotangle = 3.0;
  bc.stereorot = 0.0;
  bc.strotflag = 0;
  // Face (1 0 0) and vector [0 0 1], interleaved h, u, k, v, l, w.
  const int align[3][2] = {{1, 0}, {0, 0}, {0, 1}};
  std::memcpy(bc.alignhkl, align, sizeof bc.alignhkl);
  bc.fndseedinp = 1;
  bc.fndseedgen = 1;
  bc.fndseedkind = 1;
  bc.clinoon = 0;
  bc.keeporient = 0;
  bc.applyori = 0;
  bc.axinitflag = 1;
  wxgen.rescale = 1.0;
  bc.rotincr = 90.0;
  bc.dispincr = 1.0;
  bc.rescalepct = 20.0;
  wxgen.stepangle = 1.0;
  bc.autorotaxis = 2;
  bc.autorotinc = 0;
  wxgen.scalemode = 1;  // maximize the size for each view
  wxgen.autocentre = 1;
  wxgen.fixscrscale = 1.0;
  wxgen.fixprscale = 1.0;
  wxgen.fixpenscale = 1.0;

  // Dynamic arrays: none yet.
  inat = nullptr;
  elip = nullptr;
  gnbond = nullptr;
  uc = nullptr;
  atvec = nullptr;
  genlab = nullptr;
  bc.grptab = nullptr;
  bc.ibctab = nullptr;
  bc.molatoms = nullptr;
  bc.gnpoly = nullptr;
  bc.gnpolytmp = nullptr;
  bc.polycor = nullptr;
  bc.polycortmp = nullptr;
  bc.xad = nullptr;
  bc.xld = nullptr;
  mlabel.active = 0;
  mlabel.grabbed = 0;
  bc.nmovelist = 0;
  bc.ninang = 0;
  bc.inangcap = 0;
  bc.ngnang = 0;
  bc.gnangcap = 0;
  bc.nangdel = 0;

  bc.hbtabcap = 16;
  bc.planegenmax = 8;
  bc.movelistmax = MOVELISTMAX;
  bc.defver = 7;  // the file-format number the older structure-file layouts read
  bc.filever = bc.defver;

  // Run-time state.
  wxgen.datastate = DataState::none;
  wxgen.outdevice = OutDevice::screen;
  wxgen.mousemode = MouseMode::identify;
  wxgen.mousetool = MouseTool::identify;
  wxgen.drawmode = DrawMode::single2d;
  bc.dispmode = ModelMode::standard;
  bc.modesview = 0;
  wxgen.fullscreen = 0;
  wxgen.inmotion = 0;
  wxgen.dirty = 0;
  bc.replotpend = 0;
  wxgen.pickmark = 0;
  setvec(bc.pickatoms, -1, -1, -1);
  setvec(bc.pickdist, 0.0, 0.0, 0.0);
  setall(bc.pickxyz, 0.0);
  wxgen.mdstate = 0;
  bc.mdnmode = 0;
  wxgen.mdfile[0] = '\0';
  bc.hasvib = 0;
  bc.hastfac = 0;
  bc.hasvectors = 0;
  bc.tfacton = 0;
  bc.shadinit = 0;
  wxgen.datapath[0] = '\0';
  wxgen.bmcache = 1;
  wxgen.haltquery = 0;
  wxgen.sounds = 0;
  wxgen.impsel = 0;
  wxgen.addsound = 0;
  bc.dbleft = 1;
  bc.dbright = 1;
  bc.dbfrag = 0;
  bc.dbauto = 0;

  // Every window opens where the start window does until the settings say otherwise.
  wxgen.startwin = winpos(30, 30, 500, 400, 0);
  for (_winpos* w : {&bc.wpgraph, &bc.wpcalcout, &bc.wppowder, &bc.wpprecess, &bc.wppowlist,
                     &bc.wplistinp, &bc.wplistat, &bc.wplistface, &bc.wplisttot, &bc.wpcoord,
                     &bc.wpcav, &wxgen.textwin, &wxgen.zmatwin})
    *w = wxgen.startwin;
}

// ---- display: crystal, axes, lines, shading, colours

void setdisplaydefaults() {
  // The named colours come first: the defaults below copy them.
  bc.blackcref = rgb2cref(0, 0, 0);
  bc.whitecref = rgb2cref(255, 255, 255);
  buildgreytable();

  // Crystal edges and faces, unit cell.
  bc.crysatoms = 1;  // atoms only
  bc.backedges = 2;  // solid
  bc.edgemode = 0;
  bc.faceopac = 0.5;
  bc.facecol = rgb2cref(0, 255, 255);
  bc.frontedgecol = rgb2cref(255, 255, 0);
  bc.backedgecol = rgb2cref(0, 0, 255);
  bc.frontedgeshade = 15;
  bc.backedgeshade = 15;
  bc.frontedgepen = 0;
  bc.backedgepen = 0;
  bc.axcell = 0;
  bc.ucshow = 0;
  bc.ucpattern = 15;
  bc.ucpen = 0;
  bc.uccol = rgb2cref(0, 0, 0);
  bc.ucfacecol = rgb2cref(255, 255, 0);
  bc.ucopac = 0.5;
  bc.primdisp = 0;
  bc.celldashed = 0;
  setvec(bc.celldisp, -0.5, -0.5, -0.5);

  // Axes.
  bc.axescolor = bc.blackcref;
  bc.axesshade = 15;
  bc.axespen = 0;
  bc.axscale = 0.25;
  bc.axoffset = 0.75;
  bc.axpos = 0;
  bc.axoneend = 0;
  bc.axdashed = 0;
  bc.axesgenmode = 0;
  bc.axinscale = 1;
  wxgen.axorgx = 0.0;
  wxgen.axorgy = 0.0;

  // Rims, edges and lines; widths in inches.
  bc.atomrims = 1;
  bc.bondrims = 1;
  bc.polyedges = 1;
  bc.lwedge = 0.002;
  bc.lwatom = 0.002;
  bc.lwbond = 0.002;
  bc.lwpoly = 0.002;
  bc.lwatomon = 0;
  bc.lwbondon = 0;
  bc.lwpolyon = 0;
  setall(bc.widthscr, 0);
  setall(bc.widthdot, 0);
  wxgen.dashlen = 0.2;
  wxgen.dashratio = 0.45;
  bc.cirsegon = 1;
  bc.linebondcol = 0;
  bc.bocolmode = 0;

  // Shading and fading.
  bc.shadeatoms = 0;
  bc.shadebonds = 0;
  bc.shadepolys = 0;
  bc.nshadezones = 16;
  bc.halfzones = 8;
  bc.initshades = 0;
  setvec(bc.illumvec, 0.90453, -0.30151, 0.30151);
  bc.darkangle = 110.0;
  bc.darkest = 0.1;
  bc.fading = 0;
  bc.fadefactor = 0.0;
  wxgen.stipbase = 32;  // coarse patterns
  wxgen.patshade = 0;
  bc.nshadecol = 31;
  bc.nshadecolf = bc.nshadecol;
  bc.nshadelim = bc.nshadecol + 1 - 0.0001;  // just below the count + 1, for truncation
  bc.maxshadeno = 15;
  bc.shadeang = 15.0;
  bc.colfactor = 1.0;
  bc.shadinit = 0;
  wxgen.bwscreen = 0;

  wxgen.backcolor = rgb2cref(170, 170, 170);

  // The default bond, in the layout of an input bond: radius, dmin, dmax, line width; then
  // rim pattern, fill pattern, pen, dashed, inter-molecule, rim colour, fill colour.
  setall(bc.defbond, 0.0);
  const int defbondi[7] = {15, 0, 1, 0, 0, static_cast<int>(bc.blackcref),
                           static_cast<int>(bc.whitecref)};
  std::memcpy(bc.defbondi, defbondi, sizeof bc.defbondi);

  // Scale grid and atom marks.
  bc.gridstep = 1.0;
  bc.gridcolor = bc.blackcref;
  bc.gridpen = 0;
  bc.gridshade = 15;
  bc.marktype = 1;
  bc.marksize = 0.1;
  bc.markcolor = bc.blackcref;
  bc.markpen = 0;
  bc.markshade = 15;
  bc.markpicked = 1;  // the last selected atom

  // View, stereo, skeletal drawing and picking.
  wxgen.perspon = 0;
  wxgen.viewdist = 50.0;
  wxgen.stereo = 0;
  wxgen.stangle = 2.0;
  wxgen.fitfac = 0.96;
  bc.skelcolmode = 1;
  bc.skelrotmode = 1;
  bc.skelrotmin = 100;
  bc.pickradius = 0.5;

  // Polyhedra in the 2-D drawing.
  bc.polincomp = 0;
  bc.polyatsph = 0;
  bc.ligandsph = 0;
  bc.polligrad = 0.2;
}

// ---- lettering and labels

void setletteringdefaults() {
  atmlet = _letter{};
  atmlet.show = 0;
  atmlet.savedint = 1;
  atmlet.opaque = 1;
  atmlet.color = bc.blackcref;
  atmlet.bgcolor = bc.whitecref;
  atmlet.xoff = 0.0;
  atmlet.yoff = 0.0;
  atmlet.sequence = 0;
  storeFieldText(atmlet.face, "times");
  storeFieldText(atmlet.psfont, "Times-Roman");
  atmlet.size = -10;
  atmlet.weight = 40;
  atmlet.italic = 0;
  atmlet.underline = 0;
  atmlet.strikeout = 0;
  atmlet.usepsfont = 0;
  for (_letter* let : {&bndlet, &maglet, &dlglet, &axilet, &wxgen.titlelet, &anglet, &dffrct.font})
    *let = atmlet;
  wxgen.listfontsize = 10;
  storeFieldText(dlglet.face, "Courier");
  wxgen.titlelet.xoff = 0.1;
  wxgen.titlelet.yoff = 0.1;
  axilet.show = 1;

  bc.labpolyh = 0;
  bc.lablig = 0;
  bc.labnonplot = 1;
  bc.labmaxlet = 6;
  bc.labsymnum = 0;
  bc.bolabdec = 2;
  bc.scalelet = 1;
  bc.fontnoscale = 0;
  setvec(bc.pslabpar, 0.8, 1.0, 0.3);
  bc.anglabwid = 0.002;
}

// ---- 3-D drawing and output devices

void set3ddefaults() {
  matera = {1.0, 1.0, 0.0, 0.1, 20.0};
  materb = materp = materl = materpr = matera;
  materp.specular = 0.0;  // faces and lines without highlights
  materl.specular = 0.0;

  wxgen.nlights = 2;
  for (int i = 0; i < 2; ++i) {
    ligt[i] = _ligt{};
    setvec(ligt[i].rgb, 1.0, 1.0, 1.0);
    setvec(ligt[i].atten, 1.0, 0.0, 0.0);
    setvec(ligt[i].pos, -0.2, 0.2, 0.6);
    ligt[i].type = 0;  // directional
  }
  ligt[1].type = 2;  // ambient
  setvec(ligt[1].rgb, 1.0, 1.0, 1.0);

  wxgen.fogtype = 0;
  wxgen.fogcolmode = 0;
  setvec(wxgen.fogrgb, 0.0, 0.0, 0.0);
  bc.gl3dsubdiv = 5;
  bc.glslices = 4 * bc.gl3dsubdiv;
  bc.glcylslices = 4 * bc.gl3dsubdiv;
  bc.glstacks = 2 * bc.gl3dsubdiv;
  bc.glcylstacks = 1;
  bc.gl3dstyle = 0;
  bc.gl3dopt = 1;

  bc.gl3daxes = 1;  // cylinders
  bc.gl3dedges = 0;
  bc.uc3dstyle = 0;
  bc.gl3daxrad = 0.05;
  bc.gl3dedgrad = 0.05;
  bc.uc3drad = 0.05;
  bc.polopacity = 0.8;
  bc.polthick = 0.04;
  bc.polcentre = 0;
  bc.polnofill = 0;

  wxgen.stcolkind = 0;
  wxgen.stcolswap = 0;
  wxgen.stcolback = bc.blackcref;
  wxgen.stcolleft = rgb2cref(255, 0, 0);
  wxgen.stcolright = rgb2cref(0, 0, 255);
}

void setdevicedefaults() {
  // Printer.
  wxgen.prframe = 0;
  wxgen.prupright = 1;
  wxgen.prcolor = 0;
  wxgen.prback = 1;
  wxgen.prviaps = 0;
  wxgen.prsetting = 0;
  wxgen.prcheck1 = 1;
  wxgen.proffx = 0.0;
  wxgen.proffy = 0.0;
  wxgen.prdpi = 300.0;
  wxgen.prxcen = 1200.0;
  wxgen.prycen = 1500.0;
  wxgen.devdpi = 96.0;
  wxgen.scrdpi = 96.0;
  wxgen.outparm = 4000;

  // PostScript.
  wxgen.psportrait = 1;
  wxgen.psdest = 1;  // EPS file
  wxgen.psframe = 1;
  wxgen.psbw = 1;
  wxgen.psback = 0;
  wxgen.pscheck = 0;
  wxgen.pssizex = 4.0;
  wxgen.pssizey = 4.0;
  wxgen.psoffx = 0.0;
  wxgen.psoffy = 0.0;
  wxgen.psdpi = 300.0;
  wxgen.pspagex = 8.5;
  wxgen.pspagey = 11.0;
  wxgen.psmarginx = 0.25;
  wxgen.psmarginy = 0.5;
  storeFieldText(wxgen.psport, "LPT1");
  for (int i = 0; i <= 10; ++i) wxgen.pstransfer[i] = i / 10.0;  // identity

  // Pen plotter: an HP-GL plotter.
  storeFieldText(wxgen.ppname, "HPGL");
  storeFieldText(wxgen.ppstart, "IN");
  storeFieldText(wxgen.ppend, "SP0");
  storeFieldText(wxgen.ppup, "PU");
  storeFieldText(wxgen.ppdown, "PD");
  storeFieldText(wxgen.ppraise, "PU");
  storeFieldText(wxgen.ppspeed, "VS");
  storeFieldText(wxgen.ppchange, "SP");
  storeFieldText(wxgen.ppterm, ";");
  storeFieldText(wxgen.ppport, "COM1");
  wxgen.pentype = 2;
  wxgen.pennum = 1;
  wxgen.penchange = 0;
  wxgen.penspeed = 30;
  wxgen.pltrsel = 0;
  wxgen.ppdest = 1;  // file
  wxgen.ppland = 0;
  wxgen.ppframe = 0;
  wxgen.ppmaxx = 5182.0;
  wxgen.ppmaxy = 3981.0;
  wxgen.ppunits = 1021.0;
  wxgen.ppfinx = 0.0;
  wxgen.ppfiny = 7962.0;
  wxgen.ppsizex = 4.0;
  wxgen.ppsizey = 4.0;
  wxgen.ppoffx = 0.0;
  wxgen.ppoffy = 0.0;
  wxgen.ppborder = 0.0;

  // Raster images and movies; the raster frame size comes from the application start-up.
  wxgen.rasttype = 1;  // BMP
  wxgen.rastbits = 1;
  wxgen.rastdpi = 96.0;
  wxgen.rastpack = 1;
  wxgen.movieaxis = 2;
  wxgen.moviefps = 15;
  wxgen.moviedpi = 72;
  wxgen.moviedepth = 3;  // 32-bit pixels
  wxgen.moviestep = 1.0;
  wxgen.moviemax = 9.1;
  wxgen.moviesizex = 4.0;
  wxgen.moviesizey = 4.0;
  wxgen.moviecycle = 1.0;

  // Units: inches.
  wxgen.frameunits = 2;
  wxgen.unitcm = 0;
  wxgen.unitfac = 1.0;
  wxgen.cmfac = 2.54;
  storeFieldText(wxgen.unitname[0], "in.");
  storeFieldText(wxgen.unitname[1], "cm.");
}

// ---- analysis tools, imports and editors

void setanalysisdefaults() {
  bc.ortspare = 1;
  bc.ortbw = 1;
  bc.ortda0 = 0.0;
  bc.ortda1 = 0.0;
  bc.ortdefrad = 0.1;
  bc.ortdispopt = 0;
  bc.ortbondrad = 0.05;
  bc.stripeson = 1;
  bc.stripefac = 1.01;
  bc.stripewid = 0.04;
  bc.tfacton = 0;

  // Powder pattern: copper K-alpha, 0 to 60 degrees 2-theta; precession photograph: Mo.
  // The precession wavelength and layer axis follow from the settings dialog.
  dffrct.powout = 1;
  dffrct.graphtype = 1;
  dffrct.anode = 4;
  dffrct.radiation = 0;
  dffrct.lambda[0] = 1.5418;
  dffrct.xlambda = 1.5418;
  dffrct.nlambda = 1.075;
  dffrct.betaint = 0.2;
  dffrct.fwhm = 0.2;
  dffrct.tthmin = 0.0;
  dffrct.tthmax = 60.0;
  dffrct.thetamax = 60.0;
  dffrct.magnif = 1.0;
  dffrct.powfixed = 0;
  dffrct.degperin = 8.0;
  dffrct.indexgr = 0;
  dffrct.linewid = 0.0;
  dffrct.defaultb = 2.0;
  dffrct.maxrefl = 0;
  dffrct.prangle = 30.0;
  dffrct.xtlfilm = 60.0;
  dffrct.prfactor = 1.0;
  dffrct.prfit = 1;
  dffrct.pranode = 5;
  dffrct.praxis[0] = 0;  // a*
  dffrct.praxis[1] = 1;  // b*
  dffrct.prlevel = 0;
  dffrct.prinfac = 1.0;
  dffrct.prgrid = 1;
  dffrct.prlp = 1;
  dffrct.prext = 0;

  bc.cavitydisp = 0;
  cav.radius = 0.7;
  cav.spacing = 0.4;
  setvec(cav.offset, 0.0, 0.0, 0.0);
  setvec(cav.ncells, 1, 1, 1);
  cav.nofaces = 0;
  cav.outcolor = rgb2cref(255, 255, 0);
  cav.facecolor = rgb2cref(255, 0, 0);
  cav.regrid = 1;

  vect.radius = 0.05;
  vect.width = 0.006;
  vect.scale = 1.0;
  vect.factor2 = 1.0;
  vect.rimcol = bc.blackcref;
  vect.fillcol = bc.whitecref;
  vect.rimpat = 15;
  vect.fillpat = 0;
  vect.pen = 1;
  vect.colsrc = 0;
  vect.animate = 0;
  vect.frames = 30;
  bc.vecstyle = 1;  // arrows at both ends
  bc.vecsphinc = 0.01;
  bc.vecarrinc = 0.02;
  bc.vecarrlen = 2.2;
  bc.ncone = 20;
  bc.nconehalf = bc.ncone / 4;  // a quarter of the cone segments

  bc.vibimpmode = 0;
  bc.vibradmode = 0;
  bc.vibconstrad = 0.2;
  bc.vibsecond = 0;

  pdb.hide = 0;
  pdb.present = 0;
  setall(pdb.kept, 0);
  pdb.quickbond = 0;
  pdb.stickrad = 0.15;
  pdb.nresshow = 0;
  setall(pdb.resshow, 0);
  setall(pdb.chainshow, 'A');

  bc.hbondson = 0;
  bc.hbsel = 0;
  sethbtab();

  bc.bndfrac = 1.2;
  bc.bndcylfac = 0.3;
  bc.bndcylrad = 0.0;
  bc.bndradsrc = 0;
  bc.bndpairs = 0;
  bc.radfac = 0.6;
  bc.covradii = 0;  // ionic radii

  bc.coordcl = 3.0;
  bc.coordll = 3.4;
  bc.coordmax = 32;
  bc.coordwhich = 1;
  bc.coordangles = 0;

  bc.calcout = 0;
  setall(bc.noprint, 1);
  bc.listangles = 0;
  bc.interfrag = 0;
  bc.calcquery = 0;

  bc.readdflt = 0;
  bc.readtfac = 1;
  bc.imptypesrc = 1;
  wxgen.checkxyz = 0;
  bc.impbound = 0;
  bc.impmolec = 0;
  bc.expolybond = 1;
  bc.exstrip = 1;
  bc.exformat = ExportFormat::molfile;
  bc.exwhich = ExportWhich::asdrawn;
  geninpval = {1, 1, 1, 1, 1, 0};
  bc.wizconfirm = 1;
  bc.ingensys = 0;
  bc.addhaction = 0;

  bc.atglobopt = 1;
  bc.glseltype = 1;
  bc.glseqfrom = 1;
  bc.glseqto = 1;
  bc.glfrag = 1;
  setall(bc.glatchange, 0);
  setall(bc.glbochange, 0);
  bc.glnewtype = 0;
  bc.glatpen = 1;
  bc.glatrimpat = 15;
  bc.glatfillpat = 0;
  bc.glatrad = 1.0;
  bc.glatradfac = 1.0;
  bc.glbopen = 1;
  bc.glborimpat = 15;
  bc.glbofillpat = 0;
  bc.globoradmode = 0;
  bc.glborad = 0.06;
  bc.globoradfac = 1.2;
  bc.glbodash = 0;
  const unsigned glrgb[4] = {bc.blackcref, bc.whitecref, bc.blackcref, bc.whitecref};
  std::memcpy(bc.glrgb, glrgb, sizeof bc.glrgb);
  bc.pstatfrom = 1;
  bc.pstatto = 1;
  bc.pstataction = 0;
}

}  // namespace

void prime() {
  bc.ortnplane = 4;
  bc.ortndot = 0;
  bc.ortnline = 6;
  bc.ortndash = 0;
  bc.ortnbond = 4;
  bc.ortdisp = 0.0;
  bc.orterr = 0;
  bc.ortscale = 1.0;
  bc.ellscal = 1.54;  // 50 % probability ellipsoids
  bc.ellscalcur = 1.54;
  bc.orttaper = 0.375;
  // Largest scaled amplitudes, Angstrom, from which an ellipse gets 64, 32 or 16 segments.
  setvec(bc.ortprime, 1.25, 0.5, 0.2);
  bc.ortorg2[0] = 0.0;
  bc.ortorg2[1] = 0.0;
  setvec(bc.ortbvec, 0.0, 0.0, 0.0);
}

void setbuiltindefaults() {
  setstructuredefaults();
  setdisplaydefaults();  // the named colours, before anything copies them
  setletteringdefaults();
  set3ddefaults();
  setdevicedefaults();
  setanalysisdefaults();
}
