// The thermal parameters an import brings: those that give no ellipsoid, said once.
#pragma once

// One message naming the input atoms (the first few, and how many there are) whose thermal
// tensor is not positive definite; they are drawn as atoms without thermal parameters.
// Nothing is said when every tensor is sound.
void reportellipsoids();
