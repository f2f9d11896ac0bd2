// The page of a printout: where the drawing area lies on the printer's page, laid out in dots
// of wxgen.prdpi, and the device state of the drawing code while the page is drawn.
#pragma once

class DrawTarget;

struct PageLayout {
  double scale;          // device pixels per dot
  int pagewidth, pageheight;  // the page in dots
  double W, H, X, Y;     // the drawing area and its offsets, dots
  int iW, iH, iX, iY;    // the same rounded
  int originx, originy;  // top-left corner of the drawing area, device pixels
};
// The layout of a page of pw x ph device pixels from a printer of `ppi` pixels per inch
// across: the whole page less the page margins, or the print dialog's frame measured from the
// top-left corner of the margins. A printer that reports no resolution counts as printing
// one pixel per dot.
PageLayout pagelayout(int pw, int ph, int ppi);

// What the page changes of the screen's state and gives back.
struct PageScreenState {
  int bwscreen, patshade;
};
// Switches the drawing code to the printer `dc`: resolution wxgen.prdpi, square pixels,
// colour or black and white, orientation and dashes of the print settings.
PageScreenState printerdevice(DrawTarget* dc);
// After the page: the screen's black-and-white and pattern switches back, no device left to
// draw on, the cursor of the mouse tool and the end-of-work bell.
void afterprintpage(const PageScreenState& screen);
