// Pools: reuse of template instances for the things the game makes and drops all the time
// (projectiles, floating "+N" texts, stair steps, show-room shots), so nothing is built or
// destroyed per use.
//
//   GameObject* shot = world.pools.Spawn("Projectile", muzzle, rotation);
//   world.pools.Despawn(*shot, 1.5f);          // back to the pool in 1.5 s (scaled time)
//   world.pools.Prewarm("FloatingText", 8);     // built up front, inactive
//
// Instances. Every template registered on the scene (Scene::RegisterTemplate) has a pool of
// its own, made on first use. An instance is the root object a Spawn or Prewarm built from the
// template; it is either spawned (in use) or free (despawned, kept for reuse). Only those roots
// are pooled: despawning a child or any other object is a mistake (see Errors).
//
// Spawn(template, position, rotation, parent)
//   1. takes a free instance (the most recently despawned one), or builds a new one with
//      Scene::Instantiate when none is free;
//   2. puts it under `parent` (nullptr: a root), resets its local scale to the template's
//      (game code may have scaled the last use), places it at the world position and rotation;
//   3. activates it: a prewarmed instance gets its first Awake and OnEnable here, a reused one
//      OnEnable;
//   4. calls OnSpawned on every Poolable component of its tree.
//   Nothing else is reset: names, child activity and component fields are the last use's,
//   so components put themselves back in OnSpawned. Start runs once per instance, not per use.
//   A fresh instance built during a construction batch (a scene build) gets Awake/OnEnable at
//   the end of the batch, so there its OnSpawned comes first.
//
// Despawn(object)
//   0. despawns first any instance spawned under it (a "+N" text on a stair step), so that
//      one goes back to its own pool instead of riding along;
//   1. calls OnDespawned on every Poolable component of its tree (still active);
//   2. kills the tweens bound to the objects of the tree and cancels the scheduled calls of
//      their components, so an old use never moves or fires on the next one;
//   3. deactivates it (OnDisable) and reparents it under the pool holder, a root object named
//      "Pool": a free instance must not die with the level piece it was attached to, nor
//      show among that parent's children.
// Despawn(object, delaySeconds) does the same after a delay in scaled time (advanced in
// Update). The delay belongs to the current use: if the object is despawned and spawned again
// before it runs out, the old delay does nothing to the new use. Several delays on one use:
// the first to run out wins.
//
// Notifications. A component opts in by also deriving from Poolable:
//   class Projectile : public Component, public Poolable { void OnSpawned() override; ... };
// Calls go down the tree parents first, components in the order they were added, inactive
// children included (so they can reset too). Callbacks may spawn, despawn and destroy freely;
// once one ends the use (a Despawn from OnSpawned), the rest of the tree hears no OnSpawned.
//
// Handles. The pool keeps ObjectIds, never pointers: an instance destroyed by someone else
// (Scene::Destroy, or with a parent that died) is forgotten — never handed out again, no
// longer counted, its pending delays dropped. Clear() forgets everything; World calls it
// on a scene reload just before the scene destroys the objects, the holder included.
//
// Errors (named log codes, the game carries on):
//   POOL_TEMPLATE_UNKNOWN   Spawn/Prewarm of a name no template has: nothing built, nullptr.
//   POOL_NOT_POOLED         Despawn of an object no Spawn returned: it is destroyed instead
//                           (after the delay, for the delayed form).
//   POOL_ALREADY_DESPAWNED  Despawn of a free instance: nothing happens.
// Despawn of an object that is being destroyed is silent: the scene finishes the job.
//
// Left out: capacity limits and shrinking (a pool keeps its peak size until the scene reloads),
// pooling of plain objects without a template, pools surviving a scene reload.
#pragma once

#include "engine/scene/scene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class World;

// Inherit beside Component to hear about uses of a pooled instance.
struct Poolable {
  virtual ~Poolable() = default;
  virtual void OnSpawned() {}    // after activation, placed and scaled
  virtual void OnDespawned() {}  // before deactivation
};

struct PoolCounts {
  int spawned = 0;
  int free = 0;
  [[nodiscard]] int total() const { return spawned + free; }
};

struct PoolStats {
  std::string templateName;
  PoolCounts counts;
};

class Pools {
 public:
  explicit Pools(World& world);
  Pools(const Pools&) = delete;
  Pools& operator=(const Pools&) = delete;

  GameObject* Spawn(std::string_view templateName, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
  void Despawn(GameObject& object);
  void Despawn(GameObject& object, float delaySeconds);
  // Tops the template's free instances up to `count`, built inactive (no Awake until spawned).
  void Prewarm(std::string_view templateName, int count);

  [[nodiscard]] bool IsSpawned(const GameObject& object) const;
  [[nodiscard]] bool IsPooled(const GameObject& object) const;  // spawned or free
  [[nodiscard]] PoolCounts Counts(std::string_view templateName) const;
  // Every pool, by template name (the debug readout).
  [[nodiscard]] std::vector<PoolStats> Stats() const;

  // Called by World: Update once a frame (delayed despawns, forgetting dead instances),
  // Clear on a scene reload.
  void Update(float dt);
  void Clear();

 private:
  struct TemplatePool {
    std::vector<ObjectId> instances;  // every live instance, spawned or free
    std::vector<ObjectId> free;       // a stack: the last despawned is reused first
    glm::vec3 scale{1.f};             // the template root's local scale, read from the first build
    bool scaleKnown = false;
  };
  struct Instance {
    TemplatePool* pool = nullptr;  // map nodes stay put
    std::uint32_t use = 0;         // bumped by every Spawn; a delayed despawn carries the use it was for
    bool spawned = false;
  };
  struct DelayedDespawn {
    ObjectId id;
    std::uint32_t use;
    float remaining;
  };

  [[nodiscard]] GameObject* Live(ObjectId id) const;
  [[nodiscard]] bool IsSpawnedId(ObjectId id) const;
  TemplatePool* PoolFor(std::string_view templateName);
  GameObject* Build(std::string_view templateName, TemplatePool& pool, glm::vec3 position, glm::quat rotation,
                    Transform* parent, bool inactive);
  GameObject* TakeFree(TemplatePool& pool);
  GameObject& Holder();
  void Forget(ObjectId id);
  void ForgetDead();
  void EndUse(GameObject& object);
  template <class Call>
  void NotifyTree(GameObject& root, Call&& call, bool spawning);

  World& world_;
  std::map<std::string, TemplatePool, std::less<>> pools_;
  std::unordered_map<ObjectId, Instance> instances_;
  std::uint64_t deathsSeen_ = ~std::uint64_t{0};  // the scene's deaths() at the last ForgetDead
  std::vector<DelayedDespawn> delayed_;
  ObjectRef holder_;
};

}  // namespace engine
