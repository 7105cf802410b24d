// IncTextHandler: rise, fade and restore.
#include "player/projectiles/inc_text_handler.h"

#include "engine/render/presentation.h"
#include "engine/world/world.h"

namespace Kavrin::Scripts::Main {
namespace {

const glm::vec4 kOpaqueWhite{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kClearWhite{1.f, 1.f, 1.f, 0.f};

}  // namespace

void IncTextHandler::Start() { text_ = gameObject().GetComponent<engine::TextMesh>(); }

// A fresh instance hears its first spawn before its Start, so the text is fetched here too.
engine::TextMesh* IncTextHandler::Text() {
  if (text_ == nullptr) text_ = gameObject().GetComponent<engine::TextMesh>();
  return text_;
}

void IncTextHandler::OnSpawned() {
  engine::Tweens& tweens = world().tweens;
  tweens.LocalMoveY(transform(), transform().localPosition().y + kRise, kRiseSeconds).OnComplete([this] {
    world().pools.Despawn(gameObject());
  });
  if (engine::TextMesh* text = Text()) {
    tweens.To<glm::vec4>(
        *text, [text] { return text->color; }, [text](glm::vec4 c) { text->color = c; }, kClearWhite, kFadeSeconds);
  }
}

void IncTextHandler::OnDespawned() {
  world().tweens.Kill(gameObject());
  // The return fades back to opaque white; the pool kills every tween of a returned object
  // right after this call, so the end colour is set at once (the object is hidden anyway).
  if (engine::TextMesh* text = Text()) text->color = kOpaqueWhite;
}

}  // namespace Kavrin::Scripts::Main
