// libFuzzer target for the settings readers and writers. The first byte of an input chooses
// the set (even: SCRPTR, odd: DEFAULTS) and the store (bit 1: the configuration group); the
// rest is a text file of the set, or the values of the group's keys one per line in the
// order the writer writes them. Whatever was read must write a text file and a group that
// read back: the text written twice is the same, and so is the group.
// Sanitizers report overruns and undefined behaviour.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lineio.h"
#include "core/uimessages.h"
#include "settings/configstore.h"
#include "settings/defaults.h"
#include "settings/settinglines.h"
#include "settings/stores.h"

namespace {

class FuzzUi : public UiMessages {
 public:
  int ask(const std::string&, const std::string&, int style) override { return (style & MB_YES) ? MB_YES : MB_OK; }
  void log(const std::string&) override {}
  void bell() override {}
};

// Keeps the keys in the order they were written.
class OrderedStore : public MemoryConfigStore {
 public:
  std::vector<std::string> order;
  bool write(const std::string& key, const std::string& value) override {
    if (!values.count(key)) order.push_back(key);
    return MemoryConfigStore::write(key, value);
  }
};

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  std::string_view line;
  for (std::size_t pos = 0; nextline(text, pos, line);) out.emplace_back(line);
  return out;
}

struct Setup {
  FuzzUi ui;
  std::vector<std::string> start[2];  // each set's text file as the built-in values give it
  Setup() {
    setUi(&ui);
    initatoms();
    start[0] = lines(settextfile(scrptrset()));
    start[1] = lines(settextfile(defaultsset()));
  }
};

// A broken promise stops the run, saying which one.
void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "settings: %s\n", what);
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  if (size == 0) return 0;
  const bool defaults = data[0] & 1, group = data[0] & 2;
  const SettingsSet& set = defaults ? defaultsset() : scrptrset();
  const std::vector<std::string>& start = setup.start[defaults ? 1 : 0];
  const std::vector<std::string> input = lines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  // Every input starts from the built-in values.
  if (!defaults) loadbuiltinsc();
  check(readsettext(set, start) == 0, "the built-in values do not read back");

  if (!group) {
    (void)readsettext(set, input);
  } else {
    OrderedStore keys;
    check(writesetgroup(set, keys), "the group was not written");
    MemoryConfigStore store;
    store.values[keys.order.front()] = "present";  // the presence key
    for (std::size_t k = 1; k < keys.order.size() && k - 1 < input.size(); ++k)
      store.values[keys.order[k]] = input[k - 1];
    if (!defaults) loadbuiltinsc();
    (void)readsetgroup(set, store);
  }
  if (!defaults) rebuildscstate();

  // What was read writes, and what was written reads back to the same values.
  const std::string text = settextfile(set);
  check(readsettext(set, lines(text)) == 0, "the text file written does not read back");
  check(settextfile(set) == text, "the text file written twice differs");
  MemoryConfigStore first, second;
  check(writesetgroup(set, first), "the group was not written");
  const GroupRead read = readsetgroup(set, first);
  check(read.present && read.missing == 0 && read.failed == 0, "the group written does not read back");
  check(writesetgroup(set, second), "the group was not written");
  check(first.values == second.values, "the group written twice differs");
  // Not the same text as before: writing a line may repair a value in memory that the line
  // itself still holds (the pick tolerance 0), so the group can hold the repaired one.
  check(readsettext(set, lines(settextfile(set))) == 0, "the group's values do not read back from a text file");
  return 0;
}
