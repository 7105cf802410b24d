// A seeded crowd of triggers that keeps changing between steps: movers and static gates come and
// go, move, turn, scale, get resized past the long-gate length, lose and regain their bodies, and
// switch their colliders off and on. After every step the reports must be exactly what a brute-force check of
// every pair says, in the documented order: the step's lists and pair sets are kept from step to
// step, and each of these changes has to reach them.
#include "tests/engine/physics/physics_fixture.h"

#include "engine/core/random.h"
#include "engine/physics/detail/shapes.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {
namespace {

constexpr int kShotLayer = 8;  // ignores itself, as the game's projectiles do

class Churn : public PhysicsTest {
 protected:
  struct Thing {
    GameObject* object;
    Collider* collider;
  };

  Random random{20261226};
  std::vector<Thing> things;
  int made = 0;

  glm::vec3 Anywhere() { return {random.Range(-3.f, 3.f), 0.f, random.Range(0.f, 40.f)}; }

  void AddGate() {
    const std::string name = "gate" + std::to_string(made++);
    const float length = random.Range(0.f, 1.f) < 0.2f ? 20.f : random.Range(0.5f, 3.f);  // some are long
    GameObject& o = Box(name, Anywhere(), {random.Range(1.f, 4.f), 2.f, length}, true);
    Record(o);
    things.push_back({&o, o.GetComponent<Collider>()});
  }

  void AddMover() {
    const std::string name = "mover" + std::to_string(made++);
    GameObject& o = random.Range(0.f, 1.f) < 0.7f ? Sphere(name, Anywhere(), random.Range(0.3f, 1.2f), true)
                                                  : Box(name, Anywhere(), {1.f, 1.f, 1.5f}, true);
    if (random.Range(0.f, 1.f) < 0.3f) o.GetComponent<Collider>()->SetCenter({0.f, 0.f, 1.5f});  // turns with it
    if (random.Range(0.f, 1.f) < 0.5f) o.SetLayer(kShotLayer);
    o.AddComponent<Rigidbody>().isKinematic = true;
    Record(o);
    things.push_back({&o, o.GetComponent<Collider>()});
  }

  Thing& Pick() { return things[static_cast<size_t>(random.Range(0, static_cast<int>(things.size())))]; }

  // One random change; `left` gets the colliders that stopped taking part (their pairs end
  // silently, and a later return enters afresh).
  void Change(std::set<const Collider*>& left) {
    const int what = random.Range(0, 11);
    if (what == 0) return AddGate();
    if (what == 1) return AddMover();
    if (things.size() < 4) return;
    Thing& t = Pick();
    Rigidbody* body = t.object->GetComponent<Rigidbody>();
    switch (what) {
      case 2:
      case 3: t.object->transform().SetPosition(Anywhere()); break;
      case 4:
        left.insert(t.collider);
        world.scene.Destroy(*t.object);
        std::swap(t, things.back());
        things.pop_back();
        break;
      case 5:
        if (t.collider->enabled()) left.insert(t.collider);
        t.collider->SetEnabled(!t.collider->enabled());
        break;
      case 6:  // a mover turns static and back
        if (body != nullptr) body->SetEnabled(!body->enabled());
        break;
      case 7:  // a gate turns into a mover
        if (body == nullptr) t.object->AddComponent<Rigidbody>().isKinematic = true;
        break;
      case 9: t.object->transform().SetEulerAngles({0.f, random.Range(0.f, 360.f), 0.f}); break;
      case 10: t.object->transform().SetLocalScale(glm::vec3(random.Range(0.5f, 2.f))); break;
      case 8:
        if (auto* box = dynamic_cast<BoxCollider*>(t.collider))
          box->SetSize({box->size().x, 2.f, box->size().z > 16.f ? 1.f : 18.f});  // across the long length
        break;
    }
  }

  static bool TakesPart(const Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

  static const Rigidbody* BodyOf(const Collider& c) {
    const Rigidbody* b = c.gameObject().GetComponent<Rigidbody>();
    return b != nullptr && b->isActiveAndEnabled() ? b : nullptr;
  }

  // Every pair that meets now, by the rules, from the shapes now; lower serial first.
  std::set<std::pair<const Collider*, const Collider*>> Overlapping() const {
    std::vector<const Collider*> live;
    for (const Thing& t : things)
      if (TakesPart(*t.collider)) live.push_back(t.collider);
    std::sort(live.begin(), live.end(), [](auto* x, auto* y) { return x->serial() < y->serial(); });
    std::set<std::pair<const Collider*, const Collider*>> pairs;
    for (size_t i = 0; i < live.size(); ++i)
      for (size_t j = i + 1; j < live.size(); ++j) {
        const Collider& a = *live[i];
        const Collider& b = *live[j];
        if (BodyOf(a) == BodyOf(b)) continue;  // one body, or both static
        if (a.gameObject().layer() == kShotLayer && b.gameObject().layer() == kShotLayer) continue;
        if (detail::Overlaps(detail::ShapeOf(a), detail::ShapeOf(b))) pairs.insert({&a, &b});
      }
    return pairs;
  }
};

TEST_F(Churn, ReportsMatchABruteForceCheckAfterEveryChange) {
  world.physics.IgnoreLayerCollision(kShotLayer, kShotLayer);
  for (int i = 0; i < 25; ++i) AddGate();
  for (int i = 0; i < 25; ++i) AddMover();
  std::set<std::pair<const Collider*, const Collider*>> before;
  int reports = 0;
  for (int step = 0; step < 400; ++step) {
    std::set<const Collider*> left;
    for (int k = random.Range(1, 5); k > 0; --k) Change(left);
    std::erase_if(before, [&](const auto& p) { return left.count(p.first) != 0 || left.count(p.second) != 0; });
    // The scene of this step, taken before the step runs (the step moves nothing here).
    const auto now = Overlapping();
    std::vector<std::pair<const Collider*, const Collider*>> exits, enters, stays;
    auto bySerial = [](const auto& x, const auto& y) {
      return std::pair(x.first->serial(), x.second->serial()) < std::pair(y.first->serial(), y.second->serial());
    };
    for (const auto& p : before)
      if (now.count(p) == 0) {
        if (TakesPart(*p.first) && TakesPart(*p.second)) exits.push_back(p);
      } else {
        stays.push_back(p);
      }
    for (const auto& p : now)
      if (before.count(p) == 0) enters.push_back(p);
    ReportLog expected;
    auto add = [&](std::vector<std::pair<const Collider*, const Collider*>>& pairs, const char* what) {
      std::sort(pairs.begin(), pairs.end(), bySerial);
      for (const auto& [a, b] : pairs) {
        expected.push_back(a->gameObject().name() + " " + what + " " + b->gameObject().name());
        expected.push_back(b->gameObject().name() + " " + what + " " + a->gameObject().name());
      }
    };
    add(exits, "Exit");
    add(enters, "Enter");
    add(stays, "Stay");
    Step();
    const ReportLog got = Take();
    ASSERT_EQ(got, expected) << "step " << step;
    reports += static_cast<int>(got.size());
    before = now;
  }
  EXPECT_GT(reports, 2000) << "the crowd should keep meeting";
}

}  // namespace
}  // namespace engine::testing
