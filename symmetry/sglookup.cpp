// Space-group symbol lookup in the settings table.
#include "symmetry/sglookup.h"

#include <cstring>
#include <vector>

namespace {

bool isBlank(char c) { return c == ' ' || c == '_' || c == '\t'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool sameLetter(char a, char b) { return lower(a) == lower(b); }

const char* skipBlanks(const char* p) {
  while (isBlank(*p)) ++p;
  return p;
}

// A table alternative ends at its end or at the '=' before the next one.
bool altEnd(const char* t) { return *t == '\0' || *t == '='; }

// ---- label comparison, three ways of writing a bar

// The bar as "-" or as "b": P-1, Pb1.
bool matchPlain(const char* t, const char* w) {
  for (;;) {
    t = skipBlanks(t);
    w = skipBlanks(w);
    if (altEnd(t) || *w == '\0') return altEnd(t) && *w == '\0';
    if (*t == '-') {
      if (*w != '-' && lower(*w) != 'b') return false;
    } else if (!sameLetter(*t, *w)) {
      return false;
    }
    ++t;
    ++w;
  }
}

// The bar written after its digit: R3b, P3- for R-3, P-3.
bool matchBarAfter(const char* t, const char* w) {
  for (;;) {
    t = skipBlanks(t);
    w = skipBlanks(w);
    if (altEnd(t) || *w == '\0') return altEnd(t) && *w == '\0';
    if (*t == '-' && !altEnd(t + 1) && !isBlank(t[1])) {
      if (!sameLetter(t[1], *w)) return false;
      const char* bar = skipBlanks(w + 1);
      if (*bar != '-' && lower(*bar) != 'b') return false;
      t += 2;
      w = bar + 1;
      continue;
    }
    if (!sameLetter(*t, *w)) return false;
    ++t;
    ++w;
  }
}

// Cubic groups written without the bar of -3: Fm3m for F m -3 m.
bool matchCubicNoBar(const char* t, const char* w) {
  for (;;) {
    t = skipBlanks(t);
    w = skipBlanks(w);
    if (*t == '-' && t[1] == '3') ++t;
    if (altEnd(t) || *w == '\0') return altEnd(t) && *w == '\0';
    if (!sameLetter(*t, *w)) return false;
    ++t;
    ++w;
  }
}

int countLabels(const char* labels) {
  int n = 1;
  for (const char* p = labels; *p != '\0'; ++p)
    if (*p == '=') ++n;
  return n;
}

const char* secondLabel(const char* labels) {
  const char* eq = std::strchr(labels, '=');
  return eq != nullptr ? eq + 1 : nullptr;
}

// The double-glide plane "e" of the newer symbols, for the groups that have one (39, 41, 64,
// 67, 68), by the older symbol of the same setting; where two settings share an "e" symbol it
// stands for the first one, as cctbx reads it.
struct EGlideName {
  const char* eName;
  const char* label;
};
const EGlideName eGlideNames[] = {
    {"Aem2", "Abm2"}, {"Bme2", "Bma2"}, {"B2em", "B2cm"}, {"C2me", "C2mb"}, {"Cm2e", "Cm2a"},
    {"Ae2m", "Ac2m"}, {"Aea2", "Aba2"}, {"Bbe2", "Bba2"}, {"B2eb", "B2cb"}, {"C2ce", "C2cb"},
    {"Cc2e", "Cc2a"}, {"Ae2a", "Ac2a"}, {"Cmce", "Cmca"}, {"Ccme", "Ccmb"}, {"Aema", "Abma"},
    {"Aeam", "Acam"}, {"Bbem", "Bbcm"}, {"Bmeb", "Bmab"}, {"Cmme", "Cmma"}, {"Aemm", "Abmm"},
    {"Bmem", "Bmcm"}, {"Ccce", "Ccca"}, {"Aeaa", "Abaa"}, {"Bbeb", "Bbcb"},
};

// The older symbol for an "e" symbol (without blanks), or null.
const char* fromEGlide(const char* label) {
  for (const EGlideName& e : eGlideNames) {
    const char* a = e.eName;
    const char* b = label;
    while (*a != '\0' && sameLetter(*a, *b)) ++a, ++b;
    if (*a == '\0' && *b == '\0') return e.label;
  }
  return nullptr;
}

// The axis letter of a unique-axis code: "b", "-b" -> 'b'.
int codeAxis(const char* code) { return code[0] == '-' ? code[1] : code[0]; }

struct Wanted {
  int volLetter;     // 'A' or 'I'
  int number;        // 1..230, or -1 for a label
  int suffixOrigin;  // origin choice from a one-letter suffix, or ' '
  T_ExtInfo ext;
};

enum class ScanResult { Found, NotFound, Corrupt };

// Monoclinic settings (3..15): the unique axis and cell choice decide.
bool monoclinicMatches(const Wanted& wtd, const T_TabSgName* entry, const T_ExtInfo& te,
                       int iLabel) {
  const char* wtdCode = wtd.ext.BT_or_UA;
  if (wtd.suffixOrigin != ' ' || wtd.ext.BasisChoice != ' ' || std::strlen(wtdCode) > 2)
    return false;
  const char* code = te.BT_or_UA;
  const char* w;
  if (wtd.number != -1) {
    if (wtdCode[0] == '\0') {
      if (wtd.volLetter == 'I') {
        // The c-unique settings; of those with cell choices only the old standard.
        if (code[0] != 'c' && (code[0] == '\0' || code[1] != 'c')) return false;
        if (te.CellChoice == ' ') return wtd.ext.CellChoice == ' ' || wtd.ext.CellChoice == '1';
        if (countLabels(entry->Labels) != 3) return false;
        return wtd.ext.CellChoice == ' ' || wtd.ext.CellChoice == te.CellChoice;
      }
      w = "b";
    } else {
      w = wtdCode;
    }
  } else if (wtdCode[0] != '\0') {
    w = wtdCode;
  } else if (iLabel == 2) {
    w = code;
  } else if (wtd.volLetter == 'I') {
    w = te.CellChoice == ' ' ? "c" : "b";
  } else {
    w = "b";
  }
  if (std::strcmp(code, w) != 0) return false;
  int c = wtd.ext.CellChoice;
  if (c == ' ') c = te.CellChoice == '1' ? '1' : ' ';
  return (c == ' ' && iLabel == 2) || te.CellChoice == c || (te.CellChoice == ' ' && c == '1') ||
         (te.CellChoice == '1' && c == ' ');
}

bool otherMatches(const Wanted& wtd, const T_ExtInfo& te) {
  const char* wtdCode = wtd.ext.BT_or_UA;
  if (te.BasisChoice == ' ') {
    if (wtd.ext.BasisChoice != ' ') return false;
    int o = wtd.ext.OriginChoice;
    if (!(o == te.OriginChoice || (o == ' ' && te.OriginChoice == '2') ||
          (o == '1' && te.OriginChoice == ' ')))
      return false;
    if (wtdCode[0] != '\0')
      return std::strcmp(te.BT_or_UA, wtdCode) == 0 ||
             (std::strcmp(wtdCode, "abc") == 0 && te.BT_or_UA[0] == '\0');
    return wtd.number == -1 || te.BT_or_UA[0] == '\0';
  }
  if (wtd.ext.OriginChoice != ' ' || wtd.ext.CellChoice != ' ' || wtdCode[0] != '\0')
    return false;
  return wtd.ext.BasisChoice == te.BasisChoice ||
         (wtd.ext.BasisChoice == ' ' && te.BasisChoice == (wtd.volLetter == 'I' ? 'R' : 'H'));
}

// What the scans need of each entry of the table, worked out once: its extension, and the
// first letters of its first two label alternatives (a label that begins with another letter
// matches neither).
struct EntryFacts {
  T_ExtInfo ext;
  bool corrupt;
  char first[2];  // lower case; 0 where the alternative does not begin with a letter
  const char* second;
};

const std::vector<EntryFacts>& entryfacts() {
  static const std::vector<EntryFacts> facts = [] {
    std::vector<EntryFacts> list;
    for (const T_TabSgName* entry = TabSgName; entry->Hall != nullptr; ++entry) {
      EntryFacts f{};
      f.corrupt = ParseExtension(entry->Extension, &f.ext) != 0;
      f.second = secondLabel(entry->Labels);
      const char* alternatives[2] = {entry->Labels, f.second};
      for (int k = 0; k < 2; ++k) {
        const char* t = alternatives[k] ? skipBlanks(alternatives[k]) : nullptr;
        f.first[k] = t && isLetter(*t) ? lower(*t) : '\0';
      }
      list.push_back(f);
    }
    return list;
  }();
  return facts;
}

// Whether the label alternative whose first letter is `first` (0: none) can match `label`:
// every way of comparing takes the first letters as they stand.
bool maymatch(char first, const char* label) { return first == '\0' || first == lower(*skipBlanks(label)); }

ScanResult scanTable(const Wanted& wtd, const char* label, bool monoclinicOnly,
                     const T_TabSgName** found) {
  const std::vector<EntryFacts>& facts = entryfacts();
  for (const T_TabSgName* entry = TabSgName; entry->Hall != nullptr; ++entry) {
    if (monoclinicOnly && entry->Number > 15) break;
    const EntryFacts& f = facts[static_cast<size_t>(entry - TabSgName)];
    int iLabel = 0;
    if (wtd.number == -1) {
      if (maymatch(f.first[0], label) && SgLabelCmp(entry->Number, entry->Labels, label) == 0)
        iLabel = 1;
      else if (f.second != nullptr && maymatch(f.first[1], label) && SgLabelCmp(entry->Number, f.second, label) == 0)
        iLabel = 2;
    }
    if (f.corrupt) {
      SetSgError("Internal Error: Corrupt TabSgName");
      return ScanResult::Corrupt;
    }
    const T_ExtInfo& te = f.ext;
    if (entry->Number != wtd.number && iLabel == 0) continue;
    bool match = (entry->Number >= 3 && entry->Number <= 15)
                     ? monoclinicMatches(wtd, entry, te, iLabel)
                     : otherMatches(wtd, te);
    if (match) {
      *found = entry;
      return ScanResult::Found;
    }
  }
  return ScanResult::NotFound;
}

}  // namespace

int SgLabelCmp(int SgNumber, const char* SgLabel, const char* WtdLbl) {
  if (matchPlain(SgLabel, WtdLbl)) return 0;
  if (matchBarAfter(SgLabel, WtdLbl)) return 0;
  if (SgNumber >= 195 && SgNumber <= 230 && matchCubicNoBar(SgLabel, WtdLbl)) return 0;
  return -1;
}

int ExpandMonoclinic(int unique, const char* o_lbl, char* m_lbl, int m_size) {
  if (m_size < 1) return -1;
  m_lbl[0] = '\0';
  size_t len = std::strlen(o_lbl);
  if (len == 0) return 0;
  if (len + 3 > static_cast<size_t>(m_size)) return -1;
  const char* rest = o_lbl + 1;
  char* out = m_lbl;
  *out++ = o_lbl[0];
  switch (lower(static_cast<char>(unique))) {
    case 'a':
      out = std::strcpy(out, rest) + (len - 1);
      std::strcpy(out, "11");
      break;
    case 'c':
      std::strcpy(out, "11");
      std::strcpy(out + 2, rest);
      break;
    default:
      *out++ = '1';
      out = std::strcpy(out, rest) + (len - 1);
      std::strcpy(out, "1");
      break;
  }
  return 0;
}

int FindSchoenfliesSymbol(const char* SfSymbol) {
  for (int number = 1; number <= 230; ++number) {
    const char* t = SchoenfliesSymbols[number];
    const char* w = SfSymbol;
    while (*t != '\0' && *w != '\0') {
      bool same = sameLetter(*t, *w) || (*t == '^' && !isLetter(*w) && !isDigit(*w));
      if (!same) break;
      ++t;
      ++w;
    }
    if (*t == '\0' && *w == '\0') return number;
  }
  return -1;
}

int ParseExtension(const char* Ext, T_ExtInfo* ExtInfo) {
  ExtInfo->OriginChoice = ' ';
  ExtInfo->CellChoice = ' ';
  ExtInfo->BasisChoice = ' ';
  ExtInfo->BT_or_UA = "";

  // An extension is a choice character, a code, a choice then a code, or a code then a choice.
  const char* p = Ext;
  bool beganWithCode = false;
  for (int round = 0; round < 2; ++round) {
    switch (*p) {
      case '1':
      case '2':
        ExtInfo->OriginChoice = ExtInfo->CellChoice = *p++;
        break;
      case '3': ExtInfo->CellChoice = *p++; break;
      case 'S': case 's': ExtInfo->OriginChoice = '1'; ++p; break;
      case 'Z': case 'z': ExtInfo->OriginChoice = '2'; ++p; break;
      case 'H': case 'h': ExtInfo->BasisChoice = 'H'; ++p; break;
      case 'R': case 'r': ExtInfo->BasisChoice = 'R'; ++p; break;
      default:
        if (round == 0) beganWithCode = true;
        break;
    }
    if (round == 1) break;
    for (int i = 0; Ext_BT_or_UA[i] != nullptr; ++i) {
      const char* code = Ext_BT_or_UA[i];
      size_t n = std::strlen(code);
      size_t k = 0;
      while (k < n && p[k] != '\0' && sameLetter(p[k], code[k])) ++k;
      if (k < n) continue;
      int entry = i;
      if (i >= 6 && i <= 8) entry = 2 * (i - 6) + 1;  // bac, cba, acb -> ba-c, -cba, a-cb
      else if (i >= 10 && i <= 12) entry = 9;
      else if (i >= 14 && i <= 16) entry = 13;
      else if (i >= 18 && i <= 20) entry = 17;
      ExtInfo->BT_or_UA = Ext_BT_or_UA[entry];
      p += n;
      break;
    }
    if (!beganWithCode) break;
  }
  return *p == '\0' ? 0 : -1;
}

const T_TabSgName* FindTabSgNameEntry(const char* UserSgName, int VolLetter) {
  if (UserSgName == nullptr) return nullptr;
  Wanted wtd;
  if (VolLetter == 0 || VolLetter == ' ') {
    wtd.volLetter = 'A';
  } else if (VolLetter == '1') {
    wtd.volLetter = 'I';
  } else {
    wtd.volLetter = upper(static_cast<char>(VolLetter));
    if (wtd.volLetter != 'A' && wtd.volLetter != 'I') return nullptr;
  }

  // Symbol part before the first ':', extension after it; both without blanks and '_'.
  char label[MaxSgLabelLen + 1];
  int nLabel = 0;
  const char* p = UserSgName;
  for (; *p != '\0' && *p != ':'; ++p) {
    if (isBlank(*p)) continue;
    if (nLabel == MaxSgLabelLen) return nullptr;
    label[nLabel++] = *p;
  }
  label[nLabel] = '\0';
  if (nLabel == 0) return nullptr;
  char ext[MaxSgExtLen + 1];
  int nExt = 0;
  if (*p == ':') {
    for (++p; *p != '\0'; ++p) {
      if (isBlank(*p)) continue;
      if (nExt == MaxSgExtLen) return nullptr;
      ext[nExt++] = *p;
    }
  }
  ext[nExt] = '\0';

  // One-letter suffix: S, Z origin choice 1, 2; H, R basis.
  wtd.suffixOrigin = ' ';
  int suffixBasis = ' ';
  if (nLabel > 1) {
    switch (label[nLabel - 1]) {
      case 'S': case 's': wtd.suffixOrigin = '1'; break;
      case 'Z': case 'z': wtd.suffixOrigin = '2'; break;
      case 'H': case 'h': suffixBasis = 'H'; break;
      case 'R': case 'r': suffixBasis = 'R'; break;
      default: break;
    }
    if (wtd.suffixOrigin != ' ' || suffixBasis != ' ') label[--nLabel] = '\0';
  }

  if (const char* older = fromEGlide(label)) {
    std::strcpy(label, older);
    nLabel = static_cast<int>(std::strlen(label));
  }

  if (isLetter(label[0])) {
    wtd.number = FindSchoenfliesSymbol(label);
  } else {
    int number = 0;
    for (int i = 0; i < nLabel; ++i) {
      if (!isDigit(label[i])) return nullptr;
      if (number <= 230) number = 10 * number + (label[i] - '0');
    }
    if (number < 1 || number > 230) return nullptr;
    wtd.number = number;
  }

  if (ParseExtension(ext, &wtd.ext) != 0) return nullptr;
  if (wtd.ext.OriginChoice == ' ')
    wtd.ext.OriginChoice = wtd.suffixOrigin;
  else if (wtd.suffixOrigin != ' ' && wtd.suffixOrigin != wtd.ext.OriginChoice)
    return nullptr;
  if (wtd.ext.BasisChoice == ' ')
    wtd.ext.BasisChoice = suffixBasis;
  else if (suffixBasis != ' ' && suffixBasis != wtd.ext.BasisChoice)
    return nullptr;
  if (wtd.ext.OriginChoice != ' ' && wtd.ext.BasisChoice != ' ') return nullptr;

  // Scan 1 as written; scans 2 to 4 only the monoclinic and triclinic settings, with the label
  // expanded to a full monoclinic symbol: by the given or assumed unique axis, by the other
  // one, and by a unique axis written as the label's last letter (P2c).
  const bool codeGiven = wtd.ext.BT_or_UA[0] != '\0';
  const int assumedAxis = wtd.volLetter == 'I' ? 'c' : 'b';
  const int otherAxis = wtd.volLetter == 'I' ? 'b' : 'c';
  char expanded[MaxSgLabelLen + 3];
  const char* current = label;
  for (int scan = 1;; ++scan) {
    const T_TabSgName* found = nullptr;
    ScanResult r = scanTable(wtd, current, scan > 1, &found);
    if (r == ScanResult::Found) return found;
    if (r == ScanResult::Corrupt) return nullptr;
    if (wtd.number != -1) return nullptr;
    if (std::strlen(wtd.ext.BT_or_UA) > 2) return nullptr;
    if (scan == 1 && nLabel + 2 > MaxSgLabelLen) scan = 3;  // straight to the last form
    if (scan == 1) {
      int axis = codeGiven ? codeAxis(wtd.ext.BT_or_UA) : assumedAxis;
      if (ExpandMonoclinic(axis, label, expanded, sizeof expanded) != 0) return nullptr;
    } else if (scan == 2) {
      if (codeGiven) return nullptr;
      if (ExpandMonoclinic(otherAxis, label, expanded, sizeof expanded) != 0) return nullptr;
    } else if (scan == 3) {
      if (codeGiven || nLabel < 2) return nullptr;
      int axis = lower(label[nLabel - 1]);
      if (axis != 'a' && axis != 'b' && axis != 'c') return nullptr;
      if ((nLabel - 1) + 2 > MaxSgLabelLen) return nullptr;
      char rest[MaxSgLabelLen + 1];
      std::memcpy(rest, label, nLabel - 1);
      rest[nLabel - 1] = '\0';
      if (ExpandMonoclinic(axis, rest, expanded, sizeof expanded) != 0) return nullptr;
    } else {
      return nullptr;
    }
    current = expanded;
  }
}
