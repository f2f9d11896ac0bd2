// Routines of the output devices not built yet: each reports its call ("chpen(1)") through
// core/stubcalls.h and changes nothing.
#pragma once

void cmxplt(double x1, double y1, double x2, double y2, int style);
void chpen(int pen);
void overbond(int kind, int& count, int pass, double& x1, double& y1, double& x2, double& y2, double t1, double t2);
