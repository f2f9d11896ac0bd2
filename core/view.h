// The view frame of the scene: turning everything that is drawn by one incremental rotation,
// the initial orientation from two crystal directions, the perspective projection of a
// point, which side of the view a crystal edge faces, and small accessors of the view.
//
// Every scene coordinate is stored already turned into the view frame (x toward the viewer,
// y to the right, z up, Angstrom). Points are row vectors: p' = p R.
#pragma once

// Applies wxgen.rotinc to the whole scene (generated atoms, crystal corners and face
// normals, polyhedron face planes, cell matrices, ellipsoid orientation, structure centre,
// wxgen.rottot), or, with bc.fragonly set, to the input atoms and matrices of the selected
// fragment only (rotinc then turns the input frame; the view-frame mat1, mat2 take
// inputframe-transposed x rotinc x inputframe). Sets bc.resort, clears bc.replotpend; wxgen.rotinc is left as it was.
void rotate();

// m := the turn from the frame of the input atoms to the view frame, bc.oriinit x
// wxgen.rottot: in Input=generated mode a calculation places the input atoms by it. With
// bc.fragonly set, wxgen.rotinc is a turn of that input frame.
void inputframe(double m[3][3]);

// The clinographic switch: on, the clinographic matrix is applied and kept in
// wxgen.clinomat; off, its transpose undoes it and wxgen.clinomat is the identity. The
// scene is turned.
void clinotoggle();

// Builds in wxgen.rotinc the turn that brings the first direction of bc.alignhkl onto +y
// and the second onto +z. arg 0: the first triple is a plane (hkl), the second a lattice
// direction [uvw]; otherwise the other way round. Does not call rotate.
void orex(int arg);

// One step of orex: a turn about view axis j (1 x, 2 y, 3 z) by arccos(cosine), negated when
// component k (1..3) of direction i (1 first, 2 second) of bc.alignbasis is >= 0; multiplied
// into wxgen.rotinc and applied to both directions of bc.alignbasis.
void rotcry(int i, int j, int k, double cosine);

// Perspective projection of the view point (x, y, z) into (yp, zp); r is multiplied by the
// perspective factor, which is also left in bc.perspfac. Points behind the eye are not
// guarded here.
void perspeq(double& x, double& y, double& z, double& yp, double& zp, double& r);

// Class of crystal edge `edge` (from 1): 0 front, 1 back, 2 outline (edge-on, only without
// perspective). (x, y, z) is the edge's midpoint, used with perspective only.
void tstedg(int& edge, int& cls, double& x, double& y, double& z);

// Coordinate j (0 x, 1 y, 2 z) of generated atom i (from 0).
double xyzgen(int i, int j);

// bc.tvec2 := wxgen.wvec x bc.tvec1.
void cross();

// True while a stereo pair is drawn: wxgen.stereo on and not suppressed by wxgen.nostereo3d.
bool getstpair();
