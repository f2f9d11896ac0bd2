// Movie files in a live application: the movie dialog of each kind with its units and the
// resolution it refuses, the rotation movie of rock salt from the Rotation menu read back by
// ffprobe, yaswfp and ffmpeg (its first frame the raster file of the same view), movies of the
// 3-D view and one that fails keeping the older file, and the vibration and thermal-motion
// movies of the 2-D picture.
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/wx.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/stubcalls.h"
#include "diffraction/wx/cthermal.h"
#include "import/mdswriter.h"
#include "import/readmodes.h"
#include "output/moviedialog.h"
#include "output/rasterdialog.h"
#include "output/wx/cmovie.h"
#include "output/wx/moviefiles.h"
#include "output/wx/offscreen3d.h"
#include "output/wx/rasterfile.h"
#include "tests/output/moviefixture.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogfields.h"
#include "tests/wx/graphicsfixture.h"
#include "tests/support/tools.h"

namespace {

using dialogfields::settext;  // text() is named in full: other tests of the batch have their own

// The tests find the dialogs' controls by these numbers, so they have to equal the ids the dialogs
// give them. A wrong number looks the same as a control that the dialog does not have, because
// FindWindow returns null for both.
enum {
  ID_SOUNDFILE = 6030, ID_BROWSE = 6032, ID_ACROSS = 6283, ID_DOWN = 6284, ID_DPI = 6285, ID_AXIS = 8072,
  ID_PIXELSIZE = 8073, ID_UNITS = 8074, ID_INCREMENT = 8075, ID_MAXROTATION = 8076, ID_FPS = 8077,
  ID_THERMALMOVIE = 8172,
};

// Opened as binary so that the bytes of a movie come back unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tests the same path that differing() runs, so the two have to change together.
bool imagemagick() { return access("/usr/bin/compare", X_OK) == 0; }

// Pixels that differ between two pictures, by ImageMagick where it is installed.
std::string differing(const std::string& a, const std::string& b) {
  // (compare writes the count on its error output)
  if (imagemagick()) return movietest::run("/bin/sh -c \"/usr/bin/compare -metric AE '" + a + "' '" + b + "' null: 2>&1\"");
  // Without the tool there is no count of pixels, only "0", "some" or "unreadable", so callers can
  // compare the result with "0" and nothing else. wxLogNull keeps a failed load from raising a log
  // message while it lives.
  wxImage ia, ib;
  wxLogNull quiet;
  if (!ia.LoadFile(a) || !ib.LoadFile(b) || ia.GetSize() != ib.GetSize()) return "unreadable";
  // Three bytes a pixel, red, green and blue. The cast comes first so that the product is formed
  // in size_t and not in int.
  const size_t n = static_cast<size_t>(ia.GetWidth()) * ia.GetHeight() * 3;
  return std::memcmp(ia.GetData(), ib.GetData(), n) == 0 ? "0" : "some";
}

// The frame of the movie dialog: `across` x `down` in dots.
void dots(Cmovie* d, const char* across, const char* down) {
  // The unit is chosen first because a change of unit converts the numbers already in the fields:
  // 4 inches at 72 dpi would turn into 288. Typed afterwards, the numbers stand as dots.
  dialogfields::select(d, ID_UNITS, 0);
  settext(d, ID_ACROSS, across);
  settext(d, ID_DOWN, down);
}

// Starts each movie test from the same settings and collects the messages in `ui`. Files go to
// `dir`, so counting its entries shows whether a run left anything besides its movie.
class MovieFiles : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    // These are the values the dialogs are expected to show and, after Cancel, to have left alone.
    // 4 inches at 72 dpi make a frame of 288 dots.
    wxgen.frameunits = FrameUnits::inches;
    wxgen.moviesizex = wxgen.moviesizey = 4;
    wxgen.moviedpi = 72;
    wxgen.moviefps = 15;
    wxgen.moviedepth = 3;
    wxgen.movieaxis = 2;
    wxgen.moviestep = 30;
    wxgen.moviemax = 90;
    wxgen.moviecycle = 1;
    wxgen.devdpi = wxgen.scaledpi = 72;
    wxgen.bmcache = 1;
  }
  // The messages shown so far.
  std::vector<std::string> shown() const {
    std::vector<std::string> texts;
    for (const auto& s : ui.shown) texts.push_back(s.text);
    return texts;
  }
  bool finished() const { return ui.sawText("Finished writing movie"); }
  TempDir dir;
};

// Opens the one dialog class as each of its three kinds, checks which fields exist, and leaves
// with Cancel to see what is kept.
TEST_F(MovieFiles, TheDialogOfEachKind) {
  open(400, 300);
  const std::string song = dir.file("song.mp3");
  std::ofstream(song) << "ID3";
  struct Case {
    int kind;
    const char* title;
    bool axis, increment, maximum;
  } cases[] = {
      {0, "Rotation Movie File (Flash)", true, true, true},
      {1, "Vibration Movie File (Flash)", false, true, false},
      {2, "Thermal Motion Flash File (Flash)", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Cmovie dialog;
    // The callback has to be set before dodialog() below, which does not return until the dialog
    // ends. The callback does the checks and ends it.
    whenshown<Cmovie>([&](Cmovie* d) {
      EXPECT_EQ(d->GetTitle(), c.title);
      EXPECT_EQ(d->helppage, "hidd_movie.htm");
      EXPECT_EQ(d->FindWindow(ID_AXIS) != nullptr, c.axis);
      EXPECT_EQ(d->FindWindow(ID_INCREMENT) != nullptr, c.increment);
      EXPECT_EQ(d->FindWindow(ID_MAXROTATION) != nullptr, c.maximum);
      ASSERT_NE(dynamic_cast<wxSpinCtrl*>(d->FindWindow(ID_FPS)), nullptr);
      EXPECT_EQ(dynamic_cast<wxSpinCtrl*>(d->FindWindow(ID_FPS))->GetValue(), 15);
      // The same field serves two settings: kind 0 shows the step of 30 from moviestep, kind 1 the
      // 1 from moviecycle.
      if (c.increment) {
        EXPECT_EQ(dialogfields::text(d, ID_INCREMENT), c.kind == 0 ? "30" : "1");
      }
      EXPECT_EQ(dialogfields::text(d, ID_ACROSS), "4");
      EXPECT_EQ(dialogfields::text(d, ID_DPI), "72");
      // Before Browse the title reads "Flash File", after it "Movie File", so both titles are
      // expected within one run of the dialog.
      if (c.kind == 2) {
        AnswerFiles chooser(song);
        click(d, ID_BROWSE);
        EXPECT_EQ(chooser.title, "Open an MP3 Sound File");
        EXPECT_EQ(d->GetTitle(), "Thermal Motion Movie File (Flash)");
        EXPECT_EQ(dialogfields::text(d, ID_SOUNDFILE), song);
      }
      // Typed only to be thrown away: if Cancel stored the fields, moviesizex would be 9 and not 4
      // below.
      settext(d, ID_ACROSS, "9");
      click(d, ID_DIALOG_CANCEL);
    });
    EXPECT_EQ(dialog.dodialog(c.kind, grframe), 0);
    EXPECT_EQ(wxgen.moviesizex, 4) << "Cancel stores nothing";
    EXPECT_EQ(wxgen.moviestep, 30);
  }
  EXPECT_EQ(std::string(wxgen.soundfile), song) << "the path Browse chose stays";
  EXPECT_FALSE(finished());
}

// Follows one frame through the three units, then checks that a resolution below the limit blocks
// both OK and a change of unit.
TEST_F(MovieFiles, FrameUnitsAndTheResolutionThatLeavesNoFrame) {
  open(400, 300);
  Cmovie dialog;
  whenshown<Cmovie>([&](Cmovie* d) {
    // Centimetres: 4 x 2.54 = 10.16 and 72 / 2.54 = 28.346456...; only the leading digits of the
    // resolution are compared.
    dialogfields::select(d, ID_UNITS, 2);
    EXPECT_EQ(dialogfields::text(d, ID_ACROSS), "10.16");
    EXPECT_EQ(dialogfields::text(d, ID_DOWN), "10.16");
    EXPECT_EQ(dialogfields::text(d, ID_DPI).rfind("28.346456", 0), 0u) << dialogfields::text(d, ID_DPI);
    // In dots the size becomes 4 x 72 = 288 and the resolution 1. Going back to inches has to
    // recover the 72, which the fields no longer show.
    dialogfields::select(d, ID_UNITS, 0);
    EXPECT_EQ(dialogfields::text(d, ID_ACROSS), "288");
    EXPECT_EQ(dialogfields::text(d, ID_DOWN), "288");
    EXPECT_EQ(dialogfields::text(d, ID_DPI), "1");
    dialogfields::select(d, ID_UNITS, 1);
    EXPECT_EQ(dialogfields::text(d, ID_ACROSS), "4");
    EXPECT_EQ(dialogfields::text(d, ID_DPI), "72");
    // Half a dot per inch leaves no frame: refused on OK and for a change of unit.
    settext(d, ID_DPI, "0.5");
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Value of 0.5 is lower than limit of 1");
    EXPECT_EQ(ui.shown[0].caption, "Error retrieving number from input box");
    // The refused change puts the radio box back to inches and leaves the size unconverted, so
    // unit and numbers still belong together.
    dialogfields::select(d, ID_UNITS, 2);
    EXPECT_EQ(dynamic_cast<wxRadioBox*>(d->FindWindow(ID_UNITS))->GetSelection(), 1);
    EXPECT_EQ(dialogfields::text(d, ID_ACROSS), "4");
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].text, "Value of 0.5 is lower than limit of 1");
    // Cleared so that the check for no messages after the dialog covers only the accepted OK.
    ui.clear();
    settext(d, ID_DPI, "72");
    // OK is given in centimetres on purpose: the size and resolution must still be stored in
    // inches, 4 and 72, while frameunits remembers the centimetres.
    dialogfields::select(d, ID_UNITS, 2);
    click(d, ID_DIALOG_OK);
  });
  {
    AnswerFiles chooser("");
    EXPECT_EQ(dialog.dodialog(0, grframe), 1);
    EXPECT_EQ(chooser.seen, 1);
    EXPECT_EQ(chooser.title, "Write a Flash movie file");
  }
  EXPECT_EQ(wxgen.moviedpi, 72);
  EXPECT_EQ(wxgen.moview, 288);
  EXPECT_EQ(wxgen.movieh, 288);
  EXPECT_DOUBLE_EQ(wxgen.moviesizex, 4);
  EXPECT_EQ(wxgen.frameunits, FrameUnits::cm);
  EXPECT_EQ(wxgen.printing, 0);
  EXPECT_EQ(wxgen.devdpi, 72);
  EXPECT_TRUE(ui.shown.empty()) << "a cancelled chooser: no movie and no message";
  EXPECT_EQ(dir.entries(), 0u);
}

TEST_F(MovieFiles, RotationMovieOfRockSaltFromTheRotationMenu) {
  calculatenacl();
  open(400, 300);
  // The raster file of the unturned view, as the movie draws it.
  const std::string still = dir.file("still.png");
  // The same 4 x 4 inches at 72 dpi as the movie below. The two pictures must have equal sizes to
  // be compared dot by dot.
  wxgen.rasttype = 4;
  wxgen.rastbits = 24;
  wxgen.rastdpi = 72;
  wxgen.rastsizex = wxgen.rastsizey = 4;
  wxgen.frameunits = FrameUnits::inches;
  {
    const RasterFields f = rasterfields();
    const RasterFrameDots frame = rasterok(f);
    const RasterScreen screen = beginrasterrun();
    rasterfile(0, frame.across, frame.down, still);
    endrasterrun(screen);
  }
  ASSERT_TRUE(std::filesystem::exists(still));
  double rottot[3][3];
  // Kept because the movie turns the model through this matrix; the copy shows afterwards that the
  // view came back.
  std::memcpy(rottot, wxgen.rottot, sizeof rottot);

  const std::string path = dir.file("m.swf");
  whenshown<Cmovie>([](Cmovie* d) {
    dialogfields::select(d, ID_UNITS, 1);
    settext(d, ID_ACROSS, "4");
    settext(d, ID_DOWN, "4");
    settext(d, ID_DPI, "72");
    settext(d, ID_INCREMENT, "10");
    settext(d, ID_MAXROTATION, "360");
    dynamic_cast<wxSpinCtrl*>(d->FindWindow(ID_FPS))->SetValue(15);
    click(d, ID_DIALOG_OK);
  });
  {
    AnswerFiles chooser(path);
    command(14021);
  }
  EXPECT_EQ(shown(), std::vector<std::string>{"Finished writing movie"});
  EXPECT_EQ(wxgen.printing, 0);
  EXPECT_EQ(wxgen.moviestep, 10);
  // A tolerance and not equality, since turning by steps in floating point may leave rounding in
  // the matrix.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(wxgen.rottot[i][j], rottot[i][j], 1e-9) << "turned back";
  // The two entries are still.png and m.swf.
  EXPECT_EQ(dir.entries(), 2u) << "no frame files";
  if (movietest::yaswfp()) {
    // SWF measures in twips, 20 to a dot: 5780 is 289 dots, one more than the frame's 288. The
    // rate is in 1/256 frames a second, so 15 gives 3840.
    EXPECT_EQ(movietest::swfsummary(path), "FWS 6 True (0, 5780, 0, 5780) 3840 37 37 37 37 37 0 True");
  }
  // Placed after the checks that need neither tool, so those still run where the tools are not
  // installed.
  SKIP_WITHOUT_TOOLS("ffprobe", "ffmpeg");
  // 360 / 10 = 36 steps, and the unturned view at the start makes 37 frames.
  EXPECT_EQ(movietest::probe(path), "width=288 height=288 r_frame_rate=15/1 nb_read_frames=37");
  bool ok = false;
  (void)movietest::run("cd '" + dir.path() + "' && /usr/bin/ffmpeg -v error -i m.swf -frames:v 2 f%03d.png", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(differing(dir.file("f001.png"), still), "0");
  EXPECT_NE(differing(dir.file("f002.png"), still), "0") << "the second frame is turned";
}

// Calls the 3-D movie loop directly for a good movie, then goes through the menu with a frame too
// large to draw, aimed at the same file.
TEST_F(MovieFiles, OpenGlMoviesAndAFailedOneKeepsTheOlderMovie) {
  wxgen.nohwgl = 1;
  calculatenacl();
  GraxFrame* f = open(400, 300);
  f->do2d3dmode(DrawMode::glsingle);
  settle();
  const std::string still = dir.file("still.png");
  wxgen.rasttype = 4;
  wxgen.moviedpi = 72;
  {
    // The still is drawn between the same begin and end calls as the movie, so that the first
    // frame can match it exactly.
    const MovieScreen screen = beginmovierun(0);
    rasterfilegl(48.7, 40.2, still);
    endmovierun(0, screen);
  }
  double rottot[3][3];
  std::memcpy(rottot, wxgen.rottot, sizeof rottot);
  const std::string path = dir.file("spin.swf");
  wxgen.moviestep = 90;
  wxgen.moviemax = 360;
  {
    AnswerFiles chooser(path);
    const MovieScreen screen = beginmovierun(0);
    // Called without the dialog, the loop gives no "Finished writing movie", hence the empty
    // message list below. Steps of 90 up to 360 make 4 + 1 = 5 frames.
    EXPECT_EQ(wximgout3dloop(48.7, 40.2, 1), 1);
    endmovierun(0, screen);
  }
  EXPECT_TRUE(ui.shown.empty());
  if (movietest::ffmpeg()) {
    EXPECT_EQ(movietest::probe(path), "width=48 height=40 r_frame_rate=15/1 nb_read_frames=5");
    bool ok = false;
    (void)movietest::run("cd '" + dir.path() + "' && /usr/bin/ffmpeg -v error -i spin.swf -frames:v 1 g%03d.png", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(differing(dir.file("g001.png"), still), "0");
  }
  if (movietest::yaswfp()) {
    // 1000 and 820 twips are 50 and 41 dots: 48.7 and 40.2 rounded to 49 and 40, plus one. The
    // decoded picture above has the fractions dropped, 48 by 40.
    EXPECT_EQ(movietest::swfsummary(path), "FWS 6 True (0, 1000, 0, 820) 3840 5 5 5 5 5 0 True");
  }

  // 5000 dots across: the off-screen picture refuses it, and the movie of before stays whole.
  const std::string before = slurp(path);
  const size_t files = dir.entries();
  whenshown<Cmovie>([](Cmovie* d) {
    dots(d, "5000", "5000");
    click(d, ID_DIALOG_OK);
  });
  {
    AnswerFiles chooser(path);
    command(14021);
  }
  EXPECT_EQ(shown(), std::vector<std::string>{"OSMesaMakeCurrent failed!"});
  EXPECT_EQ(ui.shown[0].caption, "Error");
  // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two movies.
  EXPECT_TRUE(slurp(path) == before);
  // An unchanged count means that the failed run left no partial file beside the old movie.
  EXPECT_EQ(dir.entries(), files);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(wxgen.rottot[i][j], rottot[i][j], 1e-9) << "the model back";
}

TEST_F(MovieFiles, TheOneBitSizeIsRefusedBeforeTheChooser) {
  calculatenacl();
  open(400, 300);
  whenshown<Cmovie>([](Cmovie* d) {
    dialogfields::select(d, ID_PIXELSIZE, 0);
    click(d, ID_DIALOG_OK);
  });
  {
    AnswerFiles chooser(dir.file("bw.swf"));
    command(14021);
    EXPECT_EQ(chooser.seen, 0);
  }
  EXPECT_EQ(shown(), std::vector<std::string>{"B/w raster output not currently available"});
  // The refusal comes after OK has stored the fields, so the chosen depth and bwout stay set
  // although no movie is made.
  EXPECT_EQ(wxgen.moviedepth, 0);
  EXPECT_EQ(wxgen.bwout, 1);
  EXPECT_EQ(dir.entries(), 0u);
}

TEST_F(MovieFiles, VibrationAndThermalMotionOfThePicture) {
  calculatenacl();
  open(400, 300);
  // Makes room for one vector per input atom, so it has to succeed before atvec is filled.
  ASSERT_EQ(nalatvec(bc.natom), 1);
  atvec[0] = _atvec{{0.1, 0, 0}, 0.564};
  atvec[1] = _atvec{{0, 0.05, 0.05}, 0.399};
  bc.hasvectors = 1;
  std::vector<Vec3> rest(static_cast<size_t>(bc.ngnatom));
  for (size_t i = 0; i < rest.size(); ++i) rest[i] = Vec3::from(bc.gnxyz[i]);
  // Compares exactly, without a tolerance: positions that were moved and then moved back with
  // rounding would fail. `rest` is captured by reference, so filling it again later changes what
  // is compared.
  const auto atrest = [&] {
    for (size_t i = 0; i < rest.size(); ++i)
      if (!(Vec3::from(bc.gnxyz[i]) == rest[i])) return false;
    return true;
  };

  const std::string vibration = dir.file("vibration.swf");
  Cmovie dialog;
  whenshown<Cmovie>([](Cmovie* d) {
    dots(d, "24", "20");
    settext(d, ID_INCREMENT, "0.5");  // seconds per cycle: 7.5 frames a cycle, 7 shown
    click(d, ID_DIALOG_OK);
  });
  {
    AnswerFiles chooser(vibration);
    EXPECT_EQ(dialog.dodialog(1, grframe), 1);
  }
  EXPECT_EQ(shown(), std::vector<std::string>{"Finished writing movie"});
  EXPECT_EQ(wxgen.moviecycle, 0.5);
  EXPECT_TRUE(atrest());
  if (movietest::ffmpeg()) {
    // 0.5 seconds x 15 frames a second = 7.5, and the half frame is dropped.
    EXPECT_EQ(movietest::probe(vibration), "width=24 height=20 r_frame_rate=15/1 nb_read_frames=7");
  }

  // The Thermal Motion dialog's Movie button: one mode, 2 frames a cycle, one cycle, one
  // temperature: 3 frames.
  ui.clear();
  const std::string modes = dir.file("modes.txt");
  std::ofstream(modes) << "MODE A1 1000.0\n0.1 0 0\n0 0.05 0.05\n";
  ASSERT_EQ(readmodesfile(modes), 1);
  // Drops whatever reading the modes file reported, since the list of messages is compared whole
  // below.
  ui.clear();
  // Equal limits give a single temperature whatever the step. With 2 frames a cycle and 1 cycle
  // that is 2 + 1 = 3 frames, the number the message reports.
  therm.tlow = therm.thigh = 300;
  therm.tinc = 100;
  therm.frames = 2;
  therm.cycles = 1;
  therm.minfreq = 100;
  therm.motscale = 1;
  therm.drawscale = 1;
  therm.fontfac = 1;
  therm.showtemp = 1;
  for (size_t i = 0; i < rest.size(); ++i) rest[i] = Vec3::from(bc.gnxyz[i]);
  wxgen.titlelet.show = 0;
  const std::string thermal = dir.file("thermal.swf");
  Cthermal settings;
  whenshown<Cthermal>([&](Cthermal* t) {
    // The inner callback is set from inside the outer one, because the click on the Movie button
    // opens the second dialog while the first is still up.
    whenshown<Cmovie>([](Cmovie* d) {
      EXPECT_EQ(d->GetTitle(), "Thermal Motion Flash File (Flash)");
      dots(d, "24", "20");
      click(d, ID_DIALOG_OK);
    });
    AnswerFiles chooser(thermal);
    click(t, ID_THERMALMOVIE);
    // The movie does not close the Thermal Motion dialog, so it is ended here; otherwise
    // dodialog() would not return.
    t->EndModal(wxID_CANCEL);
  });
  (void)settings.dodialog(grframe);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Number of frames: 3", "Finished writing movie"}));
  EXPECT_TRUE(atrest());
  // The movie has to leave the title switch and the motion flags as they are at rest, or later
  // drawing would still behave as part of an animation.
  EXPECT_EQ(wxgen.titlelet.show, 0);
  EXPECT_EQ(wxgen.inmotion, 0);
  EXPECT_EQ(therm.animkind, 0);
  if (movietest::ffmpeg()) {
    EXPECT_EQ(movietest::probe(thermal), "width=24 height=20 r_frame_rate=15/1 nb_read_frames=3");
  }
  closemodesfile();
}

}  // namespace
