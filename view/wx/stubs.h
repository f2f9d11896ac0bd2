// The rotation, view and transform dialogs not built yet: each reports its call and ends as
// Cancel.
#pragma once
#include <wx/window.h>

class Ccartrot {  // rotation about the Cartesian axes
 public:
  int dodialog(wxWindow* parent);
};
class Cvecrot {  // rotation about a vector
 public:
  int dodialog(wxWindow* parent);
};
class Cclino {  // clinographic view
 public:
  int dodialog(wxWindow* parent);
};
class Calign {  // alignment
 public:
  int dodialog(wxWindow* parent);
};
class Cstrot {  // rotation of the structure
 public:
  int dodialog(wxWindow* parent);
};
class Cremrot {  // remove or save rotations
 public:
  int dodialog(wxWindow* parent);
};
class Ccurorient {  // current orientation
 public:
  int dodialog(wxWindow* parent);
};
class Cautorot {  // continuous rotation
 public:
  int dodialog(wxWindow* parent);
};
class Cinitor {  // initial orientation
 public:
  int dodialog(wxWindow* parent);
};
class Cscaling {  // scaling
 public:
  int dodialog(wxWindow* parent);
};
class Ccentering {  // centring
 public:
  int dodialog(wxWindow* parent);
};
class Cperspec {  // perspective
 public:
  int dodialog(wxWindow* parent);
};
class Cstpairs {  // stereo-pair angle
 public:
  int dodialog(wxWindow* parent);
};
class Cfindgrp {  // locate groups
 public:
  int dodialog(wxWindow* parent);
};
class Cgrpfnd {  // the groups located
 public:
  int dodialog(wxWindow* parent);
};
class Cmulstr {  // multiple structures
 public:
  int dodialog(wxWindow* parent);
};
class Cexpand {  // expand layers
 public:
  int dodialog(wxWindow* parent);
};
