// The display-style and 3-D settings dialogs not built yet: each reports its call and ends
// as Cancel. None is left.
#pragma once
