// The pen-plot dialogs under a real event loop: the pen-plot command of the graphics window
// writing a plot of the bundled structure, the frame shown in its units, and the plotter
// settings and commands dialogs with their description file.
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/paths.h"
#include "core/wx/filechooser.h"
#include "output/wx/cpenplot.h"
#include "output/wx/cppcomm.h"
#include "output/wx/cppset.h"
#include "tests/support/tempdir.h"
#include "tests/wx/graphicsfixture.h"

namespace {

std::string readall(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

wxString fieldtext(wxWindow* d, int id) {
  auto* field = dynamic_cast<wxTextCtrl*>(d->FindWindow(id));
  return field ? field->GetValue() : wxString("(no field)");
}
void setfield(wxWindow* d, int id, const wxString& text) {
  if (auto* field = dynamic_cast<wxTextCtrl*>(d->FindWindow(id))) field->ChangeValue(text);
}
void select(wxWindow* d, int id, int item) {
  auto* box = dynamic_cast<wxRadioBox*>(d->FindWindow(id));
  ASSERT_NE(box, nullptr) << id;
  box->SetSelection(item);
  wxCommandEvent event(wxEVT_RADIOBOX, id);
  event.SetInt(item);
  event.SetEventObject(box);
  box->ProcessWindowEvent(event);
}

class PenPlotDialogs : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    UiHooks h = uihooks();
    h.choosesavefile = choosesavefile;  // the real chooser
    hooks_ = std::make_unique<ScopedUiHooks>(h);
  }
  void TearDown() override {
    hooks_.reset();
    Paths::overrideProgramDir("");
    GraphicsWindowTest::TearDown();
  }
  std::unique_ptr<ScopedUiHooks> hooks_;
  TempDir dir;
};

TEST_F(PenPlotDialogs, PlotOfTheBundledStructure) {
  calculatenacl();
  ASSERT_NE(open(), nullptr);
  wxgen.frameunits = 1;  // dots
  const double sizex = wxgen.ppsizex, offx = wxgen.ppoffx;
  const int land = wxgen.ppland;
  // Cancel stores nothing; the frame of 4 x 4 inches shows in plotter units.
  wxTEST_DIALOG(command(13872), Answer<Cpenplot>([](Cpenplot* d) {
                  EXPECT_EQ(d->GetTitle(), "Pen Plotter (Vector) File");
                  EXPECT_EQ(d->GetName(), "Penplotter File");
                  EXPECT_TRUE(d->TransferDataToWindow());
                  EXPECT_EQ(fieldtext(d, 18488), "4084");
                  EXPECT_EQ(fieldtext(d, 18489), "4084");
                  EXPECT_EQ(d->FindWindow(18466)->GetLabel(), "HPGL");
                  EXPECT_FALSE(d->FindWindow(18468)->IsShown()) << "plots always go to a file";
                  EXPECT_EQ(d->unitbox->GetSelection(), 0);
                  select(d, 18484, 2);
                  EXPECT_EQ(fieldtext(d, 18488), "10.16");
                  setfield(d, 18486, "3");
                  select(d, 18484, 1);
                  double inches = 0;
                  EXPECT_TRUE(fieldtext(d, 18486).ToCDouble(&inches));
                  EXPECT_NEAR(inches, 3 / 2.54, 1e-12);
                  select(d, 18490, 1);
                  return static_cast<int>(ID_DIALOG_CANCEL);
                }));
  EXPECT_EQ(wxgen.ppsizex, sizex);
  EXPECT_EQ(wxgen.ppoffx, offx);
  EXPECT_EQ(wxgen.ppland, land);
  EXPECT_EQ(wxgen.printing, 0);

  const std::string path = dir.file("nacl.pgl");
  wxTEST_DIALOG(command(13872), Answer<Cpenplot>([](Cpenplot*) { return static_cast<int>(ID_DIALOG_OK); }),
                ChooseFile(wxString::FromUTF8(path)));
  const std::string plot = readall(path);
  EXPECT_EQ(plot.rfind(" IN ;\r\n VS 30 ;\r\n", 0), 0u);
  EXPECT_NE(plot.find(" PD "), std::string::npos);
  const std::string end = " PU 0 7962 ;\r\n SP0 ;\r\n";
  ASSERT_GT(plot.size(), end.size());
  EXPECT_EQ(plot.substr(plot.size() - end.size()), end);
  EXPECT_EQ(wxgen.printing, 0);
  EXPECT_EQ(wxgen.dirty, 1) << "redrawn";
}

TEST_F(PenPlotDialogs, SettingsFromTheDescriptionFile) {
  Paths::overrideProgramDir(dir.path());
  std::ofstream(dir.file("PPLOT"))
      << "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n"
      << "APPLE410\n2400 1800 200\n0 0\n1 M D / U S P\nH E\n"
      << "COMREX\n1000 800 500\n10 20\n2 U D ;; R V C\nSTART END\n";
  Cppset settings;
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
  EXPECT_EQ(wxgen.ppmaxx, 1000);
  EXPECT_EQ(wxgen.pltrsel, 2);
  EXPECT_TRUE(ui.shown.empty());

  // Ten lines: the Comrex record is missing, nothing changes.
  std::ofstream(dir.file("PPLOT")) << "HPGL\n5182 3981 1021\n0 7962\n2 PU PD ; PU VS SP\nIN SP0\n"
                                   << "APPLE410\n2400 1800 200\n0 0\n1 M D / U S P\nH E\n";
  Cppset again;
  wxTEST_DIALOG(result = again.dodialog(nullptr), Answer<Cppset>([](Cppset* d) {
                  EXPECT_TRUE(d->TransferDataToWindow());
                  select(d, 18468, 0);
                  click(d, 18535);
                  EXPECT_STREQ(wxgen.ppname, "HPGL");
                  select(d, 18468, 2);
                  click(d, 18535);
                  setfield(d, 18516, "4");
                  select(d, 18480, 2);
                  EXPECT_TRUE(d->TransferDataFromWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_EQ(result, 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Error reading PPLOT");
  EXPECT_EQ(ui.shown[0].caption, "Error");
  EXPECT_STREQ(wxgen.ppname, "HPGL");
  EXPECT_EQ(wxgen.pltrsel, 0);
  EXPECT_EQ(wxgen.pennum, 4);
  EXPECT_EQ(wxgen.penchange, 2);
}

TEST_F(PenPlotDialogs, CommandsDialog) {
  Cppcomm commands;
  int result = -1;
  wxTEST_DIALOG(result = commands.dodialog(nullptr), Answer<Cppcomm>([](Cppcomm* d) {
                  EXPECT_EQ(d->GetTitle(), "Pen Plotter Commands");
                  EXPECT_TRUE(d->TransferDataToWindow());
                  EXPECT_EQ(fieldtext(d, 18529), "10364");
                  EXPECT_EQ(fieldtext(d, 18531), "7962");
                  EXPECT_EQ(fieldtext(d, 18524), "PU");
                  EXPECT_EQ(d->FindWindow(18534)->GetLabel(), "Units/in.");
                  setfield(d, 18529, "10365");
                  setfield(d, 18524, "");
                  EXPECT_TRUE(d->Validate() && d->TransferDataFromWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(wxgen.ppmaxx, 5182.5);
  EXPECT_STREQ(wxgen.ppup, "");

  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  Cppcomm incm;
  wxTEST_DIALOG(result = incm.dodialog(nullptr), Answer<Cppcomm>([this](Cppcomm* d) {
                  EXPECT_TRUE(d->TransferDataToWindow());
                  EXPECT_EQ(d->FindWindow(18534)->GetLabel(), "Units/cm.");
                  EXPECT_EQ(fieldtext(d, 18533).substr(0, 6), "401.96");
                  setfield(d, 18533, "0");
                  EXPECT_FALSE(d->Validate());
                  EXPECT_TRUE(ui.sawText("Value of 0 is lower than limit of 1"));
                  setfield(d, 18533, "400");
                  EXPECT_TRUE(d->Validate() && d->TransferDataFromWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_EQ(result, 1);
  EXPECT_DOUBLE_EQ(wxgen.ppunits, 1016);
}

}  // namespace
