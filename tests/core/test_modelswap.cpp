// The registry of the model's arrays, and setting a model aside and putting it back.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/modelarrays.h"
#include "core/modelswap.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"

namespace {

// ---- the pointers the model's headers declare, found from their text
// The registry is checked against the declarations themselves, so that a pointer added to a
// record or as a global is noticed whether or not anyone remembered the registry.

const char* const modelheaders[] = {"core/records.h", "core/arrays.h", "core/settingrecords.h"};

// Pointers of the records that are no arrays of the model, and why.
const std::map<std::string, const char*> notarrays = {
    {"bc.calcfile", "the open calculation listing, kept by the program"},
    {"wxgen.lstfile", "an open listing file"},
    {"wxgen.psfile", "an open PostScript file"},
    {"wxgen.mdfp", "the open modes file, which the set-aside moves by itself"},
    {"wxgen.scrbitmap", "owned by the GUI"},
    {"wxgen.curdc", "the device of the picture being drawn"},
    {"wxgen.curcross", "a cursor of the GUI"},
    {"wxgen.curarrow", "a cursor of the GUI"},
    {"wxgen.curwait", "a cursor of the GUI"},
    {"wxgen.curcust1", "a cursor of the GUI"},
    {"wxgen.curcust2", "a cursor of the GUI"},
    {"wxgen.curcust3", "a cursor of the GUI"},
    {"cav.grid", "owned by the cavities, freed through releasewith"},
    {"dffrct.refl", "owned by the diffraction, freed through releasewith"},
    {"dffrct.scattab", "owned by the diffraction, freed through releasewith"},
};

// How code names the members of a record: by its global ("bc.gnxyz"), else "type::member".
std::string qualified(const std::string& record, const std::string& name) {
  static const std::map<std::string, std::string> globals = {
      {"ct_bc", "bc."}, {"_wxgen", "wxgen."}, {"_cav", "cav."}, {"_dffrct", "dffrct."}};
  if (record.empty()) return name;
  auto g = globals.find(record);
  return g != globals.end() ? g->second + name : record + "::" + name;
}

// The text without comments, preprocessor lines and the contents of literals.
std::string code(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
      out += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i);
      if (i == std::string::npos) break;
      ++i;
    } else if (text[i] == '"' || text[i] == '\'') {
      char q = text[i];
      for (++i; i < text.size() && text[i] != q; ++i)
        if (text[i] == '\\') ++i;
    } else if (text[i] == '#' && (out.empty() || out.back() == '\n')) {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
      out += '\n';
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string blanktrimmed(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Text with the contents of <...> and [...] taken out.
std::string unbracketed(const std::string& s) {
  std::string out;
  int angle = 0, square = 0;
  for (char c : s) {
    if (c == '<') ++angle;
    else if (c == '>') --angle;
    else if (c == '[') ++square;
    else if (c == ']') --square;
    else if (angle == 0 && square == 0) out += c;
  }
  return out;
}

bool identchar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<std::string> identifiers(const std::string& s) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < s.size();) {
    if (!identchar(s[i]) || std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && identchar(s[j])) ++j;
    words.push_back(s.substr(i, j - i));
    i = j;
  }
  return words;
}

// A name followed by "(" whose contents do not begin with "*": a function, not a pointer to one.
bool declaresfunction(const std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!identchar(s[i])) continue;
    std::size_t j = i + 1;
    while (j < s.size() && s[j] == ' ') ++j;
    if (j >= s.size() || s[j] != '(') continue;
    ++j;
    while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
    if (j < s.size() && s[j] != '*') return true;
  }
  return false;
}

// The names a declaration statement declares as pointers (none for a function).
std::vector<std::string> pointernames(std::string stmt) {
  stmt = blanktrimmed(stmt);
  for (const char* access : {"public", "private", "protected"}) {
    std::string rest = stmt.starts_with(access) ? blanktrimmed(stmt.substr(std::strlen(access))) : "";
    if (rest.starts_with(":")) stmt = blanktrimmed(rest.substr(1));
  }
  std::vector<std::string> names;
  std::vector<std::string> words = identifiers(stmt);
  static const std::set<std::string> skipped = {"using",         "typedef", "friend", "template",
                                                "static_assert", "enum",    "struct", "class", "union"};
  if (words.empty() || skipped.count(words[0])) return names;
  stmt = unbracketed(stmt);
  if (declaresfunction(stmt)) return names;
  // Declarators at commas outside parentheses and braces, each without its initializer.
  std::vector<std::string> declarators(1);
  int depth = 0;
  for (char c : stmt) {
    if (c == '(' || c == '{') ++depth;
    if (c == ')' || c == '}') --depth;
    if (c == ',' && depth == 0)
      declarators.emplace_back();
    else
      declarators.back() += c;
  }
  for (std::string d : declarators) {
    d = d.substr(0, d.find('='));
    if (d.find('*') == std::string::npos) continue;
    std::string last;
    for (const std::string& w : identifiers(d))
      if (w != "const" && w != "volatile") last = w;
    if (!last.empty()) names.push_back(last);
  }
  return names;
}

// The record a "struct name" or "class name" head opens, or "".
std::string recordof(const std::string& head) {
  if (head.find_first_of("()") != std::string::npos) return "";
  std::vector<std::string> words = identifiers(head);
  if (words.size() < 2 || (words[0] != "struct" && words[0] != "class" && words[0] != "union")) return "";
  return words[1];
}

// Every pointer a header declares in a record or at file level, by its qualified name.
std::set<std::string> declaredpointers(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = code(ss.str());
  std::set<std::string> found;
  std::vector<std::string> scopes;  // record names; "-" for a body or an enumeration
  std::string stmt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '{') {
      std::string head = blanktrimmed(stmt);
      const bool open = head.empty() || head.back() == ')' || head.ends_with("const") ||
                        head.ends_with("override") || head.starts_with("enum") ||
                        head.starts_with("namespace");
      if (!recordof(head).empty()) {
        scopes.push_back(recordof(head));
      } else if (open) {
        scopes.push_back(head.starts_with("namespace") ? "" : "-");
      } else {
        // A braced initializer: part of the statement.
        int depth = 1;
        while (depth > 0 && ++i < text.size()) depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        stmt += "{}";
        continue;
      }
      stmt.clear();
    } else if (c == '}') {
      if (!scopes.empty()) scopes.pop_back();
      stmt.clear();
    } else if (c == ';') {
      const std::string record = scopes.empty() ? "" : scopes.back();
      if (record != "-")
        for (const std::string& name : pointernames(stmt)) found.insert(qualified(record, name));
      stmt.clear();
    } else {
      stmt += c;
    }
  }
  return found;
}

TEST(DeclaredPointers, FindsEveryFormOfPointerDeclaration) {
  struct Row {
    const char* stmt;
    std::vector<std::string> names;
  } rows[] = {
      {"_ibc* ibctab", {"ibctab"}},
      {"int (*grptab)[2]", {"grptab"}},
      {"extern _inat* inat", {"inat"}},
      {"std::FILE* mdfp", {"mdfp"}},
      {"double *a, b, *c", {"a", "c"}},
      {"char* const name = nullptr", {"name"}},
      {"void (*release)()", {"release"}},
      {"double x[3]", {}},
      {"std::vector<int*> list", {}},
      {"void* malgen(void* block, unsigned elemsize)", {}},
      {"void freeinat()", {}},
      {"public: int* p", {"p"}},
  };
  for (const Row& r : rows) EXPECT_EQ(pointernames(r.stmt), r.names) << r.stmt;
}

// ---- planting blocks in the registered arrays

struct Planted {
  void* block;
  int capacity;
};

std::map<std::string, Planted> plant(bool work) {
  std::map<std::string, Planted> planted;
  int n = 0;
  for (const ModelArray& a : modelarrays()) {
    if ((a.part == ArrayPart::Work) != work) continue;
    freeblock(a.get());
    a.set(std::calloc(1, 512));
    if (a.capacity) *a.capacity = 7 + n++;
  }
  // Arrays that share a capacity field have the value of the last.
  for (const ModelArray& a : modelarrays())
    if ((a.part == ArrayPart::Work) == work) planted[a.name] = {a.get(), a.capacity ? *a.capacity : 0};
  return planted;
}

bool holds(const void* memory, std::size_t size, const void* pointer) {
  auto* b = static_cast<const unsigned char*>(memory);
  for (std::size_t k = 0; k + sizeof pointer <= size; ++k)
    if (std::memcmp(b + k, &pointer, sizeof pointer) == 0) return true;
  return false;
}

// Starts from no arrays, and leaves the records as they were.
class ModelSwap : public ::testing::Test {
 protected:
  void SetUp() override {
    clear();
    bc_ = std::make_unique<ct_bc>(bc);
    wxgen_ = std::make_unique<_wxgen>(wxgen);
    anglet_ = anglet;
    pdb_ = pdb;
    std::memcpy(smat_, smat, sizeof smat);
    std::memcpy(movelist_, movelist, sizeof movelist);
  }
  void TearDown() override {
    clear();
    bc = *bc_;
    wxgen = *wxgen_;
    anglet = anglet_;
    pdb = pdb_;
    std::memcpy(smat, smat_, sizeof smat);
    std::memcpy(movelist, movelist_, sizeof movelist);
  }
  static void clear() {
    freemodelarrays();
    freearrays(ArrayPart::Work);
  }

 private:
  std::unique_ptr<ct_bc> bc_;
  std::unique_ptr<_wxgen> wxgen_;
  _letter anglet_;
  _pdb pdb_;
  _smat smat_[MAXSYMOP];
  _movelist movelist_[MOVELISTMAX];
};

}  // namespace

TEST_F(ModelSwap, SettingAsideTakesEveryPointerTheModelDeclares) {
  // Every pointer of the model's records and globals is registered, or known to be no array.
  std::set<std::string> declared;
  for (const char* h : modelheaders) {
    std::set<std::string> found = declaredpointers(std::string(ORVEX_SOURCE_DIR) + "/" + h);
    EXPECT_FALSE(found.empty()) << h;
    declared.insert(found.begin(), found.end());
  }
  std::set<std::string> registered;
  for (const ModelArray& a : modelarrays()) {
    EXPECT_TRUE(registered.insert(a.name).second) << a.name << " is registered twice";
    EXPECT_TRUE(declared.count(a.name)) << a.name << " is registered but declared nowhere";
  }
  for (const std::string& name : declared)
    EXPECT_TRUE(registered.count(name) || notarrays.count(name))
        << name << " is a pointer of the model that the registry of core/modelarrays.cpp lacks";

  // Setting the model aside leaves none of its arrays behind, and no copy of their pointers.
  const auto model = plant(false);
  const auto work = plant(true);
  auto aside = StructureModel::detach();
  for (const ModelArray& a : modelarrays()) {
    if (a.part == ArrayPart::Work) {
      EXPECT_EQ(a.get(), work.at(a.name).block) << a.name;
      continue;
    }
    EXPECT_EQ(a.get(), nullptr) << a.name;
    if (a.capacity) {
      EXPECT_EQ(*a.capacity, 0) << a.name;
    }
  }
  for (const auto& [name, p] : model) EXPECT_FALSE(holds(&bc, sizeof bc, p.block)) << name << " left in bc";

  // Put back, every array is there again with its capacity; the work arrays stay.
  void* newwork = std::calloc(1, 16);
  freeblock(bc.molatoms);
  bc.molatoms = static_cast<int*>(newwork);
  aside->putback();
  for (const ModelArray& a : modelarrays()) {
    if (a.part == ArrayPart::Work) continue;
    EXPECT_EQ(a.get(), model.at(a.name).block) << a.name;
    if (a.capacity) {
      EXPECT_EQ(*a.capacity, model.at(a.name).capacity) << a.name;
    }
  }
  EXPECT_EQ(bc.molatoms, newwork);

  // A model that is not put back frees its arrays (the leak checker sees it otherwise).
  plant(false);
  StructureModel::detach();
}

TEST_F(ModelSwap, PuttingBackUndoesANewStructure) {
  ASSERT_EQ(nalinat(3), 1);
  std::strcpy(inat[2].label, "O2");
  bc.natom = 3;
  bc.cellabc[0] = 4.913;
  std::strcpy(wxgen.title, "Quartz");
  wxgen.datastate = 2;
  wxgen.rescale = 1.5;
  anglet.show = 1;
  pdb.present = 1;
  smat[1].trans[2] = 1.0 / 3;
  movelist[0].dx = 0.25;
  int extra = 17;
  const ModelBytes extras[] = {modelbytes(extra)};

  auto aside = StructureModel::detach(extras);
  EXPECT_EQ(inat, nullptr);
  EXPECT_EQ(bc.natommax, 0);
  newcrys();
  extra = 0;
  smat[1].trans[2] = 0;
  movelist[0].dx = 0;
  ASSERT_EQ(nalinat(10), 1);  // the half-read structure
  freemodelarrays();
  aside->putback();

  ASSERT_NE(inat, nullptr);
  EXPECT_STREQ(inat[2].label, "O2");
  EXPECT_EQ(bc.natommax, 3);
  EXPECT_EQ(bc.natom, 3);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 4.913);
  EXPECT_STREQ(wxgen.title, "Quartz");
  EXPECT_EQ(wxgen.datastate, 2);
  EXPECT_DOUBLE_EQ(wxgen.rescale, 1.5);
  EXPECT_EQ(anglet.show, 1);
  EXPECT_EQ(pdb.present, 1);
  EXPECT_DOUBLE_EQ(smat[1].trans[2], 1.0 / 3);
  EXPECT_DOUBLE_EQ(movelist[0].dx, 0.25);
  EXPECT_EQ(extra, 17);
}

TEST_F(ModelSwap, FreeingOnePartLeavesTheOthers) {
  for (ArrayPart part : {ArrayPart::Input, ArrayPart::Rules, ArrayPart::Generated, ArrayPart::Work}) {
    plant(false);
    plant(true);
    freearrays(part);
    for (const ModelArray& a : modelarrays()) {
      if (a.part == part) {
        EXPECT_EQ(a.get(), nullptr) << a.name;
        if (a.capacity) {
          EXPECT_EQ(*a.capacity, 0) << a.name;
        }
      } else {
        EXPECT_NE(a.get(), nullptr) << a.name;
      }
    }
    clear();
  }
}
