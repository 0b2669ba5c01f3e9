/*
 * Moves the object in local space towards endPos at a constant speed. One crawl runs at a time,
 * and it keeps running after arrival until stopped.
 */
#include "props/CaterpillarMove.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace thunk {

void CaterpillarMove::Awake() {
  startPos = GetTransform().LocalPosition();
  endPos = startPos + endOffset;
}

void CaterpillarMove::Move() {
  // The exact comparison works because Crawl sets endPos itself on arrival.
  if (GetTransform().LocalPosition() == endPos) GetTransform().SetLocalPosition(startPos);
  StopAllTasks();
  StartTask(Crawl());
}

engine::Task CaterpillarMove::Crawl() {
  for (;;) {
    engine::Transform& t = GetTransform();
    const engine::Vector3 p = t.LocalPosition();
    const engine::Vector3 d = endPos - p;
    const float step = speed * static_cast<float>(engine::Time::DeltaTime());
    const float length = d.Magnitude();
    // Landing on endPos avoids overshooting and a division by zero once the distance is 0.
    t.SetLocalPosition(length <= step ? endPos : p + d * (step / length));
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
