// FakePlayerNameHandler: binding the displays and filling the plate.
#include "level_objects/props/fake_player_name_handler.h"

#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <string_view>
#include <utility>

namespace Kavrin {
namespace {

// Awake resolves the three display references by a name search below the plate, and SetUI then
// writes the given flag and name through them. Every display is optional, and each write checks
// which component the object carries. SetUI called before Awake reaches only the displays set by
// the template, since the others are not bound yet.
constexpr std::string_view kInvitation = " INVITES you to a duel";

// Depth-first search: a child is tested, then its whole subtree, before the next sibling. With
// duplicate names the first in that order wins; the parent itself is not tested.
engine::GameObject* ChildNamed(const engine::Transform& parent, std::string_view name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::GameObject& child = parent.GetChild(i)->gameObject();
    if (child.name() == name) return &child;
    if (engine::GameObject* deeper = ChildNamed(child.transform(), name)) return deeper;
  }
  return nullptr;
}

// A reference that already resolves is kept, so the template's choice beats the search.
void Bind(engine::ObjectRef& display, const engine::Transform& plate, std::string_view name) {
  if (display.get() == nullptr)
    if (engine::GameObject* found = ChildNamed(plate, name)) display = engine::ObjectRef(found);
}

void ShowText(const engine::ObjectRef& display, const std::string& text) {
  engine::GameObject* object = display.get();
  if (object == nullptr) return;
  if (auto* label = object->GetComponent<engine::Label>()) label->text = text;
  if (auto* mesh = object->GetComponent<engine::TextMesh>()) mesh->text = text;
}

}  // namespace

void FakePlayerNameHandler::Awake() {
  Bind(myFlagDisplay, transform(), "myFlag");
  Bind(myNameDisplay, transform(), "myName");
  Bind(myOfferTextDisplay, transform(), "myOfferText");
}

// isOffer has to be set before this call, as it decides whether the invitation is composed and
// shown. The name "Ann" gives "Ann INVITES you to a duel".
void FakePlayerNameHandler::SetUI(std::string flag, std::string names) {
  myFlag = std::move(flag);
  myName = std::move(names);
  if (isOffer) myOfferText = myName + std::string(kInvitation);
  if (engine::GameObject* flagObject = myFlagDisplay.get()) {
    if (auto* image = flagObject->GetComponent<engine::Image>()) image->sprite = myFlag;
    if (auto* renderer = flagObject->GetComponent<engine::MeshRenderer>()) renderer->material().mainTexture = myFlag;
  }
  ShowText(myNameDisplay, myName);
  if (isOffer) ShowText(myOfferTextDisplay, myOfferText);
}

}  // namespace Kavrin
