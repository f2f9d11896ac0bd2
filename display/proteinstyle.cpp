/*
 * Converts the protein display settings between the record pdb and the texts of their dialog. The
 * residue list makes a round trip: residuetext writes number and chain letter pairs, and
 * readresidues parses them back into the record. A separate function gives the PDB attributes of
 * one input atom as display texts.
 */
#include "display/proteinstyle.h"

#include <charconv>
#include <cstring>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "display/letteringfields.h"

namespace {

bool separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A whole decimal number with an optional sign, in the 32-bit range.
bool wholenumber(std::string_view t, int& value) {
  // from_chars takes a minus sign but no plus, so a plus is removed here. A second sign after it
  // is refused, otherwise "+-5" would pass as -5.
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (t.empty() || t.front() == '-' || t.front() == '+') return false;
  }
  const char* end = t.data() + t.size();
  const auto [ptr, ec] = std::from_chars(t.data(), end, value);
  // The whole token must be used up, so "12.5" fails; a number outside the range of int fails
  // through `ec`.
  return ec == std::errc() && ptr == end;
}

// A one-character text, empty for NUL.
std::string onechar(char c) { return c ? std::string(1, c) : std::string(); }

}  // namespace

std::string residuetext() {
  std::string s;
  const int n = choiceitem(pdb.nresshow, 0, MAXPDBSHOW + 1);
  for (int k = 0; k < n; ++k) {
    s += std::to_string(pdb.resshow[k]);
    // An entry without a chain is written as A, the same chain that readresidues gives a bare
    // number.
    s += pdb.chainshow[k] ? pdb.chainshow[k] : 'A';
    s += ' ';
  }
  return s;
}

void readresidues(const std::string& text) {
  // The old list is dropped before parsing, so a text that is empty or starts with a bad token
  // leaves no residues.
  pdb.nresshow = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separator(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !separator(text[i])) ++i;
    // Only separators were left at the end of the text.
    if (i == start) break;
    std::string_view token(text.data() + start, i - start);
    char chain = 'A';
    const char last = token.back();
    // The letter is taken off before the number is read: "145b" gives chain B and number 145. A
    // lone "B" leaves an empty token, which is no number and ends the list.
    if (last >= 'A' && last <= 'Z') {
      chain = last;
      token.remove_suffix(1);
    } else if (last >= 'a' && last <= 'z') {
      chain = static_cast<char>(last - 'a' + 'A');
      token.remove_suffix(1);
    }
    int number = 0;
    // Entries read before the bad token stay: "12A x 14" keeps only residue 12 of chain A.
    if (!wholenumber(token, number)) return;
    if (pdb.nresshow >= MAXPDBSHOW) {
      toomany(MAXPDBSHOW, "residues shown");
      return;
    }
    pdb.resshow[pdb.nresshow] = number;
    pdb.chainshow[pdb.nresshow] = chain;
    ++pdb.nresshow;
  }
}

ProteinFields loadprotein() {
  ProteinFields f;
  f.hide = choiceitem(pdb.hide, 0, 3);
  f.stickrad = pdb.stickrad;
  f.residues = residuetext();
  return f;
}

void storeprotein(const ProteinFields& f) {
  pdb.hide = f.hide;
  pdb.stickrad = f.stickrad;
  readresidues(f.residues);
}

std::array<std::string, 8> pdbvalues(int atom) {
  // Returns eight empty strings when an array is missing or the atom is out of range, so callers
  // can show the result without a check.
  if (!pdbat || !inat || atom < 0 || atom >= bc.natom || atom >= bc.natommax) return {};
  // The fixed-size name fields are read with a length limit, so they need not end in a NUL.
  const _pdbat& p = pdbat[atom];
  return {p.kind == 2 ? "HETATM" : "ATOM",
          std::to_string(p.serial),
          std::string(inat[atom].label, strnlen(inat[atom].label, sizeof inat[atom].label - 1)),
          onechar(p.altloc),
          std::string(p.resname, strnlen(p.resname, 3)),
          onechar(p.chain),
          std::to_string(p.resseq),
          onechar(p.icode)};
}
