// The PostScript document writer.
#include "output/psout.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <memory>
#include <vector>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/busycursor.h"
#include "core/choosers.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/textutil.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "render2d/driver.h"
#include "render2d/psprim.h"
#include "render2d/shading.h"
#include "render2d/sinks.h"

// Writes one PostScript document and delivers it as an EPS file or through the printer. psout
// drives the order: open the output, write the header and the procedure dictionary, set the page
// transform, prepare and draw the picture, then finish the file. The steps share state through
// wxgen: psfont leaves usable font names in the label records for later steps, and psheight keeps
// the full frame height for the title. pslcap and pstitle work as a pair, the first reserving a
// band for the title and the second leaving that reduced clip to write in it.
extern char** environ;

namespace {

float single(double v) { return static_cast<float>(v); }

// Stands in for a pattern drawing by recording the call and its arguments as text, cut to 95
// characters.
void reportpattern(const char* name, int w, int h, int mode, double dpi, int flag) {
  char b[96];
  std::snprintf(b, sizeof b, "%s(%d,%d,%d,%g,%d)", name, w, h, mode, dpi, flag);
  recordcommand(b);
}

// Fills the empty slots, so callers can invoke any of the four without testing it. After a new
// installation, a slot left empty gets the reporting default, not the drawing installed before.
PatternDrawings withdefaults(PatternDrawings d) {
  if (!d.dmspec) d.dmspec = [](int w, int h, int m, double dpi, int f) { reportpattern("dmspec", w, h, m, dpi, f); };
  if (!d.prspec) d.prspec = [](int w, int h, int m, double dpi, int f) { reportpattern("prspec", w, h, m, dpi, f); };
  if (!d.wxdmspec)
    d.wxdmspec = [](DrawTarget&, int w, int h, int p, double dpi, int y) {
      reportpattern("wxdmspec", w, h, p, dpi, y);
      return 1;
    };
  if (!d.wxprspec)
    d.wxprspec = [](DrawTarget&, int w, int h, int p, double dpi, int y) {
      reportpattern("wxprspec", w, h, p, dpi, y);
      return 1;
    };
  return d;
}

PatternDrawings patterns = withdefaults({});

// Bounds the read by the field's size, because a full fixed-size field may have no terminating
// zero.
std::string cstr(const char* field, size_t room) { return std::string(field, strnlen(field, room)); }

// The frame's clip path: (0, 0), (w, 0), (w, h), (0, h) and back.
void clipframe(int w, int h) {
  psnewpath();
  psmoveto(0, 0);
  pslineto(w, 0);
  pslineto(w, h);
  pslineto(0, h);
  pslineto(0, 0);
  psclip();
  // PostScript's clip keeps the path it used, so without this the frame would become part of the
  // next path drawn.
  psnewpath();
}

void setblack() {
  if (wxgen.psbw) {
    pssetgray(0.0);
  } else {
    // pssetrgb takes no argument; the colour reaches it through wxgen.psrgb, which stays black
    // afterwards.
    wxgen.psrgb[0] = wxgen.psrgb[1] = wxgen.psrgb[2] = 0;
    pssetrgb();
  }
}

// Runs `program` with the one argument `file` and waits; "" when it ran and returned 0, else
// the message for the user.
std::string runprinter(const char* program, const std::string& file) {
  // The argument array needs writable strings, hence the copies. No shell is involved, so spaces
  // in the file name do not split it.
  std::string prog = program, arg = file;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
    return std::string("Printing failed: ") + program + " could not be run";
  int status = 0;
  // A signal can interrupt the wait while the program still runs; only that case is retried.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return std::string("Printing failed: ") + program + " could not be run";
  // A program killed by a signal has no exit code, so this test must come before WEXITSTATUS.
  if (!WIFEXITED(status)) return std::string("Printing failed: ") + program + " could not be run";
  if (WEXITSTATUS(status) != 0)
    return std::string("Printing failed: ") + program + " returned " + std::to_string(WEXITSTATUS(status));
  return "";
}

// The output file of one document: an EPS file replaced whole on success, or a unique
// temporary file for the printer.
class Document {
 public:
  // False (reported) when no file could be opened; `cancelled` when the chooser was. The
  // chooser proposes a name of the picture's own (namesuffix).
  bool open(bool eps, const char* namesuffix, bool& cancelled) {
    cancelled = false;
    eps_ = eps;
    if (eps) {
      const SaveFileRequest request =
          outputrequest("Write an EPS File", "eps", "EPS files (*.eps)|*.eps;*.eps", namesuffix);
      const std::string chosen = uihooks().choosesavefile(request);
      // An empty name means the user backed out; the flag lets psout return without an error
      // message.
      if (chosen.empty()) {
        cancelled = true;
        return false;
      }
      atomic_ = std::make_unique<AtomicFile>(chosen);
      if (!atomic_->open()) {
        atomic_.reset();
        return false;
      }
      sink_ = std::make_unique<FileSink>(atomic_->fp());
      return true;
    }
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkstemp replaces the X's inside path_ itself, so path_
    // afterwards names the real file for printing and removal.
    path_ = std::string(dir && *dir ? dir : "/tmp") + "/orvex-print-XXXXXX";
    int fd = mkstemp(path_.data());
    if (fd < 0) return false;
    file_ = fdopen(fd, "w");
    // A failed fdopen leaves the descriptor open and the file on disk, and the destructor would
    // not act with file_ null, so both are cleaned up here.
    if (!file_) {
      ::close(fd);
      std::remove(path_.c_str());
      return false;
    }
    sink_ = std::make_unique<FileSink>(file_);
    return true;
  }
  OutSink* sink() { return sink_.get(); }

  // Ends the document: an EPS file committed when `complete`, a printer file printed when
  // complete and removed always. False, with the message shown, on a failure.
  bool finish(bool complete) {
    if (eps_) {
      if (!complete) {
        atomic_->abandon();
        return false;
      }
      // The checks stop at the first failure, so commit is not reached after a write error and the
      // chosen file is not replaced by a damaged one.
      if (!sink_->good() || atomic_->failed() || !atomic_->commit()) {
        atomic_->abandon();
        msgbox("File write failed", "Error");
        return false;
      }
      return true;
    }
    bool written = sink_->good() && std::fflush(file_) == 0;
    // fclose stands first so that it runs even when the flush failed; its own failure also counts
    // as a failed write. The file must be closed before the printer program reads it.
    written = std::fclose(file_) == 0 && written;
    // Tells the destructor that the file has already been closed.
    file_ = nullptr;
    std::string problem;
    if (complete && !written) problem = "File write failed";
    if (complete && written) problem = runprinter("lpr", path_);
    // Comes after runprinter, which waits for the program to end, so the file exists for as long
    // as that program runs. An incomplete document is removed here without being printed.
    std::remove(path_.c_str());
    if (!problem.empty()) msgbox(problem, "Printing");
    return problem.empty();
  }

  // Covers a printer file for which finish was not reached; once finish has run, file_ is null and
  // nothing happens.
  ~Document() {
    if (file_) {
      std::fclose(file_);
      std::remove(path_.c_str());
    }
  }

 private:
  bool eps_ = false;
  std::unique_ptr<AtomicFile> atomic_;
  std::FILE* file_ = nullptr;
  std::string path_;
  // Declared after atomic_, so it is destroyed before the object that owns the EPS stream it
  // writes to.
  std::unique_ptr<FileSink> sink_;
};

void header(bool eps, double x0, double y0, double w, double h) {
  psprintf("%%!PS-Adobe-3.0 EPSF-3.0");
  // The bounding box and the descriptive comments go into EPS files only; a printed document gets
  // just the first line.
  if (!eps) return;
  const double D = wxgen.psdpi;
  double llx, urx;
  // The box is in points from the page's lower left corner. In portrait, with 300 dpi, a 0.5 inch
  // margin, x0 = 0 and w = 2250, it runs from 36 to 576. Landscape measures from the right margin
  // instead, as the translation in psout does.
  if (wxgen.psportrait) {
    llx = 72 * (wxgen.psmarginx + x0 / D);
    urx = 72 * (wxgen.psmarginx + (x0 + w) / D);
  } else {
    llx = 72 * (wxgen.pspagex - wxgen.psmarginx - (x0 + w) / D);
    urx = 72 * (wxgen.pspagex - wxgen.psmarginx - x0 / D);
  }
  // Picture y grows downwards and page y upwards, so the bottom edge uses y0 + h. On an 11 inch
  // page with a 0.5 inch margin, y0 = 0 and h = 3000 at 300 dpi give 36 and 756.
  const double lly = 72 * (wxgen.pspagey - wxgen.psmarginy - (y0 + h) / D);
  const double ury = 72 * (wxgen.pspagey - wxgen.psmarginy - y0 / D);
  psprintf("%%%%BoundingBox: %d %d %d %d", nint(llx), nint(lly), nint(urx), nint(ury));
  psprintf("%%%%Creator: %s", pscommenttext(wxgen.version + wxgen.verdate).c_str());
  char time[64], date[64];
  timeanddate(time, date);
  psprintf("%%%%CreationDate: %9s  Time: %9s", pscommenttext(date).c_str(), pscommenttext(time).c_str());
  psprintf("%%%%Title: %-63s", pscommenttext(cstr(wxgen.title, sizeof wxgen.title)).c_str());
}

// Leaves in psfont the name to print with, whether it came from there or from face. cstr copies
// the source before snprintf writes, which matters when psfont is the source, and repeating the
// call changes nothing.
void fontof(_letter& let, size_t room) {
  const char* source = let.usepsfont == 1 ? let.psfont : let.face;
  std::string name = psfontname(cstr(source, std::min(room, sizeof let.psfont)));
  std::snprintf(let.psfont, sizeof let.psfont, "%s", name.c_str());
}

}  // namespace

void installpatterndrawings(const PatternDrawings& drawings) { patterns = withdefaults(drawings); }

const PatternDrawings& patterndrawings() { return patterns; }

// A space or delimiter would end a PostScript name after its slash, so "Times New Roman" becomes
// "Times-New-Roman". The explicit ranges keep the result independent of the locale.
std::string psfontname(const std::string& name) {
  if (name.empty()) return "Helvetica";
  std::string out = name;
  for (char& ch : out) {
    unsigned char u = static_cast<unsigned char>(ch);
    bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' || u == '-' ||
                u == '_';
    if (!keep) ch = '-';
  }
  return out;
}

// A line break in a title would end the PostScript comment and leave the rest to be read as code.
// The unsigned cast keeps bytes above 127 from comparing as negative and being blanked.
std::string pscommenttext(const std::string& text) {
  std::string out = text;
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = ' ';
  return out;
}

// Prepares names only for labels that are switched on, which is why psout switches the title on
// around ordict.
void psfont() {
  if (atmlet.show) fontof(atmlet, 128);
  if ((bc.axcell == 1 || bc.axcell == 3) && axilet.show) fontof(axilet, 128);
  if (wxgen.titlelet.show) fontof(wxgen.titlelet, 128);
  if (bndlet.show) fontof(bndlet, 127);
  if (bc.magsym && bc.showvec == 0) fontof(maglet, 127);
}

void psdictfonts() {
  // The size is in dots, the unit in force once psout has scaled the page: 12 points at 300 dpi
  // gives 50. The sign of the stored size is dropped.
  psprintf("/%s findfont %d scalefont setfont", psfontname(cstr(atmlet.psfont, sizeof atmlet.psfont)).c_str(),
           nint(std::fabs(static_cast<double>(atmlet.size)) * wxgen.psdpi / 72));
}

// Opens the dictionary that "end showpage" in psout closes. It is sized for 20 entries and the
// code here defines 19, counting psmat, which e defines when it runs. The operands of e are two
// half-axes, the centre, two rotation terms and the start and end angles. It draws a unit arc
// under a changed matrix, then restores the matrix so that a later stroke keeps an even line
// width.
void ordict() {
  static const char* const head[] = {
      "/ordict 20 dict def",
      "ordict /mtrx matrix put",
      "ordict begin",
      "/mtrx2 [ 0 0 0 0 0 0 ] def",
      "/e {",
      "/psmat mtrx currentmatrix def",
      "5 index 5 index translate",
      "mtrx2 0 5 index neg put",
      "mtrx2 1 4 index put",
      "mtrx2 2 4 index neg put",
      "mtrx2 3 5 index neg put",
      "mtrx2 4 0 put",
      "mtrx2 5 0 put",
      "mtrx2 concat",
      "7 index 7 index scale",
      "0 0 1 4 index 4 index arc ",
      "8 { pop } repeat",
      "psmat setmatrix } bind def",
      "/g {setgray} bind def",
      "/m {moveto} bind def",
      "/l {lineto} bind def",
      "/n {newpath} bind def",
      "/c {closepath} bind def",
      "/r {grestore} bind def",
      "/v {gsave} bind def",
      "/s {stroke} bind def",
      "/d {setdash} bind def",
      "/w {setlinewidth} bind def",
      "/f {fill} bind def",
      "/a {arc} bind def",
      "/q {setrgbcolor} bind def",
  };
  for (const char* line : head) psprintf("%s", line);
  psfont();
  // The label box and the label, with the text along the page or turned for landscape.
  static const char* const portrait[] = {
      "1 index 1 index add 3 index 6 index sub m",
      "1 index 1 index sub 3 index 6 index sub l",
      "1 index 1 index sub 3 index 6 index add l",
      "1 index 1 index add 3 index 6 index add l",
  };
  // blab takes half the box height, the text and two coordinates. In portrait the last coordinate
  // is x and half the text width is laid off along it; here the last is y, so width and height
  // change axes.
  static const char* const landscape[] = {
      "2 index 5 index add 2 index 2 index sub m",
      "2 index 5 index sub 2 index 2 index sub l",
      "2 index 5 index sub 2 index 2 index add l",
      "2 index 5 index add 2 index 2 index add l",
  };
  const bool upright = wxgen.psportrait != 0;
  psprintf("/blab {2 index stringwidth pop 2 div newpath");
  for (const char* line : upright ? portrait : landscape) psprintf("%s", line);
  psprintf("closepath fill pop pop pop pop pop} bind def");
  // The page scale in psout turns y downwards, which would mirror the letters, so the text is
  // shown under a second flip. The turns are then undone in reverse order to leave the matrix as
  // it was.
  psprintf("/lab {2 index stringwidth pop 2 div");
  psprintf("%s", upright ? "sub exch moveto 1 -1 scale show 1 -1 scale} bind def"
                         : "sub moveto 1 -1 scale -90 rotate show 90 rotate 1 -1 scale} bind def");
  psdictfonts();
}

// In mdstate pstitle writes three lines instead of one, so the band needs three times the type
// height.
double getdeltyp(double s) { return wxgen.mdstate ? 3 * s : s; }

// Narrows h or w in the caller by the title's band, so the picture is laid out in what remains.
void pslcap(double& h, double& w) {
  psprintf("1 setlinecap 1 setlinejoin");
  clipframe(nint(w), nint(h));
  const _letter& title = wxgen.titlelet;
  if (title.show) {
    // A clip can only shrink within one graphics state. pstitle returns to the state saved here,
    // so both functions must see the same title.show.
    psgsave();
    // The title's band takes no more than the frame's extent either way, so that the picture
    // below it keeps a scale that is a number.
    const double extent = wxgen.psportrait ? wxgen.psheight : w;
    // A 12 point title at 300 dpi with yoff 0.1 takes 50 + 30 = 80 dots, or 180 with the three
    // lines of mdstate.
    double t = getdeltyp(std::fabs(static_cast<double>(title.size)) * wxgen.psdpi / 72) + title.yoff * wxgen.psdpi;
    // The finite test comes first because clamp would pass a NaN through.
    t = std::isfinite(t) ? std::clamp(t, -std::fabs(extent), std::fabs(extent)) : 0.0;
    if (wxgen.psportrait) {
      // Portrait takes the band from the bottom of the frame, so only the height shrinks.
      // Landscape takes it from the left, so the origin must move right by the same amount.
      h = wxgen.psheight - t;
    } else {
      w -= t;
      psprintf("%s%s translate", psfield(single(t), 10, 2).c_str(), psfield(0.0, 10, 2).c_str());
    }
    clipframe(nint(w), nint(h));
  }
  if (wxgen.psbw == 0 && wxgen.psback) {
    psnewpath();
    // The fill covers the current clip, already narrowed for a shown title, so the title's band
    // stays without background. curcolor is left at the background colour.
    psprintf(" clippath");
    wxgen.curcolor = wxgen.backcolor;
    unsigned unused = 0;
    rgbsurf(1, 1.0, unused);
    pssetrgb();
    psfill();
  }
}

void pstitle() {
  const _letter& let = wxgen.titlelet;
  if (!let.show) return;
  // Must precede setblack, since restoring the graphics state also brings back the earlier colour.
  // It undoes the narrowed clip and the landscape shift as well.
  psgrestore();
  setblack();
  const double D = wxgen.psdpi;
  const double yo = let.yoff * D;
  const double fs = psfontsize(std::fabs(static_cast<double>(let.size)) * D / 72 * bc.fontfac);
  // A font scaled to nothing shows nothing, and PostScript cannot place text in it.
  if (fs == 0) return;
  psprintf("/%s findfont %f scalefont setfont", psfontname(cstr(let.psfont, sizeof let.psfont)).c_str(), fs);
  const int xo = nint(onpage(std::trunc(D * let.xoff)));
  std::vector<std::string> lines{cstr(wxgen.title, sizeof wxgen.title)};
  if (wxgen.mdstate) {
    lines.push_back(cstr(bc.mdtitle, sizeof bc.mdtitle));
    std::string modeline;
    // mdmode counts from 1. With no mode table or a number out of range, the third line is still
    // added, but empty.
    if (mode && bc.mdmode >= 1 && bc.mdmode <= bc.mdnmode) {
      const _mode& m = mode[bc.mdmode - 1];
      char b[200];
      std::snprintf(b, sizeof b, "Mode No. %d, Species %4s, freq: %6.1f, IR: %7.1E, Raman: %1.1E, Depol: %4.2f",
                    bc.mdmode, cstr(m.species, sizeof m.species).c_str(), m.freq, m.ir, m.raman, m.depol);
      modeline = b;
    }
    lines.push_back(modeline);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const double shift = static_cast<double>(i) * nint(fs);
    const std::string text = psstring(lines[i]);
    if (wxgen.psportrait) {
      // Further lines stack above the first: with psheight 3000, yo 30 and fs 50 they stand at
      // 2970, 2920 and 2870. In the turned page the same step goes towards larger x.
      psmoveto(xo, nint(onpage(std::trunc(wxgen.psheight - yo) - shift)));
      psprintf("1 -1 scale %s show 1 -1 scale ", text.c_str());
    } else {
      psmoveto(nint(onpage(std::trunc(yo) + shift)), xo);
      psprintf("1 -1 scale -90 rotate %s show 90 rotate 1 -1 scale ", text.c_str());
    }
  }
}

void drawforpostsc(int source, double x0, double y0, double w, double h) {
  // Cleared before and after the drawing, so shading state is not carried into the document or out
  // of it.
  bc.shadinit = 0;
  switch (source) {
    case 0:
      // The atoms are filled zone by zone in every model mode, while the picture loop sets the
      // shading up only in the standard one.
      inishd();
      prinloop(x0, y0, w, h);
      break;
    case 1: patterns.dmspec(nint(w), nint(h), 1, wxgen.psdpi, 0); break;
    case 2: patterns.prspec(nint(w), nint(h), 1, wxgen.psdpi, 0); break;
    default: break;
  }
  bc.shadinit = 0;
  if (source == 0) pstitle();
}

void psout(double x0, double y0, double w, double h, int source) {
  // The negated tests also replace NaN, which an ordinary "less than" would let through to the
  // divisions below.
  if (!(wxgen.psdpi >= 30)) wxgen.psdpi = 300;
  if (!(wxgen.pspagex >= 1)) wxgen.pspagex = 8.5;
  if (!(wxgen.pspagey >= 1)) wxgen.pspagey = 11;
  // Keeps the full height for pslcap and pstitle, because pslcap reduces the h it is given.
  wxgen.psheight = h;
  int ix0 = nint(x0), iy0 = nint(y0), iw = nint(w), ih = nint(h);
  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;

  const bool eps = wxgen.psdest == 1;
  Document doc;
  bool cancelled = false;
  // The patterns' files are not the structure drawing's, which the chooser would offer to replace.
  static const char* const namesuffix[] = {"", "_powder", "_precession"};
  if (!doc.open(eps, source >= 1 && source <= 2 ? namesuffix[source] : "", cancelled)) {
    // A cancelled chooser is no failure: nothing to say.
    if (!cancelled) msgbox("Error opening PostScript output file", "Error");
    wxgen.outdevice = OutDevice::screen;
    return;
  }
  // Needs an opened document, and is declared after doc so that it ends before the sink it refers
  // to is destroyed.
  ScopedPsSink sink(doc.sink());
  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;
  setarrow();
  stpeep();

  header(eps, x0, y0, w, h);
  psprintf("true setstrokeadjust");
  const int shown = wxgen.titlelet.show;
  // Makes psfont prepare the title's font name even for a hidden title; the real setting returns
  // before the page is laid out.
  wxgen.titlelet.show = 1;
  ordict();
  wxgen.titlelet.show = shown;

  const double D = wxgen.psdpi;
  // One user unit becomes one dot: at 300 dpi the factor is 0.24. The negative y factor makes the
  // picture's y run down the page.
  const float s = single(72 / D);
  psprintf("%7.4f %7.4f scale", static_cast<double>(s), static_cast<double>(-s));
  // The translation follows the scaling, so it is in dots. With an 11 inch page, a 0.5 inch margin
  // and iy0 = 0 at 300 dpi, ty is -3150, which is 756 points up and matches the top of the
  // bounding box.
  const double ty = -(D * (wxgen.pspagey - wxgen.psmarginy) - iy0);
  const double tx = wxgen.psportrait ? D * wxgen.psmarginx + ix0 : D * (wxgen.pspagex - wxgen.psmarginx) - (ix0 + iw);
  psprintf("%s%s translate", psfield(single(tx), 10, 2).c_str(), psfield(single(ty), 10, 2).c_str());

  wxgen.upright = wxgen.psportrait;
  const int back = wxgen.psback;
  // Patterns are prepared without the background fill; the user's setting is put back right after
  // prsets.
  if (source == 1 || source == 2) wxgen.psback = 0;
  wxgen.calcerr = 0;
  prsets(x0, y0, w, h, iw, ih, ix0, iy0);
  wxgen.psback = back;

  bool complete = false;
  // A calcerr set by prsets skips the drawing and leaves complete false, so finish drops the EPS
  // file or deletes the printer file unprinted.
  if (!wxgen.calcerr) {
    drawforpostsc(source, x0, y0, w, h);
    psprintf("end showpage");
    complete = true;
  }
  (void)doc.finish(complete);
  wxgen.outdevice = OutDevice::screen;
  enpeep();
  setwatch(0);
}
