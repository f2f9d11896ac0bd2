// Scale fitting of the 2-D picture: the extent of what is drawn (crystal shape, atoms with
// their sizes, unit cell, axes), the scale that fits it into the drawing area by the scale
// mode, the automatic centring, the perspective centre and the correction of a viewer
// distance that is too short. (The dash lengths are set up by setscpr, drawsetup.h.)
#pragma once

// Bounding box of the structure in view coordinates into bc.boxmax / bc.boxmin (the
// structure's strmax and strmin) and its centre into wxgen.wvec0.
void getstrmax();

// Extent of the current view in drawing coordinates: wxgen.hmax, hmin (horizontal), vmax,
// vmin (vertical) and dmax (largest depth distance), with perspective and displacement.
void newxymax();

// Fits the picture into a drawing area of the given half width and half height (device
// units) by wxgen.scalemode and writes the device units per Angstrom into `scale` (not in
// the fixed mode, which sets wxgen.scrscale, prscale and penscale instead). With nothing to
// measure, `scale` keeps its value. Recomputes the structure extent when bc.newextent is
// set and clears it.
void maxscale(double halfwidth, double halfheight, double& scale);

// The automatic centring of the extent: wxgen.disph and dispv.
void centreview();
// The displacement that centres the extent lo..hi on `mid`. A centre within the rounding of
// the extent's own coordinates is none: the view's turns hold them to about 1e-9, so that a
// picture turned in its plane would otherwise keep a displacement of that size.
double centring(double lo, double hi, double mid = 0.0);
// The scale that fits the extent into the area by wxgen.fitfac, stereo and rescale; false
// when there is nothing to fit (no drawable item, or a single point), and then `scale`
// keeps its value.
bool fitextent(double halfwidth, double halfheight, double& scale);

// One scale and centre held for the frames of an animation or a movie, so that the moving
// atoms change neither: the scale mode, centring mode, centring displacements and fixed
// screen factor kept; the structure fitted once into half sides halfw x halfh, times
// `drawscale`, and held as the fixed factor (unless a fixed scale was set already), without
// automatic centring. `printer` 1 makes the fixed factor the printer's too, 2 also sets the
// printer's scale (wxgen.prscale) from the screen's.
struct HeldScale {
  double disph, dispv, fixscrscale;
  int scalemode, autocentre;
};
HeldScale holdscale(double halfw, double halfh, double drawscale, int printer);
// The kept settings back.
void releasescale(const HeldScale& held);
