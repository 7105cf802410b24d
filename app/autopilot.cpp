// Autopilot: the scene read, the lane choice, the thumb and the taps.
#include "app/autopilot.h"

#include "app/script_runner.h"
#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_manager.h"
#include "economy/upgrade_controller.h"
#include "level_objects/blocks/in_game_block_handler.h"
#include "level_objects/enemies/enemy_mux_controller.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/enemies/mortar_controller.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "level_objects/finish/block_handler.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "level_objects/props/deadzone.h"
#include "player/movement/player_movement_controller.h"
#include "player/player_controller.h"

#include "engine/physics/physics.h"
#include "engine/services/event_log.h"
#include "engine/services/rewarded_ads.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace app {
namespace {

namespace Core = Kavrin::Core;
using Kavrin::Scripts::Main::PlayerController;
using PowerType = Kavrin::Scripts::Main::MultiplierGateController::PowerType;

// What a person taps, most pressing first. Advert buttons are never on it: the autopilot takes
// the plain way through every screen.
constexpr std::array<const char*, 17> kTapOrder{
    "reviveNoThanksButton",   // decline the revive; the level manager ends the level
    "levelFailTryAgain",      // retry after a fail
    "levelEndPopupNoThanks",  // continue after a win
    "buttonLevelEarnGet",     // the plain claim
    "noThanksButton",         // the chest room, once its free keys are used
    "chestButton0",
    "chestButton1",
    "chestButton2",   // the free keys: the top row
    "fightNoThanks",  // the fight-level offer
    "startOfferNoThanksButton",
    "megaPackNoThanksButton",
    "multiShotNoThanksButton",
    "shopOfferNoThanksButton",
    "panelBonusNoThanks",
    "rewardSpinNoThanks",
    "fightWonContinue",
    "fightLostContinue"};  // the end of the bonus and the fight level
constexpr const char* kPlayButton = "buttonPlay";
// Screens built later may name their plain way out differently: these words in a control's
// name mark it as one (checked after the list, and never while a level is played).
constexpr std::array<const char*, 4> kPlainWayWords{"nothanks", "tryagain", "retry", "continue"};
// After a tap, screens animate; a person waits for them before the next tap.
constexpr float kTapCooldownSeconds = 0.5f;
constexpr int kFramesPerTapCheck = 6;
constexpr int kFramesPerScan = 15;

// Steering.
constexpr float kPlayerHalfWidth = 0.4f;  // the player's hit box is 0.8 wide
constexpr float kForbiddenSafety = 0.2f;  // extra room kept from what would end the run
constexpr float kCandidateStep = 0.1f;    // lanes tried across the clamp
// Something whose centre the player's centre has just passed may still touch its hit box
// (0.5 deep) with its own (enemies 0.6 deep): it still counts when steering sideways.
constexpr float kBesideReach = 1.f;
constexpr float kNearWeightUnits = 8.f;  // a thing this far ahead counts half
constexpr float kForbiddenWorth = -1e6f;
constexpr float kShortfallWorth = 1e3f;  // per point of value missing
constexpr float kForbiddenNearWorth = 1e4f;
constexpr float kNearMissWorth = 500.f;
// Sideways the body crosses the whole track in a tenth of a second, forward it runs 3 units a
// second: a deadly thing farther than this is dodged in time.
constexpr float kDodgeUnits = 4.f;
constexpr float kAimWorth = 10.f;
constexpr float kFarShortfallWorth = 1.f;
constexpr float kMoveCost = 0.05f;          // per unit of sideways move: keeps still on ties
constexpr float kFingerStartHeight = 0.7f;  // where a thumb rests, as a share of the height
constexpr float kFingerEdgeMarginPx = 20.f;

// Widths of what stands on the track (art/*_templates.cpp).
constexpr float kEnemyHalfWidth = 0.7f;
constexpr float kGateHalfWidth = 0.75f;
constexpr float kFinishBlockHalfWidth = 0.475f;
constexpr float kMortarHalfWidth = 0.65f;  // its trigger is 1.3 wide
constexpr float kBlockHalfWidth = 0.75f;   // the plinth fills its lane
constexpr float kRailHalfWidth = 0.75f;
constexpr float kWallHalfWidth = 0.4f;  // both halves together, across the centre line
// A sinking mortar still bumps until its trigger's top (1.3 above its root) is under the road.
constexpr float kMortarBumpsAboveY = -1.3f;
constexpr int kNeverOpens = 1000;         // hits added to a wall's shortfall when no shot can reach it
constexpr float kShieldHalfWidth = 0.8f;  // five pieces of 0.32, when the collider cannot be read
constexpr float kPitSampleUnits = 0.5f;   // a pit is read as walls this far apart along its length
// A pickup spin turns the hit box and its punch grows it: up to this much wider either side.
constexpr float kSpinAllowance = 0.3f;

// How much gates and obstacles are wanted.
constexpr float kGoodGateWorth = 15.f;
constexpr float kBadGateWorth = -15.f;
constexpr float kNeutralGateWorth = 1.f;
constexpr float kBumpWorth = -30.f;
constexpr float kRailWorth = 5.f;           // a ride, and the bills past its end
constexpr float kWallStraddleWorth = -3.f;  // a wall's front across the middle decides the lane for you
constexpr float kClosedShieldWorth = -20.f;
// A roll gate's finisher stands in one lane only: a rolling ball that misses it rolls on without
// a shot to the end; a number that meets it becomes a ball.
constexpr float kRollFinisherWorth = 40.f;
constexpr float kRollFinisherHalfWidth = 0.75f;
constexpr float kFinishBlockWorthPerValue = -0.1f;

// Upgrades, in the order a tie in price is broken: what makes the shots and the number bigger first.
constexpr std::array<int, 5> kUpgradePreference{3, 2, 0, 4, 1};  // fire rate, start count, bullets, range, income
// The weaker player (AutopilotDesc::Weaker).
constexpr float kWeakLookAhead = 9.f;
constexpr float kWeakReactionSeconds = 0.6f;
constexpr float kWeakSteerDelaySeconds = 0.3f;
constexpr float kWeakLapsesPerMinute = 3.f;
constexpr float kWeakLapseSeconds = 0.8f;
constexpr float kLapseOffset = 0.75f;  // the other lane

bool HasPlainWayWord(std::string_view name) {
  const auto sameLetter = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
  };
  for (const std::string_view word : kPlainWayWords)
    if (std::search(name.begin(), name.end(), word.begin(), word.end(), sameLetter) != name.end()) return true;
  return false;
}

// A count held inside int, from a double (NaN counts as 0).
int HeldInt(double value) {
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max();
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, kLowest, kHighest));
}

float GateWorth(const Kavrin::Scripts::Main::MultiplierGateController& gate, int playerValue, bool& forbidden) {
  const auto& d = gate.Data;
  switch (d.myPowerType) {
    case PowerType::FIRERATE:
      return d.fireRateGateValue >= 0.f ? kGoodGateWorth + d.fireRateGateValue * 0.1f : kBadGateWorth;
    case PowerType::RANGE:
      return d.rangeGateValue >= 0.f ? kGoodGateWorth * 0.5f + d.rangeGateValue * 0.05f : kBadGateWorth;
    case PowerType::FINISHGATE:
      if (static_cast<float>(playerValue) < d.finishGateValue) forbidden = true;
      return kNeutralGateWorth;
    case PowerType::JUMPERGATE:
      return static_cast<float>(playerValue) >= d.jumperGateValue ? kNeutralGateWorth : kBumpWorth;
    case PowerType::MERGEGATE: return kGoodGateWorth * 0.3f;
    case PowerType::STAIRGATE:
    case PowerType::ROLLGATE: return kNeutralGateWorth;
  }
  return 0.f;
}

float ShieldHalfWidth(const engine::GameObject& shield) {
  const engine::BoxCollider* box = shield.GetComponent<engine::BoxCollider>();
  if (box == nullptr) return kShieldHalfWidth;
  return 0.5f * box->size().x * std::abs(shield.transform().lossyScale().x);
}

// A number still held by a mortar (until it flies) or an intact cage: out of reach, and
// what it is worth is the holder's business.
bool IsHeld(const engine::Component& number) {
  if (number.gameObject().GetComponentInParent<Kavrin::MortarController>() != nullptr) return true;
  const auto* cage = number.gameObject().GetComponentInParent<Kavrin::InGameBlockHandler>();
  return cage != nullptr && !cage->isBroken();
}

template <class T>
void Collect(const engine::Scene& scene, std::vector<engine::Ref<T>>& list) {
  static thread_local std::vector<T*> found;  // kept between scans
  scene.FindObjectsOfType(found);
  list.assign(found.begin(), found.end());
}

}  // namespace

AutopilotDesc AutopilotDesc::Weaker(std::uint64_t seed) {
  AutopilotDesc d;
  d.lookAhead = kWeakLookAhead;
  d.reactionSeconds = kWeakReactionSeconds;
  d.steerDelaySeconds = kWeakSteerDelaySeconds;
  d.lapsesPerMinute = kWeakLapsesPerMinute;
  d.lapseSeconds = kWeakLapseSeconds;
  d.seed = seed;
  return d;
}

int NumberShortfall(int margin, int value, int change) {
  return HeldInt(static_cast<double>(margin) - (static_cast<double>(value) + change));
}

int MultiplierChange(float percent, int value) {
  const float v = static_cast<float>(value);
  const float after = percent < 0.f ? v / (1.f - percent / 100.f) : (percent / 100.f + 1.f) * v;
  // The player's contact holds the value inside int; so does the change.
  return HeldInt(static_cast<double>(HeldInt(std::round(static_cast<double>(after)))) - value);
}

float ChooseSteerTarget(const std::vector<TrackThing>& things, const SteerView& view, float lookAhead) {
  // What a thing adds to a lane that meets it does not depend on the lane: worked out once per
  // thing, so each lane costs a distance and a compare per thing. Lanes add their things in
  // the list's order, as the sums are floats.
  struct Seen {
    float x;
    float reach;      // centres closer than this meet
    float missReach;  // forbidden ones: closer than this is a near miss
    float meetWorth;  // what meeting it adds
    bool forbidden;
  };
  static thread_local std::vector<Seen> seen;  // kept, so a frame's choice allocates nothing
  seen.clear();
  for (const TrackThing& t : things) {
    const float ahead = t.z - view.playerZ;
    if (ahead < -kBesideReach || ahead > lookAhead) continue;
    const float reach = t.halfWidth + kPlayerHalfWidth;
    const float weight = 1.f / (1.f + std::max(ahead, 0.f) / kNearWeightUnits);
    float meet = 0.f;
    if (t.forbidden && ahead > kDodgeUnits) {
      // Far enough to dodge later: staying in its lane lets the shots raise it, worth it
      // when little is missing; a big shortfall pushes away.
      meet = weight * (kAimWorth - kFarShortfallWorth * static_cast<float>(t.shortfall));
    } else if (t.forbidden) {
      // When every lane holds one: the smallest shortfall first, as shots raise numbers
      // before contact; then the farthest, which leaves the most time.
      meet = kForbiddenWorth - kShortfallWorth * static_cast<float>(t.shortfall) -
             kForbiddenNearWorth / (1.f + std::max(ahead, 0.f));
    } else {
      const bool valued = t.kind == TrackThing::Kind::Number || t.kind == TrackThing::Kind::Multiplier;
      meet = weight * (valued ? static_cast<float>(t.valueChange) : t.worth);
    }
    seen.push_back({t.x, reach, reach + kForbiddenSafety, meet, t.forbidden});
  }

  float best = view.bodyX;
  float bestWorth = -std::numeric_limits<float>::infinity();
  const int steps = static_cast<int>(std::floor(2.f * view.clamp / kCandidateStep + 0.5f));
  for (int i = 0; i <= steps; ++i) {
    const float offset = std::min(-view.clamp + kCandidateStep * static_cast<float>(i), view.clamp);
    const float x = view.rootX + offset;
    float worth = -kMoveCost * std::abs(offset - view.bodyX);
    for (const Seen& t : seen) {
      const float apart = std::abs(t.x - x);
      if (apart < t.reach)
        worth += t.meetWorth;
      else if (t.forbidden && apart < t.missReach)
        worth -= kNearMissWorth;  // clear, but closer than a steady thumb would go
    }
    if (worth > bestWorth) {
      bestWorth = worth;
      best = offset;
    }
  }
  return best;
}

Autopilot::Autopilot(engine::World& world, engine::EventLog* events, AutopilotDesc desc)
    : world_(world), events_(events), desc_(desc), slipState_(desc.seed ^ 0x9e3779b97f4a7c15ull) {}

double Autopilot::NextUnit() {
  // splitmix64: the same slips for a seed on every platform.
  std::uint64_t z = (slipState_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

float Autopilot::HumanTarget(float chosen, float bodyX, float gameSeconds) {
  playSeconds_ += gameSeconds;
  if (lapseLeft_ > 0.f) {
    lapseLeft_ -= gameSeconds;
    return lapseTarget_;
  }
  if (desc_.lapsesPerMinute > 0.f && NextUnit() < desc_.lapsesPerMinute / 60.f * gameSeconds) {
    // A slip: the other side from the lane it meant to take (either side from the middle).
    const float side = std::abs(chosen) > 0.2f ? -std::copysign(1.f, chosen) : (NextUnit() < 0.5 ? -1.f : 1.f);
    lapseTarget_ = side * kLapseOffset;
    lapseLeft_ = desc_.lapseSeconds;
    return lapseTarget_;
  }
  if (desc_.steerDelaySeconds <= 0.f) return chosen;
  chosen_.emplace_back(playSeconds_, chosen);
  const float acted = playSeconds_ - desc_.steerDelaySeconds;
  while (chosen_.size() > 1 && chosen_[1].first <= acted) chosen_.pop_front();
  return chosen_.front().first <= acted ? chosen_.front().second : bodyX;
}

std::string Autopilot::UpgradeToBuy() const {
  const UpgradeController* shop = UpgradeController::Instance;
  const Core::GameData* data = Core::CORE::Data;
  if (!desc_.buysUpgrades || shop == nullptr || data == nullptr) return {};
  int best = -1;
  int bestPrice = 0;
  for (const int i : kUpgradePreference) {
    const std::optional<int> price = shop->Price(i, UpgradeController::DisplayedLevel(i));
    if (!price || *price > data->Money() || (best >= 0 && *price >= bestPrice)) continue;
    best = i;
    bestPrice = *price;
  }
  return best < 0 ? std::string() : "upgradeButton" + std::to_string(best);
}

void Autopilot::OnSceneLoad() {
  // The old scene's screens are gone; so is any half-counted reaction to them.
  tappableFor_.clear();
  tapCooldown_ = 0.f;
  wasPlaying_ = false;
  fingerDown_ = false;  // a reload forgets fingers along with everything else
  sinceScan_ = 0;
  sinceTapCheck_ = 0;
  tapWait_ = 0.f;
  chosen_.clear();
  lapseLeft_ = 0.f;
  if (desc_.stopAfterWins > 0 && wins_ >= desc_.stopAfterWins) wantsQuit_ = true;
}

void Autopilot::BeforeFrame(double frameSeconds) {
  const float seconds = static_cast<float>(frameSeconds);
  WatchLevelEnd();
  // A full-screen advert takes the screen: nothing under it is steered or tapped until it ends.
  if (const engine::RewardedAdProvider* ads = Core::Context().ads; ads != nullptr && ads->showing()) {
    LiftFinger();
    return;
  }
  const Core::GameData* data = Core::CORE::Data;
  const bool playing = data != nullptr && Core::IsPlaying(data->GameState());
  if (playing && PlayerController::Instance != nullptr) {
    Steer(seconds);
  } else {
    LiftFinger();
  }
  // A person glances at the screen now and then, not every frame; the reaction clock counts
  // the time between glances.
  tapWait_ += seconds;
  if (++sinceTapCheck_ >= kFramesPerTapCheck) {
    TapWhatAPersonWould(tapWait_);
    tapWait_ = 0.f;
    sinceTapCheck_ = 0;
  }
}

void Autopilot::WatchLevelEnd() {
  const Core::GameData* data = Core::CORE::Data;
  if (data == nullptr) return;
  const Core::GameStates state = data->GameState();
  const bool playing = Core::IsPlaying(state);
  if (playing && !wasPlaying_) {
    levelPlaying_ = data->LastLevel() + 1;
    specialEndSeen_ = false;
  }
  if (wasPlaying_ && (state == Core::GameStates::Win || state == Core::GameStates::Fail)) {
    const bool won = state == Core::GameStates::Win;
    (won ? wins_ : fails_) += 1;
    const PlayerController* player = PlayerController::Instance;
    if (events_ != nullptr) {
      engine::Json event{{"level", levelPlaying_},
                         {"result", won ? "win" : "fail"},
                         {"value", player != nullptr ? player->myValue : 0}};
      if (desc_.buysUpgrades) {
        // The displayed levels it played with, for the balance report.
        engine::Json levels = engine::Json::array();
        for (int i = 0; i < UpgradeController::kUpgradeCount; ++i)
          levels.push_back(UpgradeController::DisplayedLevel(i));
        event["upgrades"] = std::move(levels);
        event["money"] = data->Money();
      }
      events_->Write("autopilot", std::move(event));
    }
  }
  if (playing) WatchSpecialEnd(*data);
  wasPlaying_ = playing;
}

void Autopilot::WatchSpecialEnd(const Core::GameData& data) {
  // The bonus and the fight level end in play, on an end screen of their own: won when its
  // "fightWon" shows (the bonus level's pay-out shows that one too), lost on "fightLost".
  const Core::LevelManager* levels = Core::CORE::LevelManager;
  if (specialEndSeen_ || levels == nullptr || !(levels->isBonusLevel || levels->isFightLevel)) return;
  const auto shown = [this](const char* name) {
    const engine::GameObject* screen = world_.scene.FindIncludingInactive(name);
    return screen != nullptr && screen->activeInHierarchy();
  };
  const bool won = shown("fightWon");
  if (!won && !shown("fightLost")) return;
  specialEndSeen_ = true;
  (won ? wins_ : fails_) += 1;
  if (events_ == nullptr) return;
  const PlayerController* player = PlayerController::Instance;
  engine::Json event{{"level", levelPlaying_},
                     {"kind", levels->isBonusLevel ? "bonus" : "fight"},
                     {"result", won ? "win" : "fail"},
                     {"value", player != nullptr ? player->myValue : 0},
                     {"money", data.Money()}};
  for (const PlayerController* runner : world_.scene.FindObjectsOfType<PlayerController>())
    if (runner->isFakePlayer) event["opponentValue"] = runner->myValue;
  events_->Write("autopilot", std::move(event));
}

void Autopilot::TapWhatAPersonWould(float seconds) {
  engine::Scene& scene = world_.scene;
  tapCooldown_ = std::max(0.f, tapCooldown_ - seconds);
  const Core::GameData* data = Core::CORE::Data;
  const bool preGame = data != nullptr && data->GameState() == Core::GameStates::PreGame;
  const bool playing = data != nullptr && Core::IsPlaying(data->GameState());

  // Views of names that outlive this glance: the constants, the controls' own names (nothing
  // here changes the scene before the tap) and `upgrade`.
  std::vector<std::string_view>& candidates = candidates_;
  candidates.assign(kTapOrder.begin(), kTapOrder.end());
  if (!playing) {
    scene.FindObjectsOfType(controls_);
    for (const engine::Selectable* control : controls_) {
      const std::string& name = control->gameObject().name();
      if (HasPlainWayWord(name) && std::find(candidates.begin(), candidates.end(), name) == candidates.end())
        candidates.push_back(name);
    }
  }
  // Before play, the upgrades the money pays for, one tap at a time; play once none is left.
  std::string upgrade;
  if (preGame) {
    // (The first level's menu shows no upgrades: then it plays.)
    upgrade = UpgradeToBuy();
    candidates.push_back(upgrade.empty() || !CanTap(scene, upgrade) ? std::string_view(kPlayButton)
                                                                    : std::string_view(upgrade));
  }

  // Every control's reaction clock runs each frame, so the first that is ready in the order wins.
  std::map<std::string, float, std::less<>> seen;
  const std::string_view* ready = nullptr;
  for (const std::string_view& name : candidates) {
    if (!CanTap(scene, name)) continue;
    auto it = tappableFor_.find(name);
    const float held = (it != tappableFor_.end() ? it->second : 0.f) + seconds;
    seen[std::string(name)] = held;
    if (ready == nullptr && held >= desc_.reactionSeconds) ready = &name;
  }
  tappableFor_ = std::move(seen);
  if (ready == nullptr || tapCooldown_ > 0.f) return;
  const std::string name(*ready);
  if (TapByName(scene, name)) {
    tapCooldown_ = kTapCooldownSeconds;
    tappableFor_.erase(name);
  }
}

const std::vector<TrackThing>& Autopilot::ReadTrack(float playerZ, int playerValue) {
  using namespace Kavrin::Scripts::Main;
  using Kind = TrackThing::Kind;
  // Looking the scene over costs a pass over every component: it is done every few frames, and
  // the frames between read the same objects through checked references.
  if (sinceScan_ <= 0) {
    ScanScene();
    sinceScan_ = kFramesPerScan;
  }
  --sinceScan_;
  std::vector<TrackThing>& things = things_;
  things.clear();
  const auto near = [&](const engine::Component& c) {
    const float ahead = c.transform().position().z - playerZ;
    return ahead >= -kBesideReach && ahead <= desc_.lookAhead;
  };
  const auto at = [](const engine::Component& c, TrackThing t) {
    const glm::vec3 p = c.transform().position();
    t.x = p.x;
    t.z = p.z;
    return t;
  };
  for (const engine::Ref<EnemyNumberController>& ref : numbers_) {
    const EnemyNumberController* e = ref.get();
    if (e == nullptr || !e->gameObject().activeInHierarchy() || e->_isCollected || e->isOfferNumber ||
        e->isFightOfferNumber || !near(*e) || IsHeld(*e))
      continue;
    const int change = e->myValue();
    const int shortfall = NumberShortfall(desc_.margin, playerValue, change);
    const engine::GameObject* shield = e->shield.get();
    if (shield != nullptr && shield->activeInHierarchy() && e->isArmored() && !e->isPassable) {
      // A closed shield bounces the player back until shots open it, so it is a wall: its own
      // width (wider than the enemy), dodged when near. Farther off, staying behind it lets the
      // shots open it, worth it when the enemy behind is one to take.
      const glm::vec3 p = shield->transform().position();
      things.push_back({.kind = Kind::Obstacle,
                        .x = p.x,
                        .z = p.z,
                        .halfWidth = ShieldHalfWidth(*shield),
                        .worth = kClosedShieldWorth,
                        .forbidden = true,
                        .shortfall = std::max(shortfall, 0)});
      continue;
    }
    things.push_back(at(*e, {.kind = Kind::Number,
                             .halfWidth = kEnemyHalfWidth,
                             .valueChange = change,
                             .forbidden = shortfall > 0,
                             .shortfall = std::max(shortfall, 0)}));
  }
  for (const engine::Ref<SmallEnemyController>& ref : smallNumbers_) {
    const SmallEnemyController* e = ref.get();
    if (e == nullptr || !e->gameObject().activeInHierarchy() || e->isInTheStack || !near(*e) || IsHeld(*e)) continue;
    // Stacked numbers are added later, when the stack merges: only a mild pull or push now.
    things.push_back(
        at(*e, {.kind = Kind::Number, .halfWidth = kEnemyHalfWidth * 0.75f, .valueChange = e->myValue() / 2}));
  }
  for (const engine::Ref<EnemyMuxController>& ref : multipliers_) {
    const EnemyMuxController* e = ref.get();
    if (e == nullptr || !e->gameObject().activeInHierarchy() || e->_isCollected || !near(*e)) continue;
    things.push_back(at(*e, {.kind = Kind::Multiplier,
                             .halfWidth = kEnemyHalfWidth,
                             .valueChange = MultiplierChange(e->Data.myValue, playerValue)}));
  }
  for (const engine::Ref<MultiplierGateController>& ref : gates_) {
    const MultiplierGateController* g = ref.get();
    if (g == nullptr || !g->gameObject().activeInHierarchy() || !near(*g)) continue;
    bool forbidden = false;
    const float worth = GateWorth(*g, playerValue, forbidden);
    things.push_back(at(*g, {.kind = Kind::Gate,
                             .halfWidth = kGateHalfWidth,
                             .worth = worth,
                             .forbidden = forbidden,
                             .shortfall = forbidden ? HeldInt(static_cast<double>(g->Data.finishGateValue) -
                                                              static_cast<double>(playerValue))
                                                    : 0}));
  }
  const PlayerController* self = PlayerController::Instance;
  const int damage = std::max(self != nullptr ? self->myBulletValue : 1, 1);
  // A rolling ball does not shoot: nothing it meets opens for it.
  const int unopened = self != nullptr && self->isRuloActive ? kNeverOpens : 0;
  // Mortars and cages bump the player back until shots open them: walls, like closed shields,
  // whose shortfall is the hits still needed. Far off, staying behind one lets the shots open
  // it (a mortar then throws gifts ahead, a cage drops its number); near, it is dodged.
  for (const engine::Ref<Kavrin::MortarController>& ref : mortars_)
    if (const Kavrin::MortarController* m = ref.get(); m != nullptr && m->gameObject().activeInHierarchy() &&
                                                       m->transform().position().y > kMortarBumpsAboveY && near(*m))
      things.push_back(
          at(*m, {.kind = Kind::Obstacle,
                  .halfWidth = kMortarHalfWidth,
                  .worth = kBumpWorth,
                  .forbidden = true,
                  .shortfall = HeldInt(static_cast<double>(std::max(m->hitRequiredToBlast(), 0)) + unopened)}));
  for (const engine::Ref<Kavrin::InGameBlockHandler>& ref : blocks_)
    if (const Kavrin::InGameBlockHandler* b = ref.get();
        b != nullptr && b->gameObject().activeInHierarchy() && !b->isBroken() && near(*b))
      things.push_back(
          at(*b, {.kind = Kind::Obstacle,
                  .halfWidth = kBlockHalfWidth,
                  .worth = kBumpWorth,
                  .forbidden = true,
                  .shortfall = HeldInt(static_cast<double>(
                      (static_cast<long long>(std::max(b->myValue(), 0)) + damage - 1) / damage + unopened))}));
  // A rail not ridden yet (the ride uses its trigger up), from its start.
  for (const engine::ObjectRef& ref : rails_)
    if (const engine::GameObject* rail = ref.get(); rail != nullptr && rail->activeInHierarchy()) {
      const glm::vec3 p = rail->transform().position();
      if (p.z - playerZ < -kBesideReach || p.z - playerZ > desc_.lookAhead) continue;
      things.push_back({.kind = Kind::Gate, .x = p.x, .z = p.z, .halfWidth = kRailHalfWidth, .worth = kRailWorth});
    }
  for (const engine::ObjectRef& ref : walls_)
    if (const engine::GameObject* wall = ref.get(); wall != nullptr) {
      const glm::vec3 p = wall->transform().position();
      if (p.z - playerZ < -kBesideReach || p.z - playerZ > desc_.lookAhead) continue;
      things.push_back({.kind = Kind::Obstacle,
                        .x = p.x,
                        .z = p.z,
                        .halfWidth = kWallHalfWidth - kPlayerHalfWidth,
                        .worth = kWallStraddleWorth});
    }
  const bool rolling = self != nullptr && self->isRuloActive;
  for (const engine::ObjectRef& ref : rollFinishers_)
    if (const engine::GameObject* finisher = ref.get(); finisher != nullptr && finisher->activeInHierarchy()) {
      const glm::vec3 p = finisher->transform().position();
      if (p.z - playerZ < -kBesideReach || p.z - playerZ > desc_.lookAhead) continue;
      things.push_back({.kind = Kind::Gate,
                        .x = p.x,
                        .z = p.z,
                        .halfWidth = kRollFinisherHalfWidth,
                        .worth = rolling ? kRollFinisherWorth : kBadGateWorth});
    }
  // A pit's volume, from its near end to its far end: a wall that never opens.
  for (const engine::Ref<Kavrin::Deadzone>& ref : pits_) {
    const Kavrin::Deadzone* pit = ref.get();
    const auto* box = pit != nullptr ? pit->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
    if (box == nullptr || !pit->gameObject().activeInHierarchy()) continue;
    const glm::vec3 centre = pit->transform().position() + box->center();
    if (centre.y + 0.5f * box->size().y < 0.f) continue;  // below the road: only a fall meets it
    for (float dz = -0.5f * box->size().z; dz <= 0.5f * box->size().z; dz += kPitSampleUnits) {
      if (centre.z + dz - playerZ < -kBesideReach || centre.z + dz - playerZ > desc_.lookAhead) continue;
      things.push_back({.kind = Kind::Obstacle,
                        .x = centre.x,
                        .z = centre.z + dz,
                        .halfWidth = 0.5f * box->size().x + kSpinAllowance,
                        .worth = kBumpWorth,
                        .forbidden = true,
                        .shortfall = kNeverOpens});
    }
  }
  for (const engine::Ref<Kavrin::SCRIPTS::MAIN::BlockHandler>& ref : finishBlocks_)
    if (const Kavrin::SCRIPTS::MAIN::BlockHandler* b = ref.get();
        b != nullptr && b->gameObject().activeInHierarchy() && b->myValue > 0 && near(*b))
      things.push_back(at(*b, {.kind = Kind::FinishBlock,
                               .halfWidth = kFinishBlockHalfWidth,
                               .worth = kFinishBlockWorthPerValue * static_cast<float>(b->myValue)}));
  return things;
}

void Autopilot::ScanScene() {
  const engine::Scene& scene = world_.scene;
  const auto refs = [&scene](auto& list) { Collect(scene, list); };
  refs(numbers_);
  refs(smallNumbers_);
  refs(multipliers_);
  refs(gates_);
  refs(mortars_);
  refs(blocks_);
  refs(finishBlocks_);
  refs(pits_);
  // Rails and walls carry no component of their own: they are found by their tags.
  const auto tagged = [&scene](std::vector<engine::ObjectRef>& list, std::string_view tag, bool parent) {
    list.clear();
    for (engine::GameObject* object : scene.FindGameObjectsWithTag(tag)) {
      engine::Transform* t = parent ? object->transform().parent() : &object->transform();
      if (t == nullptr) continue;
      engine::GameObject* found = &t->gameObject();
      if (std::find_if(list.begin(), list.end(), [found](const engine::ObjectRef& r) { return r.get() == found; }) ==
          list.end())
        list.emplace_back(found);
    }
  };
  tagged(rails_, "RailTrigger", false);
  tagged(walls_, "Wall", true);  // the pair's root, on the centre line
  tagged(rollFinishers_, "RollFinisher", false);
}

void Autopilot::Steer(float frameSeconds) {
  PlayerController& player = *PlayerController::Instance;
  engine::Transform* body = player.body();
  const Kavrin::Tools::Player::PlayerMovementController* movement = player.player;
  if (body == nullptr || movement == nullptr) return;
  engine::Input& input = world_.input;
  const float width = static_cast<float>(input.screenWidth());
  const float height = static_cast<float>(input.screenHeight());
  if (!fingerDown_) {
    // A thumb goes down first and moves from the next frame on.
    fingerX_ = width * 0.5f;
    fingerY_ = height * kFingerStartHeight;
    input.QueueFingerDown(0, {fingerX_, fingerY_});
    fingerDown_ = true;
    return;
  }
  const SteerView view{.playerZ = player.transform().position().z,
                       .bodyX = body->localPosition().x,
                       .rootX = player.transform().position().x,
                       .clamp = movement->swipeClamp};
  // The body moves by frame time × pixels × sensitivity; the next frame's time is this one's
  // length scaled as the game's clock scales it.
  const float gameSeconds = frameSeconds * world_.time.timeScale();
  const float target = HumanTarget(ChooseSteerTarget(ReadTrack(view.playerZ, player.myValue), view, desc_.lookAhead),
                                   view.bodyX, gameSeconds);
  if (gameSeconds <= 0.f || movement->sensivity <= 0.f) return;
  float px = (target - view.bodyX) / (gameSeconds * movement->sensivity);
  px = std::clamp(px, -desc_.maxFingerStepPx, desc_.maxFingerStepPx);
  if (std::abs(px) < 0.01f) return;
  if (fingerX_ + px < kFingerEdgeMarginPx || fingerX_ + px > width - kFingerEdgeMarginPx) {
    // Out of room at the screen's edge: lift, and put the thumb back in the middle.
    LiftFinger();
    return;
  }
  fingerX_ += px;
  input.QueueFingerMove(0, {fingerX_, fingerY_});
}

void Autopilot::LiftFinger() {
  if (!fingerDown_) return;
  world_.input.QueueFingerUp(0, {fingerX_, fingerY_});
  fingerDown_ = false;
}

}  // namespace app
