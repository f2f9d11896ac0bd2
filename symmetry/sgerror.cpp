// The one error text of the space-group library: the first failure since the last clearing
// is kept, so that the report names the cause rather than its consequences.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/uimessages.h"
#include "symmetry/sginfo.h"

const char* SgError = nullptr;
char SgErrorBuffer[128];

void SetSgError(const char* text) {
  if (SgError == nullptr) SgError = text;
}

void SetSgErrorF(const char* format, ...) {
  if (SgError != nullptr) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(SgErrorBuffer, sizeof SgErrorBuffer, format, args);
  va_end(args);
  SgError = SgErrorBuffer;
}

void ShowSgError() {
  static const std::string unknown = "Unknown error in SgInfo";
  msgbox(SgError != nullptr ? std::string(SgError) : unknown, "Message");
}
