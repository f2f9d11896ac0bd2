/*
 * Map-backed store: a failed read leaves the caller's value untouched, and write replaces an
 * earlier value.
 */
#include "settings/configstore.h"

bool MemoryConfigStore::read(const std::string& key, std::string& value) {
  auto it = values.find(key);
  if (it == values.end()) return false;
  value = it->second;
  return true;
}

bool MemoryConfigStore::write(const std::string& key, const std::string& value) {
  values[key] = value;
  return true;
}
