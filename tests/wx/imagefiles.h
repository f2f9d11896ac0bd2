// Pictures read back from the files the tests write, and their comparison pixel by pixel.
#pragma once
#include <wx/image.h>
#include <wx/log.h>

#include <cstring>
#include <string>

// The picture of the file `path`; an invalid image, without a message, when it cannot be read.
inline wxImage loadimage(const std::string& path) {
  wxImage image;
  wxLogNull quiet;
  (void)image.LoadFile(wxString::FromUTF8(path));
  return image;
}

// Two pictures of one size with the same colour in every pixel.
inline bool sameimage(const wxImage& a, const wxImage& b) {
  return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
         std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}
