// Fixed-column fields of a text line.
#include "import/impcolumns.h"

#include "core/scan.h"

// Cuts a 1-based column range out of a line, and the number readers parse only that cut, so digits
// of an adjoining field stay out.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
  if (first < 1 || line.size() < first) return {};
  // Columns 3 to 5 give 5 - 3 + 1 = 3 characters; a nonzero last before first would wrap the
  // unsigned difference, so it gives none.
  const std::size_t n = last ? (last >= first ? last - first + 1 : 0) : std::string::npos;
  return line.substr(first - 1, n);
}

char columnchar(const std::string& line, std::size_t column) {
  return column >= 1 && line.size() >= column ? line[column - 1] : ' ';
}

double columnreal(const std::string& line, std::size_t first, std::size_t last) {
  double v = 0.0;
  // A result of 0 can mean a written zero or no number.
  return scandouble(columns(line, first, last).c_str(), v) ? v : 0.0;
}

int columnint(const std::string& line, std::size_t first, std::size_t last) {
  int v = 0;
  return mysscanf(columns(line, first, last).c_str(), "%d", &v) == 1 ? v : 0;
}
