// Clinographic Viewing as a dialog: the state chosen, 0 "On" or 1 "Off", applied only when it
// differs from the view's (core/view clinotoggle). True when the view was turned.
#pragma once

[[nodiscard]] bool clinoapply(int state);
