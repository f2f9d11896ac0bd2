// The PostScript dialogs run modally: the frame shown in dots, inches and centimetres, the
// window titles, the settings in centimetres, the transfer function's range; and rock salt
// as an EPS file rendered by Ghostscript against the same view drawn in a memory bitmap.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "../support/psprolog.h"
#include "../support/tempdir.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "output/outputdevices.h"
#include "output/psdialog.h"
#include "output/wx/cpostsc.h"
#include "output/wx/cpsset.h"
#include "render2d/driver.h"
#include "render2d/wx/wxdctarget.h"
#include "settings/defaults.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/wx/dialogdriver.h"

namespace psdialogs {

// Controls are found by numeric id, and the numbers must match those the dialogs give their
// windows. ID_SZACR and ID_SZDWN are looked up in both dialogs: they hold the frame size in
// Cpostsc and the page size in Cpsset.
enum {
  ID_UNITS = 18484,
  ID_SZACR = 18488,
  ID_SZDWN = 18489,
  ID_OFACR = 18486,
  ID_DPI = 18497,
  ID_DPILABEL = 18466,
  ID_PAGEBOX = 18534,
  ID_SETCUSTOM = 18539,
};

// Gives null when the id is absent or is not a text control. Callers dereference the result at
// once, so the id must belong to a text field of that dialog.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }

// SetSelection moves the button without sending an event, so the radio box event is built and sent
// by hand. ProcessWindowEvent runs the handler before it returns, which lets a test read the
// converted fields on the next line.
void pick(wxWindow* d, int id, int n) {
  auto* box = dynamic_cast<wxRadioBox*>(d->FindWindow(id));
  ASSERT_NE(box, nullptr);
  box->SetSelection(n);
  wxCommandEvent event(wxEVT_RADIOBOX, id);
  event.SetEventObject(box);
  event.SetInt(n);
  box->ProcessWindowEvent(event);
}

class PsDialogs : public ::testing::Test {
 protected:
  // Fixes a known start for the conversions: inches, 300 dots per inch and an 8.5 x 11 page. The
  // whole global record is copied first, so a test may change any of its fields and TearDown puts
  // them back.
  void SetUp() override {
    saved = wxgen;
    std::strcpy(wxgen.unitname[0], "in.");
    std::strcpy(wxgen.unitname[1], "cm.");
    wxgen.psdpi = 300;
    wxgen.pspagex = 8.5;
    wxgen.pspagey = 11;
    wxgen.psmarginx = 0.25;
    wxgen.psmarginy = 0.5;
    wxgen.unitcm = 0;
    wxgen.unitfac = 1;
  }
  void TearDown() override { wxgen = saved; }
  template <class D, class... A>
  int run(D& dialog, std::function<void(D*)> driver, A... args) {
    // The driver is registered before dodialog because that call blocks until the dialog closes.
    // The driver must therefore end with a click that closes it.
    whenshown<D>(driver);
    Guard guard(dialog);
    return dialog.dodialog(args...);
  }
  _wxgen saved;
  ScopedScriptedUi ui;
};


// The 4 x 3 inch frame at 300 dots per inch reads 4 * 300 = 1200 by 3 * 300 = 900 dots, and 4 *
// 2.54 = 10.16 centimetres across. Cancel comes after both switches, so a conversion that wrote to
// wxgen early would show up in pssizex.
TEST_F(PsDialogs, FrameFollowsTheUnitsAndTitlesTheCaller) {
  wxgen.frameunits = FrameUnits::inches;
  wxgen.pssizex = 4;
  wxgen.pssizey = 3;
  const struct {
    int toprinter;
    const char* title;
  } cases[] = {{1, "Printing (PostScript) - Structure Drawing"}, {0, "Direct PostScript Output - Structure Drawing"}};
  for (const auto& c : cases) {
    Cpostsc dialog;
    int result = run<Cpostsc>(dialog, [&](Cpostsc* d) {
      EXPECT_EQ(d->GetTitle(), c.title);
      EXPECT_EQ(d->helppage, "hidd_output_postscript.htm");
      EXPECT_EQ(field(d, ID_SZACR)->GetValue(), "4");
      pick(d, ID_UNITS, 0);
      EXPECT_EQ(field(d, ID_SZACR)->GetValue(), "1200");
      EXPECT_EQ(field(d, ID_SZDWN)->GetValue(), "900");
      pick(d, ID_UNITS, 2);
      EXPECT_EQ(field(d, ID_SZACR)->GetValue(), "10.16");
      click(d, ID_DIALOG_CANCEL);
    }, c.toprinter, 0, static_cast<wxWindow*>(nullptr), wxString("Structure Drawing"));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(wxgen.pssizex, 4);  // Cancel stores nothing
  }
}

// Shown values are 300 / 2.54 = 118.110236..., 8.5 * 2.54 = 21.59 and 11 * 2.54 = 27.94. OK
// without an edit must convert them back, so the resolution field needs about ten decimals: an
// error in its text grows by 2.54 on the way to psdpi.
TEST_F(PsDialogs, SettingsInCentimetresKeepTheInches) {
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  Cpsset dialog;
  int result = run<Cpsset>(dialog, [&](Cpsset* d) {
    EXPECT_EQ(d->GetTitle(), "PostScript Settings");
    EXPECT_EQ(d->FindWindow(ID_DPILABEL)->GetLabel(), "Dots per cm.");
    EXPECT_EQ(d->FindWindow(ID_PAGEBOX)->GetLabel(), "Page (cm.)");
    EXPECT_EQ(field(d, ID_DPI)->GetValue().Left(10), "118.110236");
    EXPECT_EQ(field(d, ID_SZACR)->GetValue(), "21.59");
    EXPECT_EQ(field(d, ID_SZDWN)->GetValue(), "27.94");
    click(d, ID_DIALOG_OK);
  }, static_cast<wxWindow*>(nullptr));
  EXPECT_EQ(result, 1);
  EXPECT_NEAR(wxgen.psdpi, 300, 1e-9);
  EXPECT_NEAR(wxgen.pspagex, 8.5, 1e-12);
  EXPECT_NEAR(wxgen.pspagey, 11, 1e-12);
  EXPECT_NEAR(wxgen.psmarginx, 0.25, 1e-12);
  EXPECT_NEAR(wxgen.psmarginy, 0.5, 1e-12);
}

TEST_F(PsDialogs, TransferPointsAboveOneAreRefused) {
  for (int i = 0; i < 11; ++i) wxgen.pstransfer[i] = i / 10.0;
  Ctransfer dialog;
  int result = run<Ctransfer>(dialog, [&](Ctransfer* d) {
    EXPECT_EQ(d->GetTitle(), "PostScript Transfer Function");
    // Ids and table indexes do not keep one offset: 18541 is index 2, while 18550 is index 10.
    field(d, 18541)->SetValue("0.25");  // the field labelled 0.2
    field(d, 18550)->SetValue("1.0001");
    click(d, ID_DIALOG_OK);
    // The refused value leaves the dialog open, so the same driver can correct it and press OK
    // again.
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(ui.sawText("Value of 1.0001 is higher than limit of 1"));
    field(d, 18550)->SetValue("1");
    click(d, ID_DIALOG_OK);
  }, static_cast<wxWindow*>(nullptr));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(wxgen.pstransfer[2], 0.25);
  EXPECT_EQ(wxgen.pstransfer[10], 1.0);
}

// ---- rock salt on paper and on a bitmap

namespace {

// The colours of the picture: the white page, then the fill colour of each input atom.
std::vector<unsigned> scenecolours() {
  // White sits at index 0, so atom i has index i + 1. The comparison loop relies on this to skip
  // the page.
  std::vector<unsigned> c{0xffffff};
  for (int i = 0; i < bc.natom; ++i) c.push_back(inat[i].fillcol);
  return c;
}

// Gives each pixel, row by row, the index of the nearest colour by squared RGB distance. On a tie
// the lower index wins, so of two atoms with equal fill colours the second would get no pixels.
std::vector<int> classify(const wxImage& img, const std::vector<unsigned>& colours) {
  std::vector<int> out(img.GetWidth() * img.GetHeight());
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x) {
      int best = 0;
      // -1 means no colour has been measured yet.
      long bestd = -1;
      for (size_t c = 0; c < colours.size(); ++c) {
        long dr = img.GetRed(x, y) - cref2rgb(colours[c], 0), dg = img.GetGreen(x, y) - cref2rgb(colours[c], 1),
             db = img.GetBlue(x, y) - cref2rgb(colours[c], 2);
        long d = dr * dr + dg * dg + db * db;
        if (bestd < 0 || d < bestd) best = static_cast<int>(c), bestd = d;
      }
      out[y * img.GetWidth() + x] = best;
    }
  return out;
}

class RockSaltPaper : public ::testing::Test {
 protected:
  TempDir dir;
  ScopedScriptedUi ui;
  std::string eps;
  // Static so that the file chooser hook, a lambda without captures, can return it.
  static inline std::string chosen;

  void SetUp() override {
    calctest::freshstructure();
    installoutputdevices();
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
    // Titles, labels, rims, fading and the other extras would add colours outside the list, and
    // classify would still assign those pixels to some atom or to the page.
    wxgen.titlelet.show = 0;
    atmlet.show = 0;
    bc.atomrims = 0;
    bc.fading = 0;
    bc.axcell = 0;
    bc.gridon = 0;
    bc.markon = 0;
    wxgen.backcolor = 0xffffff;
    eps = chosen = dir.file("nacl.eps");
  }
  void TearDown() override { calctest::freshstructure(); }

  void writeeps() {
    // Starts from the hooks in force and replaces only the file chooser, so messages still reach
    // the scripted ui.
    UiHooks h = uihooks();
    h.choosesavefile = [](const SaveFileRequest&) { return chosen; };
    ScopedUiHooks hooks(h);
    wxgen.psdest = 1;
    PsOutputFields f = psoutputfields();
    f.frametype = 0;
    f.color = true;
    f.background = false;
    psoutputok(f, 0);
  }
};

}  // namespace

TEST_F(RockSaltPaper, FlatColoursMatchTheBitmapOfTheSameView) {
  bc.shadeatoms = 0;
  writeeps();
  ASSERT_TRUE(ui.shown.empty()) << ui.shown[0].text;
  const std::string png = dir.file("nacl.png");
  std::string out;
  // One pixel per point, cropped to the EPS bounding box. One alpha bit turns off smoothing of
  // edges, which would blend colours.
  ASSERT_EQ(rungs("-dEPSCrop -r72 -sDEVICE=png16m -dGraphicsAlphaBits=1 -sOutputFile='" + png + "' '" + eps + "'", out),
            0)
      << out;
  wxImage paper;
  ASSERT_TRUE(paper.LoadFile(png, wxBITMAP_TYPE_PNG));
  const int W = paper.GetWidth(), H = paper.GetHeight();
  // 576 x 720 pixels at 72 per inch is a picture of 8 x 10 inches.
  ASSERT_EQ(W, 576);
  ASSERT_EQ(H, 720);

  // The same frame at 72 dots per inch on a memory bitmap, as a raster device draws it.
  wxBitmap bitmap(W, H, 24);
  {
    wxMemoryDC dc(bitmap);
    WxDcTarget target(dc);
    target.clear(0xffffff);
    wxgen.curdc = &target;
    wxgen.outdevice = OutDevice::printer;
    wxgen.devkind = DevKind::raster;
    wxgen.upright = 1;
    wxgen.aspect = 1;
    wxgen.bwout = 0;
    wxgen.scaledpi = wxgen.scaledpi2 = wxgen.devdpi = 72;
    double x0 = 0, y0 = 0, w = W, h = H;
    int iw, ih, ix, iy;
    prsets(x0, y0, w, h, iw, ih, ix, iy);
    bc.shadinit = 0;
    prinloop(x0, y0, w, h);
    // The target lives only in this block, so the global pointer is cleared before it dies.
    // Closing the block also releases the bitmap from the memory DC before it is converted.
    wxgen.curdc = nullptr;
    wxgen.outdevice = OutDevice::screen;
  }
  const wxImage screen = bitmap.ConvertToImage();
  // The variable's value is a path prefix. Saving happens before the comparison, so the pictures
  // remain when it fails.
  if (const char* keep = std::getenv("ORVEX_KEEP_PNG")) {
    screen.SaveFile(std::string(keep) + "-nacl-screen.png", wxBITMAP_TYPE_PNG);
    paper.SaveFile(std::string(keep) + "-nacl-ps.png", wxBITMAP_TYPE_PNG);
  }
  const std::vector<unsigned> colours = scenecolours();
  const std::vector<int> a = classify(screen, colours), b = classify(paper, colours);
  for (size_t c = 1; c < colours.size(); ++c) {
    SCOPED_TRACE(c);
    long inter = 0, uni = 0, na = 0, nb = 0;
    double ax = 0, ay = 0, bx = 0, by = 0;
    for (int i = 0; i < W * H; ++i) {
      bool ia = a[i] == static_cast<int>(c), ib = b[i] == static_cast<int>(c);
      inter += ia && ib;
      uni += ia || ib;
      if (ia) ++na, ax += i % W, ay += i / W;
      if (ib) ++nb, bx += i % W, by += i / W;
    }
    // Also keeps the divisions below from dividing by zero.
    ASSERT_GT(na, 1000);
    ASSERT_GT(nb, 1000);
    // Shared pixels over pixels in either picture. With 10000 pixels in each, 9850 shared gives
    // 9850 / 10150 = 0.970 and passes; 9800 gives 0.961 and fails. The centroids then catch a
    // small shift that the overlap tolerates.
    EXPECT_GE(static_cast<double>(inter) / uni, 0.97);
    EXPECT_NEAR(ax / na, bx / nb, 1.0);
    EXPECT_NEAR(ay / na, by / nb, 1.0);
  }
}

TEST_F(RockSaltPaper, ShadedDocumentIsValid) {
  bc.shadeatoms = 1;
  bc.atomrims = 1;
  wxgen.titlelet.show = 1;
  atmlet.show = 1;
  writeeps();
  ASSERT_TRUE(ui.shown.empty());
  std::string out;
  // The nullpage device interprets the whole document without producing an image, so the exit
  // status alone tells whether the PostScript runs.
  EXPECT_EQ(rungs("-sDEVICE=nullpage '" + eps + "'", out), 0) << out;
}

}  // namespace psdialogs
