#pragma once
// The main scene in play with props built from data, and weightless tagged probes that fly
// into them with real physics.
#include <string>

#include "../play/PlayFixture.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "progression/DailyQuestsControl.h"
#include "scene/PropsBuilder.h"

namespace test {

class PropsTest : public PlayTest {
 protected:
  // Built at pos (out of the level), shown.
  engine::GameObject* Prop(const std::string& prefab, engine::Vector3 pos) {
    engine::GameObject* prop = thunk::scene::PropsBuilder(world).BuildProp(prefab, nullptr, pos);
    if (prop) prop->SetActive(true);
    return prop;
  }
  // A sphere tagged `tag` that starts at from and flies with velocity v, without gravity.
  engine::GameObject* Probe(const std::string& tag, engine::Vector3 from, engine::Vector3 v, float radius = 0.4f) {
    engine::GameObject* probe = world.CreateGameObject("Probe");
    probe->SetActive(false);
    probe->tag = tag;
    probe->GetTransform().SetPosition(from);
    auto* body = probe->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.useGravity = false});
    probe->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = radius});
    probe->SetActive(true);
    body->SetVelocity(v);
    return probe;
  }
  RecordingDailyQuestsControl& Quests() {
    return Recorded<RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }
};

}  // namespace test
