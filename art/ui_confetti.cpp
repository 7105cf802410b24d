// The confetti's pieces and their fall.
#include "art/ui_confetti.h"

#include "engine/render/particles.h"
#include "engine/ui/ui.h"
#include "engine/world/world.h"

#include <array>
#include <string>

namespace art {
namespace {

// BuildConfetti makes a fixed set of coloured paper pieces under one hidden root, and OnEnable
// throws them when that root is shown with animate set. The same pieces serve every burst: each is
// put back above the canvas and gets a new fall and spin as tweens. The pieces list, filled while
// building, links the two.
const std::array<glm::vec4, 6> kPaper{{{0.95f, 0.3f, 0.35f, 1.f},
                                       {1.f, 0.8f, 0.2f, 1.f},
                                       {0.3f, 0.78f, 0.4f, 1.f},
                                       {0.22f, 0.6f, 0.96f, 1.f},
                                       {0.6f, 0.4f, 0.95f, 1.f},
                                       {1.f, 0.5f, 0.75f, 1.f}}};
constexpr float kTop = 100.f;    // above the canvas's top edge
constexpr float kFall = 2300.f;  // far enough to leave the tallest phone's screen
constexpr float kHalfWidth = 560.f;

}  // namespace

void UIConfetti::OnEnable() {
  if (!animate) return;
  // The burst count goes into the seed, so showing the same object again scatters the pieces
  // differently.
  engine::EffectRandom random(serial() * 977u + static_cast<std::uint64_t>(++bursts_));
  engine::Tweens& tweens = world().tweens;
  for (const engine::ObjectRef& ref : pieces) {
    engine::GameObject* piece = ref.get();
    auto* rect = piece != nullptr ? piece->GetComponent<engine::UIRect>() : nullptr;
    if (rect == nullptr) continue;
    // The object can be shown again while pieces still fall; the old tweens would then pull
    // against the new ones.
    tweens.Kill(*piece);
    const glm::vec2 start{random.Range(-kHalfWidth, kHalfWidth), kTop + random.Range(0.f, 300.f)};
    // The start lies 100 to 400 above the top edge, so the end lies 1900 to 2200 below it, around
    // the foot of a 1920-high canvas or past it.
    const glm::vec2 end{start.x + random.Range(-220.f, 220.f), start.y - kFall};
    rect->anchoredPosition = start;
    const float seconds = random.Range(1.8f, 3.f);
    // Fall and spin share this delay and the duration, so they start and stop together, at most
    // 3.6 seconds after the burst.
    const float delay = random.Range(0.f, 0.6f);
    tweens
        .To<glm::vec2>(
            *piece, [rect] { return rect->anchoredPosition; }, [rect](glm::vec2 p) { rect->anchoredPosition = p; }, end,
            seconds)
        .SetDelay(delay)
        .SetEase(engine::Ease::InSine)
        .SetUnscaled();
    piece->transform().SetLocalEulerAngles({0.f, 0.f, random.Range(0.f, 360.f)});
    tweens.LocalRotate(*piece, {0.f, 0.f, random.Range(-720.f, 720.f)}, seconds, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetDelay(delay)
        .SetUnscaled();
  }
}

engine::GameObject& BuildConfetti(engine::Scene& scene, engine::GameObject& canvasObject, int count) {
  engine::GameObject& root = scene.CreateObject("confettiObject", &canvasObject.transform());
  root.AddComponent<engine::UIRect>().Stretch();
  auto& confetti = root.AddComponent<UIConfetti>();
  engine::EffectRandom random(7);
  for (int i = 0; i < count; ++i) {
    engine::GameObject& piece = scene.CreateObject("confettiPiece" + std::to_string(i), &root.transform());
    const glm::vec2 size{random.Range(18.f, 30.f), random.Range(28.f, 46.f)};
    // Anchored to the top middle; the fall moves them down from above the screen.
    piece.AddComponent<engine::UIRect>(glm::vec2(0.5f, 1.f), size, glm::vec2(0.f, kTop));
    auto& image = piece.AddComponent<engine::Image>("rect", kPaper[static_cast<size_t>(i) % kPaper.size()]);
    image.raycastTarget = false;
    confetti.pieces.emplace_back(&piece);
  }
  root.SetActive(false);
  return root;
}

}  // namespace art
