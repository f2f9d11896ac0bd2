// The powder pattern: SCATFAC.DAT, structure factors against cctbx, peaks against pymatgen
// (fixtures of tools/gen_powder_oracle.py), the listing, and the settings' OK.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/paths.h"
#include "core/recip.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/powder.h"
#include "diffraction/scatfac.h"
#include "diffraction/sfac.h"
#include "strfile/openfile.h"
#include "strfile/savefile.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/filecontents.h"
#include "tests/support/fulldisk.h"
#include "tests/support/tempdir.h"

namespace {

struct Oracle {
  double cell[6];
  std::string hall;
  std::vector<std::string> ops;
  struct Site {
    int z;
    double xyz[3];
    std::vector<double> beta;
  };
  std::vector<Site> sites;
  struct Amp {
    int h, k, l;
    double f;
  };
  std::vector<Amp> amps;
  std::vector<std::pair<double, double>> peaks;
};

Oracle readoracle(const std::string& name) {
  std::ifstream in(std::string(ORVEX_TESTDATA_DIR) + "/powder/" + name + ".txt");
  Oracle o;
  std::string word, line;
  int n;
  in >> word;
  for (double& v : o.cell) in >> v;
  in >> word;
  std::getline(in, o.hall);
  o.hall = o.hall.substr(1, o.hall.find(" (") - 1);  // the origin shift changes no reflection
  in >> word >> n;
  o.ops.resize(n);
  for (auto& op : o.ops) in >> op;
  in >> word >> n;
  std::getline(in, line);
  for (int i = 0; i < n; ++i) {
    std::getline(in, line);
    std::istringstream s(line);
    Oracle::Site site;
    s >> site.z >> site.xyz[0] >> site.xyz[1] >> site.xyz[2];
    double b;
    while (s >> b) site.beta.push_back(b);
    o.sites.push_back(site);
  }
  in >> word >> n;
  o.amps.resize(n);
  for (auto& a : o.amps) in >> a.h >> a.k >> a.l >> a.f;
  in >> word >> n;
  o.peaks.resize(n);
  for (auto& p : o.peaks) in >> p.first >> p.second;
  EXPECT_TRUE(in) << name;
  return o;
}

class Powder : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
    Paths::overrideUserDir(user_.path());
  }
  void TearDown() override {
    delallpt();
    Paths::overrideProgramDir("");
    Paths::overrideUserDir("");
  }

  static void load(const Oracle& o) {
    calctest::setcell(o.cell[0], o.cell[1], o.cell[2], o.cell[3], o.cell[4], o.cell[5]);
    calctest::setsymmetry(1, 1, o.ops);
    bc.symkind = 1;
    std::snprintf(bc.sghall, sizeof bc.sghall, "%s", o.hall.c_str());
    std::snprintf(bc.sghm, sizeof bc.sghm, "%s", "P 1");
    for (const auto& s : o.sites) calctest::addatom("X", s.z, s.xyz[0], s.xyz[1], s.xyz[2]);
    if (!o.sites[0].beta.empty()) {
      ASSERT_EQ(nalelip(bc.natommax), 1);
      bc.hastfac = 1;
      for (int i = 0; i < bc.natom; ++i) {
        elip[i].tftype = 0;
        for (int c = 0; c < 6; ++c) elip[i].coef[c] = o.sites[i].beta[c];
      }
    }
  }
  static double spacing(int h, int k, int l) {
    const double v[3] = {double(h), double(k), double(l)};
    double q = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) q += v[i] * bc.rmetric[i][j] * v[j];
    return 1 / std::sqrt(q);
  }
  static void cuka() {
    dffrct.lambda[0] = 1.541783;
    dffrct.nwave = 1;
    dffrct.radiation = 0;
  }
  static std::string listing() {
    std::ifstream in(Paths::userFile("POWDER.ORD"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void writescatfac(const std::string& text) {
    std::ofstream(scatdir_.file("SCATFAC.DAT")) << text;
    Paths::overrideProgramDir(scatdir_.path());
    forgetscat();  // rewritten within the same instant, the file may look unchanged
  }
  // The shipped file's records, as text.
  static std::vector<std::string> shippedrecords() {
    std::ifstream in(std::string(ORVEX_SOURCE_DIR) + "/data/SCATFAC.DAT");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
  }

  TempDir user_;
  static TempDir scatdir_;
  ScopedScriptedUi ui_;
};
TempDir Powder::scatdir_;

// |F| of the direct sum and of the tables, against cctbx.
TEST_F(Powder, AmplitudesAsCctbx) {
  for (const char* name : {"nacl", "si", "quartz", "garnet", "zircon", "aniso"}) {
    SCOPED_TRACE(name);
    calctest::freshstructure();
    const Oracle o = readoracle(name);
    load(o);
    ScatTable table;
    recip();
    ASSERT_EQ(getscat(), 1);
    ucarray();
    calcunitcell();
    int lim = 0;
    for (const auto& a : o.amps) lim = std::max({lim, std::abs(a.h), std::abs(a.k), std::abs(a.l)});
    SfacTables tables(lim, lim, lim);
    for (const auto& a : o.amps) {
      double A, B, A2, B2;
      const double d = spacing(a.h, a.k, a.l);
      const double f = std::sqrt(calcsfac(a.h, a.k, a.l, d, A, B));
      EXPECT_NEAR(f, a.f, 1e-6 * std::max(a.f, 10.0)) << a.h << " " << a.k << " " << a.l;
      EXPECT_NEAR(std::sqrt(tables.eval(a.h, a.k, a.l, d, A2, B2)), f, 1e-9 * std::max(f, 1.0));
      EXPECT_NEAR(A2, A, 1e-9 * std::max(f, 1.0));
    }
    freeuc();
  }
}

// Rows of equal 2-theta summed, scaled to 100, against pymatgen's peaks. Not zircon: pymatgen
// fits scattering factors of its own, and two of its lines differ from ours by 1.4 in 100.
TEST_F(Powder, PeaksAsPymatgen) {
  for (const char* name : {"nacl", "si", "quartz", "garnet"}) {
    SCOPED_TRACE(name);
    calctest::freshstructure();
    const Oracle o = readoracle(name);
    load(o);
    cuka();
    dffrct.thetamax = 30;
    ASSERT_TRUE(calcpowder());
    std::vector<std::pair<double, double>> merged;
    for (int i = 0; i < dffrct.nrefl; ++i) {
      const _reflec& r = dffrct.refl[i];
      if (!merged.empty() && std::fabs(merged.back().first - r.twotheta[0]) < 1e-4) merged.back().second += r.inten[0];
      else merged.emplace_back(r.twotheta[0], r.inten[0]);
    }
    double top = 0;
    for (auto& m : merged) top = std::max(top, m.second);
    std::vector<std::pair<double, double>> mine;
    for (auto& m : merged)
      if (m.second * 100 / top > 0.5) mine.emplace_back(m.first, m.second * 100 / top);
    std::vector<std::pair<double, double>> theirs;
    for (auto& p : o.peaks)
      if (p.second > 0.5) theirs.push_back(p);
    ASSERT_EQ(mine.size(), theirs.size());
    for (std::size_t i = 0; i < mine.size(); ++i) {
      EXPECT_NEAR(mine[i].first, theirs[i].first, 1e-3);
      EXPECT_NEAR(mine[i].second, theirs[i].second, 0.5) << mine[i].first;
    }
  }
}

TEST_F(Powder, SiliconAbsencesAndPhaseOffTheOrigin) {
  load(readoracle("si"));
  cuka();
  dffrct.thetamax = 45;
  ASSERT_TRUE(calcpowder());
  bool saw222 = false;
  for (int i = 0; i < dffrct.nrefl; ++i) {
    const _reflec& r = dffrct.refl[i];
    EXPECT_FALSE(std::abs(r.h) + std::abs(r.k) + std::abs(r.l) == 2 && r.h * r.k * r.l == 0 &&
                 std::abs(r.h * r.h + r.k * r.k + r.l * r.l) == 4)
        << r.h << r.k << r.l;
    if (std::abs(r.h) == 2 && std::abs(r.k) == 2 && std::abs(r.l) == 2) {
      saw222 = true;
      EXPECT_LT(r.fmod, 0.05);
      EXPECT_LT(r.inten[0], 1e-6 * dffrct.maxint);
    }
    if (std::abs(r.h) == 1 && std::abs(r.k) == 1 && std::abs(r.l) == 1) {
      EXPECT_NEAR(std::fabs(r.phase), 0.785, 5e-4);
    }
  }
  EXPECT_TRUE(saw222);
}

// The bundled example with the default settings, as the listing shows it.
TEST_F(Powder, RockSaltListing) {
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  dffrct.powout = 0;
  const int r = dopowder([] { return storepowderfields(powderfields()); });
  ASSERT_EQ(r, 1);
  const std::string text = listing();
  EXPECT_NE(text.find("Lambda:  1.54178  Magnif:   1.0  FWHM:  0.200\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" No.    h   k   l      d        |F|    Phi    Mult.  2th.(Ka)  Int.(Ka)\n\n"),
            std::string::npos);
  ASSERT_EQ(dffrct.nrefl, 5);
  const double d[] = {3.2563, 2.8200, 1.9940, 1.7005, 1.6281}, f[] = {17.2, 80.2, 64.3, 9.1, 53.7},
               phase[] = {3.142, 0, 0, 3.142, 0}, tt[] = {27.39, 31.73, 45.49, 53.91, 56.52};
  const int mult[] = {8, 6, 12, 24, 8}, inten[] = {8, 100, 58, 2, 17};
  for (int i = 0; i < 5; ++i) {
    const _reflec& x = dffrct.refl[i];
    char row[64];
    std::snprintf(row, sizeof row, "%8.4f  %7.1f %7.3f  %3d      %6.2f      %3d\n", d[i], f[i], phase[i], mult[i], tt[i],
                  inten[i]);
    EXPECT_NE(text.find(row), std::string::npos) << i << " " << x.d << "\n" << text;
  }
}

TEST_F(Powder, TwoLinesAndNeutrons) {
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  dffrct.powout = 0;
  PowderFields p = powderfields();
  p.radiation = 1;
  ASSERT_EQ(dopowder([&] { return storepowderfields(p); }), 1);
  std::string text = listing();
  EXPECT_NE(text.find("Lambda(1):  1.54051  Lambda(2):  1.54433  Magnif:   1.0  FWHM:  0.200\n"), std::string::npos);
  EXPECT_NE(text.find("2th.(Ka1)  Int.(Ka1)  2th.(Ka2)  Int.(Ka2)\n"), std::string::npos);
  // Line 2 is half the line-1 formula at its own angle.
  const _reflec& r = dffrct.refl[1];
  const double t = r.twotheta[1] / 57.29577951308232 / 2;
  EXPECT_NEAR(r.inten[1], 0.5 * r.fmod * r.fmod * (1 + std::pow(std::cos(2 * t), 2)) / (std::sin(2 * t) * std::sin(t)) * r.mult,
              1e-9 * r.inten[1]);
  const double x200 = r.fmod;
  p.radiation = 4;
  ASSERT_EQ(dopowder([&] { return storepowderfields(p); }), 1);
  text = listing();
  EXPECT_NE(text.find("Neutron - lambda:  1.07500"), std::string::npos);
  EXPECT_NE(text.find("2th.( )  Int.( )\n\n"), std::string::npos);
  EXPECT_GT(std::fabs(dffrct.refl[1].fmod - x200), 1.0);
}

TEST_F(Powder, SettingsRefused) {
  PowderFields p = powderfields();
  EXPECT_FALSE(storepowderfields(p));  // no atoms
  EXPECT_TRUE(ui_.sawText("No input atoms"));
  calctest::addatom("Na", 11, 0, 0, 0);
  struct Case {
    int radiation, anode;
    double tthmin, tthmax, lambda;
    const char* message;
  } cases[] = {{2, 0, 0, 60, 1, "No K-beta wavelength for this anode"},
               {2, 2, 0, 60, 1, "No K-beta wavelength for this anode"},
               {0, 4, 60, 60, 1, "The 2 theta maximum must be above the minimum"},
               {0, 4, 70, 60, 1, "The 2 theta maximum must be above the minimum"},
               {3, 4, 0, 60, 0, "The wavelength must be above 0"},
               {4, 4, 0, 60, 0, "The wavelength must be above 0"},
               {3, 4, 0, 60, -1, "The wavelength must be above 0"}};
  for (const Case& c : cases) {
    ui_.clear();
    p.radiation = c.radiation;
    p.anode = c.anode;
    p.tthmin = c.tthmin;
    p.tthmax = c.tthmax;
    p.xlambda = p.nlambda = c.lambda;
    EXPECT_FALSE(storepowderfields(p));
    EXPECT_TRUE(ui_.sawText(c.message)) << c.message;
  }
  p = powderfields();
  p.tthmin = 0;
  p.tthmax = 60;
  p.radiation = 2;
  p.anode = 4;
  p.magnif = 0;
  ASSERT_TRUE(storepowderfields(p));
  EXPECT_DOUBLE_EQ(dffrct.magnif, 0.02);
  EXPECT_DOUBLE_EQ(dffrct.lambda[1], 1.38102);
  EXPECT_DOUBLE_EQ(dffrct.ratio2, dffrct.betaint);
}

TEST_F(Powder, CentimetreFields) {
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  dffrct.linewid = 0.01;
  dffrct.degperin = 8;
  const PowderFields p = powderfields();
  EXPECT_NEAR(p.linewidth, 0.0254, 1e-12);
  EXPECT_NEAR(p.degperunit, 3.1496, 1e-4);
}

// The records as the lines of a file.
std::string scatfaclines(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& r : records) text += r + "\n";
  return text;
}

TEST_F(Powder, ScatteringFileFaults) {
  const std::vector<std::string> rec = shippedrecords();
  ASSERT_EQ(rec.size(), 100u);
  std::vector<std::string> missing = rec;
  missing[4] = "5 B 2.0545 23.2185 1.3326 1.021 1.0979 60.3498 0.7068 0.1403 -0.19320 5";  // nine values
  std::vector<std::string> longer = rec;
  for (int i = 101; i <= 200; ++i) longer.push_back(std::to_string(i) + " X 1 1 1 1 1 1 1 1 1 1 " + std::to_string(i));
  std::vector<std::string> bigsymbol = rec;
  bigsymbol[0] = "1 " + std::string(100000, 'H') + " 0.493002 10.5109 0.322912 26.1257 0.140191 3.14236 0.04081 57.7997 0.003038 -0.3739 1";
  std::vector<std::string> nan = rec;
  nan[2] = "3 Li nan 3.9546 0.7508 1.0524 0.6175 85.3905 0.4653 168.261 0.0377 -0.19 3";
  std::vector<std::string> open = rec;
  open.back() = open.back().substr(0, open.back().rfind(' '));
  // Factors whose square overflows, or that grow without bound, each on the line named.
  std::vector<std::string> huge = rec;
  huge[6] = "7 N 1e160 23.2185 1.3326 1.021 1.0979 60.3498 0.7068 0.1403 -0.19320 0.936 7";
  std::vector<std::string> growing = rec;
  growing[9] = "10 Ne 3.9553 -8.4042 3.1125 3.4262 1.4546 0.2306 1.1251 21.7184 0.3515 0.4566 10";
  std::vector<std::string> neutron = rec;
  neutron[0] = "1 H 0.493002 10.5109 0.322912 26.1257 0.140191 3.14236 0.04081 57.7997 0.003038\n  -1e200 1";
  struct Case {
    std::string text;
    int result, nscat;
    const char* message;
  } cases[] = {{scatfaclines(missing), 0, 4, "Missing or extra scattering factor"},
               {scatfaclines(longer), 0, 100, "Limit reached for scattering factors: 100"},
               {scatfaclines(bigsymbol), 1, 100, nullptr},
               {scatfaclines(nan), 0, 2, "Missing or extra scattering factor"},
               {scatfaclines(open), 1, 99, nullptr},
               {scatfaclines(huge), 0, 6, "Scattering factor out of range in SCATFAC.DAT - line: 7"},
               {scatfaclines(growing), 0, 9, "Scattering factor out of range in SCATFAC.DAT - line: 10"},
               {scatfaclines(neutron), 0, 0, "Scattering factor out of range in SCATFAC.DAT - line: 1"}};
  for (const Case& c : cases) {
    ui_.clear();
    writescatfac(c.text);
    ScatTable table;
    EXPECT_EQ(getscat(), c.result);
    EXPECT_EQ(dffrct.nscat, c.nscat);
    if (c.message) {
      EXPECT_TRUE(ui_.sawText(c.message)) << c.message;
    } else {
      EXPECT_TRUE(ui_.shown.empty());
    }
  }
  EXPECT_DOUBLE_EQ(dffrct.scattab == nullptr ? 0.0 : 1.0, 0.0);
}

// The table read is kept for the same file: another file in its place, or none, is read
// again, with the same messages as the first read.
TEST_F(Powder, TheTableIsKeptForItsFile) {
  std::vector<std::string> rec = shippedrecords();
  writescatfac(scatfaclines(rec));
  const std::string path = scatdir_.file("SCATFAC.DAT");
  auto first = [] {
    ScatTable table;
    return getscat() == 1 ? std::make_pair(dffrct.nscat, dffrct.scattab[0]) : std::make_pair(-1, 0.0);
  };
  EXPECT_EQ(first(), std::make_pair(100, 0.493002));
  EXPECT_EQ(first(), std::make_pair(100, 0.493002));
  // Another file renamed into its place.
  rec[0] = "1 H 0.5 10.5109 0.322912 26.1257 0.140191 3.14236 0.04081 57.7997 0.003038 -0.3739 1";
  std::ofstream(scatdir_.file("other")) << scatfaclines(rec);
  std::filesystem::rename(scatdir_.file("other"), path);
  EXPECT_EQ(first(), std::make_pair(100, 0.5));
  std::filesystem::remove(path);
  ui_.clear();
  EXPECT_EQ(first().first, -1);
  EXPECT_TRUE(ui_.sawText("Scattering factor file open failed"));
  ui_.clear();
  EXPECT_EQ(first().first, -1);
  EXPECT_TRUE(ui_.sawText("Scattering factor file open failed"));
  rec[4] = "5 B 2.0545 23.2185 1.3326 1.021 1.0979 60.3498 0.7068 0.1403 -0.19320 5";  // nine values
  std::ofstream(path) << scatfaclines(rec);
  ui_.clear();
  EXPECT_EQ(first().first, -1);
  EXPECT_TRUE(ui_.sawText("Missing or extra scattering factor"));
}

// A calculation reads the kept table in place: forgetting it, or reading another file, while
// the calculation holds it leaves the rows it has, and the next calculation the new ones.
TEST_F(Powder, TheKeptTableOutlivesItsForgetting) {
  std::vector<std::string> rec = shippedrecords();
  writescatfac(scatfaclines(rec));
  {
    ScatTable table;
    ASSERT_EQ(getscat(), 1);
  }
  ScatTable table;
  ASSERT_EQ(getscat(), 1);  // the kept rows
  const double* held = dffrct.scattab;
  forgetscat();
  const std::vector<double> other(SCATROWS * SCATVALS, -1.0);  // would take the rows' block were it freed
  EXPECT_EQ(dffrct.scattab, held);
  EXPECT_EQ(dffrct.scattab[0], 0.493002);
  rec[0] = "1 H 0.5 10.5109 0.322912 26.1257 0.140191 3.14236 0.04081 57.7997 0.003038 -0.3739 1";
  writescatfac(scatfaclines(rec));
  ASSERT_EQ(getscat(), 1);
  EXPECT_EQ(dffrct.scattab[0], 0.5);
  ASSERT_EQ(getscat(), 1);  // kept again
  EXPECT_EQ(dffrct.scattab[0], 0.5);
}

// A failed read leaves the pattern, and no listing is written.
TEST_F(Powder, FailuresLeaveThePattern) {
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  dffrct.powout = 0;
  ASSERT_EQ(dopowder([] { return storepowderfields(powderfields()); }), 1);
  std::remove(Paths::userFile("POWDER.ORD").c_str());
  const int n = dffrct.nrefl;
  const double f = dffrct.refl[1].fmod;
  Paths::overrideProgramDir(user_.path());  // no SCATFAC.DAT there
  EXPECT_EQ(dopowder([] { return storepowderfields(powderfields()); }), -1);
  EXPECT_TRUE(ui_.sawText("Scattering factor file open failed"));
  EXPECT_EQ(dffrct.nrefl, n);
  EXPECT_EQ(dffrct.refl[1].fmod, f);
  EXPECT_FALSE(std::ifstream(Paths::userFile("POWDER.ORD")).good());
  Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
  inat[0].type = 0;
  ui_.clear();
  EXPECT_EQ(dopowder([] { return storepowderfields(powderfields()); }), -1);
  EXPECT_TRUE(ui_.sawText("No scattering factor for atom type 0"));
  EXPECT_EQ(dffrct.nrefl, n);
  inat[0].type = 111;  // 111 is 11 again
  std::filesystem::create_directory(user_.file("POWDER.ORD"));  // a directory in the listing's place
  ui_.clear();
  EXPECT_EQ(dopowder([] { return storepowderfields(powderfields()); }), -1);
  EXPECT_TRUE(ui_.sawText("Error opening POWDER.ORD file (initial)"));
  // No per-user directory: the same refusal, not a listing where the program runs.
  std::ofstream(user_.file("plain")) << "x";
  Paths::overrideUserDir(user_.file("plain/sub"));
  ui_.clear();
  EXPECT_EQ(dopowder([] { return storepowderfields(powderfields()); }), -1);
  EXPECT_TRUE(ui_.sawText("Error opening POWDER.ORD file (initial)"));
  // The list goes with the generated structure, and its count with it.
  delgen();
  EXPECT_EQ(dffrct.nrefl, 0);
  EXPECT_EQ(dffrct.refl, nullptr);
}

// A disk that fills up inside the listing: one message, the listing the user had byte for
// byte, no temporary file beside it, and the pattern kept for the window.
TEST_F(Powder, AFullDiskKeepsTheOldListing) {
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  dffrct.powout = 0;
  const std::string listing = Paths::userFile("POWDER.ORD");
  { std::ofstream(listing) << "an older listing\n"; }
  ui_.clear();
  {
    FullDisk disk(100);
    EXPECT_EQ(dopowder([] { return storepowderfields(powderfields()); }), -1);
  }
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "Error writing POWDER.ORD file");
  EXPECT_EQ(calctest::readtext(listing), "an older listing\n");
  EXPECT_EQ(user_.entries(), 1u);
  EXPECT_GT(dffrct.nrefl, 0);
}

// Intensities that overflow (a temperature factor that grows with the angle) are said to be
// no pattern: no list of "nan" and "inf", no number converted from them.
TEST_F(Powder, APatternThatIsNotFiniteIsRefused) {
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  dffrct.powout = 0;
  dffrct.defaultb = -1e6;
  ui_.clear();
  EXPECT_EQ(dopowder([] { return storepowderfields(powderfields()); }), -1);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "The powder pattern cannot be calculated: its intensities are not finite numbers");
  EXPECT_EQ(dffrct.nrefl, 0);
  EXPECT_FALSE(std::ifstream(Paths::userFile("POWDER.ORD")).good());
  dffrct.defaultb = 2.0;
  EXPECT_EQ(dopowder([] { return storepowderfields(powderfields()); }), 1);
  EXPECT_GT(dffrct.nrefl, 0);
}

TEST_F(Powder, ReciprocalCell) {
  calctest::setcell(7, 9, 11, 90, 105, 90);
  recip();
  const double sb = std::sin(105 * M_PI / 180);
  EXPECT_NEAR(dffrct.recipabc[0], 1 / (7 * sb), 1e-8);
  EXPECT_NEAR(dffrct.recipabc[1], 1 / 9.0, 1e-10);
  EXPECT_NEAR(dffrct.recipabc[2], 1 / (11 * sb), 1e-8);
  EXPECT_NEAR(dffrct.recipcos[1], -std::cos(105 * M_PI / 180), 1e-8);
  EXPECT_NEAR(dffrct.recipcos[0], 0, 1e-10);
  EXPECT_DOUBLE_EQ(bc.ortident[1][1], 1.0);
}

// Temperature factors of each kind at one reflection, by hand.
TEST_F(Powder, TemperatureFactorKinds) {
  calctest::setcell(5, 5, 5);
  calctest::setsymmetry(1, 1, {"x,y,z"});
  calctest::addatom("C", 6, 0, 0, 0);
  ScatTable table;
  recip();
  ASSERT_EQ(getscat(), 1);
  ucarray();
  calcunitcell();
  double A, B;
  const double d = 2.5;  // (2 0 0)
  const double f0 = scatvalue(5, 0.04, false);
  ASSERT_EQ(nalelip(bc.natommax), 1);
  bc.hastfac = 1;
  struct Case {
    int type;
    double c11;
    double t;
  } cases[] = {{6, 1.5, std::exp(-1.5 * 0.04)}, {10, 0.0253, std::exp(-78.9568 * 0.0253 * 0.04)},
               {2, 0.25, 0.5}, {3, 0.0, 1.0}, {0, 0.01, std::exp(-0.04)},
               {4, 1.0, std::exp(-0.25 * 4 * 0.04)}, {8, 0.01, std::exp(-19.739209 * 0.01 * 4 * 0.04)},
               {7, 5.0, std::exp(-2.0 * 0.04)}, {11, 5.0, std::exp(-2.0 * 0.04)}, {-1, 5.0, std::exp(-2.0 * 0.04)}};
  for (const Case& c : cases) {
    elip[0].tftype = c.type;
    elip[0].coef[0] = c.c11;
    EXPECT_NEAR(std::sqrt(calcsfac(2, 0, 0, d, A, B)), f0 * c.t, 1e-9) << c.type;
  }
  freeuc();
}

}  // namespace

namespace {

// F summed term by term in double precision with the program's scattering factors: the
// phase 2 pi (h x + k y + l z) of each unit-cell atom, its fraction taken first, and the
// isotropic damping exp(-B s^2) of its input atom.
double directf(int h, int k, int l, double d) {
  const double s2 = (0.5 / d) * (0.5 / d);
  double a = 0, b = 0;
  for (int n = 0; n < bc.nucatoms; ++n) {
    const int i = uc[n].inatno - 1;
    const double bval = bc.hastfac ? elip[i].coef[0] : dffrct.defaultb;
    const double f = scatvalue(scatrow(inat[i].type), s2, false) * std::exp(-bval * s2);
    double turns = h * uc[n].xyz[0] + k * uc[n].xyz[1] + l * uc[n].xyz[2];
    turns -= std::floor(turns);
    const double p = 2.0 * std::numbers::pi * turns;
    a += f * std::cos(p);
    b += f * std::sin(p);
  }
  return std::hypot(a, b);
}

// 49 atoms of C, N, O and S in general positions of C 2/c (392 in the cell), each with its
// own B, from a fixed sequence of numbers.
void c2ccell() {
  calctest::setcell(24.31, 15.72, 19.88, 90, 104.7, 90);
  calctest::setsymmetry(4, 0, {"x,y,z", "-x,y,-z+1/2"});
  std::mt19937 bits(20261216);
  const auto next = [&bits] { return static_cast<double>(bits()) / 4294967296.0; };
  const int types[4] = {6, 7, 8, 16};
  for (int i = 0; i < 49; ++i) calctest::addatom("X", types[i % 4], next(), next(), next());
  ASSERT_EQ(nalelip(bc.natommax), 1);
  bc.hastfac = 1;
  for (int i = 0; i < bc.natom; ++i) {
    elip[i].tftype = 6;
    elip[i].coef[0] = 1.0 + 3.0 * next();
  }
}

}  // namespace

// |F| of the direct sum and of the tables against a sum of the same terms, to the arithmetic:
// within 1e-10 of the largest |F| at every reflection of the index box with d of 0.8 A or
// more. A 2 pi of single precision is off by 6e-8 of the largest in quartz and 1.6e-7 in the
// large cell.
TEST_F(Powder, AmplitudesExactToTheArithmetic) {
  struct Case {
    const char* what;
    int lim;
    void (*build)();
  } cases[] = {
      {"quartz", 6, [] { load(readoracle("quartz")); }},
      {"C 2/c, 392 atoms", 14, c2ccell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    c.build();
    ScatTable table;
    recip();
    ASSERT_EQ(getscat(), 1);
    ucarray();
    calcunitcell();
    if (std::string(c.what) != "quartz") {
      ASSERT_EQ(bc.nucatoms, 392);
    }
    SfacTables tables(c.lim, c.lim, c.lim);
    struct Line {
      int h, k, l;
      double d, f;
    };
    std::vector<Line> lines;
    double largest = 0;
    for (int h = -c.lim; h <= c.lim; ++h)
      for (int k = -c.lim; k <= c.lim; ++k)
        for (int l = -c.lim; l <= c.lim; ++l) {
          if (h == 0 && k == 0 && l == 0) continue;
          const double d = spacing(h, k, l);
          if (d < 0.8) continue;
          lines.push_back({h, k, l, d, directf(h, k, l, d)});
          largest = std::max(largest, lines.back().f);
        }
    ASSERT_GT(lines.size(), 500u);
    double worst = 0, worsttables = 0;
    for (const Line& r : lines) {
      double A, B;
      worst = std::max(worst, std::fabs(std::sqrt(calcsfac(r.h, r.k, r.l, r.d, A, B)) - r.f));
      worsttables = std::max(worsttables, std::fabs(std::sqrt(tables.eval(r.h, r.k, r.l, r.d, A, B)) - r.f));
    }
    EXPECT_LT(worst, 1e-10 * largest);
    EXPECT_LT(worsttables, 1e-10 * largest);
    freeuc();
  }
}

// A structure of input atoms (boundary option 6) has no cell of its own, but the pattern
// fills one from its atoms as for the unit-cell option: no box, the same pattern to the bit.
// The molecule option's array is sized alike.
TEST_F(Powder, InputAtomsGiveTheUnitCellsPattern) {
  for (const char* name : {"nacl", "quartz", "garnet"}) {
    SCOPED_TRACE(name);
    calctest::freshstructure();
    load(readoracle(name));
    cuka();
    dffrct.thetamax = 40;
    bc.bndoption = Boundary::unitcell;
    ASSERT_TRUE(calcpowder());
    const std::vector<_reflec> cell(dffrct.refl, dffrct.refl + dffrct.nrefl);
    ASSERT_FALSE(cell.empty());
    for (int option : {Boundary::inputatoms, Boundary::molecule}) {
      SCOPED_TRACE(option);
      bc.bndoption = option;
      ui_.clear();
      ASSERT_TRUE(calcpowder());
      EXPECT_TRUE(ui_.shown.empty()) << ui_.shown[0].text;
      ASSERT_EQ(dffrct.nrefl, static_cast<int>(cell.size()));
      for (int i = 0; i < dffrct.nrefl; ++i) {
        const _reflec &a = dffrct.refl[i], &b = cell[static_cast<std::size_t>(i)];
        EXPECT_TRUE(a.h == b.h && a.k == b.k && a.l == b.l && a.mult == b.mult) << i;
        EXPECT_EQ(a.fmod, b.fmod) << i;
        EXPECT_EQ(a.phase, b.phase) << i;
        EXPECT_EQ(a.inten[0], b.inten[0]) << i;
      }
      // The array as for the molecule: every image of every atom, and room beyond the atoms.
      ucarray();
      EXPECT_TRUE(ui_.shown.empty());
      EXPECT_GE(bc.nucmax, bc.natom * (2 - bc.noncentric) * bc.nsymmat);
      EXPECT_GE(bc.nucmax, bc.natom + 50);
      freeuc();
    }
  }
}

// The group of the list is kept between calculations: a structure calculated again after
// others gets its first list and the records its first build left, and a changed symbol is
// built anew.
TEST_F(Powder, KeptGroupFollowsTheSymbol) {
  struct Result {
    std::vector<std::tuple<int, int, int, int, double>> list;
    int lattice;
    char latletter;
    std::vector<unsigned> flags;
  };
  auto calculate = [&](const char* name) {
    calctest::freshstructure();
    load(readoracle(name));
    cuka();
    dffrct.thetamax = 35;
    EXPECT_TRUE(calcpowder());
    Result r{{}, bc.lattice, bc.latletter, std::vector<unsigned>(bc.sgflags, bc.sgflags + 18)};
    for (int i = 0; i < dffrct.nrefl; ++i) {
      const _reflec& x = dffrct.refl[i];
      r.list.emplace_back(x.h, x.k, x.l, x.mult, x.fmod);
    }
    return r;
  };
  std::map<std::string, Result> first;
  for (const char* name : {"si", "quartz", "si", "si", "nacl", "quartz", "nacl"}) {
    SCOPED_TRACE(name);
    const Result r = calculate(name);
    auto [kept, fresh] = first.emplace(name, r);
    if (fresh) continue;
    EXPECT_EQ(r.list, kept->second.list);
    EXPECT_EQ(r.lattice, kept->second.lattice);
    EXPECT_EQ(r.latletter, kept->second.latletter);
    EXPECT_EQ(r.flags, kept->second.flags);
  }
  EXPECT_NE(first["si"].list, first["nacl"].list);
  EXPECT_EQ(first["si"].latletter, 'F');
  EXPECT_EQ(first["quartz"].latletter, 'P');
}

// What the settings' OK stores and the entry derives, as numbers compare by their bits.
std::string storedsettings() {
  const double reals[] = {dffrct.fwhm,    dffrct.magnif,   dffrct.tthmax,    dffrct.tthmin, dffrct.thetamax,
                          dffrct.betaint, dffrct.xlambda,  dffrct.nlambda,   dffrct.defaultb, dffrct.linewid,
                          dffrct.degperin, dffrct.lambda[0], dffrct.lambda[1], dffrct.ratio2};
  const int ints[] = {dffrct.powout, dffrct.graphtype, dffrct.anode,   dffrct.radiation,
                      dffrct.powfixed, dffrct.indexgr, dffrct.nwave};
  return std::string(reinterpret_cast<const char*>(reals), sizeof reals) +
         std::string(reinterpret_cast<const char*>(ints), sizeof ints);
}

// Every value OK or the calculation refuses, alone or beside a value that would be taken: a
// message, nothing computed, and the settings as they were, in memory and in the file a save
// writes.
TEST_F(Powder, RefusedSettingsAreNotKept) {
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  dffrct.powout = 1;
  ASSERT_EQ(dopowder([] { return storepowderfields(powderfields()); }), 0);
  TempDir dir;
  const std::string path = dir.file("saved.str");
  ASSERT_EQ(savestructure(path), 0);
  const std::string saved = filecontents(path);
  const std::string settings = storedsettings();
  const double edge = bc.cellabc[2];
  struct Case {
    const char* what;
    double c;  // the edge c of the cell
    int radiation, anode;
    double tthmin, tthmax, xlambda, nlambda, fwhm;
    const char* message;
  } cases[] = {
      {"FWHM 1e300", edge, 0, 4, 0, 60, 1, 1, 1e300, "The FWHM must be below 1000000 degrees"},
      {"X-ray wavelength 1e-300", edge, 3, 4, 0, 60, 1e-300, 1, 0.3, "Limit reached for reflections: 10000000"},
      {"neutron wavelength 1e-300", edge, 4, 4, 0, 60, 1, 1e-300, 0.3, "Limit reached for reflections: 10000000"},
      {"X-ray wavelength 0", edge, 3, 4, 0, 60, 0, 1, 0.3, "The wavelength must be above 0"},
      {"2-theta 50 to 40", edge, 0, 4, 50, 40, 1, 1, 0.3, "The 2 theta maximum must be above the minimum"},
      {"K-beta of Cr", edge, 2, 0, 0, 60, 1, 1, 0.3, "No K-beta wavelength for this anode"},
      {"edge 1e-317", 1e-317, 0, 4, 0, 60, 1, 1, 0.3,
       "The powder pattern cannot be calculated: the unit cell is too small or too flat"},
      {"edge 1e300", 1e300, 0, 4, 0, 60, 1, 1, 0.3, "Limit reached for reflections: 10000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bc.cellabc[2] = c.c;
    PowderFields f = powderfields();
    f.radiation = c.radiation;
    f.anode = c.anode;
    f.tthmin = c.tthmin;
    f.tthmax = c.tthmax;
    f.xlambda = c.xlambda;
    f.nlambda = c.nlambda;
    f.fwhm = c.fwhm;
    f.magnif = 7;
    f.defaultb = 3.5;
    ui_.clear();
    EXPECT_EQ(dopowder([&] { return storepowderfields(f); }), -1);
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.shown[0].text, c.message);
    EXPECT_EQ(storedsettings(), settings);
    bc.cellabc[2] = edge;
    ASSERT_EQ(savestructure(path), 0);
    EXPECT_EQ(filecontents(path), saved);
  }
  // A value taken is stored.
  PowderFields f = powderfields();
  f.fwhm = 0.3;
  EXPECT_EQ(dopowder([&] { return storepowderfields(f); }), 0);
  EXPECT_EQ(dffrct.fwhm, 0.3);
}

// A cell too small or too flat for the reciprocal cell to be computed, an empty range of 2-theta,
// a wavelength of 0 and a line profile far wider than any range: a message each, no pattern and
// no listing, the structure as it was. A cell that is merely small has no reflection in the
// range, and a cell too large for the arithmetic, or a wavelength too short for it, meets the
// list's limit.
TEST_F(Powder, BadInputComputesNothing) {
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  dffrct.powout = 0;
  ASSERT_EQ(dopowder([] { return storepowderfields(powderfields()); }), 1);
  const int atoms = bc.natom;
  const double x = inat[1].xyz[0];
  const char* const smallcell = "The powder pattern cannot be calculated: the unit cell is too small or too flat";
  const char* const widefwhm = "The FWHM must be below 1000000 degrees";
  struct Case {
    const char* what;
    double a, c, gamma, tthmin, tthmax;
    int radiation;
    double lambda, fwhm;
    const char* message;
  } cases[] = {
      {"edges 1e-300", 1e-300, 1e-300, 90, 0, 60, 0, 1, 0.2, smallcell},
      {"edges 1e-317", 1e-317, 1e-317, 90, 0, 60, 0, 1, 0.2, smallcell},
      {"edges 5e-317", 5e-317, 5e-317, 90, 0, 60, 0, 1, 0.2, smallcell},
      {"edge c 1e-317", 5.64, 1e-317, 90, 0, 60, 0, 1, 0.2, smallcell},
      {"gamma 180", 5.64, 5.64, 180, 0, 60, 0, 1, 0.2, smallcell},
      {"edges 1e300", 1e300, 1e300, 90, 0, 60, 0, 1, 0.2, "Limit reached for reflections: 10000000"},
      {"2-theta 40 to 40", 5.64, 5.64, 90, 40, 40, 0, 1, 0.2, "The 2 theta maximum must be above the minimum"},
      {"wavelength 0", 5.64, 5.64, 90, 0, 60, 3, 0, 0.2, "The wavelength must be above 0"},
      {"wavelength 1e-300", 5.64, 5.64, 90, 0, 60, 3, 1e-300, 0.2, "Limit reached for reflections: 10000000"},
      {"FWHM 1e300", 5.64, 5.64, 90, 0, 60, 0, 1, 1e300, widefwhm},
      {"FWHM 1e8", 5.64, 5.64, 90, 0, 60, 0, 1, 1e8, widefwhm},
      {"FWHM at the bound", 5.64, 5.64, 90, 0, 60, 0, 1, maxpowderfwhm, widefwhm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bc.cellabc[0] = bc.cellabc[1] = c.a;
    bc.cellabc[2] = c.c;
    bc.cellang[2] = c.gamma;
    PowderFields f = powderfields();
    f.tthmin = c.tthmin;
    f.tthmax = c.tthmax;
    f.radiation = c.radiation;
    f.xlambda = c.lambda;
    f.fwhm = c.fwhm;
    std::remove(Paths::userFile("POWDER.ORD").c_str());
    ui_.clear();
    EXPECT_EQ(dopowder([&] { return storepowderfields(f); }), -1);
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.shown[0].text, c.message);
    EXPECT_FALSE(std::ifstream(Paths::userFile("POWDER.ORD")).good());
    EXPECT_EQ(bc.natom, atoms);
    EXPECT_EQ(inat[1].xyz[0], x);
    EXPECT_EQ(bc.cellabc[0], c.a);
    EXPECT_EQ(bc.cellabc[2], c.c);
    EXPECT_EQ(bc.cellang[2], c.gamma);
  }
  bc.cellabc[0] = bc.cellabc[1] = bc.cellabc[2] = 1e-10;
  bc.cellang[2] = 90;
  PowderFields f = powderfields();
  f.tthmin = 0;
  f.tthmax = 60;
  f.radiation = 0;
  f.fwhm = 0.2;
  ui_.clear();
  EXPECT_EQ(dopowder([&] { return storepowderfields(f); }), 1);
  EXPECT_EQ(dffrct.nrefl, 0);
  EXPECT_TRUE(ui_.shown.empty());
  bc.cellabc[0] = bc.cellabc[1] = bc.cellabc[2] = 5.64;
  EXPECT_EQ(dopowder([&] { return storepowderfields(f); }), 1);
  EXPECT_EQ(dffrct.nrefl, 5);
  // A profile just narrower than the bound is computed.
  f.fwhm = std::nextafter(maxpowderfwhm, 0.0);
  EXPECT_EQ(dopowder([&] { return storepowderfields(f); }), 1);
  EXPECT_TRUE(ui_.shown.empty());
}
