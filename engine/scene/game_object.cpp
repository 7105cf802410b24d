/*
 * Holds a scene node's own state and tells the scene of changes that its lookups, physics and
 * callbacks depend on. Setters return early when nothing changes, so the scene hears of real
 * changes only. Activation is cached per object and pushed down the tree from parent to child.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // The scene gets only the object, so this must run while name_ still holds the old name.
  scene_->ForgetName(*this);
  name_ = std::move(name);
  scene_->LearnName(*this);
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  scene_->ForgetTag(*this);
  tag_ = std::move(tag);
  scene_->LearnTag(*this);
}

void GameObject::SetLayer(int layer) {
  ENGINE_ASSERT(layer >= 0 && layer < 32, "layers are 0..31");
  if (layer == layer_) return;
  layer_ = layer;
  if (colliders_ != 0) scene_->TellPhysics(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t passes, detail::TypeFacts* type) {
  Component& c = *component;
  // Set before the scene is told, since Awake may run at once and use the owner.
  c.owner_ = this;
  c.type_ = type;
  c.passes_ = passes;
  if ((passes & detail::kReportPass) != 0) ++scene_->reportListenersVersion_;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(c);
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  // Children depend on this flag alone, so an unchanged result ends the descent here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  scene_->ActivationChanged(*this, now);
  // Parents before children. Index loop: a callback may have changed the children.
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
}

}  // namespace engine
