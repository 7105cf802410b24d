// PlayerController: the player's number on its root object. It owns the value model — the
// number (`myValue`, below zero ends the run), the value each shot carries, the time between
// shots (`fireRate`) and the life of a shot (`range`) — drives the forward run every frame,
// runs the fire loop, switches the roll-mode presentation, and offers the small operations
// gates, shop, upgrades and collectables call.
//
// Template layout the controller expects (art/player_templates.h builds it):
//   root      PlayerController, PlayerMovementController (speed, steering), Rigidbody (it
//             gathers the contacts below it), TouchInput (disabled = no steering)
//     body    first child: steered sideways, spun on pickups, punch-scaled on value changes;
//             the trigger box tagged "Player", numbersTransform > digitsTransform, ruloParent,
//             trail parents, spawnPoint, effects
//     pet, stack, clean-up volume, finish camera
// Everything a bare player lacks (tests build one without a body or movement controller) is
// skipped quietly; only a fire loop with nothing to fire says so, once.
//
// Also here, filled in by the run's other pieces: the digit display (SetMeshNumber and the
// pipe animation of the digit slots), the contacts, the special moves and the level end.
// The fight opponent (isFakePlayer) runs the same code with its own number; what only the real
// player may do — vibrate, move the clean-up volume, end the level, decide the fight — is
// skipped for it: a run of its own that ends below zero just stops and collapses.
// Leaves out: the fight opponent's decisions beyond its random steering loop.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"
#include "player/digit_rig.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace Kavrin::Tools::Player {
class PlayerMovementController;
}
namespace Kavrin::Core {
struct CharacterData;
}

namespace Kavrin {
class InGameJumper;
class JumperPlatform;
}  // namespace Kavrin
namespace Kavrin::SCRIPTS::MAIN {
class GateHandler;
}

namespace Kavrin::Scripts::Main {

class EnemyMuxController;
class EnemyNumberController;
class FeedbackSequence;
class MultiplierGateController;
class NumberStackController;
class PetController;

class PlayerController : public engine::Component, public DigitRig {
 public:
  static inline PlayerController* Instance = nullptr;  // the real player of this scene

  // The value model; the first four are read and written directly by gates, offers and levels.
  int myValue = 0;                   // below zero ends the run
  int myBulletValue = 0;             // value each shot carries
  float fireRate = 0.3f;             // seconds between shots (template value; upgrades and gates move it)
  float range = 1.5f;                // seconds a shot lives
  int gainMoneyContainer = 0;        // money picked up this level
  engine::ObjectRef lastMultiplier;  // pass trigger of the last combo finish piece reached

  // --- template (the digit slots are the DigitRig's) ---
  engine::Transform* numbersTransform = nullptr;  // shifted by bumps, moved by pipes
  std::vector<engine::GameObject*> trailParents;  // child 0 in-game trail, child 1 shop-preview marker
  NumberStackController* stack = nullptr;
  FeedbackSequence* feedbackPlayer = nullptr;  // played when the run ends
  engine::ParticleSystem* pickUpParticle = nullptr;
  engine::ParticleSystem* bumpParticle = nullptr;  // its object also carries a FeedbackSequence
  std::string projectilePrefab;                    // pooled template of a shot
  std::string moneyCollectPrefab;
  std::string moneyPrefab;
  std::string moneyBonusPrefab;
  std::string bonusConvertMoneyPrefab;
  // Our engine clones by template only: the shop-preview trails are built from this template
  // where trail parent child 1 stands.
  std::string trailPreviewPrefab;
  engine::GameObject* bestValuePrefab = nullptr;              // the best-value badge
  engine::GameObject* spawnPoint = nullptr;                   // where shots appear
  engine::GameObject* garbageCollector = nullptr;             // clean-up object kept behind the player
  engine::GameObject* ruloParent = nullptr;                   // roll mode: the ball's parent
  engine::GameObject* ruloMesh = nullptr;                     // the rolling mesh
  engine::GameObject* ruloTrail = nullptr;                    // the ball's trail
  Tools::Player::PlayerMovementController* player = nullptr;  // its speed is the forward speed
  engine::GameObject* finishCamera = nullptr;
  bool isFakePlayer = false;  // the fight level's computer-driven opponent
  // The digit set this runner wears (GameData.allCharacterSets); -1: the one the shop selected.
  // The opponent wears its own, or characterSetIfTaken when the player wears that one.
  int characterSet = -1;
  int characterSetIfTaken = -1;

  // --- runtime ---
  bool _isFailed = false;           // the value went below zero (set once)
  bool _isOfferPackUsed = false;    // an offer pack set the start or bullet value
  engine::SequenceHandle _fireCor;  // the fire loop; see fireLoopStarted()
  engine::SequenceHandle _fakeCor;  // the opponent's steering loop
  engine::TweenHandle _punchTween;
  engine::TweenHandle climbTween;
  bool isInFinish = false;
  bool isUsedRevive = false;
  bool _isReviveShown = false;
  float vibrationTimer = 0.f;  // since the last hit vibration
  float vibrationRate = 0.25f;
  bool isJumpState = false;  // jump, climb or pipe exit: no forward drive, no shots
  bool isRailState = false;
  bool isPetActive = false;
  bool isPipeState = false;  // inside a pipe: no forward drive, no shots
  bool isRuloActive = false;
  // The presentation for the current roll setting is applied; starts true so nothing switches
  // before the first toggle.
  bool isChangeSettingsActvated = true;
  bool isTextureChangeSettingsActivated = true;  // the roll trail's grow animation has started
  int activeDigitCount = 2;                      // characters shown, money symbol included
  std::vector<engine::ObjectRef> tmpTrailList;   // shop-preview trail clones
  float textureOffset = 0.f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // --- value model and firing ---
  // 0 start value, 1 fire rate, 2 range, 3 bullet value, from the stored upgrade levels.
  void UpgradeValuesSet(int ID);
  void StartFire();
  void StopFire();
  // Only the fire loop of StartFire (into _fireCor): no pet, no animation, no multishot rate;
  // what a revive restarts.
  void StartFireLoop();
  // A gate power: "range" adds amount/100 s, "fire rate" takes amount/80 s off; both are then
  // held to their gate limits.
  void SetStatus(float amount, const std::string& type);
  void IncreaseValue(int amount);
  void SetTurnRotation(float xVal);
  void SetProjectileHaptic();
  void UpdateTrails(int trailID);
  void SetShopTrails(bool status, int trailID);
  void SetActivePet(int petIndex);
  void SetPickupParticle();
  [[nodiscard]] bool GetJumpState() const { return isJumpState; }
  [[nodiscard]] bool GetPipeState() const { return isPipeState; }
  // The fire loop has been started at least once this level (the original kept the
  // coroutine handle for that; our Stop empties handles, so the fact is kept apart).
  [[nodiscard]] bool fireLoopStarted() const { return fireLoopStarted_; }
  // Steering on or off: enables or disables the TouchInput on this object.
  void SetSteering(bool on);
  // The real player's place in the fight level: value 0 like its opponent, the tighter swipe
  // clamp and the centre of its half of the arena. Start does it when the fight level is
  // already built; the level manager when the fight level replaces the level later.
  void TakeFightLane();
  // The body: the root's first child (null for a bare player).
  [[nodiscard]] engine::Transform* body() const;
  // World y of the root on the road: where it stood when the scene started. Moves that lift
  // the player (pipe glide, stair drop) bring it back down to this height.
  [[nodiscard]] float roadHeight() const { return roadHeight_; }

  // --- digit display ---
  void SetMeshNumber();
  void RotateDigits(engine::Transform& digit);
  void RevertDigitsToNormal(const std::vector<float>& previousPosX);

  // --- contacts (player_controller_contacts.cpp) ---
  // The outcome for the other collider's tag, from the table of contact outcomes.
  void OnTriggerEnter(engine::Collider& other) override;
  // Leaving a wall gives steering back; leaving a rail ends the ride.
  void OnTriggerExit(engine::Collider& other) override;
  // Starts the stack's merge as a sequence on this player.
  void CollectStackedNumbers();
  // The sideways bounce off mortars and in-game blocks.
  void Bump(engine::Collider& other);
  // The best-value reward at the finish line (player_controller_finish_contacts.cpp): a new best
  // "BestPR" shows the badge, and a coin flies to the money counter worth Best_Value_MoneyAmount.
  void CheckHighValue();

  // --- special moves (player_controller_moves.cpp) ---
  // Roll mode on or off; the next frame switches the presentation (two calls in one frame
  // cancel out). Evolve2Normal is the same toggle.
  void Evolve2Roll();
  void Evolve2Normal();
  // Up `stairCount` stairs of 0.15 × 0.15 in 0.05 s each (climbTween), the body to its side
  // of the stairway, steering off.
  void ClimbTheStairs(int stairCount);
  // Called right after the climb: one jump down to the road (roadHeight) past the top stair,
  // when the climb ends; steering back on landing. The stairway ground of a completed
  // staircase calls it with 0 where its climber runs off the ground's end.
  void DropBackToRoad(int stairCount);
  void KillClimbTween();
  // Brakes to a standstill in 0.1 s (the body stops at once) and stops both fire loops.
  void StopChar();
  // The collapse animation; the seventh skin also darkens.
  void DropPlayer();
  // Digits up to `jumpPower` in 0.7 s, then down to their rest in 0.7 s; the characters
  // stand still in the air.
  void InGameJumperSystem(bool isGoingUp, float jumpPower);
  // Along `path` at 8 units a second with the slots in one spinning column, then a 2.5 s
  // dancing glide out of the hidden `pipe`. isPipeState and steering off are the caller's.
  void PipeMovement(const std::vector<glm::vec3>& path, engine::GameObject* pipe);

  // --- level end ---
  void CollideFinishGate(float gateval, MultiplierGateController* gate);
  void LevelEndFeedback();
  void LevelFailFeedback();
  void RevivePlayer();
  void PackOffer(int id, int amount);
  // End of the bonus level and of a won fight: a hop, then 50 coins fly to the money counter
  // sharing BonusLevel_Given_Percent of the value (a remainder below 50 coins is not paid).
  void BonusLevelConvertMoney();

  // Gate limits of fireRate and range, and the multishot offer's delay.
  static constexpr float kMultiShotFireRate = 0.1f;
  static constexpr float kFireRateMin = 0.05f;
  static constexpr float kFireRateMax = 2.f;
  static constexpr float kRangeMin = 0.4f;
  static constexpr float kRangeMax = 5.f;

 private:
  void Fire(int& shotCounter);
  // The digit set SetMeshNumber draws with (characterSet, else the selected one).
  [[nodiscard]] const Core::CharacterData& WornCharacterData() const;
  void ApplyRollPresentation();
  [[nodiscard]] PetController* Pet() const;
  [[nodiscard]] engine::Steps FakePlayerSteering();

  // --- special moves (player_controller_moves.cpp) ---
  // The end of the pipe path: the glide out, the slots back to `slotsX`.
  void LeavePipe(const engine::ObjectRef& pipe, const std::vector<float>& slotsX);
  // A closed door holds the number where it stands: a pipe's ride ends there and its glide
  // carries it no further forward (it still lands on the road).
  void StopPipeAtDoor();
  void LandInGameJump();
  // The animators of the digit characters (the direct children of digitsTransform).
  void SetDigitAnimators(bool on);

  // --- contacts, one per tag: numbers and obstacles (player_controller_contacts.cpp) ---
  void OnEnemyNumber(engine::Collider& other);
  void OnEnemyMux(engine::Collider& other);
  void OnSmallEnemyNumber(engine::Collider& other);
  void OnJumperGate(engine::Collider& other);
  void OnShield(engine::Collider& other);
  void OnEraser(engine::Collider& other);
  void OnRollFinisher(engine::Collider& other);
  // the finish, bonus, fight and money (player_controller_finish_contacts.cpp)
  void OnFinishBlock(engine::Collider& other);
  void OnFinishGate(engine::Collider& other);
  void OnFinish(engine::Collider& other);
  void OnFinishBonus(engine::Collider& other);
  void OnFightFinish(engine::Collider& other);
  void OnMoney(engine::Collider& other);
  // the ones that start a move (player_controller_moves.cpp)
  void OnWall(engine::Collider& other);
  void OnJumperPlatform(engine::Collider& other);
  void OnInGameJumper(engine::Collider& other);
  void OnRailTrigger(engine::Collider& other);
  void OnPipe(engine::Collider& other);
  void LeaveRail(engine::GameObject& railTrigger);
  // the recurring reactions (player_controller_contacts.cpp)
  void BounceBack();
  // Re-parents a collected number under the body (its Collect follows, then a redraw).
  void Adopt(engine::GameObject& collected);
  void PunchBody(bool resetScale);
  void PlayBumpParticle();
  // Tweens the movement controller's speed; a new one replaces the running one, so a bounce
  // never drives the player on after a stop.
  engine::TweenHandle TweenSpeed(float to, float seconds);

  // --- level end (player_controller_level_end.cpp) ---
  [[nodiscard]] bool ReviveRuleHolds() const;
  // Past the finish line, whatever ended the run (a block, a spent value, a closed door): the
  // shop item picked up on the track is offered, else the revive on its levels, else the level
  // ends — won, or lost when the value is below zero.
  void EndRunInFinish();
  // Shots fly past the finish line only in the combo finish; before it, always.
  [[nodiscard]] bool MayShootHere() const;
  // Past the line of a combo finish without club gates every shot costs one.
  [[nodiscard]] bool ShotsSpendValue() const;
  // Up to world y 4 and down to 1 (the winner's hop); returns the landing.
  engine::TweenHandle Hop();
  // The pickup's turn of the number (SetPickupParticle).
  void SpinNumber(engine::Transform& spun);
  [[nodiscard]] engine::Steps SpawnBonusEndMoney(int targetValue);
  // The fight end panel with one of its screens: child 1 won, child 2 lost.
  static void ShowFightEndScreen(int screen);

  bool fireLoopStarted_ = false;
  bool warnedNoProjectile_ = false;
  float roadHeight_ = 0.f;
  engine::TweenHandle turnTween_;   // the roll ball's running turn, toward turnSide_
  engine::TweenHandle pickupSpin_;  // the number's running pickup turn, at pickupSpinDegrees_ about y
  float pickupSpinDegrees_ = 0.f;
  float turnSide_ = 0.f;
  engine::TweenHandle speedTween_;                      // see TweenSpeed
  engine::TweenHandle bumpTween_;                       // the body's sideways move of a running bump
  engine::Ref<SCRIPTS::MAIN::GateHandler> closedDoor_;  // the finish door the run stopped at
  engine::TweenHandle pipeRide_;                        // the path through the tube
  engine::TweenHandle pipeGlide_;                       // the glide out, forward
  engine::ObjectRef pipeRidden_;                        // the tube of the ride
  std::vector<float> pipeSlotsX_;                       // the slots' x before the ride
  bool runEnded_ = false;                               // the run has ended (until a revive): later ends are ignored
  engine::SequenceHandle bonusEndMoney_;                // the coin sequence of BonusLevelConvertMoney
};

}  // namespace Kavrin::Scripts::Main
