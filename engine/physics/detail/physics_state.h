// The insides of Physics: proxy slots for registered colliders, the z-sorted entry lists, the
// pair sets carried from step to step and the reports waiting for delivery. Every vector is
// cleared and refilled, never shrunk, so a steady scene steps without allocating.
#pragma once

#include "engine/physics/detail/shapes.h"
#include "engine/physics/physics.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::detail {

// Which broad-phase list a collider's entry is in.
enum class Set : std::uint8_t { None, Static, LongStatic, Bodied };

// The nearest registered Rigidbody on the object or up its parents.
Rigidbody* FindBody(const Transform& from);

// One registered collider as the step sees it. A static one is re-read only after the scene or
// a setter touched it, so an unchanged track costs the step nothing. One with a body is looked
// at every step through its Mover (below), which has what that look needs; the proxy itself is
// read again only when touched or when the collider is in a pair.
struct Proxy {
  const Transform* transform = nullptr;
  Rigidbody* body = nullptr;        // attached and taking part, as last written to the entry
  std::uint64_t matrixVersion = 0;  // the transform's worldVersion when `shape` was made
  glm::vec3 localCenter{0.f};
  glm::vec3 localSize{0.f};  // box size, or the sphere radius in x
  std::uint32_t entry = 0;   // index in its set's list
  // As last written to the entry, which is rewritten only when one of these or the shape
  // changes (the static track then leaves its entries untouched).
  std::uint32_t meets = 0;
  std::int16_t layer = -1;
  Set set = Set::None;
  bool dynamic = false;
  bool trigger = false;
  bool stale = false;  // touched: re-read everything at the next step
  // As of the last full read. For a collider with a body the current shape is its Mover's.
  Aabb box;  // bounds of `shape`
  WorldShape shape;
  Collider* collider = nullptr;  // null: free slot
  GameObject* object = nullptr;
  Rigidbody* attached = nullptr;  // attachedRigidbody, valid unless `relink`
  std::uint64_t serial = 0;
  bool attachedLive = false;  // `attached` is not marked destroyed (else it counts as static)
  bool present = false;       // takes part in this step (not marked destroyed)
  bool shapeValid = false;
  bool listed = false;   // in `touched`
  bool relink = false;   // the attached body must be looked up again
  bool tracked = false;  // has an attached body (so the scene does not report its moves)
  // Whether a component of its object or of its body's object overrides OnTriggerStay, or
  // any report, as found while the scene's listener version was listenSeen and the body
  // listenBody.
  bool staysHeard = true;
  bool reportsHeard = true;
  std::uint64_t listenSeen = ~std::uint64_t{0};
  const Rigidbody* listenBody = nullptr;
};

// What the broad phase reads for every candidate, kept together in z order.
struct Entry {
  float minZ = 0.f;
  float maxZ = 0.f;
  float minX = 0.f;
  float maxX = 0.f;
  float minY = 0.f;
  float maxY = 0.f;
  std::uint32_t slot = 0;
  std::uint32_t layerBit = 1;
  std::uint32_t meets = 0xFFFFFFFFu;  // layers this one meets
  bool trigger = false;
  bool dynamic = false;
  bool dead = false;  // its collider left this list: dropped before the next sweep
  const Rigidbody* body = nullptr;
  std::uint64_t serial = 0;
};

// A static collider in the sweep's lists: its entry and the shape the narrow phase tests.
struct StaticEntry {
  Entry e;
  WorldShape shape;
};

// A collider with a body, as the step looks at it every step: walked in z order, so moving
// hundreds of projectiles reads one array in order besides their Transforms and bodies.
struct Mover {
  Entry e;
  WorldShape shape;
  const Transform* transform = nullptr;
  std::uint64_t matrixVersion = 0;  // as in Proxy, for this shape
  glm::vec3 localCenter{0.f};
  glm::vec3 localSize{0.f};
  // A sphere on a root object: the parts of its centre that depend only on the rotation and
  // scale kept here, so a move is one add (the same sums in the same order as SphereShape's).
  bool rootKnown = false;
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};
  glm::vec3 centerXY{0.f};  // column 0 * centre.x + column 1 * centre.y
  glm::vec3 centerZ{0.f};   // column 2 * centre.z
};

// One of the sweep's lists. [0, sorted) is in z order (once settled); entries a step added sit
// after it until they are merged in; a leaving collider's entry is marked dead and dropped.
template <class T>
struct EntryList {
  std::vector<T> items;
  std::vector<T> scratch;  // for the merge
  size_t sorted = 0;
  size_t dead = 0;
  bool moved = false;  // an entry of [0, sorted) changed in place: settle it
};

// Two colliders, the lower creation serial first. Slots stay valid while both are registered;
// unregistering a collider removes its pairs at once.
struct Pair {
  std::uint64_t serialA = 0;
  std::uint64_t serialB = 0;
  std::uint32_t slotA = 0;
  std::uint32_t slotB = 0;
  // Trigger pairs: whether either side listens to stays, kept with the pair while the scene's
  // listeners and the colliders' bodies stay as they were (PhysicsState::hearing).
  std::uint8_t flags = 0;
  static constexpr std::uint8_t kFresh = 1;  // found this step, not the last
  static constexpr std::uint8_t kHeardKnown = 2;
  static constexpr std::uint8_t kStaysHeard = 4;

  friend bool operator<(const Pair& x, const Pair& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  }
  friend bool operator==(const Pair& x, const Pair& y) { return x.serialA == y.serialA && x.serialB == y.serialB; }
};

enum class EventKind : std::uint8_t { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

struct Event {
  EventKind kind = EventKind::TriggerStay;
  Collider* a = nullptr;
  Collider* b = nullptr;
  std::uint32_t slotA = 0;  // theirs while the event is not dead
  std::uint32_t slotB = 0;
  bool dead = false;  // a collider of the pair left during delivery
};

struct PhysicsState {
  std::vector<Proxy> slots;
  std::vector<std::uint32_t> freeSlots;  // reusable now
  // The broad phase's lists of present colliders: static ones (no body) sorted by their near
  // end, the few very long static ones apart, and those with a body sorted the same way.
  EntryList<StaticEntry> statics;
  std::vector<float> staticNear;  // statics' minZ, packed for the look-up's binary search
  EntryList<StaticEntry> longStatics;
  EntryList<Mover> movers;
  float staticReach = 0.f;  // longest z extent in `statics` (at least)
  size_t pairRoom = 0;      // the pair lists' reserved size
  std::vector<Rigidbody*> bodies;
  int colliderCount = 0;
  std::vector<std::uint32_t> touched;  // proxies touched since the last step

  std::vector<Pair> triggers;  // overlapping at the end of the last step, sorted
  std::vector<Pair> nextTriggers;
  std::vector<Pair> contacts;  // solid contacts of the last step, sorted
  std::vector<Pair> nextContacts;
  // This step's pairs in the order the sweep found them; those not in the last step's list
  // (sorted), and which of the last step's pairs were found again.
  std::vector<Pair> foundTriggers;
  std::vector<Pair> foundContacts;
  std::vector<Pair> freshTriggers;
  std::vector<Pair> freshContacts;
  std::vector<std::uint8_t> keptTriggers;  // per entry of `triggers`
  std::vector<std::uint8_t> keptContacts;
  std::vector<std::uint32_t> pairTable;  // Diff's hash table
  // The pairs' kStaysHeard answers hold while these stay: the scene's listener version and
  // the count of colliders whose body changed.
  std::uint64_t bodyChanges = 0;
  std::pair<std::uint64_t, std::uint64_t> hearing{~std::uint64_t{0}, 0};

  std::vector<Event> exits;
  std::vector<Event> enters;
  std::vector<Event> stays;
  std::vector<Event> collisions;
  std::vector<Event> events;  // the delivery queue: exits, enters, stays, collisions
  std::vector<std::pair<Component*, std::uint64_t>> recipients;
  std::uint64_t callbacks = 0;  // game callbacks made by this delivery so far
  bool delivering = false;
};

}  // namespace engine::detail
