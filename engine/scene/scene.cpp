/*
 * Creates, wakes, runs, finds and removes the objects and components of one scene. A new component
 * takes the next serial, joins the creation and type lists, then moves through Awake, OnEnable,
 * the start queue and the per-pass lists that RunPass walks. Destroy sets marks and queues the
 * work; RemoveNow and RemoveComponentNow run the callbacks, null the list entries and free the
 * memory. Callbacks can call back into this code, so loops over shared queues go by index and
 * lists keep holes until EndFrame compacts them. EndFrame therefore must not run while a pass is
 * walking its list.
 */
#include "engine/scene/scene.h"

#include "engine/core/log.h"
#include "engine/world/world.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// The first member of a pass list (kept in serial order) whose serial is not below `serial`.
template <class Members>
auto FirstAtOrAfter(Members& list, std::uint64_t serial) {
  // With serials 3, 7, 9, asking for 7 gives the entry of 7 and asking for 8 gives that of 9.
  // Nulled entries keep their serial, so the search works across holes.
  return std::lower_bound(list.begin(), list.end(), serial,
                          [](const auto& member, std::uint64_t s) { return member.serial < s; });
}

// Objects of a subtree, parents before children.
void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out) {
  // A root R with children A (which has a child A1) and B gives R, A, A1, B. Walked backwards,
  // that is B, A1, A, R: children before parents, which RemoveNow relies on.
  out.push_back(&object);
  for (Transform* child : object.transform().children()) CollectPreOrder(child->gameObject(), out);
}

// Queues are walked by index while callbacks run, so a dead entry is nulled, not erased.
void NullOut(std::vector<Component*>& v, Component* c) {
  // Every match is replaced, since awakeQueue_ can hold a component twice: attached inside a
  // batch, then its object switched off and on again before the batch closes.
  std::replace(v.begin(), v.end(), c, static_cast<Component*>(nullptr));
}

}  // namespace

namespace {
// Counts up and is never reused, so what a component type cached for an earlier scene cannot be
// taken for the lists of a new one.
std::uint64_t nextSceneId = 1;
}  // namespace

Scene::Scene() : id_(nextSceneId++) {}

// Clear runs here, while all members still exist, because the OnDisable and OnDestroy callbacks
// may use the scene.
Scene::~Scene() { Clear(); }

World& Scene::world() const {
  ENGINE_ASSERT(world_ != nullptr, "this scene is not part of a World");
  return *world_;
}

// --- creation ---

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  const std::uint32_t index = slots_.Acquire();
  std::unique_ptr<GameObject>& slot = slots_.at(index);
  slot = std::make_unique<GameObject>(*this, ObjectId{index, slots_.generation(index)}, std::move(name));
  GameObject& object = *slot;
  // The object's own position in creationOrder_, so RemoveNow can null its entry without a search.
  // Appending to the name list keeps it sorted, as a new object has the highest index.
  object.orderIndex_ = static_cast<int>(creationOrder_.size());
  creationOrder_.push_back(&object);
  byName_[object.name()].push_back(&object);
  ++liveObjects_;
  if (parent != nullptr) object.transform().SetParent(parent, false);
  return object;
}

void Scene::RegisterTemplate(std::string name, TemplateBuilder builder) {
  // Registering a name again replaces its builder.
  templates_[std::move(name)] = std::move(builder);
}

bool Scene::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* Scene::Instantiate(std::string_view templateName, Transform* parent) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    LogWarn("SCENE_TEMPLATE_UNKNOWN", "no template named '" + std::string(templateName) + "'; nothing was created");
    return nullptr;
  }
  // Opened before the builder runs and closed after SetParent, so Awake sees the finished tree
  // under its final parent.
  Batch batch(*this);
  GameObject& root = it->second(*this);
  if (parent != nullptr) root.transform().SetParent(parent, false);
  return &root;
}

GameObject* Scene::Instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
  // This outer batch keeps the inner Instantiate from waking anything on its return: the depth
  // goes 1, 2, back to 1, and reaches 0 only after the position and rotation are set.
  Batch batch(*this);
  GameObject* root = Instantiate(templateName, parent);
  if (root != nullptr) {
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
  }
  return root;
}

void Scene::EndBatch() {
  ENGINE_ASSERT(batchDepth_ > 0, "EndBatch without BeginBatch");
  if (--batchDepth_ > 0) return;
  // Awake may create more components; those awake at once since the batch is closed.
  for (size_t i = 0; i < awakeQueue_.size(); ++i) {
    Component* c = awakeQueue_[i];
    // An entry may have been nulled, destroyed or made inactive since it was queued. An inactive
    // one is simply dropped here; ActivationChanged wakes it when its object becomes active.
    if (c != nullptr && !c->destroyed_ && c->gameObject().activeInHierarchy()) AwakeIfReady(*c);
  }
  awakeQueue_.clear();
}

void Scene::OnComponentAttached(Component& c) {
  // Serials only rise, so appending keeps updateList_ and the type lists sorted by serial, which
  // the binary searches need.
  c.serial_ = nextSerial_++;
  c.sceneIndex_ = static_cast<int>(updateList_.size());
  updateList_.push_back(&c);
  // Listed before Awake runs, so a type query made from Awake already finds this component.
  AddToTypeLists(c);
  if (!c.gameObject().activeInHierarchy()) return;  // waits for its first activation
  if (batchDepth_ > 0)
    awakeQueue_.push_back(&c);
  else
    AwakeIfReady(c);
}

void Scene::AwakeIfReady(Component& c) {
  if (c.destroyed_) return;
  if (!c.awake_) {
    // Set before the call, so Awake runs once even if it leads back here.
    c.awake_ = true;
    c.Awake();
  }
  // Checked again because Awake may have disabled or destroyed the component or switched its
  // object off. A component that is not enabled still gets Awake, but no OnEnable.
  if (c.enabled_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

void Scene::EnableComponent(Component& c) {
  if (c.live_) return;
  // Set before OnEnable, so that a callback disabling its own component reaches DisableComponent
  // with `live_` true and gets its OnDisable.
  c.live_ = true;
  JoinPassLists(c);
  c.OnEnable();
  // One queue entry at most: a component switched off and on before the flush still has
  // `startQueued_` set and is not added again.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

void Scene::DisableComponent(Component& c) {
  // Only a live component gets OnDisable, so each call answers an earlier OnEnable and a second
  // disable does nothing.
  if (!c.live_) return;
  c.live_ = false;
  LeavePassLists(c);
  c.OnDisable();
}

void Scene::JoinPassLists(Component& c) {
  for (int pass = 0; pass < 3; ++pass) {
    // One bit per pass: bit 0 fixed, bit 1 update, bit 2 late. A value of 5 joins the fixed and
    // late lists and skips update.
    if ((c.passes_ & (1u << pass)) == 0) continue;
    std::vector<PassMember>& list = passLists_[pass];
    auto at = FirstAtOrAfter(list, c.serial_);
    if (at != list.end() && at->serial == c.serial_) {
      at->component = &c;  // its own hole from earlier this frame
      continue;
    }
    // A pass walking the list keeps its place: an entry put in before the cursor moves it on.
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, {c.serial_, &c});
    // With the cursor at 4, an insert at 2 pushes the running entry to 5, so the cursor becomes 5
    // too. Without this the same component would be called twice. A cursor of -1 means no pass is
    // running.
    if (passCursor_[pass] >= 0 && index <= static_cast<std::size_t>(passCursor_[pass])) ++passCursor_[pass];
  }
}

void Scene::LeavePassLists(Component& c) {
  for (int pass = 0; pass < 3; ++pass) {
    if ((c.passes_ & (1u << pass)) == 0) continue;
    std::vector<PassMember>& list = passLists_[pass];
    auto at = FirstAtOrAfter(list, c.serial_);
    if (at != list.end() && at->component == &c) {
      at->component = nullptr;  // nulled, not erased: a pass may be walking the list
      passesHoled_ = true;
    }
  }
}

void Scene::ActivationChanged(GameObject& object, bool nowActive) {
  auto& components = object.components_;
  // The size is read on each turn because a callback may attach components to this object.
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (c.destroyed_) continue;
    if (!nowActive) {
      DisableComponent(c);
      // Sequences of an inactive object end at once, as routines do.
      if (world_ != nullptr) world_->sequences.StopAll(c);
    } else if (!c.awake_ && batchDepth_ > 0) {
      awakeQueue_.push_back(&c);
    } else {
      AwakeIfReady(c);
    }
  }
}

void Scene::TellPhysics(GameObject& object) {
  if (world_ != nullptr) world_->physics.ObjectChanged(object);
}

void Scene::TellPhysicsSubtree(Transform& root) {
  if (world_ != nullptr) world_->physics.SubtreeChanged(root);
}

// --- destruction ---

void Scene::MarkDestroyed(GameObject& object) {
  object.destroyed_ = true;
  // Only has to move, not to count exactly: the object counts again when it is removed.
  ++deaths_;
  if (object.colliders_ != 0) TellPhysics(object);
  for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  // The whole subtree is marked but only its top is queued, since RemoveNow takes the descendants
  // along.
  MarkDestroyed(object);
  destroyQueue_.push_back(object.id());
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0.f) {
    Destroy(object);
    return;
  }
  delayedDestroys_.push_back({object.id(), delaySeconds});
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) return;
  // Set here and tested above, so a component enters the queue once. It stays in memory until
  // EndFrame.
  component.destroyed_ = true;
  if (world_ != nullptr) world_->physics.ComponentDestroyed(component);
  componentDestroyQueue_.push_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) { RemoveNow(object); }

void Scene::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (&root != &object)
    LogWarn("SCENE_RUN_LONG_NOT_ROOT",
            "'" + object.name() + "' is not a root; its root '" + root.name() + "' is kept across reloads instead");
  // The mark goes on the root because RemoveRoots looks at roots only.
  root.runLong_ = true;
}

void Scene::RemoveNow(GameObject& object) {
  // A callback that destroys this object, or one below it, ends here instead of starting a second
  // removal.
  if (object.removing_) return;
  std::vector<GameObject*> subtree;
  CollectPreOrder(object, subtree);
  for (GameObject* o : subtree) {
    o->removing_ = true;
    o->destroyed_ = true;
    ++deaths_;
  }
  // OnDisable parents first, then OnDestroy children first. Callbacks may touch other
  // objects; the subtree itself is protected by `removing_`.
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i) DisableComponent(*o->components_[i]);
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.destroyed_ = true;
      // OnDestroy goes only to components that had their Awake.
      if (c.awake_) c.OnDestroy();
    }
  }
  // Children a callback added meanwhile go too (without callbacks: they never lived here).
  subtree.clear();
  CollectPreOrder(object, subtree);
  // Detached after the callbacks, so OnDisable and OnDestroy could still reach the parent.
  object.transform().DetachFromParent();
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) {
      DropFromPassLists(*c);
      RemoveFromTypeLists(*c);
      // The flag is cleared when FlushStarts reaches the entry. If it is false, any entry left in
      // starting_ is at or behind the walk and will not be read again, so the search can be
      // skipped.
      if (c->startQueued_) {
        NullOut(startQueue_, c.get());
        NullOut(starting_, c.get());
      }
      NullOut(awakeQueue_, c.get());
      NullOut(componentDestroyQueue_, c.get());
    }
    creationOrder_[static_cast<size_t>(o->orderIndex_)] = nullptr;
    ForgetName(*o);
    ForgetTag(*o);
    holed_ = true;
    slots_.Release(o->id().index);
    --liveObjects_;
    // Unlink before freeing so the children's destructors never see a dead parent.
    o->transform().children_.clear();
    o->transform().parent_ = nullptr;
    // Frees the object at the end of this turn, once the lists above have let go of it. The
    // backwards walk frees children before their parent.
    std::unique_ptr<GameObject> dying = std::move(slots_.at(o->id().index));
  }
}

void Scene::DropFromPassLists(Component& c) {
  // Correct only while sceneIndex_ matches the position in updateList_, which is why EndFrame
  // renumbers after compacting.
  if (c.sceneIndex_ >= 0) updateList_[static_cast<size_t>(c.sceneIndex_)] = nullptr;
  LeavePassLists(c);  // a removed component was disabled first; this is for safety
  holed_ = true;
}

void Scene::RemoveComponentNow(Component& c) {
  GameObject& object = c.gameObject();
  DisableComponent(c);
  if (c.awake_) c.OnDestroy();
  DropFromPassLists(c);
  RemoveFromTypeLists(c);
  if (c.startQueued_) {
    NullOut(startQueue_, &c);
    NullOut(starting_, &c);
  }
  NullOut(awakeQueue_, &c);
  // Frees the component, so it has to come last: `c` is dangling afterwards.
  std::erase_if(object.components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// --- lookup ---

void Scene::BuildTypeList(size_t slot, bool (*matches)(const Component&)) const {
  auto list = std::make_unique<TypeList>();
  list->matches = matches;
  // updateList_ is in serial order, so the new list comes out sorted without a sort.
  for (Component* c : updateList_)
    if (c != nullptr && InTypeList(*c, slot, *list)) list->members.push_back({c->serial_, c});
  typeLists_[slot] = std::move(list);
  listSlots_.push_back(slot);
}

// A concrete type's answer never changes: asked once, then read inline (components come and
// go by the thousand on a scene load, each against every list).
inline bool Scene::InTypeList(const Component& c, size_t slot, const TypeList& list) {
  if (c.type_ != nullptr && slot < c.type_->answers.size() && c.type_->answers[slot] != detail::TypeFacts::kUnknown)
    return c.type_->answers[slot] == detail::TypeFacts::kYes;
  return LearnInTypeList(c, slot, list);
}

bool Scene::LearnInTypeList(const Component& c, size_t slot, const TypeList& list) {
  const bool is = list.matches(c);
  if (c.type_ == nullptr) return is;
  std::vector<std::uint8_t>& answers = c.type_->answers;
  // Grown on demand: with 2 answers known, asking about slot 5 makes the vector 6 long, and slots
  // 2 to 4 stay unknown until asked.
  if (answers.size() <= slot) answers.resize(slot + 1, detail::TypeFacts::kUnknown);
  answers[slot] = is ? detail::TypeFacts::kYes : detail::TypeFacts::kNo;
  return is;
}

const std::vector<size_t>& Scene::TypeListsOf(const Component& c) {
  detail::TypeFacts* facts = c.type_;
  // Without facts there is nowhere to keep the answer, so it is worked out on each call. The
  // returned reference holds only until the next such call.
  if (facts == nullptr) {
    scratchSlots_.clear();
    for (const size_t slot : listSlots_)
      if (InTypeList(c, slot, *typeLists_[slot])) scratchSlots_.push_back(slot);
    return scratchSlots_;
  }
  // Lists are only ever added, so their count tells whether the type's slots are still current.
  if (facts->listsOf != id_ || facts->listsSeen != listSlots_.size()) {
    facts->inLists.clear();
    for (const size_t slot : listSlots_)
      if (InTypeList(c, slot, *typeLists_[slot])) facts->inLists.push_back(slot);
    facts->listsOf = id_;
    facts->listsSeen = listSlots_.size();
  }
  return facts->inLists;
}

void Scene::AddToTypeLists(Component& c) {
  for (const size_t slot : TypeListsOf(c)) typeLists_[slot]->members.push_back({c.serial_, &c});
}

void Scene::RemoveFromTypeLists(Component& c) {
  for (const size_t slot : TypeListsOf(c)) {
    TypeList* list = typeLists_[slot].get();
    auto& members = list->members;
    auto it = std::lower_bound(members.begin(), members.end(), c.serial_,
                               [](const TypeMember& m, std::uint64_t serial) { return m.serial < serial; });
    // The pointer test makes a second removal harmless: the entry is already null. Its serial
    // stays, so later searches still find their way.
    if (it != members.end() && it->component == &c) {
      it->component = nullptr;
      list->holed = true;
      typeListsHoled_ = true;
    }
  }
}

GameObject* Scene::Resolve(ObjectId id) const { return id.valid() ? slots_.Find(id.index, id.generation) : nullptr; }

GameObject* Scene::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->destroyed_ && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->destroyed_) return o;
  return nullptr;
}

void Scene::LearnName(GameObject& object) {
  // A renamed object goes where its creation puts it among the others of that name.
  std::vector<GameObject*>& named = byName_[object.name()];
  // EndFrame renumbers orderIndex_ but keeps the relative order, so these lists stay sorted
  // through compaction.
  auto at = std::lower_bound(named.begin(), named.end(), &object,
                             [](const GameObject* a, const GameObject* b) { return a->orderIndex_ < b->orderIndex_; });
  named.insert(at, &object);
}

void Scene::ForgetName(GameObject& object) {
  auto it = byName_.find(object.name());
  if (it == byName_.end()) return;
  std::erase(it->second, &object);
  // Empty lists are dropped, so the map holds only names in use.
  if (it->second.empty()) byName_.erase(it);
}

void Scene::LearnTag(GameObject& object) {
  if (object.tag() == GameObject::kUntagged) return;
  std::vector<GameObject*>& tagged = byTag_[object.tag()];
  auto at = std::lower_bound(tagged.begin(), tagged.end(), &object,
                             [](const GameObject* a, const GameObject* b) { return a->orderIndex_ < b->orderIndex_; });
  tagged.insert(at, &object);
}

void Scene::ForgetTag(GameObject& object) {
  // Like ForgetName, this must run while the object still has its old tag.
  if (object.tag() == GameObject::kUntagged) return;
  auto it = byTag_.find(object.tag());
  if (it == byTag_.end()) return;
  std::erase(it->second, &object);
  if (it->second.empty()) byTag_.erase(it);
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  out.clear();
  auto counts = [](const GameObject* o) { return o != nullptr && !o->destroyed_ && o->activeInHierarchy(); };
  // Untagged objects have no list, so all objects are walked, and that walk can meet nulls. The
  // tag lists hold none, because ForgetTag erases its entry.
  if (tag == GameObject::kUntagged) {
    for (GameObject* o : creationOrder_)
      if (counts(o) && o->CompareTag(tag)) out.push_back(o);
    return;
  }
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return;
  for (GameObject* o : it->second)
    if (counts(o)) out.push_back(o);
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* o : creationOrder_)
    if (o != nullptr && !o->destroyed_ && o->transform().parent() == nullptr) out.push_back(o);
  return out;
}

// --- passes ---

void Scene::FlushStarts() {
  while (!startQueue_.empty()) {
    starting_.clear();
    // The swap leaves startQueue_ free to collect what the Start calls create or enable. The outer
    // loop then takes those as the next group, within the same flush.
    starting_.swap(startQueue_);
    for (size_t i = 0; i < starting_.size(); ++i) {
      Component* c = starting_[i];
      if (c == nullptr) continue;  // removed by an earlier Start
      // Cleared before the test below, so that a component skipped for being disabled can be
      // queued again by EnableComponent.
      c->startQueued_ = false;
      if (c->destroyed_ || c->started_ || !c->live_) continue;  // re-queued when enabled again
      c->started_ = true;
      c->Start();
    }
  }
  starting_.clear();
}

template <class F>
void Scene::RunPass(int pass, F&& call) {
  // Components attached during the pass wait for the next; one enabled during it runs in it
  // when its place is still ahead, as if the list held every component.
  const std::vector<PassMember>& list = passLists_[pass];
  // The list is sorted by serial, so the loop can stop at the first one not below this value;
  // everything after it was attached during the pass.
  const std::uint64_t attachedBefore = nextSerial_;
  // The cursor is the member itself, not a copy, so JoinPassLists can shift it while a callback
  // runs.
  std::ptrdiff_t& i = passCursor_[pass];
  for (i = 0; static_cast<std::size_t>(i) < list.size() && list[static_cast<std::size_t>(i)].serial < attachedBefore;
       ++i) {
    Component* c = list[static_cast<std::size_t>(i)].component;
    // Both marks are needed: Destroy on an object sets the object's mark but not those of its
    // components.
    if (c != nullptr && c->started_ && !c->destroyed_ && !c->gameObject().destroyed_) call(*c);
  }
  i = -1;
}

void Scene::FixedUpdatePass() {
  RunPass(0, [](Component& c) { c.FixedUpdate(); });
}

void Scene::UpdatePass() {
  RunPass(1, [](Component& c) { c.Update(); });
}

void Scene::LateUpdatePass() {
  RunPass(2, [](Component& c) { c.LateUpdate(); });
}

void Scene::AdvanceDelayedDestroys(float dt) {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    DelayedDestroy& d = delayedDestroys_[i];
    d.remaining -= dt;
    if (d.remaining > 0.f) {
      ++i;
      continue;
    }
    // Copied first, because the erase makes `d` refer to another entry or to none. The index stays
    // put, since the next entry moves into this place. With 0.5 s left and steps of 0.25 s, the
    // second call destroys the object.
    const ObjectId id = d.id;
    delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    if (GameObject* o = Resolve(id)) Destroy(*o);
  }
}

void Scene::EndFrame() {
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    Component* c = componentDestroyQueue_[i];
    // Nulled before the removal frees the component, so the queue holds no dangling pointer while
    // callbacks run.
    componentDestroyQueue_[i] = nullptr;
    if (c != nullptr) RemoveComponentNow(*c);
  }
  componentDestroyQueue_.clear();
  // Objects that callbacks destroy meanwhile are appended and removed in this same loop. An id
  // whose object already went with its parent resolves to null. Components destroyed by these
  // callbacks wait for the next EndFrame.
  for (size_t i = 0; i < destroyQueue_.size(); ++i)
    if (GameObject* o = Resolve(destroyQueue_[i])) RemoveNow(*o);
  destroyQueue_.clear();

  if (passesHoled_) {
    passesHoled_ = false;
    for (auto& list : passLists_) std::erase_if(list, [](const PassMember& m) { return m.component == nullptr; });
  }
  if (holed_) {
    holed_ = false;
    // Entries before the first hole keep their places and indices.
    const auto first = std::find(updateList_.begin(), updateList_.end(), nullptr);
    const auto renumberFrom = static_cast<size_t>(first - updateList_.begin());
    updateList_.erase(std::remove(first, updateList_.end(), nullptr), updateList_.end());
    // For A, null, B, C the first hole is at 1: A keeps 0, B becomes 1 and C becomes 2.
    for (size_t i = renumberFrom; i < updateList_.size(); ++i) updateList_[i]->sceneIndex_ = static_cast<int>(i);
    const auto firstObject = std::find(creationOrder_.begin(), creationOrder_.end(), nullptr);
    const auto objectsFrom = static_cast<size_t>(firstObject - creationOrder_.begin());
    creationOrder_.erase(std::remove(firstObject, creationOrder_.end(), nullptr), creationOrder_.end());
    for (size_t i = objectsFrom; i < creationOrder_.size(); ++i) creationOrder_[i]->orderIndex_ = static_cast<int>(i);
  }
  if (typeListsHoled_) {
    typeListsHoled_ = false;
    for (const size_t slot : listSlots_) {
      TypeList* list = typeLists_[slot].get();
      // Only lists that lost a member are compacted, so a removal costs nothing in the others.
      if (!list->holed) continue;
      std::erase_if(list->members, [](const TypeMember& m) { return m.component == nullptr; });
      list->holed = false;
    }
  }
}

void Scene::RemoveRoots(bool keepRunLong) {
  // By id: a callback of one removal may remove another root.
  std::vector<ObjectId> roots;
  for (GameObject* root : RootObjects())
    if (!(keepRunLong && root->runLong_)) roots.push_back(root->id());
  for (ObjectId id : roots)
    if (GameObject* root = Resolve(id)) RemoveNow(*root);
}

void Scene::Reload(const std::function<void(Scene&)>& build) {
  // Finishes pending destroys first, since RemoveRoots skips roots that are already marked. The
  // second call takes what the removal callbacks queued and closes the holes before the build.
  EndFrame();
  RemoveRoots(/*keepRunLong=*/true);
  EndFrame();
  // Components made by the builder wake when this goes out of scope, after `build` has returned.
  Batch batch(*this);
  build(*this);
}

void Scene::Clear() {
  RemoveRoots(/*keepRunLong=*/false);
  // No countdown is worth keeping here, as run-long objects go too. Reload leaves the list alone,
  // so a surviving object keeps its delay.
  delayedDestroys_.clear();
  EndFrame();
}

}  // namespace engine
