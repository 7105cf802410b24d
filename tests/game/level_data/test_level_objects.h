// Level objects for the loader tests: "TestNumber", a parameterised object with one child,
// which records what its parameters were when it started; "Plain", with parameters and no
// children. Also registers the game's own level templates.
#pragma once

#include "art/level_templates.h"
#include "core/level_data/i_level_object.h"
#include "core/level_data/parameter_fields.h"

#include "engine/scene/scene.h"

#include <array>
#include <optional>

namespace Kavrin::Testing {

class TestNumber : public engine::Component, public Tools::LevelEditor::Independent::ILevelObject {
 public:
  enum class Kind { Stand = 0, Walk = 1, Run = 2 };
  struct PrefabData {
    int value = -5;
    float speed = 1.5f;
    bool isMoving = false;
    Kind kind = Kind::Stand;
    friend bool operator==(const PrefabData&, const PrefabData&) = default;
  };
  PrefabData Data;
  std::optional<PrefabData> dataAtStart;  // what Start found
  int loads = 0;

  void Start() override { dataAtStart = Data; }
  [[nodiscard]] std::string SaveParameters() const override {
    return Tools::LevelEditor::Independent::SaveParameterRecord(Data, kFields);
  }
  void LoadParameters(std::string_view json) override {
    ++loads;
    Tools::LevelEditor::Independent::LoadParameterRecord(Data, kFields, json, gameObject().name());
  }

  static constexpr std::array<Tools::LevelEditor::Independent::ParameterField<PrefabData>, 4> kFields{{
      Tools::LevelEditor::Independent::Field<&PrefabData::value>("value"),
      Tools::LevelEditor::Independent::Field<&PrefabData::speed>("speed"),
      Tools::LevelEditor::Independent::Field<&PrefabData::isMoving>("isMoving"),
      Tools::LevelEditor::Independent::Field<&PrefabData::kind>("kind"),
  }};
};

inline void RegisterTestLevelObjects(engine::Scene& scene) {
  art::RegisterLevelTemplates(scene);
  scene.RegisterTemplate("TestNumber", [](engine::Scene& s) -> engine::GameObject& {
    engine::GameObject& root = s.CreateObject("number-root");
    engine::GameObject& digits = s.CreateObject("digits", &root.transform());
    digits.AddComponent<TestNumber>().Data.value = -10;  // the template's own value
    digits.transform().SetLocalPosition({0.f, 2.f, 0.f});
    return root;
  });
  scene.RegisterTemplate("Plain", [](engine::Scene& s) -> engine::GameObject& {
    engine::GameObject& root = s.CreateObject("plain-root");
    root.AddComponent<TestNumber>();
    return root;
  });
}

}  // namespace Kavrin::Testing
