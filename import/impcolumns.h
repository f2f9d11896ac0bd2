// Fixed-column fields of a text line, as the column formats of other programs lay them out:
// columns count from 1, and a line that ends early gives a shorter (or empty) field.
#pragma once
#include <cstddef>
#include <string>

// Columns `first` to `last`, or to the end of the line when last is 0.
std::string columns(const std::string& line, std::size_t first, std::size_t last = 0);

// The character at `column`, a blank beyond the end of the line.
char columnchar(const std::string& line, std::size_t column);

// The number at the start of columns first..last (blanks before it skipped); 0 when the field
// does not begin with one.
double columnreal(const std::string& line, std::size_t first, std::size_t last);
int columnint(const std::string& line, std::size_t first, std::size_t last);
