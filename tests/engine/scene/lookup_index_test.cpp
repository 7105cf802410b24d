// Lookups by component type remember, per pair of types, whether one is the other; lookups by
// tag keep a list per tag. The remembered answers must never leak from one concrete type to
// another, never return a destroyed component, and keep the attach order of results; the tag
// lists must follow retagging, activation and destruction and keep creation order.
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// A small hierarchy: Mover <- Runner <- Sprinter (final), Prop beside it, and an interface
// that only some components carry.
struct Hittable {
  virtual ~Hittable() = default;
  virtual int Points() const = 0;
};
struct Mover : Component {
  int id = 0;
};
struct Runner : Mover {};
struct Sprinter final : Runner {};
struct Prop : Component {};
struct Target final : Prop, Hittable {
  int Points() const override { return 5; }
};

class TypeLookupTest : public ::testing::Test {
 protected:
  World world;
  GameObject& object = world.scene.CreateObject("o");
};

TEST_F(TypeLookupTest, AnswersFollowTheConcreteTypeNotTheFirstOneAsked) {
  // The same queries asked of every concrete type, in an order that learns "no" before "yes"
  // for the base types, so an answer kept for one type would show on the next.
  GameObject& prop = world.scene.CreateObject("prop");
  prop.AddComponent<Prop>();
  EXPECT_EQ(prop.GetComponent<Mover>(), nullptr);
  EXPECT_EQ(prop.GetComponent<Runner>(), nullptr);
  EXPECT_EQ(prop.GetComponent<Hittable>(), nullptr);

  Sprinter& sprinter = object.AddComponent<Sprinter>();
  EXPECT_EQ(object.GetComponent<Mover>(), &sprinter);
  EXPECT_EQ(object.GetComponent<Runner>(), &sprinter);
  EXPECT_EQ(object.GetComponent<Sprinter>(), &sprinter);
  EXPECT_EQ(object.GetComponent<Component>(), &sprinter);
  EXPECT_EQ(object.GetComponent<Prop>(), nullptr);
  EXPECT_EQ(object.GetComponent<Hittable>(), nullptr);

  GameObject& target = world.scene.CreateObject("target");
  Target& t = target.AddComponent<Target>();
  Hittable* hittable = target.GetComponent<Hittable>();
  ASSERT_NE(hittable, nullptr) << "an interface beside Component is found through its own base";
  EXPECT_EQ(hittable, static_cast<Hittable*>(&t));
  EXPECT_EQ(hittable->Points(), 5);
  EXPECT_EQ(target.GetComponent<Prop>(), &t);
  EXPECT_EQ(target.GetComponent<Mover>(), nullptr);
  EXPECT_EQ(prop.GetComponent<Prop>(), prop.components()[0].get()) << "asked again after other types learnt";
}

TEST_F(TypeLookupTest, ResultsKeepAttachOrderAndSkipDestroyedComponents) {
  Mover& first = object.AddComponent<Mover>();
  first.id = 1;
  object.AddComponent<Prop>();
  Runner& second = object.AddComponent<Runner>();
  second.id = 2;
  Sprinter& third = object.AddComponent<Sprinter>();
  third.id = 3;

  auto ids = [this] {
    std::vector<int> out;
    for (const Mover* m : object.GetComponents<Mover>()) out.push_back(m->id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(object.GetComponent<Runner>()->id, 2);

  // Destroyed components vanish from lookups at once, before the frame ends removes them.
  world.scene.Destroy(second);
  EXPECT_EQ(object.GetComponent<Runner>()->id, 3);
  EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
  world.scene.Destroy(third);
  EXPECT_EQ(object.GetComponent<Runner>(), nullptr);
  EXPECT_EQ(world.scene.FindObjectsOfType<Runner>().size(), 0u);
  world.Frame(0.01);
  EXPECT_EQ(ids(), (std::vector<int>{1}));
  EXPECT_EQ(object.GetComponent<Sprinter>(), nullptr);

  // A fresh one of a type asked before is found again.
  Sprinter& again = object.AddComponent<Sprinter>();
  EXPECT_EQ(object.GetComponent<Runner>(), &again);
  EXPECT_EQ(world.scene.FindObjectOfType<Runner>(), &again);
}

TEST(TypeLookup, ListsFollowAReloadWhateverTypeWasAskedFirst) {
  // Lists of a base, a final type and an interface, asked before and after components of each
  // kind exist: a reload takes every old one out of every list and puts the new ones in.
  World world;
  int built = 0;
  world.SetSceneBuilder([&built](Scene& scene) {
    ++built;
    scene.CreateObject("prop").AddComponent<Prop>();
    GameObject& runners = scene.CreateObject("runners");
    runners.AddComponent<Runner>();
    runners.AddComponent<Sprinter>();
    scene.CreateObject("target").AddComponent<Target>();
  });
  EXPECT_TRUE(world.scene.FindObjectsOfType<Sprinter>().empty());  // a list before any component
  world.LoadScene();
  const auto counts = [&world] {
    return std::vector<size_t>{
        world.scene.FindObjectsOfType<Mover>().size(), world.scene.FindObjectsOfType<Sprinter>().size(),
        world.scene.FindObjectsOfType<Prop>().size(), world.scene.FindObjectsOfType<Hittable>().size()};
  };
  EXPECT_EQ(counts(), (std::vector<size_t>{2, 1, 2, 1}));
  for (int reload = 0; reload < 2; ++reload) {
    world.RequestReload();
    world.Frame(0.01);
    EXPECT_EQ(counts(), (std::vector<size_t>{2, 1, 2, 1})) << "reload " << reload;
  }
  EXPECT_EQ(built, 3);
  EXPECT_EQ(world.scene.FindObjectOfType<Hittable>()->Points(), 5);
  world.scene.Clear();
  EXPECT_EQ(counts(), (std::vector<size_t>{0, 0, 0, 0}));
}

TEST(TypeLookup, TwoScenesWithDifferentListsKeepTheirOwn) {
  // What a type remembers about the lists it is in belongs to one scene: another scene with
  // other lists, or the same one after it made a new list, must not reuse it.
  World first;
  EXPECT_TRUE(first.scene.FindObjectsOfType<Runner>().empty());
  first.scene.CreateObject("a").AddComponent<Sprinter>();
  World second;
  second.scene.CreateObject("b").AddComponent<Sprinter>();
  EXPECT_EQ(second.scene.FindObjectsOfType<Prop>().size(), 0u);
  GameObject& c = second.scene.CreateObject("c");
  c.AddComponent<Sprinter>();
  EXPECT_EQ(second.scene.FindObjectsOfType<Mover>().size(), 2u);
  first.scene.CreateObject("d").AddComponent<Sprinter>();
  EXPECT_EQ(first.scene.FindObjectsOfType<Runner>().size(), 2u);
  EXPECT_EQ(first.scene.FindObjectsOfType<Mover>().size(), 2u);
  second.scene.DestroyImmediate(c);
  EXPECT_EQ(second.scene.FindObjectsOfType<Mover>().size(), 1u);
  EXPECT_EQ(second.scene.FindObjectsOfType<Runner>().size(), 1u);
  first.scene.Clear();
  EXPECT_TRUE(first.scene.FindObjectsOfType<Runner>().empty());
  EXPECT_EQ(second.scene.FindObjectsOfType<Sprinter>().size(), 1u);
}

TEST(TagLookup, FollowsRetaggingActivationAndDestructionInCreationOrder) {
  World world;
  Scene& scene = world.scene;
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  GameObject& c = scene.CreateObject("c", &b.transform());
  scene.CreateObject("plain");
  auto names = [&scene](std::string_view tag) {
    std::vector<std::string> out;
    for (const GameObject* o : scene.FindGameObjectsWithTag(tag)) out.push_back(o->name());
    return out;
  };
  using Names = std::vector<std::string>;
  // Tagged in reverse: the answer is still in creation order.
  c.SetTag("Rail");
  b.SetTag("Rail");
  a.SetTag("Rail");
  EXPECT_EQ(names("Rail"), (Names{"a", "b", "c"}));
  EXPECT_EQ(names("Untagged"), (Names{"plain"}));

  b.SetActive(false);  // c goes inactive with it
  EXPECT_EQ(names("Rail"), (Names{"a"}));
  b.SetActive(true);
  a.SetTag("Wall");
  EXPECT_EQ(names("Rail"), (Names{"b", "c"}));
  EXPECT_EQ(names("Wall"), (Names{"a"}));
  b.SetTag("Untagged");
  EXPECT_EQ(names("Untagged"), (Names{"b", "plain"}));

  scene.Destroy(c);
  EXPECT_EQ(names("Rail"), Names{}) << "marked for destruction: skipped at once";
  world.Frame(0.01);
  GameObject& d = scene.CreateObject("d");  // may reuse c's slot
  d.SetTag("Rail");
  EXPECT_EQ(names("Rail"), (Names{"d"}));
  scene.DestroyImmediate(a);
  EXPECT_EQ(names("Wall"), Names{});
}

}  // namespace
}  // namespace engine
