// The entry of every import: the import code to its reader, the file chooser of the current
// import, the data-set chooser and the small helpers the readers share.
//
// Every reader keeps one order: setimpno with its code; unless `noask`, the import options
// (doimpgen) and the file (getimpname), either cancelled ends it; initimport; the atoms,
// operators and factors through the back end; endimport. With `noask` the file named in
// wxgen.impfile is already open in limpfile (tests, files given on the command line).
#pragma once
#include <cstdio>
#include <string>

// The open stream of the file being imported.
extern std::FILE* limpfile;

// Runs the reader of import code `code` (0 to 26) and returns its result: true when a
// structure was read into the model. A reader that gives up after the import began, or that
// stops with an exception ("Not enough memory" for memory that ran out, reportexception of
// core/alerts.h), leaves the structure that was in memory as it was, and the import file
// closed. Codes without a reader return false.
[[nodiscard]] bool switchimport(int code);

void setimpno(int k);

// The import options dialog for the current import: 1 after OK, 0 after Cancel.
int doimpgen();

// The file chooser of the current import ("Import %s File"). With `open` the file is opened
// for reading into limpfile ("File open failed" when it cannot be). True with the path in
// wxgen.impfile; false when nothing was chosen or the file was not opened.
[[nodiscard]] bool getimpname(int open);

// The start every reader shares: the import code, then, unless `noask`, the options dialog and
// the file chooser (getimpname(open)). False when either was cancelled or failed.
[[nodiscard]] bool askimport(int code, int noask, int open);

// Opens wxgen.impfile as unit `unit` of the formatted reader; false after "File open failed".
[[nodiscard]] bool zopenfunit(int unit);

// Closes limpfile when it is open.
void closeimpfile();

// Clears the first twelve scratch numbers wxgen.scd.
void zeroscd();

// The data-set chooser over the names in wxgen.dsname: the chosen set from 1, 0 for none.
int dociflst();
// The name of data set i (from 1), "" outside the list.
std::string getxdatnam(int i);

// The lines of limpfile as the readers take them, of any length and without their line end.
namespace implines {
// The next line that is neither a comment ('!' first) nor blanks only (a tab is not a blank).
[[nodiscard]] bool getline(std::string& line);
// The next non-empty line; a line of blanks counts.
[[nodiscard]] bool getaline(std::string& line);
}  // namespace implines
