// Reading text files line by line. Every reader of the program is built on these: a line
// ends at CR, LF, CR LF or LF CR, and a last line without a line end still counts.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Opens `path` for reading when it is a regular file; a pipe, a device or a folder is refused
// at once (a pipe without a writer would block the open, a device may never end). nullptr
// when it cannot be read, with the reason in `why` when given.
std::FILE* openregular(const std::string& path, std::string* why = nullptr);

// Reads one line into `buf` of `n` bytes: the characters, then "\n" when it fits, then the
// terminator. A line longer than n-1 characters is split: the first n-1 come now and the rest
// with the next calls, so no character is ever lost. Returns nullptr at end of file with
// nothing read (and when n < 2, where nothing fits).
char* xgets(char* buf, int n, std::FILE* fp);

// Reads one line of any length into `line`, without its line end. Returns false at end of
// file with nothing read.
[[nodiscard]] bool readline(std::FILE* fp, std::string& line);
// The same; `ended` tells whether a line end closed the line (false: the file stops inside it).
[[nodiscard]] bool readline(std::FILE* fp, std::string& line, bool& ended);

// The rest of the file as it stands, in one piece, with room for `spare` more bytes after it.
// False when reading failed.
[[nodiscard]] bool readall(std::FILE* fp, std::string& text, std::size_t spare = 0);

// The next line of `text` from `pos`, by the line ends of readline; `pos` moves past its line
// end. False at the end of the text with nothing left.
bool nextline(std::string_view text, std::size_t& pos, std::string_view& line);
