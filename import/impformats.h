// The import formats: the name and default extension of each import code, and the import
// list that the start window's choice and the import dialog offer, in the user's order.
#pragma once
#include <string>

#include "core/records.h"

struct ImportFormat {
  const char* name;  // at most 15 characters
  const char* ext;   // a dot and three lower-case letters
};
// By import code 0 to NIMPFORMAT - 1.
extern const ImportFormat importformats[NIMPFORMAT];

struct ImportListEntry {
  const char* label;
  int code;  // import code of the entry
};
// The NIMPLIST entries of the import list. Code 16 (the program's own structure files,
// opened through Open) and code 23 are not in it.
extern const ImportListEntry importlist[NIMPLIST];

// Fills wxgen.impname and wxgen.impext from the format table.
void setimportformats();
// Fills wxgen.implabel, wxgen.implist, wxgen.impcode and wxgen.nimplist from the list.
void setimportlist();

// The first import code whose extension in wxgen.impext, upper-cased, equals `key` (an
// upper-cased four-character extension such as ".CIF"), so a shared extension selects the
// lower code; -1 when none does.
int importcodeforkey(const std::string& key);
