// Pairs of points that lie within a small reach of each other along every axis, among many
// points of a cell (fractional coordinates) or of any region: the points are put in buckets of
// nearby positions as they come, and each bucket is then searched on its own, small enough to
// stay in the cache, so that neither the adding nor the search looks at memory at random. A
// point near a face of its bucket is also put in the bucket beyond that face.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class NearPairs {
 public:
  // Along an axis marked periodic the coordinates lie in [0, 1) within a hair and repeat with
  // period 1 (0.9999 and 0.0001 are 0.0002 apart); along the others they may be anything: the
  // buckets repeat along every axis, and far positions that share a bucket only cost
  // comparisons. `expected` points are about to come.
  NearPairs(const int periodic[3], double reach, long long expected);
  ~NearPairs();
  NearPairs(const NearPairs&) = delete;
  NearPairs& operator=(const NearPairs&) = delete;

  // Point `ref` of group `group` at x.
  void add(const double x[3], int group, int ref);

  // Calls visit(ref, ref) for every pair of points of two groups that lie within the reach of
  // each other along every axis, at least once, and for a few pairs a hair farther than that
  // (the positions are compared as floats): the caller makes the exact test.
  template <class F>
  void pairs(F&& visit);

 private:
  static constexpr int FINE = 8;         // fine bins to a bucket along each axis, many buckets
  static constexpr int ONEBUCKET = 32;   // fine bins along each axis where one bucket holds all
  static constexpr double FAR = 1.0e6;  // coordinates beyond are not binned
  struct Point {
    float xyz[3];
    int group;
    int ref;
    signed char local[3];  // its fine bin in the bucket, -1 .. fine_ for a neighbour's point
    unsigned char faces;   // the faces of that bin it is near: low, high along each axis
  };
  struct Bucket {
    std::vector<Point> home, halo;
  };
  // The buckets of the last search, kept for the next with their room; a second search while
  // one is alive has buckets of its own.
  static std::vector<Bucket>& storage();
  static bool& storageused();
  // The bins' heads of a search, all -1 when it is done, kept for the next; a search while
  // one is running has a table of its own.
  class HeadTable {
   public:
    explicit HeadTable(std::size_t size);
    ~HeadTable();
    HeadTable(const HeadTable&) = delete;
    HeadTable& operator=(const HeadTable&) = delete;
    std::vector<int>& heads() { return *heads_; }

   private:
    std::vector<int> own_;
    std::vector<int>* heads_;
    bool shared_ = false;
  };
  std::vector<Bucket>& claim();
  void addaside(const Point& p, bool far);
  void addhalo(const Point& p, const int b[3], const int low[3], const int high[3]);
  bool near(const float a[3], const float b[3]) const;
  std::size_t index(const int b[3]) const { return static_cast<std::size_t>((b[0] * side_ + b[1]) * side_ + b[2]); }

  std::vector<Bucket> own_;
  bool shared_ = false;
  std::vector<Bucket>& buckets_;
  int periodic_[3];
  double scale_ = 1;   // fine bins per unit of the coordinates
  int fine_ = FINE;    // fine bins to a bucket along each axis, a power of two
  int shift_ = 3;      // its logarithm
  int side_ = 1;       // buckets along each axis, a power of two
  double reach_ = 0;   // in fine bins, with room for their rounding
  float margin_ = 0;   // the reach for the float test
  std::vector<Point> all_;  // a reach too large for the bins: every pair is looked at
  bool allpairs_ = false;
  std::vector<Point> far_;  // positions no float holds well: paired with every point
};

inline void NearPairs::add(const double x[3], int group, int ref) {
  Point p{{static_cast<float>(x[0]), static_cast<float>(x[1]), static_cast<float>(x[2])}, group, ref, {0, 0, 0}, 0};
  const bool far = !(std::fabs(x[0]) < FAR && std::fabs(x[1]) < FAR && std::fabs(x[2]) < FAR);
  if (far || allpairs_) {
    addaside(p, far);
    return;
  }
  // The fine bin along each axis, and whether the point is near its low or high face; near
  // the face of its bucket the point goes to the bucket beyond as well.
  int b[3], low[3], high[3];
  bool halo = false;
  for (int i = 0; i < 3; ++i) {
    const double u = x[i] * scale_;
    const double f = std::floor(u);
    const long long fine = static_cast<long long>(f);
    const double inbin = u - f;
    const int local = static_cast<int>(fine & (fine_ - 1));
    b[i] = static_cast<int>((fine >> shift_) & (side_ - 1));  // also below 0
    p.local[i] = static_cast<signed char>(local);
    const bool nearlow = inbin <= reach_, nearhigh = 1.0 - inbin <= reach_;
    p.faces = static_cast<unsigned char>(p.faces | (nearlow ? 1 : 0) << (2 * i) | (nearhigh ? 2 : 0) << (2 * i));
    low[i] = nearlow && local == 0 ? -1 : 0;
    high[i] = nearhigh && local == fine_ - 1 ? 1 : 0;
    halo = halo || low[i] || high[i];
  }
  buckets_[index(b)].home.push_back(p);
  if (halo) addhalo(p, b, low, high);
}

template <class F>
void NearPairs::pairs(F&& visit) {
  for (std::size_t f = 0; f < far_.size(); ++f) {
    const Point& x = far_[f];
    for (std::size_t g = 0; g < f; ++g)
      if (far_[g].group != x.group) visit(far_[g].ref, x.ref);
    for (const Point& y : all_)
      if (y.group != x.group) visit(y.ref, x.ref);
    for (const Bucket& bucket : buckets_)
      for (const Point& y : bucket.home)
        if (y.group != x.group) visit(y.ref, x.ref);
  }
  if (allpairs_) {
    for (std::size_t j = 1; j < all_.size(); ++j)
      for (std::size_t i = 0; i < j; ++i)
        if (all_[i].group != all_[j].group && near(all_[i].xyz, all_[j].xyz)) visit(all_[i].ref, all_[j].ref);
    return;
  }
  const int side = fine_ + 2;  // a layer of the neighbours' bins around the bucket's own
  // The bins' heads are all -1 between buckets: those a bucket's points took are put back,
  // not the whole table, which is larger than a small search's points.
  HeadTable table(static_cast<std::size_t>(side * side * side));
  std::vector<int>& heads = table.heads();
  std::vector<int> next;
  auto cell = [side](const signed char l[3]) {
    return static_cast<std::size_t>(((l[0] + 1) * side + l[1] + 1) * side + l[2] + 1);
  };
  for (Bucket& bucket : buckets_) {
    if (bucket.home.empty()) continue;
    // The neighbours' points first, then the bucket's own, each looking at those before it.
    const std::size_t nhalo = bucket.halo.size(), total = nhalo + bucket.home.size();
    auto point = [&](std::size_t k) -> const Point& { return k < nhalo ? bucket.halo[k] : bucket.home[k - nhalo]; };
    struct Clear {
      std::vector<int>& heads;
      std::size_t total;
      decltype(point)& at;
      decltype(cell)& of;
      ~Clear() {
        for (std::size_t k = 0; k < total; ++k) heads[of(at(k).local)] = -1;
      }
    } clear{heads, total, point, cell};
    next.assign(total, -1);
    for (std::size_t k = 0; k < total; ++k) {
      const Point& y = point(k);
      if (k >= nhalo) {
        const int f = y.faces;
        for (int da = f & 1 ? -1 : 0; da <= (f & 2 ? 1 : 0); ++da)
          for (int db = f & 4 ? -1 : 0; db <= (f & 8 ? 1 : 0); ++db)
            for (int dc = f & 16 ? -1 : 0; dc <= (f & 32 ? 1 : 0); ++dc) {
              const signed char l[3] = {static_cast<signed char>(y.local[0] + da),
                                        static_cast<signed char>(y.local[1] + db),
                                        static_cast<signed char>(y.local[2] + dc)};
              for (int j = heads[cell(l)]; j >= 0; j = next[static_cast<std::size_t>(j)]) {
                const Point& x = point(static_cast<std::size_t>(j));
                if (x.group != y.group && near(x.xyz, y.xyz)) visit(x.ref, y.ref);
              }
            }
      }
      int& head = heads[cell(y.local)];
      next[k] = head;
      head = static_cast<int>(k);
    }
  }
}
