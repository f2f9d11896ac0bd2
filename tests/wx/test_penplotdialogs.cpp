// The pen-plot dialogs under a real event loop: the pen-plot command of the graphics window
// writing a plot of the bundled structure, the frame shown in its units, and the plotter
// settings and commands dialogs with their description file.
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/view.h"
#include "core/wx/filechooser.h"
#include "output/wx/cpenplot.h"
#include "output/wx/cppcomm.h"
#include "output/penwork.h"
#include "output/wx/cppset.h"
#include "render2d/atomdraw.h"
#include "render2d/bondgeom.h"
#include "render2d/depthsort.h"
#include "render2d/itemstyle.h"
#include "tests/support/tempdir.h"
#include "tests/wx/graphicsfixture.h"
#include "tests/support/tools.h"

namespace {

// Binary mode keeps the CR LF pairs that the plot checks compare byte for byte. A path that cannot
// be opened gives an empty string, so the checks that follow fail on their text instead of here.
std::string readall(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An absent id, or one that belongs to another kind of control, gives "(no field)", so a wrong id
// shows up as a text difference and not as a null pointer.
wxString fieldtext(wxWindow* d, int id) {
  auto* field = dynamic_cast<wxTextCtrl*>(d->FindWindow(id));
  return field ? field->GetValue() : wxString("(no field)");
}
// ChangeValue sends no text event, so a handler that waits for typing does not run. A missing
// field is passed over silently; the later check of the stored value has to catch it.
void setfield(wxWindow* d, int id, const wxString& text) {
  if (auto* field = dynamic_cast<wxTextCtrl*>(d->FindWindow(id))) field->ChangeValue(text);
}
// Null when the id is absent or is no radio box; the callers here use the result directly.
wxRadioBox* radiobox(wxWindow* d, int id) { return dynamic_cast<wxRadioBox*>(d->FindWindow(id)); }
// Picks a radio item as a user would. SetSelection alone sends no event in wxWidgets, so the event
// is built by hand with the id, the item and the box, and run through the box's handlers before
// this returns. The ASSERT leaves this helper only, not the calling test.
void select(wxWindow* d, int id, int item) {
  auto* box = dynamic_cast<wxRadioBox*>(d->FindWindow(id));
  ASSERT_NE(box, nullptr) << id;
  box->SetSelection(item);
  wxCommandEvent event(wxEVT_RADIOBOX, id);
  event.SetInt(item);
  event.SetEventObject(box);
  box->ProcessWindowEvent(event);
}


// The plotter point of a drawing point, unrounded (the plot's transform).
void plotterxy(double y, double z, double& px, double& py) {
  // The displacement is added in drawing units, before the scaling.
  const double X = wxgen.penscale * (y + wxgen.disph), Y = wxgen.penscale * (z + wxgen.dispv);
  // An upright plot is turned a quarter: X runs along the second plotter axis and Y backwards
  // along the first. With the origin at 0, 0, X = 100 and Y = 50 give (-50, 100) upright and (100,
  // 50) otherwise.
  px = wxgen.upright ? bc.plotseg[0] - Y : bc.plotseg[0] + X;
  py = wxgen.upright ? bc.plotseg[1] + X : bc.plotseg[1] + Y;
}

// A circle in plotter units: centre and radius. The ends of a bond use it too, with the bond's
// radius in place of the atom's.
struct Disc {
  double x, y, r;
};

// The circle runs of a plot: the points of each polyline the raise-pen line ends.
std::vector<std::vector<std::pair<double, double>>> circleruns(const std::string& plot) {
  // open holds exactly one polyline, the one being drawn. Creating it with one empty element makes
  // open[0] valid even for a PD line that comes before the first PU.
  std::vector<std::vector<std::pair<double, double>>> runs, open(1);
  std::istringstream in(plot);
  for (std::string line; std::getline(in, line);) {
    int x, y;
    // A result of 2 means both coordinates were read; a bare " PU ;" converts none and falls
    // through to the last branch. A PU with coordinates starts a new polyline and drops one that
    // no bare PU has ended. So " PU 10 20 ;", " PD 12 22 ;", " PU ;" is one run of two points,
    // while the closing " PU 0 7962 ;" begins a run that is not reported.
    if (std::sscanf(line.c_str(), " PU %d %d ;", &x, &y) == 2) {
      open.assign(1, {{x, y}});
    } else if (std::sscanf(line.c_str(), " PD %d %d ;", &x, &y) == 2) {
      open[0].emplace_back(x, y);
    } else if (line.rfind(" PU ;", 0) == 0) {
      // The test is on the start of the line only, as std::getline leaves the CR at its end.
      runs.push_back(open[0]);
    }
  }
  return runs;
}

// Adds to the graphics window fixture the real save chooser, which ChooseFile then answers, and a
// temporary directory for the plots and the PPLOT files the tests write.
class PenPlotDialogs : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    // The base class is set up first and torn down last, so the chooser lives inside the lifetime
    // of the graphics window.
    userealsavechooser();
  }
  void TearDown() override {
    realchooser.reset();
    Paths::overrideProgramDir("");
    GraphicsWindowTest::TearDown();
  }
  // A fixture member is built anew for each test, so files of the same name in two tests do not
  // meet.
  TempDir dir;
};

// Runs the pen-plot command twice, first cancelled and then accepted, and afterwards compares the
// written file with the scene. The expected circles are worked out here from the depth order, the
// radii and the plot transform, not read back from the plot.
TEST_F(PenPlotDialogs, PlotOfTheBundledStructure) {
  calculatenacl();
  ASSERT_NE(open(), nullptr);
  wxgen.frameunits = 1;  // dots
  // Remembered before the dialog opens, to prove after Cancel that the edits below went nowhere.
  const double sizex = wxgen.ppsizex, offx = wxgen.ppoffx;
  const int land = wxgen.ppland;
  // Cancel stores nothing; the frame of 4 x 4 inches shows in plotter units.
  wxTEST_DIALOG(command(13872), Answer<Cpenplot>([](Cpenplot* d) {
                  EXPECT_EQ(d->GetTitle(), "Pen Plotter (Vector) File");
                  EXPECT_EQ(d->GetName(), "Penplotter File");
                  EXPECT_TRUE(d->TransferDataToWindow());
                  // 4 inches at the 1021 units per inch of the HPGL description: 4 * 1021 = 4084.
                  EXPECT_EQ(fieldtext(d, 18488), "4084");
                  EXPECT_EQ(fieldtext(d, 18489), "4084");
                  EXPECT_EQ(d->FindWindow(18466)->GetLabel(), "HPGL");
                  EXPECT_FALSE(d->FindWindow(18468)->IsShown()) << "plots always go to a file";
                  EXPECT_EQ(d->unitbox->GetSelection(), 0);
                  select(d, 18484, 2);
                  // The same 4 inches in centimetres: 4 * 2.54 = 10.16.
                  EXPECT_EQ(fieldtext(d, 18488), "10.16");
                  setfield(d, 18486, "3");
                  select(d, 18484, 1);
                  double inches = 0;
                  // ToCDouble reads a decimal point whatever the locale. The value is compared as
                  // a number, since 3 / 2.54 has no short decimal text.
                  EXPECT_TRUE(fieldtext(d, 18486).ToCDouble(&inches));
                  EXPECT_NEAR(inches, 3 / 2.54, 1e-12);
                  // One more change that Cancel must throw away, next to the offset typed above.
                  select(d, 18490, 1);
                  return static_cast<int>(ID_DIALOG_CANCEL);
                }));
  EXPECT_EQ(wxgen.ppsizex, sizex);
  EXPECT_EQ(wxgen.ppoffx, offx);
  EXPECT_EQ(wxgen.ppland, land);
  EXPECT_EQ(wxgen.printing, 0);

  const std::string path = dir.file("nacl.pgl");
  // The two expected dialogs are answered in the order they open: the plot dialog first, then the
  // file chooser that its OK leads to.
  wxTEST_DIALOG(command(13872), Answer<Cpenplot>([](Cpenplot*) { return static_cast<int>(ID_DIALOG_OK); }),
                ChooseFile(wxString::FromUTF8(path)));
  const std::string plot = readall(path);
  // rfind with position 0 looks at the start of the text only, so this is a test of the prefix.
  EXPECT_EQ(plot.rfind(" IN ;\r\n VS 30 ;\r\n", 0), 0u);
  EXPECT_NE(plot.find(" PD "), std::string::npos);
  const std::string end = " PU 0 7962 ;\r\n SP0 ;\r\n";
  // Without this, a plot shorter than the ending would make the unsigned subtraction below wrap
  // round and substr throw.
  ASSERT_GT(plot.size(), end.size());
  EXPECT_EQ(plot.substr(plot.size() - end.size()), end);
  EXPECT_EQ(wxgen.printing, 0);
  EXPECT_EQ(wxgen.dirty, 1) << "redrawn";

  // An outline for every atom that shows: each circle run lies on the rim of an atom, and
  // every atom with a rim point clear of all that lies in front of it has a run.
  ASSERT_EQ(wxgen.perspon, 0);
  std::vector<Disc> discs;  // far to near, as the plot drew them
  // Runs parallel to discs: atomof[i] is the atom number, counted from 1, of discs[i].
  std::vector<int> atomof;
  std::vector<std::pair<Disc, Disc>> bands;
  // Runs parallel to bands: the number of discs that were already drawn when the band came. A band
  // with 3 lies in front of discs 0 to 2 and behind disc 3 and those after it.
  std::vector<int> bandpos;
  const double border = wxgen.ppborder * wxgen.penscale;
  for (int pos = 1; pos <= bc.nsort; ++pos) {
    // The depth order holds numbers, not pointers: 1 to ngnatom is an atom, and a number above
    // nsortat and below itembase is a bond, nsortat + 1 being gnbond[0]. Other entries are passed
    // over.
    const int e = sortlist()[pos - 1];
    double y, z, r, px, py;
    if (e >= 1 && e <= bc.ngnatom && sphereatom(e)) {
      drawnat(e, y, z, r);
      plotterxy(y, z, px, py);
      discs.push_back({px, py, r * wxgen.penscale});
      atomof.push_back(e);
    } else if (e > bc.nsortat && e < bc.itembase) {
      const _gnbond& g = gnbond[e - bc.nsortat - 1];
      // bondspec() takes no argument, so the bond's spec has to be made the current one before its
      // radius is read below.
      bc.curinbo = g.spec;
      Disc ends[2];
      for (int k = 0; k < 2; ++k) {
        drawnat(k ? g.at2 : g.at1, y, z, r);
        plotterxy(y, z, ends[k].x, ends[k].y);
        // The atom radius that drawnat returned is not used here; a band is as wide as the bond.
        ends[k].r = bondspec().radius * wxgen.penscale;
      }
      bands.push_back({ends[0], ends[1]});
      bandpos.push_back(static_cast<int>(discs.size()));
    }
  }
  ASSERT_FALSE(discs.empty());
  const auto runs = circleruns(plot);

  auto onrim = [](const std::pair<double, double>& p, const Disc& d) {
    // The plot holds whole plotter units, so its points miss the exact rim a little. A point off
    // by one unit in both directions is 1.41 away, still inside the limit of 2.
    return std::fabs(std::hypot(p.first - d.x, p.second - d.y) - d.r) < 2;
  };
  std::vector<int> outlines(discs.size(), 0);
  // Atoms one behind the other share their circle in the picture: a run counts for each.
  for (const auto& run : runs) {
    bool owned = false;
    for (std::size_t i = 0; i < discs.size(); ++i) {
      // A run belongs to an atom when each of its points lies on that one rim; a run spread over
      // two circles belongs to neither.
      bool all = true;
      for (const auto& p : run) all = all && onrim(p, discs[i]);
      if (all) ++outlines[i], owned = true;
    }
    EXPECT_TRUE(owned) << "a circle run on no atom's rim";
  }
  int shown = 0;
  for (std::size_t i = 0; i < discs.size(); ++i) {
    bool clear = false;
    // Walks the rim in steps of 2 degrees and stops at the first point that nothing hides. Step 0
    // is the point at y + r, step 45 the one at x + r.
    for (int step = 0; step < 180 && !clear; ++step) {
      const double t = step * 2 * wxgen.pi / 180;
      const double px = discs[i].x + discs[i].r * std::sin(t), py = discs[i].y + discs[i].r * std::cos(t);
      // A rim point within 3 units of the clip limits, or beyond them, proves nothing about the
      // outline and does not count as visible.
      if (px - bc.plotseg[0] < bc.plotclip[0] + 3 || px - bc.plotseg[0] > bc.plotclip[1] - 3) continue;
      bool hidden = false;
      // Starts after i because the discs are kept far to near: an earlier one lies behind and
      // cannot hide this rim. The nearer disc is widened by its border and 3 units, so a doubtful
      // point counts as hidden.
      for (std::size_t j = i + 1; j < discs.size() && !hidden; ++j)
        hidden = std::hypot(px - discs[j].x, py - discs[j].y) <= discs[j].r + border + 3;
      // A bond in front hides a band about the line between its atoms.
      for (std::size_t b = 0; b < bands.size() && !hidden; ++b) {
        if (bandpos[b] <= static_cast<int>(i)) continue;
        const Disc &u = bands[b].first, &v = bands[b].second;
        const double dx = v.x - u.x, dy = v.y - u.y, l2 = dx * dx + dy * dy;
        // The place on the bond line nearest to the point, as a fraction from 0 at u to 1 at v.
        // For u = (0, 0), v = (10, 0) and the point (13, 4) the raw 1.3 is cut to 1, and the
        // distance below is hypot(3, 4) = 5. When both ends fall on one spot l2 is 0, and taking s
        // = 0 avoids the division.
        const double s = l2 > 0 ? std::clamp(((px - u.x) * dx + (py - u.y) * dy) / l2, 0.0, 1.0) : 0;
        // u.r serves for the whole band, as both ends were given the radius of the same bond.
        hidden = std::hypot(px - u.x - s * dx, py - u.y - s * dy) <= u.r + border + 3;
      }
      // Where bonded spheres overlap, the outline runs inside the other sphere is hidden too.
      const int a = atomof[i];
      // The rim point in model coordinates: the first coordinate stays that of the centre and the
      // radius is spread over the other two. Atom numbers count from 1 and the rows of xyzgen from
      // 0.
      const double p3[3] = {xyzgen(a - 1, 0), xyzgen(a - 1, 1) + atradius(a) * std::sin(t),
                            xyzgen(a - 1, 2) + atradius(a) * std::cos(t)};
      for (int b = 0; b < bc.ngnbond && !hidden; ++b) {
        const _gnbond& g = gnbond[b];
        // Only bonds with a negative length that end at this atom are looked at here.
        if (g.length >= 0 || (g.at1 != a && g.at2 != a)) continue;
        const int o = g.at1 == a ? g.at2 : g.at1;
        double d = 0;
        for (int k = 0; k < 3; ++k) d += (p3[k] - xyzgen(o - 1, k)) * (p3[k] - xyzgen(o - 1, k));
        // Inside the other sphere, measured in space and not in the picture. Both sides are scaled
        // to plotter units so that the margin of 3 means the same as above.
        hidden = std::sqrt(d) * wxgen.penscale <= atradius(o) * wxgen.penscale + 3;
      }
      clear = !hidden;
    }
    // An atom without a clear rim point may have an outline or not; nothing is demanded of it.
    if (!clear) continue;
    ++shown;
    EXPECT_GT(outlines[i], 0) << "atom " << i << " of the depth order shows but has no outline";
  }
  // Guards the loop above, which would pass without a single check if each atom came out as
  // hidden.
  EXPECT_GT(shown, 0);
}

// Opens the settings three times over a PPLOT written here: with three plotters, with two, and
// with a stored name that is no longer in the file. Each step starts from what the one before left
// in wxgen.
TEST_F(PenPlotDialogs, SettingsFromTheDescriptionFile) {
  // Makes the dialog read the PPLOT of the temporary directory.
  Paths::overrideProgramDir(dir.path());
  // The stream is a temporary that is destroyed at the end of the statement, so the file is
  // flushed and closed before the dialog reads it. Each plotter takes five lines, beginning with
  // its name.
  std::ofstream(dir.file("PPLOT"))
      << "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n"
      << "APPLE410\n2400 1800 200\n0 0\n1 M D / U S P\nH E\n"
      << "COMREX\n1000 800 500\n10 20\n2 U D ;; R V C\nSTART END\n";
  Cppset settings;
  // Starts at a value that is neither of the expected results, so the 0 below must come from
  // dodialog.
  int result = -1;
  wxTEST_DIALOG(result = settings.dodialog(nullptr), Answer<Cppset>([](Cppset* d) {
                  EXPECT_EQ(d->GetTitle(), "Pen Plotter Settings");
                  EXPECT_TRUE(d->TransferDataToWindow());
                  EXPECT_EQ(fieldtext(d, 18515), "HPGL");
                  EXPECT_EQ(fieldtext(d, 18517), "30");
                  select(d, 18468, 2);
                  click(d, 18535);  // Get Data...
                  return static_cast<int>(ID_DIALOG_CANCEL);
                }));
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(wxgen.ppname, "COMREX") << "Cancel keeps the loaded description";
  // The first number on the second line of the COMREX record.
  EXPECT_EQ(wxgen.ppmaxx, 1000);
  EXPECT_EQ(wxgen.pltrsel, 2);
  EXPECT_TRUE(ui.shown.empty());

  // Ten lines: the Comrex record is missing, so the list does not offer it.
  std::ofstream(dir.file("PPLOT")) << "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n"
                                   << "APPLE410\n2400 1800 200\n0 0\n1 M D / U S P\nH E\n";
  // Opening the stream again emptied the old file first, so PPLOT now holds two records. A new
  // Cppset is used for each opening, so nothing carries over inside the dialog object.
  Cppset again;
  // Begins as true, so the false expected below also proves that the driver ran.
  bool comrex = true;
  wxTEST_DIALOG(result = again.dodialog(nullptr), Answer<Cppset>([&](Cppset* d) {
                  EXPECT_TRUE(d->TransferDataToWindow());
                  EXPECT_EQ(radiobox(d, 18468)->GetSelection(), 3) << "COMREX was loaded: shown by name";
                  comrex = radiobox(d, 18468)->IsItemShown(2);
                  select(d, 18468, 0);
                  click(d, 18535);
                  // Checked while the dialog is still open: Get Data writes into wxgen at once and
                  // does not wait for OK.
                  EXPECT_STREQ(wxgen.ppname, "HPGL");
                  setfield(d, 18516, "4");
                  select(d, 18480, 2);
                  // The driver returns the OK code without pressing the button, so it moves the
                  // fields into the settings itself.
                  EXPECT_TRUE(d->TransferDataFromWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(comrex);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_STREQ(wxgen.ppname, "HPGL");
  EXPECT_EQ(wxgen.pltrsel, 0);
  EXPECT_EQ(wxgen.pennum, 4);
  EXPECT_EQ(wxgen.penchange, 2);

  // A stored kind the file does not describe opens on "Other - name:" with its name.
  std::strcpy(wxgen.ppname, "COMREX");
  Cppset named;
  // The name is put in by hand, while the HPGL description loaded before is still in the other
  // values. OK must leave that name as it is.
  wxTEST_DIALOG(result = named.dodialog(nullptr), Answer<Cppset>([](Cppset* d) {
                  EXPECT_TRUE(d->TransferDataToWindow());
                  EXPECT_EQ(radiobox(d, 18468)->GetSelection(), 3);
                  EXPECT_EQ(fieldtext(d, 18515), "COMREX");
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_STREQ(wxgen.ppname, "COMREX");
  EXPECT_TRUE(ui.shown.empty());
}

// The shipped description file: each plotter of the list loads with "Get Data..." and says
// nothing, "Other - name:" has nothing to get, and the loaded HP-GL plot is read by hp2xx.
TEST_F(PenPlotDialogs, EveryPlotterOfTheListGetsItsData) {
  calculatenacl();
  ASSERT_NE(open(), nullptr);
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  wxgen.pentype = 0;  // opens on "No plotter": each described kind is then loaded
  // Filled together in the loop: getdata[i] tells whether the button was enabled for the item
  // offered[i].
  std::vector<unsigned> offered;
  std::vector<bool> getdata;
  wxTEST_DIALOG(command(24569), Answer<Cppset>([&](Cppset* d) {
                  EXPECT_TRUE(d->TransferDataToWindow());
                  wxRadioBox* kinds = radiobox(d, 18468);
                  for (unsigned k = 0; k < kinds->GetCount(); ++k) {
                    // Items that the file does not describe are hidden, not removed, so k still is
                    // the item's fixed number.
                    if (!kinds->IsItemShown(k)) continue;
                    offered.push_back(k);
                    select(d, 18468, static_cast<int>(k));
                    // Read after the selection, since the button's state depends on the chosen
                    // kind.
                    getdata.push_back(d->FindWindow(18535)->IsEnabled());
                    if (getdata.back()) click(d, 18535);
                  }
                  // The loop leaves the last offered item selected, so HPGL is chosen and loaded
                  // once more before the settings are stored.
                  select(d, 18468, 0);
                  click(d, 18535);
                  EXPECT_TRUE(d->TransferDataFromWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_EQ(offered, (std::vector<unsigned>{0, 3, 4})) << "HPGL plotter, Other - name:, No plotter";
  EXPECT_EQ(getdata, (std::vector<bool>{true, false, true}));
  // The streamed text is evaluated only when the expectation fails, so shown[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  EXPECT_STREQ(wxgen.ppname, "HPGL");
  EXPECT_EQ(wxgen.pentype, 2);

  const std::string path = dir.file("nacl.pgl");
  wxTEST_DIALOG(command(13872), Answer<Cpenplot>([](Cpenplot*) { return static_cast<int>(ID_DIALOG_OK); }),
                ChooseFile(wxString::FromUTF8(path)));
  ASSERT_NE(readall(path).find(" PD "), std::string::npos);
  // Placed after the program's own checks, so those still run on a machine without hp2xx.
  SKIP_WITHOUT_TOOLS("hp2xx");
  const std::string read = "cd " + dir.path() + " && hp2xx -q -t -m hpgl -f o.hpgl nacl.pgl > /dev/null 2>&1";
  // The commands are joined by &&, so 0 means that both the change of directory and the conversion
  // succeeded.
  ASSERT_EQ(std::system(read.c_str()), 0);
  EXPECT_NE(readall(dir.file("o.hpgl")).find("PD"), std::string::npos) << "hp2xx read the pen moves";
}

// Checks what the commands dialog shows and stores, first with the units per inch and then per
// centimetre.
TEST_F(PenPlotDialogs, CommandsDialog) {
  Cppcomm commands;
  int result = -1;
  wxTEST_DIALOG(result = commands.dodialog(nullptr), Answer<Cppcomm>([](Cppcomm* d) {
                  EXPECT_EQ(d->GetTitle(), "Pen Plotter Commands");
                  EXPECT_TRUE(d->TransferDataToWindow());
                  // The limits appear doubled: 2 * 5182 = 10364 here and 2 * 3981 = 7962 in the
                  // next field.
                  EXPECT_EQ(fieldtext(d, 18529), "10364");
                  EXPECT_EQ(fieldtext(d, 18531), "7962");
                  EXPECT_EQ(fieldtext(d, 18524), "PU");
                  EXPECT_EQ(d->FindWindow(18534)->GetLabel(), "Units/in.");
                  // An odd number, to show that halving keeps the fraction: 10365 / 2 = 5182.5.
                  setfield(d, 18529, "10365");
                  // An empty command is allowed and is stored as an empty string.
                  setfield(d, 18524, "");
                  // && keeps the order of a normal OK: nothing is transferred when the validation
                  // fails.
                  EXPECT_TRUE(d->Validate() && d->TransferDataFromWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(wxgen.ppmaxx, 5182.5);
  EXPECT_STREQ(wxgen.ppup, "");

  // The flag chooses the label and the factor converts the numbers, so the two are changed
  // together.
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  Cppcomm incm;
  wxTEST_DIALOG(result = incm.dodialog(nullptr), Answer<Cppcomm>([this](Cppcomm* d) {
                  EXPECT_TRUE(d->TransferDataToWindow());
                  EXPECT_EQ(d->FindWindow(18534)->GetLabel(), "Units/cm.");
                  // 1021 / 2.54 = 401.9685..., of which the first six characters are compared.
                  EXPECT_EQ(fieldtext(d, 18533).substr(0, 6), "401.96");
                  setfield(d, 18533, "0");
                  EXPECT_FALSE(d->Validate());
                  EXPECT_TRUE(ui.sawText("Value of 0 is lower than limit of 1"));
                  setfield(d, 18533, "400");
                  EXPECT_TRUE(d->Validate() && d->TransferDataFromWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_EQ(result, 1);
  // Stored per inch again: 400 * 2.54 = 1016.
  EXPECT_DOUBLE_EQ(wxgen.ppunits, 1016);
}

}  // namespace
