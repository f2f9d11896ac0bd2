// Import-format tables.
#include "import/impformats.h"

#include <cctype>
#include <cstring>

#include "core/fieldtext.h"

// The tables here tie each import code to a name and extension, and the setup functions copy them
// into wxgen for the rest of the program. The position of a row in importformats is its import
// code, so inserting or reordering rows would renumber the formats. importcodeforkey searches the
// copies in wxgen, not the table, so setimportformats has to run first, and running it again
// overwrites extensions stored through storeimpgen.
const ImportFormat importformats[NIMPFORMAT] = {
    {"FreeForm (.INP)", ".inp"},  // 0
    {"CCDC FDAT", ".fdt"},        // 1
    {"SHELX-93", ".ins"},         // 2
    {"CIF", ".cif"},              // 3
    {"DBWS", ".dbw"},             // 4
    {"LHPM", ".lhp"},             // 5
    {"ICSD-RETRIEVE", ".ret"},    // 6
    {"ICSD-CAN/SND", ".cry"},     // 7
    {"ICSD-Original", ".ret"},    // 8
    {"ORTEP", ".ort"},            // 9
    {"XTLVIEW", ".xtl"},          // 10
    {"RIETAN", ".xyz"},           // 11
    {"GSAS", ".exp"},             // 12
    {"Am Mineral", ".amc"},       // 13
    {"FULLPROF", ".pcr"},         // 14
    {"PDB", ".pdb"},              // 15
    {"ORVEX", ".str"},            // 16
    {"QUAVERN (.MOT)", ".mot"},   // 17
    {"QUAVERN (.QVN)", ".qvn"},   // 18
    {"ICSD-FINDIT", ".fnd"},      // 19
    {"Tovik ORVEX", ".inp"},      // 20
    {"WIEN2K", ".stw"},           // 21
    {"IZA (zeolites)", ".iza"},   // 22
    {"GAUSSIAN .FCHK", ".fch"},   // 23
    {"GAUSSIAN .LOG", ".log"},    // 24
    {"ADF .ADF", ".adf"},         // 25
};

// Positions here are not import codes: entry 9 is ICSD - FINDIT with code 19, so a chosen position
// has to go through wxgen.impcode.
const ImportListEntry importlist[NIMPLIST] = {
    {"Free-Form .INP", 0},  {"CCDC FDAT", 1},      {"SHELX .INS", 2},      {"CIF", 3},
    {"DBWS", 4},            {"LHPM", 5},           {"ICSD - RETRIEVE", 6}, {"ICSD - CANSND", 7},
    {"ICSD - Original", 8}, {"ICSD - FINDIT", 19}, {"ORTEP", 9},           {"XTLVIEW", 10},
    {"RIETAN", 11},         {"GSAS", 12},          {"AM MINERAL", 13},     {"FULLPROF", 14},
    {"PDB", 15},            {"QUAVER .MOT", 17},   {"QUAVER .QVN", 18},    {"WIEN2K", 21},
    {"Tovik ORVEX", 20},    {"IZA (zeolites)", 22}, {"GAUSSIAN .LOG", 24}, {"ADF .ADF", 25},
};

void setimportformats() {
  for (int code = 0; code < NIMPFORMAT; ++code) {
    storeFieldText(wxgen.impname[code], importformats[code].name);
    storeFieldText(wxgen.impext[code], importformats[code].ext);
  }
}

void setimportlist() {
  wxgen.implabel = "Import a structure file";
  wxgen.nimplist = NIMPLIST;
  for (int i = 0; i < NIMPLIST; ++i) {
    wxgen.implist[i] = importlist[i].label;
    wxgen.impcode[i] = importlist[i].code;
  }
}

int importcodeforkey(const std::string& key) {
  for (int code = 0; code < NIMPFORMAT; ++code) {
    const char* ext = wxgen.impext[code];
    // The bound keeps the scan inside the field even if no terminating zero is found.
    std::size_t n = strnlen(ext, sizeof wxgen.impext[code]);
    // Equal lengths also keep key[i] below within the key.
    if (n != key.size()) continue;
    bool same = true;
    // Only the stored extension is upper-cased, so a key with lower-case letters finds nothing.
    // With the table's extensions, ".RET" returns 6, never 8.
    for (std::size_t i = 0; i < n && same; ++i)
      same = std::toupper(static_cast<unsigned char>(ext[i])) == static_cast<unsigned char>(key[i]);
    if (same) return code;
  }
  return -1;
}
