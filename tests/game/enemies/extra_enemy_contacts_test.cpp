// The player running into the built templates by their tags: a multiplier enemy scales the
// value by its stored (possibly unclamped) percentage and is adopted, a small enemy goes into
// the stack and reaches the value only when the stack merges, and mortars and intact blocks
// bump the player while a broken block lets it through.
#include "art/enemy_extra_templates.h"
#include "level_objects/blocks/in_game_block_handler.h"
#include "level_objects/enemies/enemy_mux_controller.h"
#include "level_objects/enemies/mortar_controller.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "player/projectiles/number_stack_controller.h"
#include "tests/game/player/contact_fixture.h"

#include "engine/physics/physics.h"

#include <gtest/gtest.h>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::EnemyMuxController;
using Scripts::Main::SmallEnemyController;

class ExtraContacts : public ContactFixture {
 protected:
  ExtraContacts() {
    data->EnemyData = art::MakePlaceholderCharacterData("Enemy");
    art::RegisterEnemyExtraTemplates(world.scene);
  }
  // The template built away from the player and started; its controller T.
  template <class T>
  T& Spawn(const char* templateName) {
    engine::GameObject* root = world.scene.Instantiate(templateName);
    root->transform().SetPosition(kAway);
    Step();
    T* found = root->GetComponent<T>();
    return found != nullptr ? *found : *root->GetComponentInChildren<T>(true);
  }
  // Runs into `target`, moving the level object it belongs to.
  void RunInto(engine::Component& target) {
    engine::Transform* parent = target.transform().parent();
    Touch(target.gameObject(), parent != nullptr ? &parent->gameObject() : nullptr);
  }
};

TEST_F(ExtraContacts, MultiplierUsesTheStoredPercentageEvenBeyondTheClamp) {
  struct Case {
    int secondHit;  // within the redraw throttle, so never clamped
    int expected;
  };
  for (const Case& c : {Case{0, 30}, Case{10, 31}}) {
    SCOPED_TRACE(c.secondHit);
    auto& mux = Spawn<EnemyMuxController>(art::kMuxTemplate);
    mux.Data.myValue = 195.f;
    mux.IncreaseMyValue(10);  // redrawn: 201
    if (c.secondHit != 0) mux.IncreaseMyValue(c.secondHit);
    player().myValue = 10;
    RunInto(mux);
    EXPECT_EQ(player().myValue, c.expected);  // x3.01 → 30, x3.11 → 31
    EXPECT_EQ(mux.transform().parent(), &body()) << "adopted";
    Run(0.3, 1.0 / 60.0);
    EXPECT_FALSE(mux.gameObject().activeSelf()) << "collected";
  }
}

TEST_F(ExtraContacts, DivisorCutsTheValue) {
  auto& mux = Spawn<EnemyMuxController>(art::kMuxFinishLineTemplate);  // /2
  player().myValue = 9;
  RunInto(mux);
  EXPECT_EQ(player().myValue, 4);
}

TEST_F(ExtraContacts, SmallEnemyWaitsInTheStackUntilTheMerge) {
  auto& small = Spawn<SmallEnemyController>(art::kSmallEnemyTemplate);
  small.myValue() = 7;
  player().myValue = 10;
  RunInto(small);
  EXPECT_EQ(player().myValue, 10) << "not added at once";
  EXPECT_TRUE(small.isInTheStack);
  ASSERT_EQ(player().stack->stackedNumbers.size(), 1u);
  EXPECT_EQ(player().stack->stackedNumbers.front().get(), &small);
  EXPECT_FALSE(small.gameObject().GetComponent<engine::Collider>()->enabled());
  Run(0.6, 1.0 / 60.0);
  EXPECT_TRUE(world.tweens.IsTweening(small.gameObject())) << "bobbing in the stack";
  player().CollectStackedNumbers();
  Run(0.5, 1.0 / 60.0);
  EXPECT_EQ(player().myValue, 17);
}

TEST_F(ExtraContacts, MortarAndIntactBlockBumpTheBrokenBlockDoesNot) {
  struct Case {
    const char* templateName;
    bool breakFirst;
    bool bumped;
  };
  for (const Case& c : {Case{art::kMortarTemplate, false, true}, Case{art::kInGameBlockTemplate, false, true},
                        Case{art::kInGameBlockTemplate, true, false}}) {
    SCOPED_TRACE(std::string(c.templateName) + (c.breakFirst ? " broken" : ""));
    engine::GameObject* root = world.scene.Instantiate(c.templateName);
    root->transform().SetPosition(kAway);
    Step();
    if (c.breakFirst) root->GetComponent<InGameBlockHandler>()->SetValue(1000);
    // The caged number comes along onto the hit box too; keep its pickup from ending the run.
    player().myValue = 1000;
    movement().speed = 150.f;
    Touch(*root);
    EXPECT_EQ(movement().speed < 0.f, c.bumped);
    Leave(*root);
    Run(0.3, 1.0 / 60.0);  // the run resumes
    Halt(player());
  }
}

}  // namespace
}  // namespace Kavrin::Testing
