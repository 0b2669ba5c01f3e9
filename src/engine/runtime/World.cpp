/*
 * Runs the life cycle of objects and components and drives the frame. Enabling a component queues
 * it for its hook lists and for Start; CallList merges the queue in before walking a list.
 * Disabling and destroying mostly set flags that the walks check, and ProcessDestroys later sweeps
 * the lists and frees memory. Step fixes the order of all this within a frame, and scene loads
 * reuse the same build and destroy paths.
 */
#include "engine/runtime/World.h"

#include <algorithm>
#include <iterator>

#include "engine/log/Log.h"

namespace engine {
namespace {
World* g_current = nullptr;
// Absorbs rounding in the accumulator: taking 0.02 from 0.1 four times can leave a hair under
// 0.02, and the fifth step must still run.
constexpr double kStepTolerance = 1e-9;

// The one order of the hook lists. The sort, the merge and the single inserts must all use it, or
// the lists stop being sorted. The id breaks ties.
bool RunsBefore(const Component* a, const Component* b) {
  if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
  return a->InstanceId() < b->InstanceId();
}
}  // namespace

World::World() {
  g_current = this;
  tasks_.MakeCurrent();
  // The first handle is 1, so objects created before any LoadScene belong to scene 1 and go when
  // the first scene loads.
  activeSceneHandle_ = nextSceneHandle_++;
}

// Tears down without calling OnDisable or OnDestroy. Tasks stop first, every hierarchy link is
// dropped before any object is freed, and the systems outlive the objects.
World::~World() {
  tasks_.StopAll();
  for (auto& o : objects_) {
    if (!o) continue;
    for (auto& c : o->components_) c->destroyed_ = true;
  }
  for (auto& o : objects_) o->GetTransform().ForgetHierarchy();
  objects_.clear();
  systems_.clear();
  if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }

void World::MakeCurrent() {
  g_current = this;
  tasks_.MakeCurrent();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name), activeSceneHandle_);
  GameObject* raw = owned.get();
  objects_.push_back(std::move(owned));
  if (parent) raw->GetTransform().SetParent(parent, false);
  return raw;
}

void World::BeginBuild() { building_ = true; }

// The flag and the queue are cleared first, so a component added by an Awake below wakes at once
// through Activate instead of joining this batch.
void World::EndBuild() {
  building_ = false;
  std::vector<Component*> pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  // Stable, so equal orders keep the order of adding: A(0), B(-5), C(0) wake as B, A, C.
  std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
    return a->executionOrder < b->executionOrder;
  });
  for (Component* c : pending) {
    // Components of inactive objects leave the queue unwoken; SetHierarchyActive wakes them when
    // their object is first activated. An earlier Awake may already have woken a later one, hence
    // the awake_ test.
    if (c->destroyed_ || c->awake_ || !c->owner_->ActiveInHierarchy()) continue;
    c->awake_ = true;
    c->Awake();
  }
  for (Component* c : pending) {
    if (c->destroyed_ || !c->awake_ || !c->enabled_ || c->enabledCalled_) continue;
    if (c->owner_->ActiveInHierarchy()) Enable(c);
  }
}

// Outside a build, Awake and OnEnable run inside this call if the object is active; otherwise they
// wait for its activation.
void World::OnComponentAdded(Component* c, uint8_t frameHooks) {
  c->frameHooks_ = frameHooks;
  c->creationSeq_ = ++creationCounter_;
  components_.push_back(c);
  if (building_) {
    pendingAwake_.push_back(c);
  } else if (c->owner_->ActiveInHierarchy()) {
    Activate(c);
  }
}

void World::Activate(Component* c) {
  if (c->destroyed_) return;
  if (!c->awake_) {
    // Set before the call, so that an Awake which leads back here does not run twice.
    c->awake_ = true;
    c->Awake();
  }
  // Awake may have disabled the component, deactivated its object or already caused the enable, so
  // everything is tested again.
  if (c->enabled_ && !c->enabledCalled_ && c->owner_->ActiveInHierarchy() && !c->destroyed_) Enable(c);
}

void World::Enable(Component* c) {
  c->enabledCalled_ = true;
  for (int list = 0; list < kListCount; ++list) {
    const uint8_t bit = static_cast<uint8_t>(1u << list);
    // Bit n of frameHooks_ stands for list n: a value of 5 (binary 101) means update and late. The
    // listed_ bit prevents a double entry when a component is disabled and enabled again before
    // the sweep.
    if ((c->frameHooks_ & bit) && !(c->listed_ & bit)) {
      c->listed_ |= bit;
      pendingList_[static_cast<size_t>(list)].push_back(c);
    }
  }
  c->OnEnable();
  // Can queue the same component twice if it is toggled before its Start; RunPendingStarts skips
  // the second entry by started_.
  if (!c->started_) pendingStart_.push_back(c);
}

// The component stays in its lists, where CallList skips it, until ProcessDestroys sweeps them.
// Its tasks go on; only deactivating the object or destroying stops them.
void World::Disable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  listsDirty_ = true;
  c->OnDisable();
}

void World::OnComponentEnabledChanged(Component& c) {
  // Before Awake or during a build nothing needs doing: Activate and EndBuild read enabled_
  // themselves.
  if (!c.awake_ || building_) return;
  if (c.enabled_ && c.owner_->ActiveInHierarchy())
    Enable(&c);
  else
    Disable(&c);
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->GetGameObject(), out);
}

void World::SetHierarchyActive(GameObject& object, bool parentActive) {
  const bool now = parentActive && object.activeSelf_;
  // An unchanged object ends the descent. A child switched off by itself stays inactive when its
  // parent is shown, and so does all below it.
  if (now == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = now;
  if (now) {
    // Walked by index because an Awake or OnEnable may add components to this object and move the
    // vector's storage.
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component* c = object.components_[i].get();
      if (!building_) Activate(c);
    }
  } else {
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component* c = object.components_[i].get();
      Disable(c);
      tasks_.StopAllOf(c);
    }
  }
  for (Transform* child : object.GetTransform().Children()) SetHierarchyActive(child->GetGameObject(), now);
}

void World::OnActiveChanged(GameObject& object, bool /*wasActive*/) {
  const Transform* parent = object.GetTransform().Parent();
  const bool parentActive = !parent || parent->GetGameObject().activeInHierarchy_;
  SetHierarchyActive(object, parentActive);
}

// Only queues; the object stays usable until ProcessDestroys. Null and repeated requests are
// ignored.
void World::Destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  componentDestroyQueue_.push_back(component);
}

// Two passes over the subtree, parents before children: every OnDisable runs before the first
// OnDestroy.
void World::DestroyNow(GameObject* object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(*object, subtree);
  for (GameObject* g : subtree) {
    g->destroyRequested_ = true;
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      Disable(c.get());
      tasks_.StopAllOf(c.get());
    }
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      // A component that never woke gets no OnDestroy.
      if (c->awake_) c->OnDestroy();
      // Stopped again, since OnDestroy may have started new tasks.
      tasks_.StopAllOf(c.get());
      c->destroyed_ = true;
    }
  }
  listsDirty_ = true;
  object->GetTransform().SetParent(nullptr, true);
}

void World::ProcessDestroys() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty() && !listsDirty_) return;
  // Components destroyed on their own.
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    Component* c = componentDestroyQueue_[i];
    if (c->destroyed_) continue;
    Disable(c);
    if (c->awake_) c->OnDestroy();
    tasks_.StopAllOf(c);
    c->destroyed_ = true;
    listsDirty_ = true;
  }
  // Whole objects; OnDestroy may queue more, so walk by index.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    GameObject* g = destroyQueue_[i];
    bool alreadyGone = true;
    for (auto& c : g->components_) alreadyGone &= c->destroyed_;
    if (!alreadyGone || g->components_.empty()) DestroyNow(g);
  }
  if (!listsDirty_) return;
  listsDirty_ = false;

  auto dead = [](const Component* c) { return c->destroyed_; };
  // Removes disabled components as well as dead ones. Clearing the listed_ bit must go with the
  // removal, or a later Enable would take the component for listed and its hook would never run
  // again.
  auto unlist = [](HookList list) {
    return [list](Component* c) {
      if (c->destroyed_ || !c->enabledCalled_) {
        c->listed_ &= static_cast<uint8_t>(~(1u << list));
        return true;
      }
      return false;
    };
  };
  // The raw pointers leave the lists before the components they point to are freed below.
  for (int list = 0; list < kListCount; ++list) {
    std::erase_if(lists_[static_cast<size_t>(list)], unlist(static_cast<HookList>(list)));
    std::erase_if(pendingList_[static_cast<size_t>(list)], unlist(static_cast<HookList>(list)));
  }
  std::erase_if(pendingStart_, dead);
  std::erase_if(components_, dead);

  // Free destroyed components of living objects, then destroyed objects (deepest first).
  for (auto& o : objects_) {
    if (!o || o->destroyRequested_) continue;
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
  for (auto& o : objects_) {
    if (o && o->destroyRequested_) {
      for (auto& c : o->components_) c->destroyed_ = true;
    }
  }
  std::vector<GameObject*> order;
  for (auto& o : objects_)
    if (o && o->destroyRequested_) order.push_back(o.get());
  for (GameObject* g : order) {
    // Detach children still attached (they are being destroyed too) to free bottom-up.
    g->GetTransform().SetParent(nullptr, true);
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyRequested_; });
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
}

void World::RunPendingStarts() {
  // A Start may enable more components; they join the end of this queue and start in the same
  // pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->started_ || c->destroyed_ || !c->enabledCalled_) continue;
    c->started_ = true;
    c->Start();
  }
  // Disabled components that have not started stay queued until they are enabled again.
  std::erase_if(pendingStart_, [](const Component* c) { return c->started_ || c->destroyed_; });
}

namespace {
constexpr size_t kInsertedOneByOne = 16;
}  // namespace

void World::CallList(HookList list) {
  auto& items = lists_[static_cast<size_t>(list)];
  auto& pending = pendingList_[static_cast<size_t>(list)];
  if (!pending.empty()) {
    std::sort(pending.begin(), pending.end(), RunsBefore);
    if (pending.size() <= kInsertedOneByOne) {
      // A few objects shown again: each goes after its equals, with no buffer to allocate.
      for (Component* c : pending) items.insert(std::upper_bound(items.begin(), items.end(), c, RunsBefore), c);
    } else {
      mergeScratch_.clear();
      mergeScratch_.reserve(items.size() + pending.size());
      std::merge(items.begin(), items.end(), pending.begin(), pending.end(), std::back_inserter(mergeScratch_), RunsBefore);
      // The old buffer becomes the scratch space of the next merge.
      items.swap(mergeScratch_);
    }
    pending.clear();
  }
  // Components enabled during the walk go to the pending list, so they first run at a later call.
  const size_t count = items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = items[i];
    if (!c->enabledCalled_ || c->destroyed_ || !c->started_) continue;
    switch (list) {
      case kUpdateList: c->Update(); break;
      case kFixedList: c->FixedUpdate(); break;
      case kLateList: c->LateUpdate(); break;
      case kListCount: break;
    }
  }
}

void World::Step(double dt) {
  MakeCurrent();
  if (suspended_) {
    for (auto& s : systems_) s->SuspendedFrame(dt);
    ProcessDestroys();
    return;
  }
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  // Cut first, then scaled: a 0.5 s frame at scale 2 gives 1/3 × 2 = 0.667, while the unscaled
  // delta stays 0.5.
  t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  // Each frame weighs a fifth: 0.02 followed by a 0.03 frame gives 0.016 + 0.006 = 0.022.
  t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime * 0.8 + t.deltaTime * 0.2;
  tasks_.SetFrame(t.frameCount, t.time, t.unscaledTime);

  // Loads come before the starts, so a scene loaded here gets its Start calls and first updates in
  // this frame.
  RunAsyncLoads();
  for (auto& s : systems_) s->FrameStart();
  RunPendingStarts();

  fixedAccumulator_ += t.deltaTime;
  // The remainder carries over: 0.05 s with a 0.02 step runs two steps and keeps 0.01. A step of 0
  // would loop forever without the second test.
  while (fixedAccumulator_ + kStepTolerance >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    CallList(kFixedList);
    for (auto& s : systems_) s->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }

  CallList(kUpdateList);
  for (auto& s : systems_) s->AfterUpdate();
  tasks_.ResumeFrame();
  CallList(kLateList);
  for (auto& s : systems_) s->LateFrame();
  for (auto& s : systems_) s->Render();
  tasks_.ResumeEndOfFrame();
  // Last, so objects destroyed during the frame are still there for rendering and end-of-frame
  // tasks.
  ProcessDestroys();
}

template <class F>
void World::ForEachLiveComponent(F f) {
  // Handlers may add components; walk a copy of the list as it stands.
  std::vector<Component*> snapshot = components_;
  for (Component* c : snapshot) {
    if (c->destroyed_ || !c->awake_ || !c->owner_->ActiveInHierarchy()) continue;
    f(c);
  }
}

// Disabled components are told too; only being awake on an active object counts.
void World::SendApplicationPause(bool paused) {
  ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  ForEachLiveComponent([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
  ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyRequested_ && o->ActiveInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyRequested_ && o->ActiveInHierarchy() && o->tag == tag) return o.get();
  return nullptr;
}

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  for (auto& [index, entry] : scenes_) {
    if (index == buildIndex) {
      entry = {std::move(name), std::move(builder)};
      return;
    }
  }
  scenes_.push_back({buildIndex, {std::move(name), std::move(builder)}});
}

std::string World::ActiveSceneName() const {
  for (const auto& [index, entry] : scenes_)
    if (index == activeSceneIndex_) return entry.name;
  return {};
}

// Objects under a parent are left to that parent, so a child placed under an object of another
// scene survives. Handles start at 1, so kPersistentScene never matches.
void World::UnloadScene(int handle) {
  for (auto& o : objects_) {
    if (o->sceneHandle_ != handle || o->destroyRequested_) continue;
    if (o->GetTransform().Parent()) continue;  // roots take their children with them
    Destroy(o.get());
  }
  ProcessDestroys();
}

void World::LoadScene(int buildIndex) {
  const SceneEntry* entry = nullptr;
  for (const auto& [index, e] : scenes_)
    if (index == buildIndex) entry = &e;
  // Checked before unloading: an unknown index leaves the current scene in place.
  if (!entry) {
    Log::Error("Scene " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  UnloadScene(activeSceneHandle_);
  // Each load takes a new handle, even for the same index.
  activeSceneHandle_ = nextSceneHandle_++;
  activeSceneIndex_ = buildIndex;
  SceneBuilder builder = entry->builder;  // the builder may register scenes
  BeginBuild();
  builder(*this);
  EndBuild();
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  asyncLoads_.emplace_back(buildIndex, op);
  return op;
}

void World::RunAsyncLoads() {
  if (asyncLoads_.empty()) return;
  // Moved out first, so a load requested while these run waits for the next frame. Of several
  // queued loads, each replaces the one before.
  auto loads = std::move(asyncLoads_);
  asyncLoads_.clear();
  for (auto& [index, op] : loads) {
    LoadScene(index);
    op->progress = 1;
    op->isDone = true;
  }
}

}  // namespace engine
