#include "settings/wx/wxconfigstore.h"

#include <wx/config.h>

#include <memory>

#include "settings/filestores.h"

bool WxConfigStore::read(const std::string& key, std::string& value) {
  // A directory such as "$HOME/data" is stored as written.
  const bool expand = config_.IsExpandingEnvVars();
  config_.SetExpandEnvVars(false);
  wxString text;
  const bool found = config_.Read("/" + wxString::FromUTF8(key), &text);
  config_.SetExpandEnvVars(expand);
  if (found) value = text.utf8_string();
  return found;
}

bool WxConfigStore::write(const std::string& key, const std::string& value) {
  return config_.Write("/" + wxString::FromUTF8(key), wxString::FromUTF8(value));
}

namespace {
std::unique_ptr<WxConfigStore> configstore;
std::unique_ptr<FileSettingsStores> filestores;
}  // namespace

void installsettingsstores(wxConfigBase* config) {
  setsettingsstores(nullptr);
  filestores.reset();
  configstore.reset();
  if (!config) return;
  configstore = std::make_unique<WxConfigStore>(*config);
  filestores = std::make_unique<FileSettingsStores>(configstore.get());
  setsettingsstores(filestores.get());
}
