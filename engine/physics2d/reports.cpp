// The 2D step's reports: trigger overlaps from the final poses, the comparison with the last
// step's pairs, and the delivery after the step, where game code may change anything, so
// every call is checked again first.
#include "engine/physics2d/detail/bodies.h"
#include "engine/physics2d/detail/state.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::Event2D;
using detail::Pair2D;
using detail::Report2D;
using detail::TakesPart;

namespace {

bool Contains(const std::vector<Pair2D>& sorted, const Pair2D& p) {
  return std::binary_search(sorted.begin(), sorted.end(), p);
}

}  // namespace

void Physics2D::FindTriggers() {
  auto& s = *state_;
  for (detail::ColliderProxy& p : s.proxies) detail::PlaceShape(p, s.solverBodies[static_cast<size_t>(p.body)]);
  s.nextOverlapping.clear();
  for (size_t i = 0; i < s.proxies.size(); ++i) {
    const detail::ColliderProxy& a = s.proxies[i];
    for (size_t j = i + 1; j < s.proxies.size(); ++j) {
      const detail::ColliderProxy& b = s.proxies[j];
      if ((!a.trigger & !b.trigger) | (a.body == b.body) | (a.fixed & b.fixed)) continue;
      const float reach = a.reach + b.reach;
      const glm::vec2 d = b.shape.center - a.shape.center;
      if (glm::dot(d, d) >= reach * reach) continue;
      if (detail::Collide(a.shape, b.shape, -INFINITY).separation < 0.f)
        s.nextOverlapping.push_back({a.serial, b.serial, a.collider, b.collider});
    }
  }
}

// Exits, then enters, then collision begins, each in pair order. A trigger pair that ends
// because a collider stopped taking part (its object is being destroyed) ends silently.
void Physics2D::CollectReports() {
  auto& s = *state_;
  s.events.clear();
  for (const Pair2D& p : s.overlapping)
    if (!Contains(s.nextOverlapping, p) && TakesPart(*p.a) && TakesPart(*p.b))
      s.events.push_back({Report2D::TriggerExit, p.a, p.b, {}, {}, false});
  for (const Pair2D& p : s.nextOverlapping)
    if (!Contains(s.overlapping, p)) s.events.push_back({Report2D::TriggerEnter, p.a, p.b, {}, {}, false});
  // A pair may begin twice in one step (in two substeps): both are real knocks, told in turn.
  std::sort(s.begins.begin(), s.begins.end(), [](const detail::Begin2D& x, const detail::Begin2D& y) {
    return x.pair < y.pair || (!(y.pair < x.pair) && x.substep < y.substep);
  });
  for (const detail::Begin2D& b : s.begins)
    s.events.push_back({Report2D::CollisionEnter, b.pair.a, b.pair.b, b.point, b.normal, false});
  s.overlapping.swap(s.nextOverlapping);
}

void Physics2D::DeliverReports() {
  auto& s = *state_;
  if (s.events.empty()) return;
  Scene& scene = world_.scene;
  auto alive = [](const Event2D& e) { return !e.dead && TakesPart(*e.a) && TakesPart(*e.b); };
  auto call = [](Component& component, const Event2D& e, Collider2D& self, Collider2D& other, glm::vec2 normal) {
    switch (e.kind) {
      case Report2D::TriggerExit: component.OnTriggerExit2D(other); break;
      case Report2D::TriggerEnter: component.OnTriggerEnter2D(other); break;
      case Report2D::CollisionEnter:
        component.OnCollisionEnter2D(Collision2D{&self, &other, other.attachedRigidbody(), e.point, normal});
        break;
    }
  };
  auto callObject = [&](ObjectId id, const Event2D& e, Collider2D& self, Collider2D& other, glm::vec2 normal) {
    GameObject* object = scene.Resolve(id);
    if (object == nullptr) return;
    s.recipients.clear();
    for (const auto& c : object->components())  // a type that overrides no 2D report would do nothing
      if ((c->passes_ & detail::kReport2DPass) != 0) s.recipients.emplace_back(c.get(), c->serial());
    for (const auto& recipient : s.recipients) {
      Component* component = recipient.first;
      const std::uint64_t serial = recipient.second;
      if (!alive(e)) return;
      object = scene.Resolve(id);
      if (object == nullptr || object->destroyed() || !object->activeInHierarchy()) return;
      const auto& now = object->components();
      const bool attached = std::any_of(now.begin(), now.end(), [&](const std::unique_ptr<Component>& c) {
        return c.get() == component && c->serial() == serial;
      });
      if (attached && component->isActiveAndEnabled()) call(*component, e, self, other, normal);
    }
  };
  // The collider's object, then its body's object if that is another one.
  auto deliverSide = [&](const Event2D& e, bool sideA) {
    if (!alive(e)) return;
    Collider2D& self = sideA ? *e.a : *e.b;
    Collider2D& other = sideA ? *e.b : *e.a;
    const glm::vec2 normal = sideA ? -e.normal : e.normal;  // towards the side being told
    const ObjectId objectId = self.gameObject().id();
    const Rigidbody2D* body = self.attachedRigidbody();
    const ObjectId bodyId =
        body != nullptr && &body->gameObject() != &self.gameObject() ? body->gameObject().id() : ObjectId{};
    callObject(objectId, e, self, other, normal);
    if (bodyId.valid()) callObject(bodyId, e, self, other, normal);
  };
  s.delivering = true;
  for (size_t i = 0; i < s.events.size(); ++i) {  // no Step can run meanwhile: the queue keeps its size
    deliverSide(s.events[i], true);
    deliverSide(s.events[i], false);
  }
  s.delivering = false;
  s.events.clear();
}

}  // namespace engine
