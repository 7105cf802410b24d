// Legacy LevelObject: one placed object of the older level format — a template, a text used
// as the built object's name, and the local placement of the object and of its first child.
// Kept only so the Converter can bring old levels over to the current format.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Kavrin::Tools::LevelEditor::Old {

struct LevelObject {
  std::string Object;      // template name; empty means none
  std::string parameters;  // the built object's name when not empty
  glm::vec3 localPosition{0.f};
  glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale{1.f};
  glm::vec3 childPosition{0.f};
  glm::quat childRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 childScale{1.f};
};

}  // namespace Kavrin::Tools::LevelEditor::Old
