/*
 * Bridges the settings stores to the GUI library's configuration. The file stores get one
 * long-lived adapter, which asks for the configuration at each call and wraps it in a temporary
 * WxConfigStore.
 */
#include "settings/wx/wxconfigstore.h"

#include <wx/config.h>

#include <memory>

#include "settings/filestores.h"

bool WxConfigStore::read(const std::string& key, std::string& value) {
  // A directory such as "$HOME/data" is stored as written.
  const bool expand = config_.IsExpandingEnvVars();
  // The flag belongs to the shared configuration object, so the caller's setting is put back after
  // the read.
  config_.SetExpandEnvVars(false);
  wxString text;
  const bool found = config_.Read("/" + wxString::FromUTF8(key), &text);
  config_.SetExpandEnvVars(expand);
  // A missing key leaves the caller's value untouched.
  if (found) value = text.utf8_string();
  return found;
}

bool WxConfigStore::write(const std::string& key, const std::string& value) {
  return config_.Write("/" + wxString::FromUTF8(key), wxString::FromUTF8(value));
}

namespace {

// The configuration of the moment, found at every read and write: the stores are installed
// before the application has made it.
class CurrentConfigStore : public ConfigStore {
 public:
  explicit CurrentConfigStore(wxConfigBase* (*config)()) : config_(config) {}
  [[nodiscard]] bool read(const std::string& key, std::string& value) override {
    wxConfigBase* c = current();
    return c && WxConfigStore(*c).read(key, value);
  }
  [[nodiscard]] bool write(const std::string& key, const std::string& value) override {
    wxConfigBase* c = current();
    return c && WxConfigStore(*c).write(key, value);
  }

 private:
  wxConfigBase* current() const { return config_ ? config_() : nullptr; }
  wxConfigBase* (*config_)();
};

// Statics are destroyed in reverse order, so filestores goes before the configstore it was given a
// pointer to.
std::unique_ptr<CurrentConfigStore> configstore;
std::unique_ptr<FileSettingsStores> filestores;

}  // namespace

void installsettingsstores(wxConfigBase* (*config)()) {
  // The installed pointer does not own its target, so it is detached before a repeated call
  // destroys the old stores.
  setsettingsstores(nullptr);
  filestores.reset();
  configstore = std::make_unique<CurrentConfigStore>(config);
  filestores = std::make_unique<FileSettingsStores>(configstore.get());
  setsettingsstores(filestores.get());
}
