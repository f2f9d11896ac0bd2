// Colours and materials into OpenGL state: the lit material of surfaces, the colour of
// unlit lines and the line width. A colour is dimmed toward the background when a drawer
// raised the one-shot flag wxgen.gldim just before.
#pragma once
#include "core/settingrecords.h"

// Front and back material from `colour` (packed RGB) and the factors of `m`, alpha
// wxgen.glalpha; clears wxgen.gldim.
void glcolmat(unsigned colour, const _mater* m);
// Front material of a line that shows exactly `colour`; clears wxgen.gldim.
void glcoline(unsigned colour);
// Line width from a width in inches at wxgen.devdpi, at least one pixel.
void setglwid(double width);

// While a run lives, glcolmat and glcoline leave a material that is already set as it is: a
// drawer of many items in few colours opens one around items that nothing else draws
// between. Anything else that may touch the material in between calls materialunknown().
class MaterialRun {
 public:
  MaterialRun();
  ~MaterialRun();
  MaterialRun(const MaterialRun&) = delete;
  MaterialRun& operator=(const MaterialRun&) = delete;
};
void materialunknown();
