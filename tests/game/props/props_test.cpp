// The level props on their own side of the contacts: the pipe's world path and animation, the
// jump pads' compounding bounce, the chest key counted once, the collectable shop item's
// display and pick-up, the velocity changer's countdown, the dead zone, the ground's tiling and
// the opponent's name plate. Contacts run through the real physics with the player fixture.
#include "tests/game/player/contact_fixture.h"

#include "art/gate_templates.h"
#include "art/level_templates.h"
#include "art/prop_templates.h"
#include "core/settings_keys.h"
#include "level_objects/props/chest_key.h"
#include "level_objects/props/collectable_shop_item.h"
#include "level_objects/props/deadzone.h"
#include "level_objects/props/fake_player_name_handler.h"
#include "level_objects/props/ground_control.h"
#include "level_objects/props/in_game_jumper.h"
#include "level_objects/props/jumper_platform.h"
#include "level_objects/props/pipe_controller.h"
#include "level_objects/props/velocity_changer.h"
#include "player/animator.h"
#include "player/projectiles/pet_controller.h"

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
#include <string>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::Animator;
using ItemType = CollectableShopItem::ItemType;

// Fixture for the prop tests: the prop and level templates are registered and the player is
// halted. A test creates its prop with Spawn, which gives it a first frame out of the player's
// reach, then sets off the contact with Touch or calls the prop's component directly. Results are
// read from the component, the player, the store and the scene. Gate templates are not registered
// here; the one test that uses a gate does that itself.
class Props : public ContactFixture {
 protected:
  Props() {
    art::RegisterPropTemplates(world.scene);
    art::RegisterLevelTemplates(world.scene);
    Halt(player());
  }

  // A template instance away from the player, started.
  engine::GameObject& Spawn(const char* name) {
    engine::GameObject* object = world.scene.Instantiate(name);
    // Moved before the Step, so the prop's first frame runs at kAway and cannot already count as a
    // contact.
    object->transform().SetPosition(kAway);
    Step();
    return *object;
  }
};

// --- pipe ---

TEST_F(Props, PipePathIsItsPointsInWorldSpaceInOrderAndEntryTriggersItsAnimation) {
  // Instantiated by hand instead of through Spawn, because the path has to be checked from a
  // position of the test's own choosing.
  engine::GameObject* object = world.scene.Instantiate(art::kPipeTemplateName);
  const glm::vec3 placed{1.5f, 0.f, 30.f};
  object->transform().SetPosition(placed);
  Step();
  auto* pipe = object->GetComponent<PipeController>();
  const std::vector<glm::vec3> path = pipe->GetPipePath();
  ASSERT_EQ(path.size(), std::size(art::kPipePath));
  // The pipe is moved but not turned or scaled, so each world point is the placement plus the
  // template's point: a point at z 10, say, would come out at z 40.
  for (size_t i = 0; i < path.size(); ++i) EXPECT_EQ(path[i], placed + art::kPipePath[i]);

  // GetPipePath returns by value, so clearing the result must leave the pipe's own points as they
  // were for the next rider.
  pipe->GetPipePath().clear();  // riders get a copy
  EXPECT_EQ(pipe->followPosses.size(), path.size());
  pipe->AnimatePipe();
  // ConsumeTrigger reports whether the trigger was set and clears it, so a test can tell one
  // setting from the next.
  EXPECT_TRUE(pipe->pipeAnim->ConsumeTrigger("PipeMovement"));
}

// --- jump pads ---

struct PadCase {
  const char* templateName;
  // A callable, because the two pads have SetAnimation on different component types and the test
  // body has to work for both.
  std::function<void(engine::GameObject&)> use;
};

class JumpPads : public Props, public ::testing::WithParamInterface<PadCase> {};

// The factor applies to the current speed, not to the original one: 1 becomes 1.75 after the first
// use and 1.75 × 1.75 = 3.0625 after the second.
TEST_P(JumpPads, EveryUseSpeedsTheBounceUpByOnePointSevenFive) {
  engine::GameObject& pad = Spawn(GetParam().templateName);
  auto* animator = pad.GetComponentInChildren<Animator>(true);
  ASSERT_NE(animator, nullptr);
  GetParam().use(pad);
  EXPECT_FLOAT_EQ(animator->speed, 1.75f);
  EXPECT_TRUE(animator->ConsumeTrigger("isJump"));
  GetParam().use(pad);
  EXPECT_FLOAT_EQ(animator->speed, 1.75f * 1.75f);
  EXPECT_TRUE(animator->ConsumeTrigger("isJump")) << "every use sets it again";
  // A trigger is a flag and not a count: once consumed it stays off until the next use.
  EXPECT_FALSE(animator->ConsumeTrigger("isJump"));
}

// The last argument names each case after its template. GoogleTest accepts only letters, digits
// and underscores there and wants the names distinct, so a new pad's template name has to meet
// that too.
INSTANTIATE_TEST_SUITE_P(
    Props, JumpPads,
    ::testing::Values(PadCase{art::kInGameJumperTemplateName,
                              [](engine::GameObject& pad) { pad.GetComponent<InGameJumper>()->SetAnimation(); }},
                      PadCase{art::kJumperPlatformTemplateName,
                              [](engine::GameObject& pad) { pad.GetComponent<JumperPlatform>()->SetAnimation(); }}),
    [](const auto& info) { return std::string(info.param.templateName); });

TEST_F(Props, JumperPlatformThrowsThePlayerOntoItsTarget) {
  engine::GameObject& pad = Spawn(art::kJumperPlatformTemplateName);
  Touch(pad);
  // The target is a child position in world space, so it is read from the pad as it stands at the
  // contact.
  const glm::vec3 target = pad.GetComponent<JumperPlatform>()->targetPlatform->position();
  EXPECT_TRUE(player().isJumpState);
  Run(1.25, kFrame);
  EXPECT_FALSE(player().isJumpState);
  // The halted player does not run on after landing, so its root can be compared with the target
  // itself.
  EXPECT_NEAR(glm::length(player().transform().position() - target), 0.f, 1e-4f);
}

TEST_F(Props, AnOpenJumperGatesTrampolineThrowsThePlayerOntoTheRoadBeyond) {
  // This has to come before the Spawn of "JumperGate", as the fixture has registered only prop and
  // level templates.
  art::RegisterGateTemplates(world.scene);
  player().myValue = 50;  // enough for the template's gate: it opens the trampoline
  engine::GameObject& gate = Spawn("JumperGate");
  // Looked up among inactive objects as well, so a trampoline that had not opened would still be
  // found here and the failure would show at the jump instead.
  engine::GameObject* trampoline = world.scene.FindIncludingInactive("Trambolin");
  ASSERT_NE(trampoline, nullptr);
  Touch(*trampoline, &gate);
  ASSERT_TRUE(player().isJumpState);
  const glm::vec3 landing = world.scene.FindIncludingInactive("trampolineLanding")->transform().position();
  Run(1.25, kFrame);
  EXPECT_FALSE(player().isJumpState);
  EXPECT_NEAR(glm::length(player().transform().position() - landing), 0.f, 1e-4f);
  // Ties the landing point to the trampoline: it lies 8 units further along the road, so the check
  // above cannot pass with a landing on the spot.
  EXPECT_NEAR(landing.z - trampoline->transform().position().z, 8.f, 1e-4f);
}

// --- chest key ---

TEST_F(Props, ChestKeyTouchedTwiceIsCountedOnce) {
  // The key's status is stored under LastLevel + 1, the level shown to the player: 6 here, so the
  // lookup below uses 7.
  store.SetInt(Core::Keys::LastLevel, 6);
  engine::GameObject& key = Spawn("ChestKey");
  const int hapticsBefore = haptics();

  // Both of the player's "Player" colliders meet the key in one step.
  auto& rootBox =
      player().gameObject().AddComponent<engine::BoxCollider>(glm::vec3(0.8f, 1.f, 0.5f), glm::vec3(0.f, 0.5f, 0.f));
  // As a trigger the extra box reports overlaps without pushing anything, so it adds a second
  // contact and leaves the player where it is.
  rootBox.SetTrigger(true);
  Touch(key);
  EXPECT_EQ(StoredInt(Core::Keys::KeyStatus(7)), 1) << "keyed by the level number shown";
  // The difference counts pick-ups handled: two contacts that were both acted on would give 2.
  EXPECT_EQ(haptics() - hapticsBefore, 1);
  // The search includes inactive objects, so the key must have been removed from the scene and not
  // just hidden.
  EXPECT_EQ(world.scene.FindIncludingInactive("ChestKey"), nullptr) << "the key is gone";
  ASSERT_NE(world.scene.Find(art::kKeyCollectEffectTemplateName), nullptr);
  // Runs well past the effect's 2 s before the counter is read, so a second count arriving late
  // would be caught as well.
  Run(4.0, kFrame);
  EXPECT_EQ(StoredInt(std::string(Core::Keys::ChestKeyCounter)), 1);
  EXPECT_EQ(world.scene.Find(art::kKeyCollectEffectTemplateName), nullptr) << "the effect lasts 2 s";
}

TEST_F(Props, ChestKeyAtTheLastLevelCounterIsKeyedByTheLevelShownNotAWrappedOne) {
  // LastLevel 2147483647 plays as the last counter, level 2147483647; + 1 wrapped to the lowest int.
  store.SetInt(Core::Keys::LastLevel, std::numeric_limits<int>::max());
  Touch(Spawn("ChestKey"));
  // At the highest int the level shown stays at that value instead of going one up, so the status
  // belongs under max(). The second check makes sure that nothing was written under min(), where a
  // wrapped sum would have landed.
  EXPECT_EQ(StoredInt(Core::Keys::KeyStatus(std::numeric_limits<int>::max())), 1);
  EXPECT_EQ(StoredInt(Core::Keys::KeyStatus(std::numeric_limits<int>::min())), -12345);
}

TEST_F(Props, ChestKeyIgnoresAnythingButThePlayer) {
  engine::GameObject& key = Spawn("ChestKey");
  engine::GameObject& other = Object("Projectile");
  other.AddComponent<engine::Rigidbody>().isKinematic = true;  // two static triggers never meet
  // Raised by 0.6 so that the two volumes meet; the key must then tell by the object it met that
  // this is not the player.
  other.transform().SetPosition(key.transform().position() + glm::vec3(0.f, 0.6f, 0.f));
  Step(2);
  EXPECT_FALSE(key.GetComponent<ChestKey>()->isKeyGathered);
  EXPECT_EQ(StoredInt(Core::Keys::KeyStatus(1)), -12345);
}

// --- collectable shop item ---

class Collectable : public Props {
 protected:
  // Gives the shop two trails, two pets and two digit sets. Both sets start out as the player's
  // current one and differ in the second's positive material alone, so that field shows which set
  // is in use.
  Collectable() {
    data->trailTextures = {"TrailA", "TrailB"};
    data->allPets = {"Pet0", "Pet1"};
    data->allCharacterSets = {data->CharacterData, data->CharacterData};
    data->allCharacterSets[1].positiveMaterial = "SkinOne";
  }
  CollectableShopItem& Item(ItemType type, int id) {
    engine::GameObject& object = Spawn("CollectableItem");
    auto* item = object.GetComponent<CollectableShopItem>();
    // Called after Spawn's frame, so the item is already started when it learns what it displays.
    item->SetCollectableItemData(id, type);
    return *item;
  }
  // The trail the player wears: the first child of the first trail parent. The test reads it to
  // see that the picked-up trail reached the player and not just the item's own display.
  [[nodiscard]] engine::GameObject& InGameTrail() const {
    return player().trailParents[0]->transform().GetChild(0)->gameObject();
  }
};

TEST_F(Collectable, TrailOneShowsTextureZeroAndEquipsTrailOneOnPickUp) {
  CollectableShopItem& item = Item(ItemType::Trail, 1);
  EXPECT_TRUE(item.trailObject.get()->activeSelf());
  EXPECT_FALSE(item.skinObject.get()->activeSelf());
  // Trail ids are one ahead of the texture list: id 1 shows entry 0, "TrailA". Skins are
  // different, as id 1 there means entry 1 of the sets.
  EXPECT_EQ(item.trailTR.get()->mainTexture.name, "TrailA");
  engine::GameObject& itemObject = item.gameObject();

  Touch(itemObject);
  EXPECT_TRUE(ui->isCollectablePanel) << "the level end offers it";
  EXPECT_TRUE(InGameTrail().activeSelf());
  EXPECT_EQ(InGameTrail().GetComponent<engine::TrailRenderer>()->mainTexture.name, "TrailA");
  EXPECT_EQ(player().pickUpParticle->playCount, 1);
  EXPECT_EQ(world.scene.FindIncludingInactive("CollectableItem"), nullptr);
}

TEST_F(Collectable, SkinPickUpSwapsThePlayersDigitSet) {
  CollectableShopItem& item = Item(ItemType::Skin, 1);
  EXPECT_TRUE(item.skinObject.get()->activeSelf());
  Touch(item.gameObject());
  // Set 1 is the one whose material was changed to "SkinOne", so finding it in CharacterData
  // proves that the swap took the set of that id.
  EXPECT_EQ(data->CharacterData.positiveMaterial, "SkinOne");
}

TEST_F(Collectable, PetShowsItsModelAndPickUpMakesItThePlayersPet) {
  CollectableShopItem& item = Item(ItemType::Pet, 1);
  engine::GameObject* display = item.petObject.get();
  ASSERT_TRUE(display->activeSelf());
  // Exactly one model may hang under the display, and it sits at the display's own origin with no
  // offset.
  ASSERT_EQ(display->transform().childCount(), 1);
  EXPECT_EQ(display->transform().GetChild(0)->localPosition(), glm::vec3(0.f));
  Touch(item.gameObject());
  EXPECT_TRUE(player().isPetActive);
  EXPECT_TRUE(ui->isCollectablePanel);
}

TEST_F(Collectable, AnIdBeyondTheListsLogsAndShowsNothingOfIt) {
  // The capture has to exist before Item is called, because the unknown id is logged while the
  // item's data is being set.
  engine::LogCapture logs;
  // Id 9 lies far beyond the two trail textures. It has to be turned away with a log entry instead
  // of being used as an index.
  CollectableShopItem& item = Item(ItemType::Trail, 9);
  EXPECT_TRUE(logs.Has("COLLECTABLE_ITEM_UNKNOWN"));
  EXPECT_EQ(item.trailTR.get()->mainTexture.name, "");
}

// --- velocity changer ---

struct MoveCase {
  // Seconds of movement allowed. In the first case, 0.5 s at speed 2 gives 1 unit, and the rest of
  // the 2 s run adds nothing.
  float changeTime;
  // In the second case the 5 s limit is longer than the run, so the run decides: 2 s at speed 2
  // gives 4 units.
  float expectedDistance;
};

class VelocityChangers : public Props, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(VelocityChangers, MovesAlongItsDirectionUntilItsTimeRunsOutThenStays) {
  engine::GameObject& object = Spawn(art::kVelocityChangerTemplateName);
  auto* mover = object.GetComponent<VelocityChanger>();
  mover->targetDir = {0.f, 0.f, 1.f};
  mover->speed = 2.f;
  mover->changeTime = GetParam().changeTime;
  // Taken after the settings above and after Spawn's frame, so any movement in that first frame is
  // left out of the distance.
  const glm::vec3 start = object.transform().localPosition();
  Run(2.0, kFrame);
  // The tolerance is one frame of movement, 2 / 64 = 0.03125, because the countdown may run out in
  // the middle of a frame, plus a little for rounding.
  EXPECT_NEAR(object.transform().localPosition().z - start.z, GetParam().expectedDistance, 2.f / 64.f + 1e-4f);
  EXPECT_EQ(object.transform().localPosition().x, start.x);
}

INSTANTIATE_TEST_SUITE_P(Props, VelocityChangers, ::testing::Values(MoveCase{0.5f, 1.f}, MoveCase{5.f, 4.f}));

TEST_F(Props, VelocityChangerAtZeroNeverMoves) {
  engine::GameObject& object = Spawn(art::kVelocityChangerTemplateName);
  // The time is used up from the start, so not even one frame of movement is allowed; hence the
  // exact comparison below.
  object.GetComponent<VelocityChanger>()->changeTime = 0.f;
  const glm::vec3 start = object.transform().localPosition();
  Run(1.0, kFrame);
  EXPECT_EQ(object.transform().localPosition(), start);
}

// --- dead zone ---

TEST_F(Props, DeadZoneFailsTheLevelOfAFallingPlayer) {
  engine::GameObject& zone = Spawn(art::kDeadzoneTemplateName);
  engine::GameObject& shot = Object("Projectile");
  shot.AddComponent<engine::Rigidbody>().isKinematic = true;
  shot.transform().SetPosition(kAway + glm::vec3(0.f, -3.f, 0.f));  // something else falls in first
  Step(2);
  // The shot is inside the zone's volume by now, so a zone that reacted to everything would
  // already have failed the level.
  EXPECT_EQ(StateChangesTo(Core::GameStates::Fail), 0);
  // The zone's volume lies 3 below its object: under the player's feet once it falls.
  zone.transform().SetPosition(player().transform().position() + glm::vec3(0.f, 3.f, 0.f));
  Step(2);
  // Exactly one change over the two frames: staying in the zone must not fail the level again.
  EXPECT_EQ(StateChangesTo(Core::GameStates::Fail), 1);
  EXPECT_EQ(movement().rb->velocity, glm::vec3(0.f)) << "the fail feedback stops the player";
}

// --- ground ---

TEST_F(Props, GroundRepeatsItsTextureEveryNineUnitsWithAPrivateMaterial) {
  auto shared = std::make_shared<engine::Material>();
  shared->mainTexture = "Ground";
  engine::GameObject* grounds[2];
  for (int i = 0; i < 2; ++i) {
    grounds[i] = world.scene.Instantiate(art::kGroundTemplateName);
    // The scale is set before the Step because the ground works out its tiling from it when it
    // starts: 18 / 9 = 2 repeats and 4.5 / 9 = 0.5.
    grounds[i]->transform().SetLocalScale({3.f, 0.2f, i == 0 ? 18.f : 4.5f});
    // Both grounds get the same material on purpose. If the tiling were written to it, the second
    // ground would overwrite the first one's and the two checks could not both hold.
    grounds[i]->GetComponent<engine::MeshRenderer>()->sharedMaterials = {shared};
  }
  Step();
  const engine::Material& first = grounds[0]->GetComponent<engine::MeshRenderer>()->material();
  const engine::Material& second = grounds[1]->GetComponent<engine::MeshRenderer>()->material();
  EXPECT_EQ(first.mainTextureScale, glm::vec2(0.f, 2.f));
  EXPECT_EQ(second.mainTextureScale, glm::vec2(0.f, 0.5f));
  EXPECT_EQ(shared->mainTextureScale, glm::vec2(1.f)) << "the shared material is left alone";
}

// --- name plate ---

TEST_F(Props, NamePlateFillsItsDisplaysAndTheOfferPlateInvites) {
  engine::GameObject& plateObject = Spawn(art::kFakePlayerNamePlateTemplateName);
  auto* plate = plateObject.GetComponent<FakePlayerNameHandler>();
  // The first plate is a world object, so its name goes to a TextMesh and its flag to the material
  // of a mesh.
  plate->SetUI("flag_tr", "Deniz");
  EXPECT_EQ(plate->myName, "Deniz");
  EXPECT_EQ(plate->myOfferText, "") << "only an offer plate invites";
  EXPECT_EQ(plate->myNameDisplay.get()->GetComponent<engine::TextMesh>()->text, "Deniz");
  EXPECT_EQ(plate->myFlagDisplay.get()->GetComponent<engine::MeshRenderer>()->material().mainTexture, "flag_tr");

  // An offer plate on the interface: its displays are a UI image and labels.
  engine::GameObject& offer = world.scene.CreateObject("offerPlate");
  // The three children are in place before the component is added, and no frame runs between that
  // and SetUI, so the plate has to find its displays without waiting for one.
  world.scene.CreateObject("myFlag", &offer.transform()).AddComponent<engine::Image>();
  world.scene.CreateObject("myName", &offer.transform()).AddComponent<engine::Label>();
  world.scene.CreateObject("myOfferText", &offer.transform()).AddComponent<engine::Label>();
  auto& offerPlate = offer.AddComponent<FakePlayerNameHandler>();
  // Set before SetUI, which decides by it whether to build the invitation from the name: "Oz"
  // becomes "Oz INVITES you to a duel".
  offerPlate.isOffer = true;
  offerPlate.SetUI("flag_jp", "Oz");
  EXPECT_EQ(offerPlate.myOfferText, "Oz INVITES you to a duel");
  EXPECT_EQ(offerPlate.myFlagDisplay.get()->GetComponent<engine::Image>()->sprite, "flag_jp");
  EXPECT_EQ(offerPlate.myOfferTextDisplay.get()->GetComponent<engine::Label>()->text, "Oz INVITES you to a duel");
}

}  // namespace
}  // namespace Kavrin::Testing
