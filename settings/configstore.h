// The per-user configuration as the settings groups see it: one text value per key, such as
// "scrptr/line01", leading blanks kept. The program's own store is the GUI library's file
// configuration (settings/wx/wxconfigstore.h); tests keep the values in memory.
#pragma once
#include <map>
#include <string>

class ConfigStore {
 public:
  virtual ~ConfigStore() = default;
  // True when `key` exists; its value is then in `value`.
  [[nodiscard]] virtual bool read(const std::string& key, std::string& value) = 0;
  // True when the value was stored.
  [[nodiscard]] virtual bool write(const std::string& key, const std::string& value) = 0;
};

// Values in memory, in key order.
class MemoryConfigStore : public ConfigStore {
 public:
  std::map<std::string, std::string> values;
  [[nodiscard]] bool read(const std::string& key, std::string& value) override;
  [[nodiscard]] bool write(const std::string& key, const std::string& value) override;
};
