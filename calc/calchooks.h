// Entry points the calculation calls in parts of the program that are built elsewhere or
// later: cavities, the coordination listing header, the Cartesian symmetry file, the
// symmetry matrices, the renderer's view set-up and the depth-sort array. Until its part
// exists each entry does nothing (or the least that keeps a calculation sound, as noted).
// The task that builds a part moves the declaration to the part's own header and deletes
// the entry here and in calchooks.cpp.
#pragma once
#include <cstdio>

// ---- cavities
void docavity();

// ---- listings
// Header of a listing file: program, title, date and the structure.
void filehead(std::FILE* fp, const char* title, const char* helpkey);
// The symmetry number listed for generated atom i (from 0): its running operation count.
int getsymnumber(int i);

// ---- Cartesian symmetry file
// Reads bc.cartsymfile into smat; 1 on success. Until the reader exists the file cannot be
// read, so a structure with Cartesian symmetry ends its calculation (calcerr := 1).
int readcart();

// ---- renderer
void ortprep();    // principal axes of the thermal ellipsoids
void axinit();     // axes and view set-up after a calculation
// bc.sortlist := n ints for the depth sort; false when memory runs out.
bool allocsortlist(int n);

