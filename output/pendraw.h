// The pen plotter's hidden-line drawing of the scene: every atom outline, bond cylinder and
// polyhedron edge of the depth list, from the farthest item to the nearest, each cut by the
// items in front of it and written as visible pieces. With pen changes the list is walked once
// per pen, drawing only that pen's items.
#pragma once

// Draws the atoms, bonds and polyhedra of the current depth list into the plot; stops when
// wxgen.calcerr is set. The plot file is open and the depth list sorted.
void pendraw();
