// The diffraction, vibration and thermal-motion dialogs and windows not built yet: each reports
// its call and ends as Cancel. None is left.
#pragma once
