// The precession photograph on growing structures: 10^2 to 10^4 random unit-cell atoms in one
// P 21 21 21 cell of about 30 Angstrom, Mo at 30 degrees, the a*/b* zero layer (some 5,600
// nodes in the circle). Making the layer costs nodes x atoms (the time per term must stay
// flat); laying it out and painting it, and answering a click, must not grow with the atoms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "bench/benchmodel.h"
#include "core/paths.h"
#include "core/settingrecords.h"
#include "diffraction/precession.h"
#include "diffraction/precessiondraw.h"
#include "render2d/drawtarget.h"

namespace {

// Counts the marks, draws nothing.
class CountTarget : public DrawTarget {
 public:
  // One call of line(), ellipse() or rectangle() makes one mark; polylines, polygons and text
  // leave the count alone.
  long marks = 0;
  void setPen(const DrawPen&) override {}
  void setBrush(const DrawBrush&) override {}
  void line(int, int, int, int) override { ++marks; }
  void polyline(const _point*, int) override {}
  void polygon(const _point*, int) override {}
  void ellipse(int, int, int, int) override { ++marks; }
  void rectangle(int, int, int, int) override { ++marks; }
  void setFont(const DrawFont&) override {}
  void setTextColour(unsigned) override {}
  // Any string measures 10 x 10, so the painting's work depends on no font.
  void textExtent(const std::string&, int& w, int& h) override { w = h = 10; }
  void text(const std::string&, int, int) override {}
  void upwardText(const std::string&, int, int) override {}
  void clear(unsigned) override {}
};

// Lists only a quarter of `ucatoms`, because the four operations make the rest of the cell: 1000
// gives 250 listed atoms. A count that four does not divide is rounded down. The seed is fixed, so
// each size draws from the same sequence of random numbers.
void randomcell(int ucatoms) {
  benchmodel::freshstart();
  Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
  // The edges of 30, 31.5 and 28.5 are the same for every size, so the nodes of the layer stay as
  // they are and only the atoms grow.
  const double a = 30.0;
  bc.cellabc[0] = a;
  bc.cellabc[1] = a * 1.05;
  bc.cellabc[2] = a * 0.95;
  for (double& angle : bc.cellang) angle = 90;
  const char* const ops[] = {"x,y,z", "-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "x+1/2,-y+1/2,-z"};
  benchmodel::symmetry(1, 1, ops, 4);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const int types[] = {6, 7, 8, 16};
  for (int i = 0; i < ucatoms / 4; ++i) benchmodel::addatom(types[i % 4], u(rng), u(rng), u(rng));
  wxgen.datastate = DataState::read;
  wxgen.devkind = 0;
  dffrct.prlambda = 0.7107;
  dffrct.prangle = 30;
  dffrct.praxis[0] = 0;
  dffrct.praxis[1] = 1;
  dffrct.praxis[2] = 2;
  dffrct.prlevel = 0;
  dffrct.prfit = 1;
  dffrct.prlp = 1;
  dffrct.prgrid = 1;
  dffrct.prext = 0;
  dffrct.prinfac = 1;
}

// Stops the benchmark when no layer can be made, so callers may use the reference unchecked. The
// reference is to a layer held elsewhere: take it again after dropprecessionlayer().
const PrecessionLayer& layer() {
  const PrecessionLayer* g = precessionlayer(true);
  require(g != nullptr, "precessionlayer");
  return *g;
}

// Adds up the `inside` flags; a repaint is rated on these nodes and not on the whole list.
int insidenodes(const PrecessionLayer& g) {
  int n = 0;
  for (const PrecessionNode& node : g.nodes) n += node.inside;
  return n;
}

void BM_precession_layer(benchmark::State& state) {
  randomcell(static_cast<int>(state.range(0)));
  long nodes = 0;
  for (auto _ : state) {
    // Without the drop a layer kept from the round before could be handed back, and the loop would
    // not time its making.
    dropprecessionlayer();
    nodes = static_cast<long>(layer().nodes.size());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  // The inverted rate is the time for one node and one unit-cell atom. With 5,600 nodes and 1000
  // atoms a round has 5.6 million terms, so 56 ms would show as 10 ns.
  state.counters["per_term"] = benchmark::Counter(static_cast<double>(nodes) * state.range(0),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_precession_layer)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A repaint of the window: the layout for its size and the marks.
void BM_precession_repaint(benchmark::State& state) {
  randomcell(static_cast<int>(state.range(0)));
  const PrecessionLayer& g = layer();
  CountTarget target;
  for (auto _ : state) {
    // The layer is made before the loop, while its layout is timed together with the marks.
    const PrecessionPicture p = layoutphotograph(g, 800, 800, 72.0, precessionlineheight(false, 72.0));
    drawphotograph(target, p, 0, 72.0, 0);
  }
  state.counters["inside"] = insidenodes(g);
  state.counters["per_node"] = benchmark::Counter(insidenodes(g), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_precession_repaint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_precession_click(benchmark::State& state) {
  randomcell(static_cast<int>(state.range(0)));
  const PrecessionLayer& g = layer();
  // Must come before x is worked out, which reads prcentre, prscale and prbasis; randomcell() sets
  // none of them.
  keeppicking(layoutphotograph(g, 800, 800, 72.0, precessionlineheight(false, 72.0)), g);
  // Three steps of prbasis[0] to the side of the centre, to the nearest pixel: a step of 12.4
  // pixels gives 37.2, so 37.
  const int x = dffrct.prcentre[0] + static_cast<int>(std::lround(dffrct.prscale * 3 * dffrct.prbasis[0]));
  for (auto _ : state) benchmark::DoNotOptimize(precessionreport(g, x, dffrct.prcentre[1]));
}
BENCHMARK(BM_precession_click)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
