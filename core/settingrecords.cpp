// The global setting records beside bc and wxgen.
#include "core/settingrecords.h"

_mater matera, materb, materp, materl, materpr;
_ligt ligt[MAXLIGHTS];
_vect vect;
_dffrct dffrct;
_cav cav;
_poly3dnew poly3dnew;
_therm therm;
_geninpval geninpval;
