// Progress of long work, with abort. The GUI installs a progress dialog (the `progress`
// entry of core/uihooks.h); without it nothing is shown and the work is never aborted.
#pragma once
#include <string>

class Progress {
 public:
  virtual ~Progress() = default;
  virtual void start(const std::string& title, const std::string& message, int maximum) = 0;
  // Returns false when the user asked to abort.
  virtual bool update(int value, const std::string& message = {}) = 0;
  virtual void finish() = 0;
};

Progress& progress();
void setProgress(Progress* impl);  // nullptr restores the silent one
Progress& silentprogress();
