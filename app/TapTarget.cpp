/*
 * Turns an object path into a touch position: it walks the hierarchy by name, takes the middle of
 * the object's canvas rect and raycasts there to see what a press would hit. Each check that fails
 * returns at once with its reason in the error. Positions count y from the bottom until the last
 * step flips it.
 */
#include "TapTarget.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace thunk::app {
namespace {

engine::GameObject* Resolve(engine::World& world, const std::string& path) {
  engine::GameObject* at = nullptr;
  size_t from = 0;
  // For "A/B" from goes 0, 2, 4, and 4 is past the size of 3. An empty path still runs once,
  // looking for a root with an empty name.
  while (from <= path.size()) {
    const size_t to = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, to - from);
    engine::GameObject* next = nullptr;
    if (!at) {
      // The scan does not stop at a match, so the last of several roots with one name wins.
      for (const auto& o : world.Objects())
        if (!o->GetTransform().Parent() && o->name == name) next = o.get();
    } else {
      for (engine::Transform* child : at->GetTransform().Children())
        if (child->GetGameObject().name == name) next = &child->GetGameObject();
    }
    if (!next) return nullptr;
    at = next;
    from = to + 1;
  }
  return at;
}

// True for the same transform or an ancestor of the other, in either order; siblings are not
// related.
bool Related(engine::Transform* a, engine::Transform* b) {
  for (engine::Transform* t = a; t; t = t->Parent())
    if (t == b) return true;
  for (engine::Transform* t = b; t; t = t->Parent())
    if (t == a) return true;
  return false;
}

}  // namespace

TapPoint FindTapPoint(engine::World& world, const std::string& path, int screenWidth, int screenHeight) {
  TapPoint tap;
  engine::GameObject* object = Resolve(world, path);
  if (!object) {
    tap.error = "no object " + path;
    return tap;
  }
  auto* rect = engine::RectTransform::Of(*object);
  if (!object->ActiveInHierarchy() || !rect || !rect->GetCanvas()) {
    tap.error = path + " is hidden";
    return tap;
  }
  engine::Vector2 corners[4];
  rect->GetCanvasCorners(corners);
  const float scale = rect->GetCanvas()->ScaleFactor();
  const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2 * scale, (corners[0].y + corners[2].y) / 2 * scale};
  if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(screenWidth) ||
      centre.y >= static_cast<float>(screenHeight)) {
    tap.error = path + " is off screen";
    return tap;
  }
  auto* events = world.GetSystem<engine::EventSystem>();
  const engine::RaycastResult hit = events ? events->Raycast(centre) : engine::RaycastResult{};
  if (!hit.isValid() || !Related(&hit.gameObject->GetTransform(), &object->GetTransform())) {
    tap.error = path + " is covered" + (hit.isValid() ? " by " + hit.gameObject->name : std::string(" (nothing takes the press)"));
    return tap;
  }
  // On a 960-pixel-high screen, y 100 becomes 860.
  tap.at = {centre.x, static_cast<float>(screenHeight) - centre.y};
  return tap;
}

}  // namespace thunk::app
