// TickerBehaviour: ticks, the segment under the ticker, and the payout.
#include "economy/ticker_behaviour.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "core/services/haptic_manager.h"
#include "economy/daily_reward_system.h"
#include "economy/reward_item.h"
#include "economy/shop_controller.h"
#include "ui/ui_manager.h"

#include "engine/ui/label.h"

namespace {

using Kavrin::Core::CORE;
constexpr const char* kSegmentTag = "Kol";
constexpr const char* kGetPrefix = "GET ";

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void TickerBehaviour::OnCollisionEnter2D(const engine::Collision2D&) {
  ++ticks;
  if (CORE::SFX != nullptr) CORE::SFX->PlaySound(TickClip);
  if (CORE::Haptics != nullptr) CORE::Haptics->Vibrate(engine::HapticPreset::SoftImpact);
}

// There is no matching exit handler, so the last tagged segment stays remembered until the ticker
// enters another one. Colliders with other tags never replace it.
void TickerBehaviour::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(kSegmentTag)) _lastObject = &other.gameObject();
}

// With the flag cleared, the ticker can pay again the next time it is shown.
void TickerBehaviour::OnDisable() { _isRewarded = false; }

// A wheel that has not been spun yet also stands still, so isCheck is what keeps it from paying
// early; _isRewarded then stops a second payment on the following frames.
void TickerBehaviour::Update() {
  const DailyRewardSystem* wheel = rwSystem.get();
  const engine::Rigidbody2D* body = WheelRG.get();
  if (wheel == nullptr || body == nullptr || !wheel->isCheck || _isRewarded) return;
  // The comparison is exact: a wheel creeping at 0.01 still counts as turning, and the payout
  // waits for a true zero.
  if (body->angularVelocity != 0.f) return;
  Pay();
}

void TickerBehaviour::Pay() {
  // The segment the ticker touched last is the prize.
  _isRewarded = true;
  // Dereferenced without a test because Update, the caller, has already found rwSystem set.
  DailyRewardSystem& wheel = *rwSystem.get();
  engine::GameObject* segment = _lastObject.get();
  // The RewardItem may sit on the segment or on one of its parents. If no segment was ever
  // entered, item is null and a default Payout is used below.
  const RewardItem* item = segment != nullptr ? segment->GetComponentInParent<RewardItem>() : nullptr;
  // The ticker rests; leaving comes next.
  if (auto* own = gameObject().GetComponent<engine::Rigidbody2D>()) own->bodyType = engine::RigidbodyType2D::Static;
  SetShown(wheel.backButton.get(), true);
  SetShown(wheel.noThanksButton.get(), false);
  const RewardItem::Payout payout = item != nullptr ? item->payout() : RewardItem::Payout{};
  // 0 is also written when no item was found, so it does not by itself prove that segment 0 was
  // paid.
  wheel.paidSegment = item != nullptr ? item->itemID : 0;
  using Kind = RewardItem::Payout::Kind;
  switch (payout.kind) {
    case Kind::Money:
      if (Kavrin::Core::GameData* data = CORE::Data) {
        // The sum has to be added before SaveMoney, or the old balance would be the one saved.
        data->AddMoney(payout.value);
        data->SaveMoney();
      }
      break;
    case Kind::Skin: ShopController::StoreObtained(ShopController::ItemType::Skin, payout.value); break;
    case Kind::Trail: ShopController::StoreObtained(ShopController::ItemType::Trail, payout.value); break;
    case Kind::Nothing: break;
  }
  // The text goes to the label on the button's first child; without a child or a label there, the
  // payout still stands and just the text is skipped.
  if (engine::GameObject* back = wheel.backButton.get(); back != nullptr && back->transform().childCount() > 0)
    if (auto* label = back->transform().GetChild(0)->gameObject().GetComponent<engine::Label>())
      label->text = kGetPrefix + payout.label;
  if (const Kavrin::Core::UIManager* ui = CORE::UI) {
    SetShown(ui->confettiCamera.get(), true);
    SetShown(ui->confettiObject.get(), true);
  }
}
