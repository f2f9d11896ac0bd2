// Start-up set-up of the 2-D drawing: the dash lengths of the devices, the step table of
// the ellipse outlines and the geometry of the vector arrow cones.
#pragma once

// A dash length wxgen.dashlen of exactly 0 becomes 0.2 inches and a dash ratio
// wxgen.dashratio of exactly 0 becomes 0.5; then the dash length in plotter units
// (bc.plotscale), printer units (wxgen.devdash) and current-device units (wxgen.scrdash).
void setscpr();
// bc.radstep for the outline point count n: 32 when bc.circincr is below 15 degrees, else 16.
void setrad();
// The arrow cone of unit base radius: base points bc.conetab (bc.ncone of them, at most 20) and
// facet normals bc.conetab2, from the length/radius ratio bc.vecarrlen. Run whenever the
// arrow proportions may have changed (a structure file or the default settings read, the
// vector dialog).
void setcone();
