// The physics step: integrate bodies, refresh proxies, sweep along z, narrow phase, push
// dynamic bodies out of solids, then deliver the reports gathered during the step.
// See physics.h for the rules; this file keeps to them and adds no policy of its own.
#include "engine/physics/physics.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/physics/detail/physics_state.h"
#include "engine/physics/detail/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/world/world.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace engine {

using detail::Event;
using detail::EventKind;
using detail::Pair;
using detail::Proxy;

namespace {

// A static collider longer than this along z is kept apart from the sorted list, so one long
// piece of road does not widen every body's look-up.
constexpr float kLongStatic = 16.f;

float InverseMass(const Rigidbody& body) { return body.mass > 0.f ? 1.f / body.mass : 1.f; }

bool TakesPart(const Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

Pair MakePair(const detail::Entry& x, const detail::Entry& y) {
  if (x.serial < y.serial) return {x.serial, y.serial, x.slot, y.slot};
  return {y.serial, x.serial, y.slot, x.slot};
}

void Remove(std::vector<Pair>& pairs, std::uint32_t slot) {
  std::erase_if(pairs, [slot](const Pair& p) { return p.slotA == slot || p.slotB == slot; });
}

// Bit for bit, inline (a libc memcmp call per field costs more than the compare).
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
  constexpr size_t kWords = sizeof(T) / sizeof(std::uint32_t);
  std::uint32_t x[kWords];
  std::uint32_t y[kWords];
  std::memcpy(x, &a, sizeof a);
  std::memcpy(y, &b, sizeof b);
  std::uint32_t differ = 0;
  for (size_t i = 0; i < kWords; ++i) differ |= x[i] ^ y[i];
  return differ == 0;
}

// The world shape, remade only when what it depends on changed (compared bit for bit).
// Answers whether its bounds changed; p.box holds them.
bool RefreshShape(Proxy& p, glm::vec3 center, glm::vec3 size) {
  const bool sameLocal = p.shapeValid && SameBits(p.localCenter, center) && SameBits(p.localSize, size);
  if (sameLocal && p.transform->worldVersion() == p.matrixVersion) return false;  // not touched since
  const glm::mat4& m = p.transform->localToWorldMatrix();
  p.matrixVersion = p.transform->worldVersion();
  p.shape = p.collider->shape() == Collider::Shape::Box ? detail::BoxShape(m, center, size)
                                                        : detail::SphereShape(m, center, size.x);
  const detail::Aabb box = detail::BoundsOf(p.shape);
  const bool same = p.shapeValid && SameBits(box, p.box);  // set back to the same pose
  p.box = box;
  p.localCenter = center;
  p.localSize = size;
  p.shapeValid = true;
  return !same;
}

void SetBounds(detail::Entry& e, const detail::Aabb& box) {
  e.minX = box.min.x;
  e.maxX = box.max.x;
  e.minY = box.min.y;
  e.maxY = box.max.y;
  e.minZ = box.min.z;
  e.maxZ = box.max.z;
}

detail::Entry MakeEntry(const Proxy& p, std::uint32_t slot) {
  detail::Entry e;
  SetBounds(e, p.box);
  e.slot = slot;
  e.layerBit = 1u << static_cast<unsigned>(p.layer);
  e.meets = p.meets;
  e.trigger = p.trigger;
  e.dynamic = p.dynamic;
  e.body = p.body;
  e.serial = p.serial;
  return e;
}

detail::StaticEntry MakeStatic(const Proxy& p, std::uint32_t slot) { return {MakeEntry(p, slot), p.shape}; }

detail::Mover MakeMover(const Proxy& p, std::uint32_t slot) {
  return {MakeEntry(p, slot), p.shape, p.transform, p.matrixVersion, p.localCenter, p.localSize};
}

template <class T>
void Append(detail::EntryList<T>& list, const T& item, Proxy& p) {
  p.entry = static_cast<std::uint32_t>(list.items.size());
  list.items.push_back(item);
}

template <class T>
void Kill(detail::EntryList<T>& list, std::uint32_t index) {
  list.items[index].e.dead = true;
  ++list.dead;
}

template <class T>
bool NearerEnd(const T& a, const T& b) {
  return a.e.minZ != b.e.minZ ? a.e.minZ < b.e.minZ : a.e.slot < b.e.slot;
}

// The list in z order again, dead entries dropped, new ones merged in, and every proxy told its
// entry's place. Answers whether anything moved or changed in place (`moved`).
template <class T>
bool Tidy(detail::EntryList<T>& list, std::vector<Proxy>& slots, bool settle) {
  std::vector<T>& items = list.items;
  bool changed = false;
  if (list.dead != 0) {  // keeps the order of the rest
    size_t kept = 0;
    size_t head = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].e.dead) continue;
      if (i < list.sorted) ++head;
      if (kept != i) {
        items[kept] = items[i];
        slots[items[kept].e.slot].entry = static_cast<std::uint32_t>(kept);
      }
      ++kept;
    }
    items.resize(kept);
    list.sorted = head;
    list.dead = 0;
    changed = true;
  }
  if (settle || list.moved) {
    // Insertion sort: between steps the order barely changes, so this is close to linear.
    changed |= list.moved;  // an entry changed in place
    list.moved = false;
    for (size_t i = 1; i < list.sorted; ++i) {
      if (!(items[i - 1].e.minZ > items[i].e.minZ)) continue;
      const T item = items[i];
      size_t j = i;
      while (j > 0 && items[j - 1].e.minZ > item.e.minZ) {
        items[j] = items[j - 1];
        slots[items[j].e.slot].entry = static_cast<std::uint32_t>(j);
        --j;
      }
      items[j] = item;
      slots[item.e.slot].entry = static_cast<std::uint32_t>(j);
      changed = true;
    }
  }
  if (list.sorted < items.size()) {  // newcomers: sorted among themselves, then merged in
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(list.sorted), items.end(), NearerEnd<T>);
    std::vector<T>& out = list.scratch;
    out.clear();
    out.reserve(items.size());
    size_t i = 0;
    size_t j = list.sorted;
    while (i < list.sorted || j < items.size()) {
      const bool takeNew = i == list.sorted || (j < items.size() && items[j].e.minZ < items[i].e.minZ);
      out.push_back(items[takeNew ? j++ : i++]);
      slots[out.back().e.slot].entry = static_cast<std::uint32_t>(out.size() - 1);
    }
    items.swap(out);
    list.sorted = items.size();
    changed = true;
  }
  return changed;
}

std::uint64_t HashOf(const Pair& p) {
  std::uint64_t x = p.serialA * 0x9E3779B97F4A7C15ull + p.serialB;
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9ull;
  return x ^ (x >> 32);
}

// This step's pairs against the last step's (sorted): `next` gets them sorted, `fresh` those that
// are new (sorted), `kept` marks the last step's pairs found again. The last ones are looked up
// in a hash table of their places (only looked up, never walked: the order stays the lists'),
// and only the new ones are sorted: a step changes few pairs.
void Diff(const std::vector<Pair>& last, const std::vector<Pair>& found, std::vector<std::uint32_t>& table,
          std::vector<Pair>& fresh, std::vector<std::uint8_t>& kept, std::vector<Pair>& next) {
  kept.assign(last.size(), 0);
  fresh.clear();
  size_t size = 64;
  while (size < 2 * last.size()) size *= 2;
  const size_t mask = size - 1;
  table.assign(size, 0);  // place + 1; 0 is empty
  for (size_t i = 0; i < last.size(); ++i) {
    size_t h = HashOf(last[i]) & mask;
    while (table[h] != 0) h = (h + 1) & mask;
    table[h] = static_cast<std::uint32_t>(i + 1);
  }
  for (const Pair& p : found) {
    size_t h = HashOf(p) & mask;
    while (table[h] != 0 && !(last[table[h] - 1] == p)) h = (h + 1) & mask;
    if (table[h] != 0)
      kept[table[h] - 1] = 1;
    else
      fresh.push_back(p);
  }
  std::sort(fresh.begin(), fresh.end());
  for (Pair& p : fresh) p.flags = Pair::kFresh;
  next.clear();
  size_t j = 0;
  for (size_t i = 0; i < last.size(); ++i) {
    if (kept[i] == 0) continue;
    while (j < fresh.size() && fresh[j] < last[i]) next.push_back(fresh[j++]);
    next.push_back(last[i]);
  }
  next.insert(next.end(), fresh.begin() + static_cast<std::ptrdiff_t>(j), fresh.end());
}

Event MakeEvent(EventKind kind, const detail::PhysicsState& s, const Pair& p) {
  return {kind, s.slots[p.slotA].collider, s.slots[p.slotB].collider, p.slotA, p.slotB, false};
}

}  // namespace

// --- LayerMask ---

LayerMask LayerMask::Of(int layer) {
  ENGINE_ASSERT(layer >= 0 && layer < Physics::kLayerCount, "layers are 0..31");
  return {1u << static_cast<unsigned>(layer)};
}

bool LayerMask::Contains(int layer) const {
  return layer >= 0 && layer < Physics::kLayerCount && (bits & (1u << static_cast<unsigned>(layer))) != 0;
}

// --- Physics: set-up, layers ---

Physics::Physics(World& world) : world_(world), state_(std::make_unique<detail::PhysicsState>()) {
  layerMatrix_.fill(0xFFFFFFFFu);
  layerNames_[0] = "Default";
}

Physics::~Physics() {
  // Anything still registered outlives us only by a programmer's mistake; forget it safely.
  for (Proxy& p : state_->slots)
    if (p.collider != nullptr) {
      p.collider->physics_ = nullptr;
      p.object->colliders_ = 0;
      p.object->staticColliders_ = 0;
    }
  for (Rigidbody* b : state_->bodies) b->physics_ = nullptr;
}

void Physics::CheckLayer(int layer) const { ENGINE_ASSERT(layer >= 0 && layer < kLayerCount, "layers are 0..31"); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  CheckLayer(layerA);
  CheckLayer(layerB);
  const std::uint32_t bitA = 1u << static_cast<unsigned>(layerA);
  const std::uint32_t bitB = 1u << static_cast<unsigned>(layerB);
  auto& rowA = layerMatrix_[static_cast<size_t>(layerA)];
  auto& rowB = layerMatrix_[static_cast<size_t>(layerB)];
  if (ignore) {
    rowA &= ~bitB;
    rowB &= ~bitA;
  } else {
    rowA |= bitB;
    rowB |= bitA;
  }
  // Set-up time: every entry is written again with its layer's new row.
  for (std::uint32_t slot = 0; slot < state_->slots.size(); ++slot)
    if (state_->slots[slot].collider != nullptr) Touch(slot);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
  CheckLayer(layerA);
  CheckLayer(layerB);
  return (layerMatrix_[static_cast<size_t>(layerA)] & (1u << static_cast<unsigned>(layerB))) == 0;
}

void Physics::SetLayerName(int layer, std::string name) {
  CheckLayer(layer);
  layerNames_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& Physics::LayerToName(int layer) const {
  CheckLayer(layer);
  return layerNames_[static_cast<size_t>(layer)];
}

int Physics::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layerNames_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

LayerMask Physics::GetMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = LayerMask::Nothing();
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      LogWarn("PHYSICS_LAYER_UNKNOWN", "no layer named '" + std::string(name) + "'; left out of the mask");
      continue;
    }
    mask = mask | LayerMask::Of(layer);
  }
  return mask;
}

int Physics::colliderCount() const { return state_->colliderCount; }
int Physics::rigidbodyCount() const { return static_cast<int>(state_->bodies.size()); }

// --- registration ---

void Physics::Register(Collider& c) {
  ENGINE_ASSERT(c.physics_ == nullptr, "collider registered twice");
  auto& s = *state_;
  std::uint32_t slot;
  if (!s.freeSlots.empty()) {
    slot = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  Proxy& p = s.slots[slot];
  p = Proxy{};
  p.collider = &c;
  p.transform = &c.gameObject().transform();
  p.object = &c.gameObject();
  p.serial = c.serial();
  c.physics_ = this;
  c.slot_ = slot;
  ++c.gameObject().colliders_;
  ++c.gameObject().staticColliders_;  // until the step finds a body for it
  ++s.colliderCount;
  Touch(slot, true);
}

void Physics::Unregister(Collider& c) {
  ENGINE_ASSERT(c.physics_ == this, "collider is not registered here");
  auto& s = *state_;
  const std::uint32_t slot = c.slot_;
  Proxy& p = s.slots[slot];
  KillEntry(p);  // it goes from its list at the next step
  if (!p.tracked) --p.object->staticColliders_;
  --p.object->colliders_;
  p = Proxy{};  // a mention left in `touched` is skipped: the flag is clear
  s.freeSlots.push_back(slot);
  // Leaving drops the pairs silently: no exit now, a fresh enter if it comes back.
  Remove(s.triggers, slot);
  Remove(s.contacts, slot);
  if (s.delivering)
    for (Event& e : s.events)
      if (e.a == &c || e.b == &c) e.dead = true;
  c.physics_ = nullptr;
  --s.colliderCount;
}

void Physics::Register(Rigidbody& b) {
  ENGINE_ASSERT(b.physics_ == nullptr, "rigid body registered twice");
  auto& bodies = state_->bodies;
  b.physics_ = this;
  b.index_ = static_cast<std::uint32_t>(bodies.size());
  bodies.push_back(&b);
  b.previous_ = b.lastStep_ = b.transform().position();
  b.correction_ = glm::vec3(0.f);
  SubtreeChanged(b.transform());  // the colliders below may belong to it now
}

void Physics::Unregister(Rigidbody& b) {
  ENGINE_ASSERT(b.physics_ == this, "rigid body is not registered here");
  auto& bodies = state_->bodies;
  Rigidbody* last = bodies.back();
  bodies[b.index_] = last;
  last->index_ = b.index_;
  bodies.pop_back();
  b.physics_ = nullptr;
  SubtreeChanged(b.transform());
}

// --- news from the scene and the setters ---

void Physics::Touch(std::uint32_t slot, bool relink) {
  auto& s = *state_;
  Proxy& p = s.slots[slot];
  p.relink |= relink;
  p.stale = true;
  if (p.listed) return;
  p.listed = true;
  s.touched.push_back(slot);
}

void Physics::ObjectChanged(const GameObject& object) {
  auto& s = *state_;
  for (const auto& c : object.components())
    if (detail::TypeTest<BoxCollider>::Is(*c) || detail::TypeTest<SphereCollider>::Is(*c)) {
      const auto& collider = static_cast<const Collider&>(*c);
      if (collider.physics_ != this) continue;
      Touch(collider.slot_);
      // Marked destroyed while reports are being delivered: its reports still queued vanish.
      if (s.delivering && !TakesPart(collider))
        for (Event& e : s.events)
          if (e.a == &collider || e.b == &collider) e.dead = true;
    }
}

void Physics::ComponentDestroyed(const Component& component) {
  if (detail::TypeTest<Rigidbody>::Is(component)) {
    if (static_cast<const Rigidbody&>(component).physics_ == this) SubtreeChanged(component.transform());
  } else if (component.gameObject().colliders_ != 0) {
    ObjectChanged(component.gameObject());
  }
}

void Physics::SubtreeChanged(const Transform& root) {
  if (state_->colliderCount == 0) return;
  const GameObject& object = root.gameObject();
  if (object.colliders_ != 0)
    for (const auto& c : object.components())
      if (detail::TypeTest<BoxCollider>::Is(*c) || detail::TypeTest<SphereCollider>::Is(*c)) {
        const auto& collider = static_cast<const Collider&>(*c);
        if (collider.physics_ == this) Touch(collider.slot_, true);
      }
  for (const Transform* child : root.children()) SubtreeChanged(*child);
}

Rigidbody* Physics::AttachedBody(std::uint32_t slot) {
  Proxy& p = state_->slots[slot];
  if (p.relink) {  // still listed in `touched`: the step sorts out which list it belongs to
    p.attached = detail::FindBody(*p.transform);
    p.attachedLive = p.attached != nullptr && p.attached->isActiveAndEnabled();
    p.relink = false;
  }
  return p.attached;
}

// --- the step ---

void Physics::Step(float dt) {
  ENGINE_ASSERT(!state_->delivering, "Physics::Step called from a physics callback");
  MoveBodies(dt);
  RefreshProxies();
  FindPairs();
  SolveContacts();
  CollectReports();
  DeliverReports();
}

// Dynamic bodies fall and move.
void Physics::MoveBodies(float dt) {
  auto& s = *state_;
  for (Rigidbody* b : s.bodies) {
    b->correction_ = glm::vec3(0.f);
    if (b->isKinematic || b->gameObject().destroyed()) continue;
    if (b->useGravity) b->velocity += gravity * dt;
    if (b->drag > 0.f) b->velocity *= std::max(0.f, 1.f - b->drag * dt);
    if (b->velocity != glm::vec3(0.f)) b->transform().Translate(b->velocity * dt);
  }
}

void Physics::RefreshProxies() {
  auto& s = *state_;
  // Touched proxies first: a new body up the chain makes one a mover, a lost one static.
  for (size_t i = 0; i < s.touched.size(); ++i) {
    const std::uint32_t slot = s.touched[i];
    Proxy& p = s.slots[slot];
    if (!p.listed) continue;  // left since (a new collider in the slot lists itself again)
    p.listed = false;
    AttachedBody(slot);
    const bool track = p.attached != nullptr;
    if (track != p.tracked) {
      if (track)
        --p.object->staticColliders_;
      else
        ++p.object->staticColliders_;
      p.tracked = track;
    }
    RefreshProxy(slot);
  }
  s.touched.clear();
  // The movers, in their order: only a pose and a body's kind can have changed untold. Their
  // Transforms and bodies lie all over the heap, so those of a few movers ahead are fetched early.
  constexpr size_t kAhead = 4;
  std::vector<detail::Mover>& movers = s.movers.items;
  for (size_t i = 0; i < movers.size(); ++i) {
    if (i + kAhead < movers.size()) {
      __builtin_prefetch(movers[i + kAhead].transform);
      __builtin_prefetch(movers[i + kAhead].e.body);
    }
    detail::Mover& m = movers[i];
    if (m.e.dead) continue;
    const bool dynamic = !m.e.body->isKinematic;
    const Transform& t = *m.transform;
    if (t.worldVersion() == m.matrixVersion) {
      // Unmoved.
    } else if (m.rootKnown && t.parent() == nullptr && SameBits(t.localRotation(), m.rotation) &&
               SameBits(t.localScale(), m.scale)) {
      // A root that only moved: its matrix would differ in the last column alone.
      m.matrixVersion = t.worldVersion();
      const glm::vec3 center = m.centerXY + (m.centerZ + t.localPosition());
      const float radius = m.shape.radius;
      m.shape.center = center;
      SetBounds(m.e, {center - glm::vec3(radius), center + glm::vec3(radius)});
    } else {
      const glm::mat4& matrix = t.localToWorldMatrix();
      m.matrixVersion = t.worldVersion();
      if (m.shape.kind == Collider::Shape::Sphere) {  // most movers: only the centre and radius change
        m.rootKnown = t.parent() == nullptr;
        m.rotation = t.localRotation();
        m.scale = t.localScale();
        m.centerXY = glm::vec3(matrix[0]) * m.localCenter.x + glm::vec3(matrix[1]) * m.localCenter.y;
        m.centerZ = glm::vec3(matrix[2]) * m.localCenter.z;
        const detail::WorldShape sphere = detail::SphereShape(matrix, m.localCenter, m.localSize.x);
        m.shape.center = sphere.center;
        m.shape.radius = sphere.radius;
        SetBounds(m.e, {sphere.center - glm::vec3(sphere.radius), sphere.center + glm::vec3(sphere.radius)});
      } else {
        m.shape = detail::BoxShape(matrix, m.localCenter, m.localSize);
        SetBounds(m.e, detail::BoundsOf(m.shape));
      }
    }
    if (dynamic != m.e.dynamic) {
      m.e.dynamic = dynamic;
      s.slots[m.e.slot].dynamic = dynamic;
    }
  }
}

void Physics::KillEntry(const Proxy& p) {
  auto& s = *state_;
  switch (p.set) {
    case detail::Set::None: break;
    case detail::Set::Static: Kill(s.statics, p.entry); break;
    case detail::Set::LongStatic: Kill(s.longStatics, p.entry); break;
    case detail::Set::Bodied: Kill(s.movers, p.entry); break;
  }
}

const detail::WorldShape& Physics::ShapeAt(const Proxy& p) const {
  const auto& s = *state_;
  switch (p.set) {
    case detail::Set::Static: return s.statics.items[p.entry].shape;
    case detail::Set::LongStatic: return s.longStatics.items[p.entry].shape;
    case detail::Set::Bodied: return s.movers.items[p.entry].shape;
    case detail::Set::None: break;
  }
  return p.shape;
}

// The proxy and its entry from the collider, its object and its Transform now.
void Physics::RefreshProxy(std::uint32_t slot) {
  auto& s = *state_;
  using detail::Set;
  Proxy& p = s.slots[slot];
  p.stale = false;
  const Collider& c = *p.collider;
  const GameObject& object = *p.object;
  const bool present = c.enabled_ && !c.destroyed_ && object.activeInHierarchy_ && !object.destroyed_;
  Rigidbody* body = p.attachedLive ? p.attached : nullptr;
  const bool dynamic = body != nullptr && !body->isKinematic;
  const int layer = object.layer();
  const std::uint32_t meets = layerMatrix_[static_cast<size_t>(layer)];
  const glm::vec3 size = c.shape() == Collider::Shape::Box
                             ? static_cast<const BoxCollider&>(c).size()
                             : glm::vec3(static_cast<const SphereCollider&>(c).radius(), 0.f, 0.f);
  const bool moved = RefreshShape(p, c.center(), size);
  if (!moved && present == p.present && body == p.body && dynamic == p.dynamic && layer == p.layer &&
      meets == p.meets && c.isTrigger_ == p.trigger)
    return;
  p.present = present;
  if (body != p.body) ++s.bodyChanges;
  p.body = body;
  p.dynamic = dynamic;
  p.layer = static_cast<std::int16_t>(layer);
  p.meets = meets;
  p.trigger = c.isTrigger_;
  Set set = Set::None;
  if (present) {
    const float length = p.box.max.z - p.box.min.z;
    set = body != nullptr ? Set::Bodied : (length > kLongStatic ? Set::LongStatic : Set::Static);
  }
  if (set != p.set) {  // leaves its old list, joins the new one's newcomers
    KillEntry(p);
    p.set = set;
    if (set == Set::Static) Append(s.statics, MakeStatic(p, slot), p);
    if (set == Set::LongStatic) Append(s.longStatics, MakeStatic(p, slot), p);
    if (set == Set::Bodied) Append(s.movers, MakeMover(p, slot), p);
    return;
  }
  switch (set) {
    case Set::None: break;
    case Set::Static:
      s.statics.items[p.entry] = MakeStatic(p, slot);
      s.statics.moved = true;
      s.staticReach = std::max(s.staticReach, p.box.max.z - p.box.min.z);
      break;
    case Set::LongStatic: s.longStatics.items[p.entry] = MakeStatic(p, slot); break;
    case Set::Bodied: s.movers.items[p.entry] = MakeMover(p, slot); break;
  }
}

// Lists in z order; `slots` learn their entries' new places.
void Physics::SortEntries() {
  auto& s = *state_;
  Tidy(s.movers, s.slots, true);
  Tidy(s.longStatics, s.slots, false);
  if (Tidy(s.statics, s.slots, false)) {
    s.staticNear.clear();
    s.staticReach = 0.f;
    for (const detail::StaticEntry& e : s.statics.items) {
      s.staticNear.push_back(e.e.minZ);
      s.staticReach = std::max(s.staticReach, e.e.maxZ - e.e.minZ);
    }
  }
  // Room for the pairs a crowd of bodies makes, so a steady scene never grows them mid-run.
  const size_t room = 4 * s.movers.items.size() + 16;
  if (room > s.pairRoom) {
    s.pairRoom = room;
    for (auto* v : {&s.triggers, &s.nextTriggers, &s.contacts, &s.nextContacts, &s.foundTriggers, &s.foundContacts,
                    &s.freshTriggers, &s.freshContacts})
      v->reserve(room);
    for (auto* v : {&s.keptTriggers, &s.keptContacts}) v->reserve(room);
    s.pairTable.reserve(std::bit_ceil(2 * room));
    for (auto* v : {&s.exits, &s.enters, &s.stays, &s.collisions}) v->reserve(room);
    s.events.reserve(4 * room);
  }
}

void Physics::FindPairs() {
  auto& s = *state_;
  SortEntries();
  s.foundTriggers.clear();
  s.foundContacts.clear();
  // The exact test once the pair rules and the bounds let a pair through (apart from the
  // cheap checks so those stay inline in the loops); `a` has a body.
  auto narrow = [&s](const detail::Entry& a, const detail::WorldShape& sa, const detail::Entry& b,
                     const detail::WorldShape& sb, bool trigger) {
    if (trigger) {
      if (detail::Overlaps(sa, sb)) s.foundTriggers.push_back(MakePair(a, b));
    } else if (detail::Penetration(sa, sb, nullptr, -kContactSlop) > -kContactSlop) {
      s.foundContacts.push_back(MakePair(a, b));
    }
  };
  auto consider = [&narrow](const detail::Entry& a, const detail::WorldShape& sa, const detail::Entry& b,
                            const detail::WorldShape& sb) {
    const bool trigger = a.trigger | b.trigger;
    // Plain | instead of ||: fewer branches to mispredict in the hottest loop.
    if (((a.meets & b.layerBit) == 0) | (!trigger & !a.dynamic & !b.dynamic) | (a.body == b.body)) return;
    const float margin = trigger ? 0.f : kContactSlop;
    if ((b.minZ > a.maxZ + margin) | (a.minZ > b.maxZ + margin) | (a.minX > b.maxX + margin) |
        (b.minX > a.maxX + margin) | (a.minY > b.maxY + margin) | (b.minY > a.maxY + margin))
      return;
    narrow(a, sa, b, sb, trigger);
  };

  const std::vector<detail::Mover>& movers = s.movers.items;
  // Do any two layers among the bodies meet? (Projectiles on a layer of their own never do.)
  std::uint32_t bodyLayers = 0;
  for (const detail::Mover& m : movers) bodyLayers |= m.e.layerBit;
  bool bodiesMeet = false;
  for (std::uint32_t rest = bodyLayers; rest != 0; rest &= rest - 1)
    bodiesMeet |= (layerMatrix_[static_cast<size_t>(std::countr_zero(rest))] & bodyLayers) != 0;

  // Two static colliders never meet: each collider with a body looks up the static ones whose z
  // range can reach it (the list is sorted by near end, and none is longer than staticReach),
  // the long ones, and the bodies after it in z order.
  const detail::StaticEntry* statics = s.statics.items.data();
  const float* near = s.staticNear.data();
  const size_t staticCount = s.statics.items.size();
  size_t cursor = 0;
  for (size_t i = 0; i < movers.size(); ++i) {
    const detail::Entry& a = movers[i].e;
    const detail::WorldShape& sa = movers[i].shape;
    const float reach = a.maxZ + kContactSlop;
    const float from = a.minZ - kContactSlop - s.staticReach;
    // Bodies come in z order, so the first static to look at only moves forward: a few steps
    // at a time in a crowd, a binary search over a long empty stretch.
    size_t k = cursor;
    for (int steps = 0; k < staticCount && near[k] < from; ++k)
      if (++steps == 8) {
        k = static_cast<size_t>(std::lower_bound(near + k, near + staticCount, from) - near);
        break;
      }
    cursor = k;
    // consider() for a static b, written out: it has no body and is never dynamic.
    for (; k < staticCount && statics[k].e.minZ <= reach; ++k) {
      const detail::Entry& b = statics[k].e;
      const bool trigger = a.trigger | b.trigger;
      if (((a.meets & b.layerBit) == 0) | (!trigger & !a.dynamic)) continue;
      const float margin = trigger ? 0.f : kContactSlop;
      if ((b.minZ > a.maxZ + margin) | (a.minZ > b.maxZ + margin) | (a.minX > b.maxX + margin) |
          (b.minX > a.maxX + margin) | (a.minY > b.maxY + margin) | (b.minY > a.maxY + margin))
        continue;
      narrow(a, sa, b, statics[k].shape, trigger);
    }
    for (const detail::StaticEntry& b : s.longStatics.items) consider(a, sa, b.e, b.shape);
    if (bodiesMeet)
      for (size_t j = i + 1; j < movers.size() && movers[j].e.minZ <= reach; ++j)
        consider(a, sa, movers[j].e, movers[j].shape);
  }
  Diff(s.triggers, s.foundTriggers, s.pairTable, s.freshTriggers, s.keptTriggers, s.nextTriggers);
  Diff(s.contacts, s.foundContacts, s.pairTable, s.freshContacts, s.keptContacts, s.nextContacts);
}

void Physics::SolveContacts() {
  auto& s = *state_;
  // Solid contacts, in pair order. Each test sees the pushes made so far this step (a body
  // only translates, so shifting its shapes by the gathered push is exact).
  for (const Pair& pair : s.nextContacts) {
    const Proxy& a = s.slots[pair.slotA];
    const Proxy& b = s.slots[pair.slotB];
    detail::WorldShape shapeA = ShapeAt(a);
    detail::WorldShape shapeB = ShapeAt(b);
    if (a.body != nullptr) detail::Translate(shapeA, a.body->correction_);
    if (b.body != nullptr) detail::Translate(shapeB, b.body->correction_);
    glm::vec3 normal;  // pushes a out of b
    const float depth = detail::Penetration(shapeA, shapeB, &normal, 0.f);
    if (depth <= 0.f) continue;
    const float wA = a.dynamic ? InverseMass(*a.body) : 0.f;
    const float wB = b.dynamic ? InverseMass(*b.body) : 0.f;
    const float w = wA + wB;
    if (w <= 0.f) continue;
    if (a.dynamic) a.body->correction_ += normal * (depth * wA / w);
    if (b.dynamic) b.body->correction_ -= normal * (depth * wB / w);
    const glm::vec3 va = a.dynamic ? a.body->velocity : glm::vec3(0.f);
    const glm::vec3 vb = b.dynamic ? b.body->velocity : glm::vec3(0.f);
    const float closing = glm::dot(va - vb, normal);
    if (closing < 0.f) {  // moving into each other: that part of the motion stops
      const float impulse = -closing / w;
      if (a.dynamic) a.body->velocity += normal * (impulse * wA);
      if (b.dynamic) b.body->velocity -= normal * (impulse * wB);
    }
  }
  for (Rigidbody* b : s.bodies) {
    if (b->correction_ != glm::vec3(0.f)) b->transform().Translate(b->correction_);
    b->previous_ = b->lastStep_;
    b->lastStep_ = b->transform().position();
  }
}

// What the components of the collider's object and of its body's object listen to, kept per
// proxy until a report listener is attached anywhere or the body differs. (A listener that
// goes away leaves it saying yes: delivery then just finds no recipient.)
bool Physics::Heard(Proxy& p, const Rigidbody* body, bool stays) const {
  const std::uint64_t version = world_.scene.reportListenersVersion();
  if (p.listenSeen != version || p.listenBody != body) {
    auto passes = [](const GameObject& o) {
      std::uint8_t all = 0;
      for (const auto& c : o.components()) all |= c->passes_;
      return all;
    };
    const std::uint8_t heard = passes(*p.object) | (body != nullptr ? passes(body->gameObject()) : 0);
    p.staysHeard = (heard & detail::kStayPass) != 0;
    p.reportsHeard = (heard & detail::kReportPass) != 0;
    p.listenSeen = version;
    p.listenBody = body;
  }
  return stays ? p.staysHeard : p.reportsHeard;
}

void Physics::CollectReports() {
  auto& s = *state_;
  // Compare with the last step. A pair whose collider no longer takes part (its object is
  // marked destroyed) ends silently. A stay nobody on either side listens to is not queued.
  s.exits.clear();
  s.enters.clear();
  s.stays.clear();
  s.collisions.clear();
  auto bothPresent = [&s](const Pair& p) { return s.slots[p.slotA].present && s.slots[p.slotB].present; };
  // Last step's pairs not found again end; the new ones enter; the rest stay.
  for (size_t i = 0; i < s.triggers.size(); ++i)
    if (s.keptTriggers[i] == 0 && bothPresent(s.triggers[i]))
      s.exits.push_back(MakeEvent(EventKind::TriggerExit, s, s.triggers[i]));
  // Whether a pair's stays are heard is asked of its two proxies once, then kept with the pair
  // until a listener is attached somewhere or a collider's body changes.
  const std::pair<std::uint64_t, std::uint64_t> hearing{world_.scene.reportListenersVersion(), s.bodyChanges};
  const bool known = hearing == s.hearing;
  s.hearing = hearing;
  for (Pair& p : s.nextTriggers) {
    if ((p.flags & Pair::kFresh) != 0) {
      p.flags = 0;
      continue;
    }
    if (!known || (p.flags & Pair::kHeardKnown) == 0) {
      Proxy& a = s.slots[p.slotA];
      Proxy& b = s.slots[p.slotB];
      const bool heard = Heard(a, a.body, true) || Heard(b, b.body, true);
      p.flags = Pair::kHeardKnown | (heard ? Pair::kStaysHeard : 0);
    }
    if ((p.flags & Pair::kStaysHeard) != 0) s.stays.push_back(MakeEvent(EventKind::TriggerStay, s, p));
  }
  for (const Pair& p : s.freshTriggers) s.enters.push_back(MakeEvent(EventKind::TriggerEnter, s, p));
  for (const Pair& p : s.freshContacts) s.collisions.push_back(MakeEvent(EventKind::CollisionEnter, s, p));
  s.triggers.swap(s.nextTriggers);
  s.contacts.swap(s.nextContacts);

  s.events.clear();
  s.events.insert(s.events.end(), s.exits.begin(), s.exits.end());
  s.events.insert(s.events.end(), s.enters.begin(), s.enters.end());
  s.events.insert(s.events.end(), s.stays.begin(), s.stays.end());
  s.events.insert(s.events.end(), s.collisions.begin(), s.collisions.end());
}

void Physics::DeliverReports() {
  auto& s = *state_;
  if (s.events.empty()) return;
  // Game code runs from here on: any collider may leave (its events turn dead)
  // and any object may change, so once a callback has run everything is checked again
  // before the next call. Until then the step's own view holds.
  Scene& scene = world_.scene;
  s.callbacks = 0;
  // A collider that stops taking part meanwhile either leaves (Unregister) or is marked
  // destroyed (ObjectChanged): both mark its events dead.
  auto alive = [](const Event& e) { return !e.dead; };
  auto callObject = [&](GameObject& target, const Event& e, Collider& other) {
    const std::uint8_t wanted = e.kind == EventKind::TriggerStay ? detail::kStayPass : detail::kReportPass;
    const ObjectId id = target.id();
    s.recipients.clear();
    for (const auto& c : target.components())  // a type that overrides no such report would do nothing
      if ((c->passes_ & wanted) != 0) s.recipients.emplace_back(c.get(), c->serial());
    const std::uint64_t callsBefore = s.callbacks;
    for (const auto& recipient : s.recipients) {
      Component* component = recipient.first;  // plain names: clang 14 lambdas cannot capture bindings
      const std::uint64_t serial = recipient.second;
      if (e.dead) return;
      if (s.callbacks != callsBefore) {  // a callback ran since the list was made
        GameObject* object = scene.Resolve(id);
        if (object == nullptr || object->destroyed() || !object->activeInHierarchy()) return;
        const auto& now = object->components();
        const bool attached = std::any_of(now.begin(), now.end(), [&](const std::unique_ptr<Component>& c) {
          return c.get() == component && c->serial() == serial;
        });
        if (!attached) continue;
      }
      if (!component->isActiveAndEnabled()) continue;
      ++s.callbacks;
      switch (e.kind) {
        case EventKind::TriggerExit: component->OnTriggerExit(other); break;
        case EventKind::TriggerEnter: component->OnTriggerEnter(other); break;
        case EventKind::TriggerStay: component->OnTriggerStay(other); break;
        case EventKind::CollisionEnter: component->OnCollisionEnter(other); break;
      }
    }
  };
  // The collider's object, then its body's object if that is another one.
  auto deliverSide = [&](const Event& e, Collider* self, std::uint32_t slot, Collider* other) {
    if (!alive(e)) return;                           // so `self` is still registered, in `slot`
    const Rigidbody* body = AttachedBody(slot);      // self->attachedRigidbody(), without reading self
    if (!Heard(s.slots[slot], body, false)) return;  // no component there takes reports
    GameObject& object = self->gameObject();
    const ObjectId bodyId = body != nullptr && &body->gameObject() != &object ? body->gameObject().id() : ObjectId{};
    if (!object.destroyed() && object.activeInHierarchy()) callObject(object, e, *other);
    if (bodyId.valid() && alive(e))
      if (GameObject* holder = scene.Resolve(bodyId);
          holder != nullptr && !holder->destroyed() && holder->activeInHierarchy())
        callObject(*holder, e, *other);
  };
  s.delivering = true;
  for (size_t i = 0; i < s.events.size(); ++i) {  // no Step can run meanwhile: the queue keeps its size
    const Event& e = s.events[i];
    deliverSide(e, e.a, e.slotA, e.b);
    deliverSide(e, e.b, e.slotB, e.a);
  }
  s.delivering = false;
  s.events.clear();
}

// --- queries ---

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                              bool includeTriggers) const {
  detail::WorldShape query;
  query.kind = Collider::Shape::Sphere;
  query.center = center;
  query.radius = std::abs(radius);
  const detail::Aabb qb = detail::BoundsOf(query);
  std::vector<Collider*> out;
  for (const Proxy& p : state_->slots) {
    Collider* c = p.collider;
    if (c == nullptr || !TakesPart(*c)) continue;
    if (!mask.Contains(c->gameObject().layer()) || (c->isTrigger() && !includeTriggers)) continue;
    const detail::WorldShape shape = detail::ShapeOf(*c);
    const detail::Aabb box = detail::BoundsOf(shape);
    if (box.min.x > qb.max.x || qb.min.x > box.max.x || box.min.y > qb.max.y || qb.min.y > box.max.y ||
        box.min.z > qb.max.z || qb.min.z > box.max.z)
      continue;
    if (detail::Overlaps(query, shape)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->serial() < y->serial(); });
  return out;
}

}  // namespace engine
