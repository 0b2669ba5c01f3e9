#pragma once
// Owns the scene objects, runs their life cycle and steps frames. One world is "current" at a
// time (the one a host or a test created last); static helpers such as Time read it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/System.h"
#include "engine/runtime/TimeState.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

// Progress of an asynchronous scene load; done after the frame in which the scene loaded.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  void MakeCurrent();

  // --- objects -------------------------------------------------------------------------
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Destroyed at the end of the frame, with its children.
  void Destroy(GameObject* object);
  void Destroy(Component* component);

  // Components added between BeginBuild and EndBuild wake together at EndBuild: every awake
  // (by executionOrder, then creation), then every enable; starts run on the next frame.
  void BeginBuild();
  void EndBuild();
  bool IsBuilding() const { return building_; }

  // The first component of type T on an object active in the hierarchy (creation order).
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  // Every component of type T, active or not.
  template <class T> int CountObjectsOfType() const;
  GameObject* Find(std::string_view name) const;           // active objects only
  GameObject* FindWithTag(std::string_view tag) const;     // active objects only
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  // --- scenes --------------------------------------------------------------------------
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  // Unloads the active scene (all but objects kept across loads) and builds the new one.
  void LoadScene(int buildIndex);
  // Loads at the start of the next frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  int ActiveSceneIndex() const { return activeSceneIndex_; }
  std::string ActiveSceneName() const;
  static constexpr int kPersistentScene = -1;

  // --- frame loop ----------------------------------------------------------------------
  // One frame of dt unscaled seconds.
  void Step(double dt);
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  // While suspended, a frame runs only the systems' SuspendedFrame and the destroys: no
  // starts, updates, fixed steps, physics or tasks, and game time, unscaled time and the
  // frame count stand still.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool Suspended() const { return suspended_; }

  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  TaskScheduler& Tasks() { return tasks_; }

  // Systems are owned by the world and stepped in the order added.
  template <class T, class... Args> T* AddSystem(Args&&... args);
  template <class T> T* GetSystem() const;

  // --- used by GameObject and Component ----------------------------------------------
  void OnComponentAdded(Component* c, uint8_t frameHooks);
  void OnActiveChanged(GameObject& object, bool wasActive);
  void OnComponentEnabledChanged(Component& c);

 private:
  enum HookList { kUpdateList, kFixedList, kLateList, kListCount };

  void Activate(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void CallList(HookList list);
  void RunPendingStarts();
  void ProcessDestroys();
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
  void SetHierarchyActive(GameObject& object, bool parentActive);
  void DestroyNow(GameObject* object);
  void UnloadScene(int handle);
  void RunAsyncLoads();
  template <class F> void ForEachLiveComponent(F f);

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order, for lookups
  std::array<std::vector<Component*>, kListCount> lists_;
  std::array<std::vector<Component*>, kListCount> pendingList_;
  std::vector<Component*> mergeScratch_;  // kept, so a merge of many shown objects allocates only to grow
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::pair<int, SceneEntry>> scenes_;
  std::vector<std::pair<int, std::shared_ptr<AsyncOperation>>> asyncLoads_;
  std::vector<GameObject*> scratch_;
  TimeState time_;
  TaskScheduler tasks_;
  double fixedAccumulator_ = 0;
  int activeSceneIndex_ = -1;
  int activeSceneHandle_ = 0;
  int nextSceneHandle_ = 1;
  uint64_t creationCounter_ = 0;
  bool building_ = false;
  bool listsDirty_ = false;
  bool suspended_ = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_) {
    if (c->destroyed_) continue;
    if (!includeInactive && !c->owner_->ActiveInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (Component* c : components_) {
    if (c->destroyed_) continue;
    if (!includeInactive && !c->owner_->ActiveInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
}

template <class T>
int World::CountObjectsOfType() const {
  int n = 0;
  for (Component* c : components_) n += !c->destroyed_ && dynamic_cast<T*>(c) != nullptr;
  return n;
}

template <class T, class... Args>
T* World::AddSystem(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  systems_.push_back(std::move(owned));
  return raw;
}

template <class T>
T* World::GetSystem() const {
  for (const auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

}  // namespace engine
