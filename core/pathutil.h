// File names: extensions, and the place of the files the program writes for itself
// (listings, scratch files). Nothing here changes the working directory.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// `in` trimmed at both ends with the extension of its file name replaced by `ext` (which
// includes its dot), or with `ext` appended when the file name has none. Only the file-name
// part is looked at: "dir.old/data" gives "dir.old/data.str"; a leading dot of a file name
// ("dir/.x") is not an extension.
std::string addext(std::string_view in, std::string_view ext);

// The same on fixed buffers. When there was no extension the result is also copied into
// `in`, which is then returned; otherwise `out` is returned and `in` is unchanged. A result
// that does not fit `out` is refused: `out` becomes "" and `in` is left alone. A result that
// does not fit `in` is not copied there (and `out` is returned).
char* addext(char* out, std::size_t outsize, char* in, std::size_t insize, const char* ext);
template <std::size_t N, std::size_t M>
char* addext(char (&out)[N], char (&in)[M], const char* ext) {
  return addext(out, N, in, M, ext);
}

// Path of a file the program writes beside its own data: in the per-user directory, "" without
// one.
std::string makerootpath(std::string_view name);
// The same into a fixed buffer; a path that does not fit is refused ("" in `out`).
char* makerootpath(char* out, std::size_t outsize, const char* name);
template <std::size_t N>
char* makerootpath(char (&out)[N], const char* name) {
  return makerootpath(out, N, name);
}

// 0 when the program directory (wxgen.rootdir) or the data directory (wxgen.datapath) can
// be entered, else -1. They do not change the working directory: callers build absolute
// paths with the directory.
[[nodiscard]] int setrootpath();
[[nodiscard]] int setdatapath();

// Paths need no translation on this platform.
inline char* macpath(char* path, int) { return path; }
