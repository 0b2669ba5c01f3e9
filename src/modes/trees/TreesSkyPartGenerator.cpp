/*
 * Extends a column of sky parts as landings near its top. While enabled, it has CheckPart called
 * through the thrust event; a landing close enough makes a copy, which becomes the new
 * generatePart and the base for the next step.
 */
#include "modes/trees/TreesSkyPartGenerator.h"

#include "core/EventManager.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"

namespace thunk {

float TreesSkyPartGenerator::FirstChildY(const engine::Transform* part) {
  if (!part) return 0;
  return part->ChildCount() > 0 ? part->GetChild(0)->Position().y : part->Position().y;
}

void TreesSkyPartGenerator::OnEnable() {
  EventManager::onKnifeThrusted.Add(this, &TreesSkyPartGenerator::CheckPart);
  realPosOffsetY = FirstChildY(generatePart);
}

void TreesSkyPartGenerator::OnDisable() { EventManager::onKnifeThrusted.Remove(this, &TreesSkyPartGenerator::CheckPart); }

// With realPosOffsetY at 100 and a start offset of 30, a landing at 71 adds a part and one at 70
// does not.
void TreesSkyPartGenerator::CheckPart(engine::Vector3 pos, bool) {
  if (!(realPosOffsetY < generateStartOffset + pos.y) || !generatePart || !makePart) return;
  engine::GameObject* copy = makePart(generatePart->Parent());
  if (!copy) return;
  engine::Transform& t = copy->GetTransform();
  const engine::Vector3 p = generatePart->Position();
  t.SetPosition({p.x, p.y + generateStepOffset, p.z});
  t.SetRotation(engine::Quaternion::Identity());
  copy->SetActive(true);
  generatePart = &t;
  // Measured again from the new top, or the following landings would keep passing the old limit.
  realPosOffsetY = FirstChildY(generatePart);
  ++partsAdded;
  engine::Random& random = engine::Random::Main();
  for (int i = 0; i < t.ChildCount(); ++i) {
    engine::Transform* child = t.GetChild(i);
    // The draw is 0 or 1, so about half the pieces are flipped.
    if (random.Range(0, 2) != 1) continue;
    engine::Vector3 s = child->LocalScale();
    child->SetLocalScale({-s.x, s.y, s.z});
  }
}

}  // namespace thunk
