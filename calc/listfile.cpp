// The listing files and their header.
#include "calc/listfile.h"

#include <cstring>
#include <memory>

#include "core/atomicfile.h"
#include "core/pathutil.h"
#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"

namespace {
std::string listingname;  // of the open listing, for the message of a failed write
// The open listing: it replaces the old one only when written whole, so a full disk keeps
// the listing the user had.
std::unique_ptr<AtomicFile> listing;
}  // namespace

bool openlisting(const char* name) {
  listingname = name;
  listing.reset();
  const std::string path = makerootpath(name);
  if (!path.empty()) {
    listing = std::make_unique<AtomicFile>(path);
    if (!listing->open()) listing.reset();
  }
  wxgen.lstfile = listing ? listing->fp() : nullptr;
  if (wxgen.lstfile) return true;
  msgbox("Error opening " + std::string(name) + " file (initial)", "Message", MB_OK);
  return false;
}

bool closelisting() {
  if (!wxgen.lstfile || !listing) return false;
  wxgen.lstfile = nullptr;
  const bool written = !listing->failed() && listing->commit();
  listing.reset();
  if (written) return true;
  msgbox("Error writing " + listingname + " file", "Message", MB_OK);
  return false;
}

std::string fieldtext(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

int filehead(std::FILE* fp, const char* command, const char* menu) {
  if (!fp) return 0;
  char time[64], date[64];
  timeanddate(time, date);
  // The version texts are written as they are, never read as a format.
  std::fprintf(fp, " %s%s  Date: %s  Time: %s\n File:  %s\n", wxgen.version.c_str(), wxgen.verdate.c_str(),
               date, time, fieldtext(wxgen.filename).c_str());
  std::fprintf(fp, " Title: %s\n", fieldtext(wxgen.title).c_str());
  std::fprintf(fp, " Listing from %s command, %s menu\n", command ? command : "", menu ? menu : "");
  return std::fprintf(fp, " Close this window or click on graphics window to return to normal operating mode\n\n");
}
