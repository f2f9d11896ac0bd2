// Principal axes of the thermal ellipsoids: the temperature factors of every input atom turned
// into three amplitudes and directions (ortprep), one generated atom's ellipsoid in the view
// (paxes), and the small vector routines the ellipsoid drawing shares with them.
//
// Index conventions bind every caller: a matrix m[3][3] read by columns (row r, column c at
// m[c][r]); mm, mv and vmv follow it. "mode" > 0 works in Cartesian lengths, <= 0 in the
// metric bc.metric (crystal components).
#pragma once
#include <string>

// Every input atom's principal axes into its elip record; one message lists the bad atoms.
void ortprep();
// The ellipsoid of generated atom `genatom` (from 1) in the view frame into bc.ellaxes,
// bc.elleigval, bc.elleigvec and bc.ortref; bc.orterr 0, or 4 (operation) or 5 (atom) with
// nothing written. `frame` is always 2.
void paxes(int genatom, int frame);
// Eigenvalues (ascending) and eigenvectors (rows) of a; status 0, -2 (val 0 = val 1), -4
// (val 1 = val 2), -6 (all equal), 6 (no result stored), 7 (a vector could not be formed).
void eigen(double a[3][3], double val[3], double vec[3][3], int& status);

// ---- what a record gives to draw
struct _elip;
// Whether the tensor of a record is positive definite, as an ellipsoid needs it; a record that
// ortprep takes as a sphere (an isotropic or sphere type, a first or second coefficient that
// is not positive) has no tensor and passes.
bool positivedefinite(const _elip& e);
// Whether the amplitudes of a record give no ellipsoid: not all three are positive numbers (a
// tensor that is not positive definite, which ortprep stores negative, or axes of no length).
// Such an atom is drawn as one without thermal parameters, a sphere of the default radius.
bool noellipsoid(const _elip& e);

// How the atom of a record is drawn in the thermal-ellipsoid mode: the one answer that every
// picture, scene file, label and extent of that mode takes.
enum class ThermalShape {
  ellipsoid,
  defaultsphere,  // no ellipsoid (noellipsoid): a sphere of the default radius bc.ortdefrad
  givensphere,    // type TfType::sphere: the radius its first coefficient gives
  isosphere,      // reduced to a sphere by ortprep (axesok) while bc.isospheres is on
};
ThermalShape thermalshape(const _elip& e);
// Whether the atom is drawn as a sphere: every shape but the ellipsoid.
bool drawnassphere(const _elip& e);

// ---- small routines of the ellipsoid module
int docnt(double first, double last, double step);
void difv(const double a[3], const double b[3], double c[3]);  // c := a - b
double vv(const double a[3], const double b[3]);
void mm(const double a[3][3], const double b[3][3], double c[3][3]);  // c[j][i] := sum a[k][i] b[j][k]
void mv(const double a[3][3], const double x[3], double y[3]);       // y[i] := sum a[k][i] x[k]
// Cross product of a and b; in crystal work turned into direct components by bc.rmetric.
void norm(const double a[3], const double b[3], double c[3], int mode);
// out := x / |x|; a zero x leaves out as it is (and clears bc.orterr).
void unit(const double x[3], double out[3], int mode);
// Orthonormal triple from u and v into the rows of out (see the conventions above).
void axes(double u[3], double v[3], double out[3][3], int mode);

// ---- reports while a picture is drawn
// Starts (on) or ends the reports of one picture: during it each ellipsoid error text is
// logged once and never opens a box.
void ortpicture(bool on);
// An error of the ellipsoid routines: once per picture to the log while drawing, else a box.
void ortreport(const std::string& text);
