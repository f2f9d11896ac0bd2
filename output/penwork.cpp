// The hidden-line work area of the pen plotter.
#include "output/penwork.h"

#include <algorithm>
#include <cmath>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "output/penplotstream.h"
#include "render2d/depthsort.h"
#include "render2d/itemstyle.h"
#include "render2d/polyfaces.h"

namespace {

// Holds the event tables in which an outline is cut, and answers what the cutting asks about
// atoms, bonds and polyhedra. A cut starts with a reset, adds its hidden arcs or stretches, and
// leaves an order list along which the steps are summed. The tables are shared and filled from
// index 1, with their true lengths in bc, so one circle and one segment can be in work at a time.
// Chords are scaled, clipped and written as pen lines, while messages wait in a list until they
// are reported or dropped.
HlWork work;
std::vector<std::string> notes;

template <typename T>
void put(std::vector<T>& table, int k, T value) {
  // Half the present length is added to the need, so that repeated appends seldom reallocate:
  // length 10 with k = 10 becomes 11 + 5 = 16. The table length is therefore no event count.
  if (static_cast<int>(table.size()) <= k) table.resize(static_cast<std::size_t>(k) + 1 + table.size() / 2);
  table[k] = value;
}

// Inserts event `event` into `order` (entries 1 .. count) before the first entry whose key is
// strictly greater, so that equal keys keep the order they came in.
void insertordered(std::vector<int>& order, int& count, int event, const std::vector<double>& key) {
  int at = count + 1;
  for (int j = 1; j <= count; ++j)
    if (key[order[j]] > key[event]) {
      at = j;
      break;
    }
  // Makes the slot that the shift below writes first. With keys 0, 2 and 5 in order and a new key
  // 2, at is 3: the 5 moves to place 4 and the new event follows its equal.
  put(order, count + 1, 0);
  for (int j = count; j >= at; --j) order[j + 1] = order[j];
  order[at] = event;
  ++count;
}

}  // namespace

HlWork& hlwork() { return work; }

// ---- circle events

void hlcircreset() {
  bc.hlcount5 = 0;
  put(work.hlcang, 1, 0.0);
  put(work.hlcstep, 1, 0);
  put(work.hlcorder, 1, 1);
  bc.hlncirc = 1;
  bc.hlcount3 = 1;
}

void thsort(double s, double e) {
  const int n = bc.hlncirc;
  put(work.hlcang, n + 1, s);
  put(work.hlcstep, n + 1, bc.hlmode - 1);
  put(work.hlcang, n + 2, e);
  put(work.hlcstep, n + 2, 1 - bc.hlmode);
  // Both events are stored before either is ordered, because insertordered reads their keys; s
  // goes first so that it precedes an equal e. hlmode 2 gives steps 1 and -1, hlmode 0 gives -1
  // and 1.
  insertordered(work.hlcorder, bc.hlcount3, n + 1, work.hlcang);
  insertordered(work.hlcorder, bc.hlcount3, n + 2, work.hlcang);
  bc.hlncirc = n + 2;
}

void hlcircclose(double angle) {
  const int n = bc.hlncirc + 1;
  put(work.hlcang, n, angle);
  put(work.hlcstep, n, -1);
  // No comparison is made here, so the order stays ascending only if the angle is at least as
  // large as those already stored.
  put(work.hlcorder, bc.hlcount3 + 1, n);
  ++bc.hlcount3;
  bc.hlncirc = n;
}

// ---- segment events

void hlsegreset(double t0, double x0, double y0, double t1, double x1, double y1) {
  bc.hlnseg = 0;
  // With hlnseg still 0 the two ends land at 1 and 2. Their order is then written without a
  // comparison, so t0 must not exceed t1.
  hlsegstage(1, t0, x0, y0, 0);
  hlsegstage(2, t1, x1, y1, -1);
  put(work.hlsorder, 1, 1);
  put(work.hlsorder, 2, 2);
  bc.hlnseg = 2;
  bc.hlcount4 = 2;
  bc.hlcount6 = 0;
}

void hlsegstage(int k, double t, double x, double y, int step) {
  // hlnseg does not move here: a staged event can still be changed or read, and the next staging
  // overwrites it unless lsegsrt has taken it in.
  const int n = bc.hlnseg + k;
  put(work.hlspar, n, t);
  put(work.hlsx, n, x);
  put(work.hlsy, n, y);
  put(work.hlsstep, n, step);
}

void hlsegstep(int k, int step) { put(work.hlsstep, bc.hlnseg + k, step); }

double hlsegparam(int k) { return work.hlspar[bc.hlnseg + k]; }

void lsegsrt(int n) {
  for (int j = bc.hlnseg + 1; j <= bc.hlnseg + n; ++j) insertordered(work.hlsorder, bc.hlcount4, j, work.hlspar);
  bc.hlnseg += n;
}

// ---- the scene

bool penstopped() { return wxgen.calcerr != 0; }

int sortbond(int entry) {
  const int b = entry - bc.nsortat;
  return gnbond && entry < bc.itembase && b >= 1 && b <= bc.ngnbond ? b : 0;
}

int polyitem(int poly, int which, int group) {
  int v = 0;
  pacpol(poly, which, group, v);
  return v;
}

bool classifyedges(int centre, int& poly, int& nedge, std::vector<int>& classes) {
  poly = polyofcentre(centre);
  nedge = 0;
  if (poly == 0) return false;
  nedge = std::max(polyitem(poly, 1, 1), 0);
  // Edges past what poutline classifies stay back edges.
  classes.assign(static_cast<std::size_t>(nedge), 2);
  // Without edges poutline is skipped and status stays 0, so the result is true with an empty
  // class list.
  int status = 0;
  if (nedge > 0) poutline(poly, nedge, status, classes.data(), 1);
  return status != -1;
}

bool bondedcodes(int a, int b) {
  for (int c : {gnplotcode(a), gnplotcode(b)})
    if (c != PlotCode::sphere && c != PlotCode::ligand && c != PlotCode::wireframe &&
        !(c == PlotCode::incomplete && bc.polyatsph))
      return false;
  return true;
}

KeepBond::KeepBond() : saved(bc.curinbo) {}
KeepBond::~KeepBond() { bc.curinbo = saved; }

int sortentry(int pos) {
  const std::vector<int>& list = sortlist();
  if (pos < 1 || pos > bc.nsort || pos > static_cast<int>(list.size())) return 0;
  return list[pos - 1];
}

int gnplotcode(int atom) { return gnatom && atom >= 1 && atom <= bc.ngnatom ? gnatom[atom - 1].plotcode : 0; }

bool cuttingcodes(int a, int b) {
  // This test comes before ateye because an atom number outside the list has code 0 and is turned
  // away before its coordinates are read.
  for (int c : {gnplotcode(a), gnplotcode(b)})
    if (c <= 0 || (c == PlotCode::incomplete && !bc.polyatsph)) return false;
  return !ateye(a) && !ateye(b);
}

bool cuttingsphere(int atom) { return sphereatom(atom) && !ateye(atom); }

bool ateye(int n) { return wxgen.perspon && wxgen.viewdist - xyzgen(n - 1, 0) <= 0.5; }

void projected(double x, double& y, double& z) {
  if (!wxgen.perspon) return;
  double r = 0;
  perspeq(x, y, z, y, z, r);
}

// ---- chords

bool PenChords::chord(double y1, double z1, double y2, double z2) {
  double X1 = wxgen.penscale * (y1 + wxgen.disph), Y1 = wxgen.penscale * (z1 + wxgen.dispv);
  double X2 = wxgen.penscale * (y2 + wxgen.disph), Y2 = wxgen.penscale * (z2 + wxgen.dispv);
  if (bc.cirsegon) {
    int outside, moved;
    penclip(outside, moved, X1, Y1, X2, Y2, X1, Y1, X2, Y2);
    if (outside) {
      down_ = false;
      return true;
    }
    if (moved) down_ = false;
  }
  int px, py;
  // While the pen is down the chord's start is not written, so each chord must begin where the
  // last one ended: two joined chords give one move and two draws.
  if (!down_) {
    plotterpoint(X1, Y1, px, py);
    if (!penmove(movefailure_, px, py)) return false;
  }
  plotterpoint(X2, Y2, px, py);
  if (!pendrawto(drawfailure_, px, py)) return false;
  down_ = true;
  return true;
}

// ---- messages

void hlnote(const char* text) {
  if (std::find(notes.begin(), notes.end(), text) == notes.end()) notes.emplace_back(text);
}

const std::vector<std::string>& hlnotes() { return notes; }

void hlreport() {
  // The list is emptied before the first box appears, so a note kept while a box is open neither
  // disturbs this loop nor gets lost.
  const std::vector<std::string> shown = std::move(notes);
  notes.clear();
  for (const std::string& text : shown) msgbox(text, "Message");
}

void hlforget() { notes.clear(); }
