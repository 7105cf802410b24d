// Pools: the bookkeeping behind Spawn/Despawn (see pool.h for the rules). Leaves out any
// per-frame work beyond the delayed despawns and dropping instances that died elsewhere.
#include "engine/pool/pool.h"

#include "engine/core/log.h"
#include "engine/world/world.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) CollectPreOrder(child->gameObject(), out);
}

// A pooled instance is a handful of objects: room for them up front, so a walk allocates once.
constexpr size_t kTypicalTree = 8;

}  // namespace

Pools::Pools(World& world) : world_(world) {}

GameObject* Pools::Live(ObjectId id) const {
  GameObject* object = world_.scene.Resolve(id);
  return object != nullptr && !object->destroyed() ? object : nullptr;
}

Pools::TemplatePool* Pools::PoolFor(std::string_view templateName) {
  if (auto it = pools_.find(templateName); it != pools_.end()) return &it->second;
  if (!world_.scene.HasTemplate(templateName)) {
    LogWarn("POOL_TEMPLATE_UNKNOWN", "no template named '" + std::string(templateName) + "'; nothing was spawned");
    return nullptr;
  }
  return &pools_.emplace(std::string(templateName), TemplatePool{}).first->second;
}

GameObject* Pools::Build(std::string_view templateName, TemplatePool& pool, glm::vec3 position, glm::quat rotation,
                         Transform* parent, bool inactive) {
  // Inside the batch no Awake has run yet: the instance is known to the pool before its own
  // callbacks, and deactivating keeps a prewarmed one asleep until its first use.
  Scene::Batch batch(world_.scene);
  GameObject* object = world_.scene.Instantiate(templateName, position, rotation, parent);
  if (object == nullptr) return nullptr;
  if (!pool.scaleKnown) {
    pool.scale = object->transform().localScale();
    pool.scaleKnown = true;
  }
  pool.instances.push_back(object->id());
  instances_[object->id()] = Instance{&pool};
  object->SetActive(!inactive);  // a template may build its root inactive
  if (!inactive) {
    Instance& instance = instances_.at(object->id());
    instance.spawned = true;
    ++instance.use;
  }
  return object;
}

GameObject* Pools::TakeFree(TemplatePool& pool) {
  while (!pool.free.empty()) {
    const ObjectId id = pool.free.back();
    pool.free.pop_back();
    if (GameObject* object = Live(id)) return object;
    Forget(id);
  }
  return nullptr;
}

GameObject& Pools::Holder() {
  if (GameObject* holder = Live(holder_.id())) return *holder;
  GameObject& holder = world_.scene.CreateObject("Pool");
  holder_ = ObjectRef(&holder);
  return holder;
}

void Pools::Forget(ObjectId id) {
  auto it = instances_.find(id);
  if (it == instances_.end()) return;
  TemplatePool& pool = *it->second.pool;
  std::erase(pool.instances, id);
  std::erase(pool.free, id);
  instances_.erase(it);
}

void Pools::ForgetDead() {
  if (world_.scene.deaths() == deathsSeen_) return;  // nothing died: every instance still lives
  deathsSeen_ = world_.scene.deaths();
  std::vector<ObjectId> dead;
  for (const auto& [id, instance] : instances_)
    if (Live(id) == nullptr) dead.push_back(id);
  for (ObjectId id : dead) Forget(id);
}

// Callbacks may reshape or destroy the tree, so it is snapshotted first and every component
// is checked again just before its call. OnSpawned stops once a callback has ended the use.
template <class Call>
void Pools::NotifyTree(GameObject& root, Call&& call, bool spawning) {
  const ObjectId id = root.id();
  std::vector<GameObject*> objects;
  objects.reserve(kTypicalTree);
  CollectPreOrder(root, objects);
  std::vector<std::pair<Ref<Component>, Poolable*>> targets;
  targets.reserve(kTypicalTree);
  // Whether a component type is Poolable is learnt once per type; most objects have none.
  using IsPoolable = detail::TypeTest<Poolable>;
  for (GameObject* object : objects) {
    if (object->GetComponent<Poolable>() == nullptr) continue;
    for (Component* component : object->GetComponents<Component>())  // skips destroyed ones
      if (IsPoolable::Is(*component)) targets.emplace_back(Ref<Component>(component), IsPoolable::As(component));
  }
  for (auto& [ref, poolable] : targets) {
    if (spawning && !IsSpawnedId(id)) return;
    if (Component* c = ref.get(); c != nullptr && !c->gameObject().destroyed()) call(*poolable);
  }
}

bool Pools::IsSpawnedId(ObjectId id) const {
  auto it = instances_.find(id);
  return it != instances_.end() && it->second.spawned && Live(id) != nullptr;
}

GameObject* Pools::Spawn(std::string_view templateName, glm::vec3 position, glm::quat rotation, Transform* parent) {
  TemplatePool* pool = PoolFor(templateName);
  if (pool == nullptr) return nullptr;
  // The use starts before any callback (Awake, OnEnable, OnSpawned), so a Despawn from one of
  // them ends this use like any other.
  GameObject* object = TakeFree(*pool);
  if (object != nullptr) {
    Instance& instance = instances_.at(object->id());
    instance.spawned = true;
    ++instance.use;
    Transform& t = object->transform();
    t.SetParent(parent, /*worldPositionStays=*/false);
    t.SetLocalScale(pool->scale);
    t.SetPosition(position);
    t.SetRotation(rotation);
    object->SetActive(true);
  } else {
    object = Build(templateName, *pool, position, rotation, parent, /*inactive=*/false);
    if (object == nullptr) return nullptr;
  }
  // Awake or OnEnable may already have ended the use or destroyed the object.
  const ObjectId id = object->id();
  if (IsSpawnedId(id))
    NotifyTree(
        *object, [](Poolable& p) { p.OnSpawned(); }, /*spawning=*/true);
  return Live(id);
}

void Pools::Despawn(GameObject& object) {
  auto it = instances_.find(object.id());
  if (object.destroyed()) {  // dying anyway (a scene reload's OnDisable, say): leave it to the scene
    if (it != instances_.end()) Forget(object.id());
    return;
  }
  if (it == instances_.end()) {
    LogWarn("POOL_NOT_POOLED", "'" + object.name() + "' did not come from Spawn; it was destroyed instead");
    world_.scene.Destroy(object);
    return;
  }
  if (!it->second.spawned) {
    LogWarn("POOL_ALREADY_DESPAWNED", "'" + object.name() + "' is already back in its pool; nothing was done");
    return;
  }
  it->second.spawned = false;  // before the callbacks: a second Despawn from them is a no-op

  // Instances spawned under this one go back to their own pools first instead of riding along.
  std::vector<GameObject*> tree;
  tree.reserve(kTypicalTree);
  CollectPreOrder(object, tree);
  std::vector<ObjectId> nested;
  for (size_t i = 1; i < tree.size(); ++i)
    if (IsSpawnedId(tree[i]->id())) nested.push_back(tree[i]->id());
  for (ObjectId id : nested)
    if (GameObject* inner = Live(id); inner != nullptr && IsSpawnedId(id)) Despawn(*inner);
  EndUse(object);
}

// Despawn's steps 1-3 (see pool.h) for an instance already marked free.
void Pools::EndUse(GameObject& object) {
  const ObjectId id = object.id();
  NotifyTree(
      object, [](Poolable& p) { p.OnDespawned(); }, /*spawning=*/false);
  GameObject* live = Live(id);
  if (live == nullptr) {
    Forget(id);
    return;
  }
  std::vector<GameObject*> tree;
  tree.reserve(kTypicalTree);
  CollectPreOrder(*live, tree);
  for (GameObject* o : tree) {
    world_.tweens.Kill(*o);
    for (const auto& component : o->components()) world_.scheduler.Cancel(*component);
  }
  live->SetActive(false);
  live = Live(id);  // an OnDisable may have destroyed it
  if (live == nullptr) {
    Forget(id);
    return;
  }
  auto it = instances_.find(id);
  if (it == instances_.end()) return;
  live->transform().SetParent(&Holder().transform(), /*worldPositionStays=*/false);
  it->second.pool->free.push_back(id);
}

void Pools::Despawn(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0.f || object.destroyed()) {
    Despawn(object);
    return;
  }
  auto it = instances_.find(object.id());
  if (it == instances_.end()) {
    LogWarn("POOL_NOT_POOLED", "'" + object.name() + "' did not come from Spawn; it will be destroyed instead");
    world_.scene.Destroy(object, delaySeconds);
    return;
  }
  if (!it->second.spawned) {
    LogWarn("POOL_ALREADY_DESPAWNED", "'" + object.name() + "' is already back in its pool; nothing was done");
    return;
  }
  delayed_.push_back({object.id(), it->second.use, delaySeconds});
}

void Pools::Prewarm(std::string_view templateName, int count) {
  TemplatePool* pool = PoolFor(templateName);
  if (pool == nullptr) return;
  ForgetDead();
  while (static_cast<int>(pool->free.size()) < count) {
    GameObject* object =
        Build(templateName, *pool, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), &Holder().transform(), true);
    if (object == nullptr) return;
    pool->free.push_back(object->id());
  }
}

bool Pools::IsSpawned(const GameObject& object) const { return IsSpawnedId(object.id()); }

bool Pools::IsPooled(const GameObject& object) const {
  return instances_.find(object.id()) != instances_.end() && !object.destroyed();
}

PoolCounts Pools::Counts(std::string_view templateName) const {
  PoolCounts counts;
  auto it = pools_.find(templateName);
  if (it == pools_.end()) return counts;
  for (ObjectId id : it->second.instances) {
    if (Live(id) == nullptr) continue;
    if (instances_.at(id).spawned)
      ++counts.spawned;
    else
      ++counts.free;
  }
  return counts;
}

std::vector<PoolStats> Pools::Stats() const {
  std::vector<PoolStats> out;
  for (const auto& [name, pool] : pools_) out.push_back({name, Counts(name)});
  return out;
}

void Pools::Update(float dt) {
  // Due ones are taken out first: their callbacks may queue new delays, which wait a frame.
  std::vector<DelayedDespawn> due;
  for (DelayedDespawn& d : delayed_) {
    d.remaining -= dt;
    if (d.remaining <= 0.f) due.push_back(d);
  }
  std::erase_if(delayed_, [](const DelayedDespawn& d) { return d.remaining <= 0.f; });
  for (const DelayedDespawn& d : due) {
    auto it = instances_.find(d.id);
    if (it == instances_.end() || !it->second.spawned || it->second.use != d.use) continue;  // a later use
    if (GameObject* object = Live(d.id)) Despawn(*object);
  }
  ForgetDead();
}

void Pools::Clear() {
  pools_.clear();
  instances_.clear();
  delayed_.clear();
  holder_ = ObjectRef();
}

}  // namespace engine
