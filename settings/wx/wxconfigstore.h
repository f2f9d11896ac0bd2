// The settings groups kept in the GUI library's configuration (the program's $HOME/.ORVEX).
#pragma once
#include <string>

#include "settings/configstore.h"

class wxConfigBase;

// Keys are taken from the root of the configuration, whatever its current path; values keep
// their leading blanks and are never expanded as environment variables.
class WxConfigStore : public ConfigStore {
 public:
  explicit WxConfigStore(wxConfigBase& config) : config_(config) {}
  [[nodiscard]] bool read(const std::string& key, std::string& value) override;
  [[nodiscard]] bool write(const std::string& key, const std::string& value) override;

 private:
  wxConfigBase& config_;
};

// Installs the program's settings stores over the configuration that `config` gives each
// time they are used (not owned). The application makes its configuration at its start and
// deletes it at its exit: while `config` gives null the groups are absent and cannot be
// written, as they are without a configuration.
void installsettingsstores(wxConfigBase* (*config)());
