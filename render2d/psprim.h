// PostScript primitives: each writes exactly one line of the drawing through `psopt`, with the
// one-letter procedures of the document's prolog. The plain ones take page dots; the
// transforming ones take drawing coordinates (Angstrom) and place them on the page like
// every other non-screen device (render2d/devmap.h).
#pragma once
#include <string>

// Writes wxgen.psline and a newline to the current PostScript sink (render2d/sinks.h).
void psopt();
// Formats one line (printf style) into wxgen.psline and writes it; a line longer than the
// buffer is written whole.
void psprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// `v` as "%<width>.<precision>f" does, with a blank before it when it fills the field, so
// that numbers written side by side ("%9.2f%9.2f") never run together into one.
std::string psfield(double v, int width, int precision);
// A PostScript string literal of `text`: in parentheses, with "\", "(" and ")" escaped and
// every byte outside the printable ASCII range written as \ooo, so that no text can end the
// string early or reach the interpreter as code.
std::string psstring(const std::string& text);

// A place or a length on the page in dots, held within a million of them either way: far
// beyond any page, within an int with room for offsets, and within what PostScript
// interpreters take (Ghostscript refuses a path that reaches 1e8 dots at the page's scale).
// What is no number is 0. Every primitive below writes its places and lengths so held.
double onpage(double v);
// A font of `dots` device dots as "scalefont" is written ("%f" of its single-precision value),
// held to a million dots; 0 when it would be written as 0 or is no number: PostScript cannot
// place or measure text in such a font, and the caller leaves its text out.
double psfontsize(double dots);

void psnewpath();    // "n"
void psclosepath();  // "c"
void psgsave();      // "v"
void psgrestore();   // "r"
void psfill();       // "f"
void psstroke();     // "s"
void psclip();       // "clip"
void psmoveto(int x, int y);  // "%5d %5d m"
void pslineto(int x, int y);  // "%5d %5d l"
void pssetlw(double width);   // "%5.1f w", the width in dots
// "%5.3f g": grey 0 black .. 1 white, through the custom transfer function
// wxgen.pstransfer while wxgen.pscustomtf is set.
void pssetgray(double grey);
void pssetrgb();  // "%6.3f%6.3f%6.3f q" from wxgen.psrgb
// "[dash gap] phase d" for the period wxgen.psdpi x wxgen.dashlen and the drawn fraction
// wxgen.dashratio; psdoff goes back to solid lines.
void psdash();
void psdoff();
// Closed path through the first n points of wxgen.pts1 (list 1) or pts2 (any other list):
// moveto, linetos, "c". No "n" before and no fill or stroke after. n is at most 130.
void polyps(int n, int list);

// ---- transforming primitives
void psxmov(double x, double y);  // moveto of the page point
void psxlin(double x, double y);  // lineto of the page point
// Arc of radius r about (x, y) from angle a1 to a2 (degrees): "%5d %5d %5d %8.3f%8.3f a".
// A full turn given backwards (a1 = a2 + 360, as in "360 0") is written forwards, so that
// the circle has a length and fills.
void pscirc(double x, double y, double r, double a1, double a2);
// Elliptic arc for the prolog's "e": semi-axes a, b, centre (x, y), the direction (c, s) of
// the first axis, and parameter angles t1, t2 (radians), traversed from t2 down to t1.
void psell(double a, double b, double x, double y, double c, double s, double t1, double t2);

// ---- colours
// The current colour wxgen.curcolor lit with intensity f: with ps set, the components times
// f / 255 go to wxgen.psrgb (PostScript limits them itself); with ps 0 the rounded
// products, held to 0..255, are packed into `colour`.
void rgbsurf(int ps, double f, unsigned& colour);
double max(double a, double b);
