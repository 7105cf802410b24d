// Autopilot: a driver that plays the real game headless the way a person would, from nothing
// but what the scene shows. Before each frame it
//   - taps the control a person would tap next (play in the main menu; after a level the plain
//     continue, claim or retry; every offer, revive and chest room declined), through the same
//     finger-honest tap as scripts (app/script_runner.h), and only once the control has been
//     tappable for a reaction time;
//   - while the level is played, keeps finger 0 down and moves it so the real swipe path
//     steers the body toward the best lane in a look-ahead window: numbers it can afford (value
//     after contact stays at least `margin`), helping gates and multipliers, the weakest finish
//     block and unridden rails; away from numbers it cannot afford and bad gates. Mortars, caged
//     numbers' blocks and closed shields are walls until shots open them: far off it stays
//     behind one it can open, near it dodges. The fire loop shoots whatever the lane holds.
// Decisions read only scene state, so a seed gives the same run every time. At every level end
// it writes one {"type":"autopilot","level":N,"result":"win"|"fail","value":myValue} event;
// the bonus and the fight level, which end on their own end screen while still in play, add
// "kind" ("bonus"|"fight"), "money" (after the pay-out) and, in a fight, "opponentValue", and
// it taps that screen's continue.
// With buysUpgrades it spends its money in the main menu before each level, on the cheapest
// upgrade it can pay for (AutopilotDesc). AutopilotDesc::Weaker is a weaker player: it sees
// less far ahead, acts on what it chose a moment ago, and now and then steers to the wrong side
// for a moment; its slips come from its own seeded source, not the game's.
// Left out: planning beyond the window (pipes, stairs and jumps are taken as they come; a wall
// holds the lane chosen before it), the shop's other tabs, several fingers.
#pragma once

#include "engine/scene/scene.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class EventLog;
class Selectable;
class World;
}  // namespace engine

namespace Kavrin {
namespace Core {
class GameData;
}
class Deadzone;
class InGameBlockHandler;
class MortarController;
namespace Scripts::Main {
class EnemyMuxController;
class EnemyNumberController;
class MultiplierGateController;
class SmallEnemyController;
}  // namespace Scripts::Main
namespace SCRIPTS::MAIN {
class BlockHandler;
}
}  // namespace Kavrin

namespace app {

struct AutopilotDesc {
  float lookAhead = 14.f;         // world units ahead of the player that count
  int margin = 1;                 // value the player keeps after touching a number
  float reactionSeconds = 0.35f;  // a control must be tappable this long before the tap
  float maxFingerStepPx = 30.f;   // pixels a thumb moves in one frame
  int stopAfterWins = 0;          // > 0: ask to quit at the first scene load after this many wins
  bool buysUpgrades = false;      // in the main menu, buy what the money pays for before play
  // The weaker player: the thumb follows the lane chosen this long ago ...
  float steerDelaySeconds = 0.f;
  // ... and, this many times a minute of play on average, it steers to the other side of the
  // track for lapseSeconds, whatever stands there.
  float lapsesPerMinute = 0.f;
  float lapseSeconds = 0.f;
  std::uint64_t seed = 1;  // of the slips

  // A player with a late reaction and an imperfect lane choice (docs/levels.md, the balance report).
  [[nodiscard]] static AutopilotDesc Weaker(std::uint64_t seed);
};

// One thing ahead on the track, as the steering sees it.
struct TrackThing {
  enum class Kind { Number, Multiplier, Gate, Obstacle, FinishBlock };
  Kind kind = Kind::Number;
  float x = 0.f;  // world centre across the track
  float z = 0.f;  // world position along the track
  float halfWidth = 0.7f;
  int valueChange = 0;     // Number/Multiplier: what contact adds to the player's value
  float worth = 0.f;       // Gate/Obstacle/FinishBlock: how much the autopilot wants it (< 0: avoid)
  bool forbidden = false;  // contact would end the run
  int shortfall = 0;       // forbidden numbers: value missing to afford it (shots may make it up)
};

struct SteerView {
  float playerZ = 0.f;
  float bodyX = 0.f;   // the body's sideways offset (local x under the root)
  float rootX = 0.f;   // the root's world x
  float clamp = 1.2f;  // the body's offset limit
};

// The body offset the autopilot steers to (within ±clamp): the candidate lane whose things in
// the window are worth most, nearer things weighing more; forbidden contact outweighs all, and
// when every lane holds some, the smallest shortfall (the fire loop may still make it up), then
// the farthest, is the least bad.
[[nodiscard]] float ChooseSteerTarget(const std::vector<TrackThing>& things, const SteerView& view, float lookAhead);

// The scoring's value arithmetic, taken in 64 bits and held inside int (a number of INT_MAX is a
// gain, never a wrapped loss): what touching a number of `change` with `value` leaves short of
// `margin` (0 or less when it is affordable), and a multiplier's change of the value.
[[nodiscard]] int NumberShortfall(int margin, int value, int change);
[[nodiscard]] int MultiplierChange(float percent, int value);

class Autopilot {
 public:
  Autopilot(engine::World& world, engine::EventLog* events, AutopilotDesc desc = {});

  // Before each frame, with its length: reads the scene, queues finger input, may tap.
  void BeforeFrame(double frameSeconds);
  // The app tells it about every scene (re)load.
  void OnSceneLoad();
  // True once stopAfterWins wins are done and the next level has loaded.
  [[nodiscard]] bool wantsQuit() const { return wantsQuit_; }
  [[nodiscard]] int wins() const { return wins_; }
  [[nodiscard]] int fails() const { return fails_; }

 private:
  void WatchLevelEnd();
  void WatchSpecialEnd(const Kavrin::Core::GameData& data);
  void TapWhatAPersonWould(float seconds);
  void Steer(float frameSeconds);
  // The weaker player's late and slipping thumb: the target it acts on this frame.
  [[nodiscard]] float HumanTarget(float chosen, float bodyX, float gameSeconds);
  [[nodiscard]] double NextUnit();  // in [0, 1), from the slips' own source
  // The upgrade button to tap now, when the money pays for one (empty when none).
  [[nodiscard]] std::string UpgradeToBuy() const;
  void LiftFinger();
  // What the steering sees this frame (kept in things_, so reading allocates nothing).
  [[nodiscard]] const std::vector<TrackThing>& ReadTrack(float playerZ, int playerValue);
  void ScanScene();

  engine::World& world_;
  engine::EventLog* events_;
  AutopilotDesc desc_;
  bool wasPlaying_ = false;
  bool specialEndSeen_ = false;
  int levelPlaying_ = 0;
  int wins_ = 0;
  int fails_ = 0;
  bool wantsQuit_ = false;
  bool fingerDown_ = false;
  float fingerX_ = 0.f;
  float fingerY_ = 0.f;
  std::map<std::string, float, std::less<>> tappableFor_;  // seconds each control has been tappable
  std::vector<std::string_view> candidates_;               // a glance's, kept so it allocates once
  std::vector<engine::Selectable*> controls_;
  float tapCooldown_ = 0.f;
  int sinceTapCheck_ = 0;
  float tapWait_ = 0.f;  // seconds since the last look at the screen
  // What stands on the track, from the last scan.
  int sinceScan_ = 0;
  std::vector<engine::Ref<Kavrin::Scripts::Main::EnemyNumberController>> numbers_;
  std::vector<engine::Ref<Kavrin::Scripts::Main::SmallEnemyController>> smallNumbers_;
  std::vector<engine::Ref<Kavrin::Scripts::Main::EnemyMuxController>> multipliers_;
  std::vector<engine::Ref<Kavrin::Scripts::Main::MultiplierGateController>> gates_;
  std::vector<engine::Ref<Kavrin::MortarController>> mortars_;
  std::vector<engine::Ref<Kavrin::InGameBlockHandler>> blocks_;
  std::vector<engine::Ref<Kavrin::SCRIPTS::MAIN::BlockHandler>> finishBlocks_;
  std::vector<engine::Ref<Kavrin::Deadzone>> pits_;  // dead zones at the road, not below it
  std::vector<engine::ObjectRef> rails_;             // ride triggers not used yet
  std::vector<engine::ObjectRef> walls_;             // wall pairs
  std::vector<engine::ObjectRef> rollFinishers_;     // where a rolling ball turns back
  std::vector<TrackThing> things_;
  // The weaker player: lanes chosen lately (play seconds, body offset), the slip under way.
  std::deque<std::pair<float, float>> chosen_;
  float playSeconds_ = 0.f;
  float lapseLeft_ = 0.f;
  float lapseTarget_ = 0.f;
  std::uint64_t slipState_ = 0;
};

}  // namespace app
