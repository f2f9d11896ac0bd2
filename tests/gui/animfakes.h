// Test support for the animation loops and keyboard commands: an event pump that records what
// each frame showed and stops the loop after n frames (or asks to halt at chosen frames), and
// a keyboard whose held keys are scripted by the number of frames yielded so far.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "gui/animcommands.h"

namespace animtest {

// Frames yielded by the pump of the running test.
inline int framesyielded = 0;

class FramePump : public EventPump {
 public:
  explicit FramePump(int stopafter = 1) : stopafter_(stopafter) { framesyielded = 0; }

  void yield() override {
    framesyielded = ++frames;
    inmotion.push_back(wxgen.inmotion);
    bmcache.push_back(wxgen.bmcache);
    scalemode.push_back(wxgen.scalemode);
    animkind.push_back(therm.animkind);
    temperatures.push_back(therm.curtemp);
    if (recordpositions) {
      std::vector<Vec3> p(static_cast<std::size_t>(bc.ngnatom));
      for (std::size_t i = 0; i < p.size(); ++i) p[i] = Vec3::from(bc.gnxyz[i]);
      positions.push_back(std::move(p));
    }
    if (onframe) onframe(frames);
    if (frames == stopafter_ || haltat.count(frames)) haltmess();
  }
  void redraw() override { ++redraws; }
  void refreshorientation() override { ++orientations; }
  void freezecontrols() override { ++freezes; }
  void thawcontrols() override { ++thaws; }
  void setbarfield(int id, const std::string& text) override { fields.emplace_back(id, text); }
  void leavefullscreen(bool keyboard) override { leaves.push_back(keyboard); }

  int frames = 0, redraws = 0, orientations = 0, freezes = 0, thaws = 0;
  bool recordpositions = false;
  std::set<int> haltat;
  std::function<void(int)> onframe;
  std::vector<int> inmotion, bmcache, scalemode, animkind;
  std::vector<double> temperatures;
  std::vector<std::vector<Vec3>> positions;
  std::vector<std::pair<int, std::string>> fields;
  std::vector<bool> leaves;

 private:
  int stopafter_;
};

class ScriptKeys : public KeyState {
 public:
  // `keys` are held while `frames` frames have been yielded.
  void at(int frames, std::set<int> keys) { script_[frames] = std::move(keys); }
  // `keys` are held whatever the frame.
  void always(std::set<int> keys) { always_ = std::move(keys); }
  bool down(int key) override {
    if (always_.count(key)) return true;
    auto it = script_.find(framesyielded);
    return it != script_.end() && it->second.count(key) > 0;
  }

 private:
  std::map<int, std::set<int>> script_;
  std::set<int> always_;
};

}  // namespace animtest
