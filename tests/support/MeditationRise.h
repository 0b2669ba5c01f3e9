#pragma once
// Sends the current weapon, gravity off and just swiped, up past the height where the
// Meditation camera starts its rise, faster than the rise needs: the rise starts on the next
// frame. Dropping it back through that height falls faster than the fall needs.
#include "core/EventManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/object/Transform.h"
#include "play/CameraControl.h"
#include "play/KnifeControl.h"

namespace test {

inline void ShootUpThroughTheRiseHeight(thunk::KnifeControl& knife) {
  knife.thisRig->SetIsKinematic(false);
  knife.thisRig->SetUseGravity(false);
  float force = 1;
  thunk::EventManager::KnifeSwiped(force);
  knife.GetTransform().SetPosition({0, thunk::CameraControl::kRiseHeight + 5, 0});
  knife.thisRig->SetVelocity({0, thunk::CameraControl::kRiseSpeed + 10, 0});
}

inline void DropThroughTheRiseHeight(thunk::KnifeControl& knife) {
  knife.GetTransform().SetPosition({0, thunk::CameraControl::kRiseHeight - 5, 0});
  knife.thisRig->SetVelocity({0, -thunk::CameraControl::kRiseSpeed - 10, 0});
}

}  // namespace test
