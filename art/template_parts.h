// Small building blocks shared by the template files: placeholder box meshes, named child
// objects placed under a parent, and trigger boxes.
#pragma once

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

#include <memory>
#include <string>

namespace art {

using MeshPtr = std::shared_ptr<const engine::Mesh>;

MeshPtr Box(glm::vec3 size, glm::vec4 colour);
engine::GameObject& Child(engine::Scene& scene, engine::Transform& parent, std::string name, glm::vec3 position = {});
engine::BoxCollider& Trigger(engine::GameObject& object, glm::vec3 size, glm::vec3 centre = glm::vec3(0.f));

}  // namespace art
