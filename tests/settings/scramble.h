// Test support for the settings lines: every field a line reads set to a value that no line
// holds, so that a field the reader misses shows in what is written afterwards.
#pragma once
#include <cstdio>
#include <string>

#include "settings/settinglines.h"

inline void scramblefield(const LineItem& it) {
  if (!it.field || it.noread) return;
  switch (it.kind) {
    case LineItem::Int: *static_cast<int*>(it.field) = 4321; break;
    case LineItem::UInt: *static_cast<unsigned*>(it.field) = 4321; break;
    case LineItem::Byte: *static_cast<unsigned char*>(it.field) = 77; break;
    case LineItem::Real: *static_cast<double*>(it.field) = 98.7654; break;
    case LineItem::Hex:
    case LineItem::Comp: *static_cast<unsigned*>(it.field) = 0x654321; break;
    case LineItem::Token:
    case LineItem::Name:
      if (it.size == 0)
        *static_cast<std::string*>(it.field) = "zz";
      else
        std::snprintf(static_cast<char*>(it.field), it.size, "zz");
      break;
  }
}

inline void scramble(const SettingsSet& set) {
  for (const SettingLine& line : set.lines) {
    if (line.entries) {
      for (int k = 1, n = line.entries(); k <= n; ++k) {
        const LineEntry entry = line.entry(k);
        for (const LineItem& it : entry.items.list()) scramblefield(it);
      }
    } else {
      for (const LineItem& it : line.items.list()) scramblefield(it);
    }
  }
}

