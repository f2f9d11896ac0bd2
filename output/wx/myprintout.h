// Printing the graphics window's OpenGL picture through the GUI library: the printout of one
// page, whose drawing area (the whole page less the margins, or the print dialog's frame) is
// laid out in dots of the print resolution and receives the 3-D view as an image.
#pragma once
#include <wx/print.h>
#include <wx/window.h>

class MyPrintout : public wxPrintout {
 public:
  explicit MyPrintout(const char* title);

  bool OnBeginDocument(int startPage, int endPage) override;
  void OnBeginPrinting() override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  // Lays out and draws the page into `dc`.
  void DrawPage(wxDC* dc);
};

// After the print dialog's OK: the library's printer dialog, then the page; a failure (but not
// a cancelled printer dialog) is reported.
void printgraphics(wxWindow* parent);
// The report after wxPrinter::Print returned `printed` with the library's last error.
void reportprint(bool printed, wxPrinterError error);
