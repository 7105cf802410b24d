// A component that writes every callback it receives into a shared log, so tests can check
// the exact order of the lifecycle.
#pragma once

#include "engine/world/world.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

using CallLog = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}

  std::function<void()> onUpdate;  // extra behaviour for a test
  std::function<void()> onStart;
  std::function<void()> onDestroy;
  bool recordUpdates = true;

  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override {
    Add("Start");
    if (onStart) onStart();
  }
  void FixedUpdate() override {
    if (recordUpdates) Add("FixedUpdate");
  }
  void Update() override {
    if (recordUpdates) Add("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (recordUpdates) Add("LateUpdate");
  }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override {
    Add("OnDestroy");
    if (onDestroy) onDestroy();
  }

 private:
  void Add(const char* what) { log_.push_back(label_ + "." + what); }
  CallLog& log_;
  std::string label_;
};

}  // namespace engine::testing
