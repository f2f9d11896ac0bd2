// Reflection conditions and hkl lists: absences, equivalents, the representative of a class,
// the powder list against cctbx for every setting, the precession group and the plane
// periodicity of a slice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sghkl.h"
#include "symmetry/sginfo.h"
#include "tests/support/bcguard.h"
#include "tests/symmetry/refllistguard.h"
#include "tests/symmetry/fixture.h"

namespace {

// Keeps the structure record and the reflection list around a test.
class HklTest : public ::testing::Test {
 protected:
  void TearDown() override { killsginfo(); }

  static void cell(double a, double b, double c, double al, double be, double ga) {
    const double v[6] = {a, b, c, al, be, ga};
    for (int i = 0; i < 3; ++i) {
      bc.cellabc[i] = v[i];
      bc.cellang[i] = v[i + 3];
    }
  }
  // Group, cell and the copper wavelength with a theta limit.
  static void powder(const char* symbol, std::initializer_list<double> c, double thetamax) {
    const double* v = c.begin();
    cell(v[0], v[1], v[2], v[3], v[4], v[5]);
    hall(symbol);
    dffrct.lambda[0] = 1.54056;
    dffrct.thetamax = thetamax;
  }
  static void hall(const char* symbol) {
    bc.symkind = 1;
    std::snprintf(bc.sghall, sizeof bc.sghall, "%s", symbol);
  }
  static void hm(const char* symbol) {
    bc.symkind = 0;
    std::snprintf(bc.sghm, sizeof bc.sghm, "%s", symbol);
  }
  static std::vector<std::tuple<int, int, int>> indices() {
    std::vector<std::tuple<int, int, int>> out;
    for (int i = 0; i < dffrct.nrefl; ++i) out.emplace_back(dffrct.refl[i].h, dffrct.refl[i].k, dffrct.refl[i].l);
    return out;
  }
  // The box that holds every reflection down to d_min.
  static void makehklto(double dmin) {
    makehkl(static_cast<int>(bc.cellabc[0] / dmin) + 1, static_cast<int>(bc.cellabc[1] / dmin) + 1,
            static_cast<int>(bc.cellabc[2] / dmin) + 1);
  }

  BcGuard guard_;
  ReflectionListGuard list_;
};

// A built group for the library calls; freed at the end of the test.
struct HklGroup {
  T_SgInfo info{};
  explicit HklGroup(const char* hallsymbol) {
    ClrSgError();
    EXPECT_EQ(BuildSgInfo(&info, hallsymbol, 1, 0), 0) << hallsymbol;
  }
  ~HklGroup() { FreeSgInfoLists(&info); }
};

}  // namespace

TEST_F(HklTest, SiliconPowderList) {
  powder("-F 4vw 2vw 3", {5.431, 5.431, 5.431, 90, 90, 90}, 60);
  makehkl(6, 6, 6);
  ASSERT_EQ(dffrct.nrefl, 12);
  EXPECT_GE(dffrct.maxrefl, 200);
  struct Row {
    int h, k, l;
    double d;
    int mult;
  };
  // cctbx: miller.build_set(..., d_min = lambda / (2 sin 60)); 333 and 115 share their d.
  const Row expected[] = {{1, 1, 1, 3.13559, 8},  {0, 2, 2, 1.92015, 12}, {1, 1, 3, 1.63751, 24},
                          {2, 2, 2, 1.56779, 8},  {0, 0, 4, 1.35775, 6},  {1, 3, 3, 1.24596, 24},
                          {2, 2, 4, 1.10860, 24}, {1, 1, 5, 1.04520, 24}, {3, 3, 3, 1.04520, 8},
                          {0, 4, 4, 0.96007, 12}, {1, 3, 5, 0.91801, 48}, {2, 4, 4, 0.90517, 24}};
  for (int i = 0; i < 12; ++i) {
    const _reflec& r = dffrct.refl[i];
    const int j = (i == 7 || i == 8) && r.h != expected[i].h ? 15 - i : i;
    EXPECT_EQ(std::make_tuple(r.h, r.k, r.l), std::make_tuple(expected[j].h, expected[j].k, expected[j].l)) << i;
    EXPECT_NEAR(r.d, expected[j].d, 5e-6) << i;
    EXPECT_EQ(r.mult, expected[j].mult) << i;
  }
}

TEST_F(HklTest, EverySettingMatchesCctbx) {
  const auto rows = readSymmetryFixture("cctbx_powder_hkl.tsv");
  ASSERT_EQ(rows.size(), 530u);
  ScopedScriptedUi ui;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 7u);
    const int index = std::stoi(row[0]);
    std::istringstream c(row[2]);
    double p[6];
    for (double& v : p) c >> v;
    cell(p[0], p[1], p[2], p[3], p[4], p[5]);
    dffrct.lambda[0] = std::stod(row[3]);
    dffrct.thetamax = std::stod(row[4]);
    hall(TabSgName[index - 1].Hall);
    makehklto(dffrct.lambda[0] / (2 * std::sin(dffrct.thetamax * wxgen.degrad)));
    for (int i = 1; i < dffrct.nrefl; ++i) EXPECT_GE(dffrct.refl[i - 1].d, dffrct.refl[i].d) << index;
    // The fixture rounds d to 5 decimals: each of our records takes one of theirs within that.
    std::vector<std::pair<double, int>> theirs;
    std::istringstream pairs(row[6]);
    std::string pair;
    while (pairs >> pair) {
      const std::size_t colon = pair.find(':');
      theirs.emplace_back(std::stod(pair.substr(0, colon)), std::stoi(pair.substr(colon + 1)));
    }
    EXPECT_EQ(dffrct.nrefl, std::stoi(row[5])) << index << " " << row[1];
    for (int i = 0; i < dffrct.nrefl; ++i) {
      const _reflec& r = dffrct.refl[i];
      auto match = std::find_if(theirs.begin(), theirs.end(), [&](const std::pair<double, int>& t) {
        return std::fabs(t.first - r.d) <= 6e-6 && t.second == r.mult;
      });
      if (match == theirs.end()) {
        ADD_FAILURE() << index << " " << row[1] << ": (" << r.h << " " << r.k << " " << r.l << ") d " << r.d
                      << " multiplicity " << r.mult << " is not listed by cctbx";
        continue;
      }
      theirs.erase(match);
    }
    for (const auto& t : theirs)
      ADD_FAILURE() << index << " " << row[1] << ": cctbx lists d " << t.first << " multiplicity " << t.second;
  }
  EXPECT_TRUE(ui.shown.empty());
}

// The list is the one a walk of the whole box in loop order gives, each reflection tested
// against its images, record for record: in every setting, in a cell of the group's shape, in
// the oblique cell of none (and close to none: a cubic group in a cell a ten-thousandth off),
// and in a box that cuts the sphere.
TEST_F(HklTest, ListIsTheWholeBoxWalked) {
  const auto rows = readSymmetryFixture("cctbx_powder_hkl.tsv");
  ASSERT_EQ(rows.size(), 530u);
  ScopedScriptedUi ui;
  struct Record {
    int h, k, l, mult;
    double d;
    bool operator==(const Record&) const = default;
  };
  auto boxwalk = [](const T_SgInfo& g, int maxh, int maxk, int maxl) {
    int minh, mink, minl;
    SetListMin_hkl(&g, maxk, maxl, &minh, &mink, &minl);
    std::vector<Record> out;
    for (int h = minh; h <= maxh; ++h)
      for (int k = mink; k <= maxk; ++k)
        for (int l = minl; l <= maxl; ++l) {
          if ((h == 0 && k == 0 && l == 0) || IsSysAbsent_hkl(&g, h, k, l, nullptr) != 0 ||
              IsSuppressed_hkl(&g, minh, mink, minl, maxk, maxl, h, k, l) != 0)
            continue;
          double d;
          dspace(h, k, l, d);
          const double s = dffrct.lambda[0] / d / 2;
          if (s <= 1 && std::asin(s) / wxgen.degrad <= dffrct.thetamax)
            out.push_back({h, k, l, BuildEq_hkl(&g, nullptr, h, k, l), d});
        }
    std::stable_sort(out.begin(), out.end(), [](const Record& a, const Record& b) { return a.d > b.d; });
    return out;
  };
  for (const auto& row : rows) {
    const int index = std::stoi(row[0]);
    std::istringstream c(row[2]);
    double p[6];
    for (double& v : p) c >> v;
    const struct {
      double cell[6], box;
    } cases[] = {{{p[0], p[1], p[2], p[3], p[4], p[5]}, 1.0},
                 {{7.13, 8.37, 9.71, 83.3, 97.1, 104.9}, 1.0},
                 {{p[0], p[1] * 1.0001, p[2], p[3], p[4], p[5]}, 1.0},
                 {{p[0], p[1], p[2], p[3], p[4], p[5]}, 0.6}};
    HklGroup g(TabSgName[index - 1].Hall);
    for (const auto& t : cases) {
      cell(t.cell[0], t.cell[1], t.cell[2], t.cell[3], t.cell[4], t.cell[5]);
      dffrct.lambda[0] = std::stod(row[3]);
      dffrct.thetamax = std::stod(row[4]) * 0.8;
      const double dmin = dffrct.lambda[0] / (2 * std::sin(dffrct.thetamax * wxgen.degrad));
      int box[3];
      for (int i = 0; i < 3; ++i) box[i] = static_cast<int>(t.box * bc.cellabc[i] / dmin) + 1;
      const std::vector<Record> theirs = boxwalk(g.info, box[0], box[1], box[2]);
      hall(TabSgName[index - 1].Hall);
      ASSERT_TRUE(makehkl(box[0], box[1], box[2]));
      std::vector<Record> ours;
      for (int i = 0; i < dffrct.nrefl; ++i) {
        const _reflec& r = dffrct.refl[i];
        ours.push_back({r.h, r.k, r.l, r.mult, r.d});
      }
      ASSERT_EQ(ours.size(), theirs.size()) << index << " " << row[1] << " cell " << t.cell[0] << " box " << t.box;
      for (std::size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], theirs[i]) << index << " " << row[1] << " cell " << t.cell[0] << " box " << t.box << ": "
                                      << i << " (" << ours[i].h << " " << ours[i].k << " " << ours[i].l << ")";
    }
  }
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(HklTest, TrigonalClassesUseNegativeK) {
  // P-3 on hexagonal axes: (1 1 -1) has the spacing of (1 1 1) and a class of its own.
  powder("-P 3", {5, 5, 6, 90, 90, 120}, 40);
  makehkl(4, 4, 4);
  const auto list = indices();
  auto listed = [&](int h, int k, int l) { return std::count(list.begin(), list.end(), std::make_tuple(h, k, l)); };
  EXPECT_EQ(listed(2, -1, 1), 1);
  EXPECT_EQ(listed(1, -2, 1), 1);
  EXPECT_EQ(listed(0, -1, 0), 1);
  EXPECT_EQ(listed(1, 1, 1) + listed(1, 1, -1) + listed(1, 0, 0), 0);
}

TEST_F(HklTest, TriclinicListHasHalfTheSphere) {
  // P1: every (hkl) with its Friedel mate; counted by brute force over the full sphere. Many
  // hundreds of records also make the list grow several times.
  powder("P 1", {10, 11, 12, 80, 95, 105}, 50);
  const double dmin = 1.54056 / (2 * std::sin(50 * wxgen.degrad));
  makehklto(dmin);
  int sphere = 0;
  for (int h = -12; h <= 12; ++h)
    for (int k = -12; k <= 12; ++k)
      for (int l = -12; l <= 12; ++l) {
        double d;
        dspace(h, k, l, d);
        if (d > 0 && std::asin(1.54056 / d / 2) / wxgen.degrad <= 50) ++sphere;
      }
  ASSERT_GT(sphere, 1000);
  EXPECT_EQ(dffrct.nrefl * 2, sphere);
  EXPECT_GE(dffrct.maxrefl, dffrct.nrefl);
  for (int i = 1; i < dffrct.nrefl; ++i) EXPECT_GE(dffrct.refl[i - 1].d, dffrct.refl[i].d);
  for (int i = 0; i < dffrct.nrefl; ++i) EXPECT_EQ(dffrct.refl[i].mult, 2);
}

TEST_F(HklTest, LimitsOfTheThetaRange) {
  // Cubic P, a = 2: with lambda = 2 d(100), (100) has sin theta exactly 1 and is kept at a
  // limit of exactly its theta; (110) has no theta at all.
  cell(2, 2, 2, 90, 90, 90);
  hall("-P 4 2 3");
  double d100;
  dspace(1, 0, 0, d100);
  dffrct.lambda[0] = 2 * d100;
  dffrct.thetamax = std::asin(1.0) / wxgen.degrad;
  makehkl(2, 2, 2);
  ASSERT_EQ(indices(), (std::vector<std::tuple<int, int, int>>{{0, 0, 1}}));
  EXPECT_EQ(dffrct.refl[0].mult, 6);
  // A shorter wavelength: the limit at the theta of (110) keeps it and leaves out (111).
  double d110;
  dspace(1, 1, 0, d110);
  dffrct.lambda[0] = d100;
  dffrct.thetamax = std::asin(dffrct.lambda[0] / d110 / 2) / wxgen.degrad;
  makehkl(2, 2, 2);
  EXPECT_EQ(indices(), (std::vector<std::tuple<int, int, int>>{{0, 0, 1}, {0, 1, 1}}));
}

TEST_F(HklTest, EqualSpacingsKeepLoopOrder) {
  // Orthorhombic with a = b: (h k 0) and (k h 0) are different classes of equal d.
  powder("-P 2 2", {4, 4, 7, 90, 90, 90}, 25);
  makehkl(3, 3, 3);
  const auto list = indices();
  auto at = [&](int h, int k, int l) {
    return std::find(list.begin(), list.end(), std::make_tuple(h, k, l)) - list.begin();
  };
  EXPECT_LT(at(0, 1, 0), at(1, 0, 0));
  EXPECT_LT(at(0, 1, 1), at(1, 0, 1));
  EXPECT_LT(at(1, 0, 0), static_cast<long>(list.size()));
}

TEST_F(HklTest, AbsencesInP21c) {
  HklGroup g(" -P 2ybc");
  int restriction;
  EXPECT_GT(IsSysAbsent_hkl(&g.info, 0, 1, 0, &restriction), 0);
  EXPECT_EQ(IsSysAbsent_hkl(&g.info, 0, 2, 0, &restriction), 0);
  EXPECT_EQ(restriction, 0);
  EXPECT_LT(IsSysAbsent_hkl(&g.info, 1, 0, 1, nullptr), 0);
  EXPECT_EQ(IsSysAbsent_hkl(&g.info, 1, 0, 2, nullptr), 0);
  EXPECT_EQ(BuildEq_hkl(&g.info, nullptr, 0, 2, 0), 2);
  EXPECT_EQ(BuildEq_hkl(&g.info, nullptr, 0, 0, 0), 1);
  T_Eq_hkl eq;
  EXPECT_EQ(BuildEq_hkl(&g.info, &eq, 1, 2, 3), 4);
  EXPECT_EQ(eq.nEq, 2);
  EXPECT_EQ(std::make_tuple(eq.h[1], eq.k[1], eq.l[1]), std::make_tuple(-1, 2, -3));
  EXPECT_EQ(eq.PhaseShift[1], 6);  // 2 * 6 + 3 * 6 twelfths, modulo 12
  EXPECT_EQ(SgError, nullptr);
}

TEST_F(HklTest, CentricRestrictionWithTheCentreInTheList) {
  // Built from operations, the centre stays in the list (Centric 1): the screw axis and the
  // glide it makes with the centre give their absences, other reflections are centric with
  // phase 0.
  T_SgInfo info{};
  ASSERT_EQ(AllocSgInfoLists(&info), 0);
  InitSgInfo(&info);
  T_RTMx screw{{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 6, 6}, 0};
  ClrSgError();
  ASSERT_GE(Add2ListSeitzMx(&info, &screw), 0);
  ASSERT_GE(AddInversion2ListSeitzMx(&info), 0);
  int restriction;
  EXPECT_GT(IsSysAbsent_hkl(&info, 1, 0, 1, &restriction), 0);
  EXPECT_GT(IsSysAbsent_hkl(&info, 0, 1, 0, &restriction), 0);
  EXPECT_EQ(IsSysAbsent_hkl(&info, 1, 0, 2, &restriction), 0);
  EXPECT_EQ(restriction, 0);
  EXPECT_EQ(IsSysAbsent_hkl(&info, 1, 2, 3, &restriction), 0);
  EXPECT_EQ(restriction, 0);
  FreeSgInfoLists(&info);
}

TEST_F(HklTest, RepresentativeIsFirstInLoopOrder) {
  HklGroup g("-P 3");
  int Minh, Mink, Minl;
  SetListMin_hkl(&g.info, 4, 4, &Minh, &Mink, &Minl);
  EXPECT_EQ(std::make_tuple(Minh, Mink, Minl), std::make_tuple(0, -4, 0));
  EXPECT_EQ(IsSuppressed_hkl(&g.info, Minh, Mink, Minl, 4, 4, 0, -1, 0), 0);
  EXPECT_NE(IsSuppressed_hkl(&g.info, Minh, Mink, Minl, 4, 4, 1, 0, 0), 0);
  EXPECT_NE(IsSuppressed_hkl(&g.info, Minh, Mink, Minl, 4, 4, 1, 1, 1), 0);
  // P1: (0 -1 1) comes before its Friedel mate (0 1 -1).
  HklGroup p1("P 1");
  SetListMin_hkl(&p1.info, 4, 4, &Minh, &Mink, &Minl);
  EXPECT_EQ(std::make_tuple(Minh, Mink, Minl), std::make_tuple(0, -4, -4));
  EXPECT_EQ(IsSuppressed_hkl(&p1.info, Minh, Mink, Minl, 4, 4, 0, -1, 1), 0);
  EXPECT_EQ(IsSuppressed_hkl(&p1.info, Minh, Mink, Minl, 4, 4, 0, 1, -1), -1);

  struct Box {
    const char* hall;
    int mink, minl;
  };
  const Box boxes[] = {{"P 2y", 0, -4}, {"P 2", -4, 0}, {"P 2 2", 0, 0}, {"P 4", 0, 0},
                       {"P 6", 0, 0},   {"P 3*", -4, 0}, {"P 2 3", 0, 0}};
  for (const Box& b : boxes) {
    HklGroup grp(b.hall);
    SetListMin_hkl(&grp.info, 4, 4, &Minh, &Mink, &Minl);
    EXPECT_EQ(std::make_tuple(Mink, Minl), std::make_tuple(b.mink, b.minl)) << b.hall;
  }
}

TEST_F(HklTest, UnknownSymbolKeepsTheList) {
  powder("-F 4vw 2vw 3", {5.431, 5.431, 5.431, 90, 90, 90}, 60);
  makehkl(6, 6, 6);
  ASSERT_EQ(dffrct.nrefl, 12);
  ScopedScriptedUi ui;
  hm("Q 9 9");
  makehkl(6, 6, 6);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Space-group symbol not found in Int. Tables list");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(dffrct.nrefl, 12);
}

// Memory that runs out while the list is made leaves no list: a part of one is no pattern.
// The list's block for the walk is the second request; a cubic cell of high symmetry has more
// reflections than its sphere says and asks for more room while it is walked.
TEST_F(HklTest, FailedGrowthEndsTheList) {
  const struct {
    const char* hall;
    double a, b, c, alpha, beta, gamma;
    int nth;
  } cases[] = {{"P 1", 10, 11, 12, 80, 95, 105, 2}, {"-F 4 2 3", 40, 40, 40, 90, 90, 90, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hall);
    powder(c.hall, {c.a, c.b, c.c, c.alpha, c.beta, c.gamma}, 50);
    const int box = static_cast<int>(c.c / 0.9) + 2;
    ASSERT_TRUE(makehkl(box, box, box));
    const int n = dffrct.nrefl;
    freelist(dffrct.refl, dffrct.maxrefl);
    ScopedScriptedUi ui;
    failallocation(c.nth);
    EXPECT_FALSE(makehkl(box, box, box));
    failallocation(0);
    EXPECT_TRUE(ui.sawText("Allocation of memory for diffraction hkls failed"));
    EXPECT_EQ(dffrct.nrefl, 0);
    freelist(dffrct.refl, dffrct.maxrefl);
    // With the memory the same list again.
    ASSERT_TRUE(makehkl(box, box, box));
    EXPECT_EQ(dffrct.nrefl, n);
    freelist(dffrct.refl, dffrct.maxrefl);
  }
}

TEST_F(HklTest, PrecessionGroup) {
  hm("P 1 21/c 1");
  ASSERT_EQ(setupsginfo(), 1);
  EXPECT_GT(testhkl(0, 1, 0), 0);
  EXPECT_EQ(testhkl(0, 2, 0), 0);
  EXPECT_LT(testhkl(1, 0, 1), 0);
  killsginfo();
  EXPECT_EQ(MySgInfo.ListSeitzMx, nullptr);
  EXPECT_EQ(testhkl(0, 2, 0), -1);

  // A failed build: the message, then -1 and a second killsginfo frees nothing twice.
  ScopedScriptedUi ui;
  hm("Q 9 9");
  EXPECT_EQ(setupsginfo(), 0);
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(testhkl(0, 2, 0), -1);
  killsginfo();
  killsginfo();
}

TEST_F(HklTest, PlanePeriodicity) {
  ScopedScriptedUi ui;
  struct Case {
    char letter;
    int noncentric;
    std::vector<std::string> ops;
    int h, k, l, expected;
  };
  const Case cases[] = {
      {'I', 0, {"X,Y,Z", "-X,-Y,Z"}, 1, 0, 0, 2},
      {'I', 0, {"X,Y,Z"}, 1, 1, 0, 1},
      {'P', 1, {"X,Y,Z", "-X,Y+1/2,-Z"}, 1, 0, 0, 1},
      {'F', 0, {"X,Y,Z"}, 1, 0, 0, 2},
      {'F', 0, {"X,Y,Z"}, 1, 1, 1, 1},
      {'C', 1, {"X,Y,Z"}, 0, 0, 1, 1},
      {'C', 1, {"X,Y,Z"}, 1, 0, 0, 2},
      {'R', 1, {"X,Y,Z"}, 0, 0, 1, 3},
      {'T', 1, {"X,Y,Z"}, 0, 1, 0, 3},
      // A text without ';' is one operation, as readers store them: the screw axis counts.
      {'P', 1, {"X,Y,Z", "-X,Y+1/2,-Z"}, 0, 1, 0, 2},
      {'P', 1, {"X,Y,Z", "-Y,X-Y,1/3+Z", "-X+Y,-X,2/3+Z"}, 0, 0, 1, 3},
      // Stretches ended by ';' are operations: the screw axis halves (0 1 0).
      {'P', 1, {"X,Y,Z;-X,Y+1/2,-Z;"}, 0, 1, 0, 2},
      {'P', 1, {"X,Y,Z;-X,Y+1/2,-Z"}, 0, 1, 0, 1},
      {'P', 1, {"X,Y,Z;-Y,X,Z+1/4;"}, 0, 0, 1, 4},
      {'P', 1, {"X,Y,Z;-Y,X,Z+1/4;"}, 0, 0, 2, 2},
  };
  for (const Case& c : cases) {
    bc.latletter = c.letter;
    bc.noncentric = c.noncentric;
    bc.nsymop = static_cast<int>(c.ops.size());
    for (int i = 0; i < bc.nsymop; ++i) std::snprintf(bc.symop[i], SYMOPLEN, "%s", c.ops[i].c_str());
    EXPECT_EQ(hklfac(c.h, c.k, c.l), c.expected) << c.letter << " " << c.ops[0] << " " << c.h << c.k << c.l;
  }
  for (const auto& m : ui.shown) ADD_FAILURE() << m.text;

  // A six-fold screw: no n up to 4 makes (0 0 1) present.
  bc.latletter = 'P';
  bc.nsymop = 1;
  std::snprintf(bc.symop[0], SYMOPLEN, "%s", "X,Y,Z;X-Y,X,Z+1/6;");
  EXPECT_EQ(hklfac(0, 0, 1), -1);
  EXPECT_TRUE(ui.sawText("IsSysAbsent failed"));

  ui.clear();
  bc.latletter = 'Q';
  EXPECT_EQ(hklfac(1, 0, 0), -1);
  EXPECT_STREQ(SgError, "Error: Illegal lattice code");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(HklTest, PlanePeriodicityReportsOncePerCall) {
  ScopedScriptedUi ui;
  bc.latletter = 'P';
  bc.noncentric = 1;
  bc.nsymop = 3;
  for (int i = 0; i < 3; ++i) std::snprintf(bc.symop[i], SYMOPLEN, "%s", "X,Q,Z;X,Y,W;");
  hklfac(1, 0, 0);
  EXPECT_EQ(std::count_if(ui.shown.begin(), ui.shown.end(),
                          [](const ScriptedUi::Shown& s) { return s.text == "Error in ParseSymXYZ"; }),
            1);
  // A slot filled to its last byte has no terminator of its own.
  ui.clear();
  bc.nsymop = 1;
  std::memset(bc.symop[0], ';', SYMOPLEN);
  hklfac(1, 0, 0);
  EXPECT_LE(ui.shown.size(), 3u);
}

TEST_F(HklTest, NewReflectionsGoBehindThoseOfEqualSpacing) {
  cell(6, 7, 8, 90, 90, 90);
  dffrct.lambda[0] = 1.54056;
  dffrct.thetamax = 30;
  HklGroup g("-P 2 2");
  ASSERT_EQ(Simple_hklList(&g.info, 5, 5, 6), 0);
  const int n = dffrct.nrefl;
  ASSERT_GT(n, 20);
  for (int i = 0; i < n; ++i) dffrct.refl[i].fmod = 1;  // marks the first list
  ASSERT_EQ(Simple_hklList(&g.info, 5, 5, 6), 0);
  ASSERT_EQ(dffrct.nrefl, 2 * n);
  // Within a run of equal d (6, 7, 8 has some, such as 004 and 300) the first list comes first.
  int old = 0;
  for (int i = 0; i < 2 * n; ++i) {
    old += dffrct.refl[i].fmod == 1;
    if (i == 0) continue;
    EXPECT_GE(dffrct.refl[i - 1].d, dffrct.refl[i].d) << i;
    if (dffrct.refl[i - 1].d == dffrct.refl[i].d) {
      EXPECT_GE(dffrct.refl[i - 1].fmod, dffrct.refl[i].fmod) << i;
    }
  }
  EXPECT_EQ(old, n);
}

// A list of tens of thousands with spacings over several binades, many of them equal (a = b):
// decreasing spacing, equal ones in loop order of the indices, each class once.
TEST_F(HklTest, LongListInSpacingThenIndexOrder) {
  powder("-P 2 2", {60, 60, 90, 90, 90, 90}, 30);
  makehklto(1.5);
  ASSERT_GT(dffrct.nrefl, 40000);
  int ties = 0;
  for (int i = 1; i < dffrct.nrefl; ++i) {
    const _reflec &a = dffrct.refl[i - 1], &b = dffrct.refl[i];
    ASSERT_GE(a.d, b.d) << i;
    if (a.d == b.d) {
      ++ties;
      ASSERT_LT(std::make_tuple(a.h, a.k, a.l), std::make_tuple(b.h, b.k, b.l)) << i;
    }
  }
  EXPECT_GT(ties, 1000);
  EXPECT_GT(dffrct.refl[0].d / dffrct.refl[dffrct.nrefl - 1].d, 32);
}
