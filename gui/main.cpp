// The program's entry: the GUI library creates the application object.
#include "core/wx/realapp.h"

wxIMPLEMENT_APP(RealApp);
