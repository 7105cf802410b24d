// DailyRewardSystem: the list, the spin, the stop and leaving.
#include "economy/daily_reward_system.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "economy/detail/economy_steps.h"
#include "ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/world/world.h"

namespace {

using Kavrin::Core::CORE;

using economy::detail::SetShown;

}  // namespace

void DailyRewardSystem::Awake() {
  // The first instance to wake keeps the slot; a later one leaves it alone.
  if (Instance == nullptr) Instance = this;
}

void DailyRewardSystem::OnDestroy() {
  // Only the holder clears the slot, so destroying a second instance does not drop the first.
  if (Instance == this) Instance = nullptr;
}

void DailyRewardSystem::Start() { LoadItemList(); }

void DailyRewardSystem::LoadItemList() {
  // The flag is set only once the data exists, so a call made too early can be repeated, and later
  // calls keep the same list.
  if (loaded_ || CORE::Data == nullptr) return;
  loaded_ = true;
  const std::vector<std::string> entries = CORE::Data->Spinner_Reward_Sort();
  if (static_cast<int>(entries.size()) < kSegments)
    engine::LogWarn("SPINNER_LIST_SHORT", "Spinner_Reward_Sort has " + std::to_string(entries.size()) +
                                              " entries, the wheel has 14 segments; the missing ones pay nothing");
  // A list of 20 entries is cut to 14 and one of 9 stays at 9, so readers must check an index
  // against the size of itemList.
  itemList.assign(entries.begin(), entries.begin() + std::min<std::ptrdiff_t>(kSegments, std::ssize(entries)));
}

void DailyRewardSystem::OnEnable() { SetShown(StartButton, !spun_); }

// Leaves the buttons ready for the next opening: no back button, and a spin button only while the
// spin is unused.
void DailyRewardSystem::OnDisable() {
  SetShown(backButton, false);
  SetShown(StartButton, !spun_);
}

void DailyRewardSystem::StartRotate() {
  if (spun_) return;
  economy::detail::AskForAdvert(*this, &DailyRewardSystem::StartRotateCallback, "SPINNER_NO_ADVERT_SERVICE");
}

void DailyRewardSystem::StartRotateCallback(int val) {
  // A late or repeated grant never spins the wheel twice.
  if (val != 1 || spun_) return;
  // From here spinning() is true until paidSegment is set, and Close refuses to leave for that
  // time.
  spun_ = true;
  // The push: the buttons go, the ticker swings free, the wheel gets its torque.
  SetShown(StartButton, false);
  SetShown(noThanksButton, false);
  if (engine::Rigidbody2D* ticker = tickerRb.get()) ticker->bodyType = engine::RigidbodyType2D::Dynamic;
  if (engine::GameObject* wheel = CenterWheel.get())
    if (auto* body = wheel->GetComponent<engine::Rigidbody2D>()) body->AddTorque(kSpinTorque);
  // It turns freely until told to stop.
  const float after = world().random.Range(kStopAfterMin, kStopAfterMax);
  world().scheduler.Invoke(*this, "StopWheel", after, [this] { StopWheel(); });
  if (engine::AnalyticsSinks* analytics = Kavrin::Core::Context().analytics)
    analytics->Custom("RW_SpinWheel", economy::detail::LevelShown());
}

void DailyRewardSystem::StopWheel() {
  if (engine::Rigidbody2D* wheel = RG_Wheel.get())
    wheel->angularDrag = world().random.Range(kStopDragMin, kStopDragMax);
  // Set even when RG_Wheel is missing, and after the drag has been raised.
  isCheck = true;
}

void DailyRewardSystem::Close() {
  if (spinning()) return;  // the wheel is still turning: the buttons are hidden anyway
  gameObject().SetActive(false);
  if (Kavrin::Core::UIManager* ui = CORE::UI) ui->CloseRewardSpinner();
  // Leaving without a spin keeps paidSegment at -1, so the way in stays available.
  if (paidSegment >= 0) SetShown(entryButton, false);
}
