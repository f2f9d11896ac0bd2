// The rendered OpenGL frame as a picture and back: read from the current context's back
// buffer, and drawn into it again without rendering the scene. Pictures are RGB rows, top
// row first, as wxImage holds them; OpenGL counts rows from the bottom.
#pragma once

// Reads the width x height frame of the current context (its read buffer) into `rgb` (3 x width x height
// bytes); false after an OpenGL error.
[[nodiscard]] bool readglpicture(int width, int height, unsigned char* rgb);
// Draws the width x height picture `rgb` into the current context's back buffer of a
// window winwidth x winheight, its top-left corner at the window's; false after an OpenGL
// error. The projection, the matrices and the switched state are left as they were.
[[nodiscard]] bool drawglpicture(int width, int height, const unsigned char* rgb, int winwidth, int winheight);
