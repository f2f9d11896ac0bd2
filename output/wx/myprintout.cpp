// The printout of the graphics window's OpenGL picture.
#include "output/wx/myprintout.h"

#include <wx/cmndata.h>

#include "core/records.h"
#include "core/uimessages.h"
#include "gui/doccommands.h"
#include "gui/graxframe.h"
#include "output/printpage.h"
#include "output/wx/offscreen3d.h"
#include "render2d/wx/wxdctarget.h"

MyPrintout::MyPrintout(const char* title) : wxPrintout(title) {}

bool MyPrintout::OnBeginDocument(int startPage, int endPage) { return wxPrintout::OnBeginDocument(startPage, endPage); }

void MyPrintout::OnBeginPrinting() {}

bool MyPrintout::HasPage(int page) { return page == 1; }

bool MyPrintout::OnPrintPage(int) {
  wxDC* dc = GetDC();
  if (!dc) return false;
  dc->SetMapMode(wxMM_TEXT);
  dc->SetUserScale(1.0, 1.0);
  DrawPage(dc);
  return true;
}

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

void MyPrintout::DrawPage(wxDC* dc) {
  int pw = 0, ph = 0, ppix = 0, ppiy = 0;
  dc->GetSize(&pw, &ph);
  GetPPIPrinter(&ppix, &ppiy);
  const PageLayout page = pagelayout(pw, ph, ppix);
  dc->SetUserScale(page.scale, page.scale);
  WxDcTarget target(*dc);
  const PageScreenState screen = printerdevice(&target);
  dc->SetDeviceOrigin(page.originx, page.originy);
  dc->SetClippingRegion(0, 0, page.iW, page.iH);
  // The structure in an OpenGL mode, the only picture printed this way, comes as an image of
  // one pixel per dot; the 2-D page body draws the other pictures.
  if (wxgen.prkind == 0 && get3D())
    wxprintgl(dc, page.W, page.H, 0, 0);
  else
    doprintgraph(page.W, page.H, page.iW, page.iH, page.X, page.Y, page.iX, page.iY);
  afterprintpage(screen);
}

void reportprint(bool printed, wxPrinterError error) {
  if (printed || error == wxPRINTER_CANCELLED) return;
  msgbox("There was a problem printing.\nPerhaps your current printer is not set correctly?", "Printing");
}

void printgraphics(wxWindow* parent) {
  wxPrintData data;
  data.SetColour(wxgen.prcolor != 0);
  // A stored id the library does not know leaves its default paper.
  if (wxgen.paperid >= wxPAPER_NONE && wxgen.paperid <= wxPAPER_A1) data.SetPaperId(static_cast<wxPaperSize>(wxgen.paperid));
  wxPrintDialogData dialogdata(data);
  MyPrintout printout("ORVEX Graphic Printout");
  wxPrinter printer(&dialogdata);
  const bool printed = printer.Print(parent, &printout, true);
  reportprint(printed, wxPrinter::GetLastError());
}
