// The settings stores of the program: the "scrptr" and "defaults" groups of the per-user
// configuration, and the SCRPTR and DEFAULTS text files behind them.
//
// The text files are read from the per-user directory when they are there, else from the
// program directory (the shipped ones, only read), and written only into the per-user
// directory, each file wholly or not at all. A file that does not exist anywhere is no
// error: the first start of a user writes the defaults into the per-user directory.
#pragma once
#include <string>

#include "settings/configstore.h"
#include "settings/settinglines.h"
#include "settings/stores.h"

class FileSettingsStores : public SettingsStores {
 public:
  // `config` is the per-user configuration (not owned); without it the groups are absent and
  // cannot be written.
  explicit FileSettingsStores(ConfigStore* config) : config_(config) {}

  int readscconfig() override;
  void readsc() override;
  int readdefconfig() override;
  void reddflt() override;
  int writedefconfig() override;
  int writescconfig() override;
  void writesc() override;
  void wrtdflt() override;

  // What the last read of each group found (keys missing, lines failing their checks); the
  // user is not told.
  GroupRead scgroupread, defgroupread;

 private:
  ConfigStore* config_;
};

// The text file that is read for `name` ("SCRPTR", "DEFAULTS"): the per-user one when it
// exists, else the program directory's; "" when there is neither.
std::string settingsfiletoread(const std::string& name);
