// Small value types for geometry: a 3-vector, a 3 x 3 matrix (by rows), and a symmetry
// operation applied to a fractional position. The records keep double[3] and double[3][3];
// these convert from and to them so that code computing with positions reads as arithmetic.
#pragma once
#include <cmath>

struct _smat;

// The floor of a value below 2^62 in magnitude: a truncation, one less below zero, which is
// cheaper than std::floor in the loops over every atom.
inline long long floorwithin(double v) {
  const long long t = static_cast<long long>(v);
  return v < static_cast<double>(t) ? t - 1 : t;
}

struct Vec3 {
  double x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  static constexpr Vec3 from(const double a[3]) { return {a[0], a[1], a[2]}; }
  constexpr void to(double a[3]) const {
    a[0] = x;
    a[1] = y;
    a[2] = z;
  }

  constexpr double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  constexpr double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

  constexpr Vec3& operator+=(const Vec3& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
  }
  constexpr Vec3& operator-=(const Vec3& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
  }
  constexpr Vec3& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
};

constexpr Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
constexpr Vec3 operator-(Vec3 a, const Vec3& b) { return a -= b; }
constexpr Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, double s) { return a *= s; }
constexpr Vec3 operator*(double s, Vec3 a) { return a *= s; }
constexpr Vec3 operator/(const Vec3& a, double s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

constexpr double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr double norm2(const Vec3& a) { return dot(a, a); }
inline double norm(const Vec3& a) { return std::sqrt(norm2(a)); }
// The unit vector along a; the zero vector stays zero (no NaN).
inline Vec3 normalized(const Vec3& a) {
  double n = norm(a);
  return n > 0 ? a / n : Vec3{};
}

struct Mat33 {
  double m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

  static constexpr Mat33 identity() {
    Mat33 r;
    r.m[0][0] = r.m[1][1] = r.m[2][2] = 1;
    return r;
  }
  static constexpr Mat33 from(const double a[3][3]) {
    Mat33 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = a[i][j];
    return r;
  }
  static constexpr Mat33 fromRows(const Vec3& r0, const Vec3& r1, const Vec3& r2) {
    Mat33 r;
    for (int j = 0; j < 3; ++j) {
      r.m[0][j] = r0[j];
      r.m[1][j] = r1[j];
      r.m[2][j] = r2[j];
    }
    return r;
  }
  constexpr void to(double a[3][3]) const {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) a[i][j] = m[i][j];
  }

  constexpr double& operator()(int i, int j) { return m[i][j]; }
  constexpr double operator()(int i, int j) const { return m[i][j]; }
  constexpr Vec3 row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }
  constexpr Vec3 col(int j) const { return {m[0][j], m[1][j], m[2][j]}; }
};

constexpr Mat33 operator*(const Mat33& a, const Mat33& b) {
  Mat33 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  return r;
}
constexpr Vec3 operator*(const Mat33& a, const Vec3& v) { return {dot(a.row(0), v), dot(a.row(1), v), dot(a.row(2), v)}; }
constexpr Mat33 operator+(const Mat33& a, const Mat33& b) {
  Mat33 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][j] + b.m[i][j];
  return r;
}
constexpr Mat33 operator-(const Mat33& a, const Mat33& b) {
  Mat33 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][j] - b.m[i][j];
  return r;
}
constexpr Mat33 operator*(const Mat33& a, double s) {
  Mat33 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][j] * s;
  return r;
}

constexpr Mat33 transpose(const Mat33& a) { return Mat33::fromRows(a.col(0), a.col(1), a.col(2)); }
constexpr double determinant(const Mat33& a) { return dot(a.row(0), cross(a.row(1), a.row(2))); }
// The inverse of a; false (and out untouched) when a is singular.
[[nodiscard]] inline bool inverse(const Mat33& a, Mat33& out) {
  double det = determinant(a);
  if (det == 0 || !std::isfinite(det)) return false;
  // Rows of the inverse are the cross products of the columns' pairs, over the determinant.
  Vec3 c0 = a.col(0), c1 = a.col(1), c2 = a.col(2);
  out = Mat33::fromRows(cross(c1, c2) / det, cross(c2, c0) / det, cross(c0, c1) / det);
  return true;
}

// ---- symmetry operations on fractional positions

// The rotation part of op as a matrix (op.rot holds it transposed).
Mat33 oprotation(const _smat& op);
constexpr Vec3 optranslation(const double t[3]) { return Vec3::from(t); }
// R x + t of op, in fractions of the cell edges.
Vec3 applyop(const _smat& op, const Vec3& frac);
// Each component reduced into [0, 1).
inline Vec3 wrapcell(const Vec3& f) {
  Vec3 r{f.x - std::floor(f.x), f.y - std::floor(f.y), f.z - std::floor(f.z)};
  // A component of -1e-17 gives 1.0 after the subtraction; keep it inside.
  for (int i = 0; i < 3; ++i)
    if (r[i] >= 1) r[i] = 0;
  return r;
}
