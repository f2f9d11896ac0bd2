// The three older layouts of the structure data file, which are read but never written, and
// the splitting of an operator line that their readers use. The dispatch (strfile/readfile.h)
// has read the first line and emptied the structure; each reader goes on from the second line.
#pragma once
#include <cstdio>

// The previous, keyword-less layout ("ORUNIV"). error := 0 on success. `version` gets the
// file's version number; `uiso` is set when old isotropic factors of type 7 are met.
void zinoutr(std::FILE* fp, int& error, double& version, bool& uiso);

// The OWIN layout; the dispatch has taken the title from the first line.
void finoutowin(std::FILE* fp, int& error, bool& uiso);

// The oldest, fixed-column layout; its first line, the title, has been taken.
void finoutold(std::FILE* fp, int& error);

// Splits the first `n` characters of `text` into operators separated by ";" and adds each
// with addxyz, blanks removed. A line end or NUL ends the last operator; one of fewer than
// two characters there ends the scan. An operator longer than 63 characters is not one and is
// dropped.
void splitsar(const char* text, int n);

// An old colour number as a packed colour of the conversion palette bc.convpal. A number above
// 15 is first divided by 16 and stored back; one outside 0-255 has no entry and takes entry 0.
int colcon(int& colour);

// An old shade number (0-13, larger ones counted again from 1) in place on the current
// black-and-white scale of bc.nshadecolf shades, 0 to bc.maxshadeno.
void newver(int& shade);
