// The fourth back end's calls, parsed: name and numbers.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "render3d/targets.h"

namespace d3dcalls {

struct Call {
  std::string name;
  std::vector<double> v;
  std::string text;  // the text of a label, written after the numbers in brackets
};

inline Call parse(const std::string& text) {
  Call c;
  const size_t open = text.find('(');
  c.name = text.substr(0, open);
  const char* p = text.c_str() + open + 1;
  while (*p && *p != ')') {
    char* end = nullptr;
    c.v.push_back(std::strtod(p, &end));
    if (end == p) break;
    p = *end == ',' ? end + 1 : end;
  }
  const size_t open2 = text.find(")[");
  if (open2 != std::string::npos && text.back() == ']') c.text = text.substr(open2 + 2, text.size() - open2 - 3);
  return c;
}

// Records every call while it lives.
struct Watch {
  std::vector<Call> calls;
  explicit Watch(std::function<void(Call&)> also = nullptr) {
    setD3Drecorder([this, also](const std::string& t) {
      calls.push_back(parse(t));
      if (also) also(calls.back());
    });
  }
  ~Watch() { setD3Drecorder(nullptr); }
  std::vector<Call> named(const std::string& name) const {
    std::vector<Call> out;
    for (const auto& c : calls)
      if (c.name == name) out.push_back(c);
    return out;
  }
};

}  // namespace d3dcalls
