// Writes the bundled examples/nacl.str and the seed files of the structure reader's fuzz
// target (tests/fuzz/corpus/rich-N.str) with the program's own writer, from the models of the
// structure-file tests. Run it after a change of the layout or of the defaults, then review
// and commit the files (tools/make-examples.sh does both steps but the commit).
//
//   build/bin/mkexamples <source root>
#include <cstdio>
#include <string>

#include "core/uimessages.h"
#include "tests/strfile/richmodel.h"
#include "tests/strfile/strmodel.h"

namespace {

bool written(const std::string& path) {
  if (writestr(path) == 1) return true;
  std::fprintf(stderr, "%s: not written\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <source root>\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  ScopedScriptedUi ui;
  bool ok = true;

  clearstructure();
  buildnacl();
  ok = written(root + "/examples/nacl.str") && ok;

  const RichVariant variants[] = {RichVariant::Forms,  RichVariant::Slice,  RichVariant::Fragments,
                                  RichVariant::Sphere, RichVariant::Limits, RichVariant::Molecules};
  for (RichVariant v : variants) {
    clearstructure();
    // The files the structure names are not shipped with the seeds.
    buildrich(v, "/nonexistent");
    const std::string name = "rich-" + std::to_string(static_cast<int>(v)) + ".str";
    ok = written(root + "/tests/fuzz/corpus/" + name) && ok;
  }
  clearstructure();
  for (const auto& shown : ui.shown) std::fprintf(stderr, "%s\n", shown.text.c_str());
  return ok && ui.shown.empty() ? 0 : 1;
}
