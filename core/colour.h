// Packed colours: red | green << 8 | blue << 16, as the records, the settings and the
// structure files hold them; and the signed 16-bit components the files store
// (0 no intensity, -1 full intensity).
#pragma once

int rgb2cref(int r, int g, int b);    // components 0-255
int cref2rgb(unsigned c, int k);      // component k: 0 red, 1 green, 2 blue; other k give 0
int xrgb(unsigned c, int k);          // component k as a signed 16-bit value (for the files)
int mac2win(int r, int g, int b);     // packed colour from three signed 16-bit components
