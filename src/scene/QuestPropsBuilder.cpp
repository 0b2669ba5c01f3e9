/*
 * Adds the quest parts of level props: a trigger that ties a prop to a named daily quest, and a
 * spinner that turns a group of parts about a pivot. AddQuestTrigger depends on LandingCollider,
 * so the prop's colliders must be built before it is called. Bad data is logged with the owner's
 * name and the building goes on without the trigger or the motion.
 */
#include "scene/QuestPropsBuilder.h"

#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "progression/DailyQuestThrustTrigger.h"
#include "scene/LevelBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

engine::Collider* LandingCollider(engine::GameObject& object) {
  std::vector<engine::Collider*> colliders;
  object.GetComponentsInChildren<engine::Collider>(colliders, true);
  // Trigger colliders are passed over because nothing can land on them; the first solid one found
  // is used, so order matters on a prop with several.
  for (engine::Collider* c : colliders)
    if (!c->IsTrigger()) return c;
  return nullptr;
}

void AddQuestTrigger(engine::GameObject& object, const std::string& questName, const std::string& owner) {
  using Name = DailyQuestThrustTrigger::QuestName;
  // The texts are matched exactly, case included, against the level data; a new quest needs a row
  // here as well as its enum value.
  static const std::pair<const char*, Name> names[] = {{"ArcadeMovedPlatform", Name::ArcadeMovedPlatform},
                                                       {"ArcadeDeer", Name::ArcadeDeer},
                                                       {"RaceBooth", Name::RaceBooth},
                                                       {"RaceFan", Name::RaceFan},
                                                       {"FightModel", Name::FightModel}};
  for (const auto& [text, name] : names)
    if (questName == text) {
      // Looked up before the component is added, so a failure leaves the object as it was.
      engine::Collider* collider = LandingCollider(object);
      if (!collider) {
        engine::Log::Error("[QuestPropsBuilder] " + owner + ": no landing collider for the quest trigger");
        return;
      }
      auto* trigger = object.AddComponent<DailyQuestThrustTrigger>();
      trigger->questName = name;
      trigger->thisCollider = collider;
      return;
    }
  engine::Log::Error("[QuestPropsBuilder] " + owner + ": unknown quest trigger \"" + questName + "\"");
}

void AddSpinner(engine::World& world, engine::GameObject& object, const engine::Json& s, const std::string& owner) {
  const std::string name = s.value("name", "Spinner");
  engine::GameObject* spinner = world.CreateGameObject(name, &object.GetTransform());
  // The spinner's origin is the pivot, so the positions of its parts are measured from there and
  // they circle around it.
  spinner->GetTransform().SetLocalPosition(data::Vec3(s, "pivot"));
  LevelBuilder(world).BuildProps(&spinner->GetTransform(), s.value("parts", engine::Json::array()), owner);
  const float period = data::Float(s, "period", 1);
  // Checked after the parts are built: they stay visible but get no animator, as a clip cannot
  // loop over zero or negative time.
  if (period <= 0) {
    engine::Log::Error("[QuestPropsBuilder] " + owner + ": a spinner's period must be positive; it stands still");
    return;
  }
  const std::string axis = s.value("axis", "z");
  // Any axis other than "x" or "y" turns about z.
  const auto property = axis == "x"   ? engine::AnimatedProperty::LocalEulerX
                        : axis == "y" ? engine::AnimatedProperty::LocalEulerY
                                      : engine::AnimatedProperty::LocalEulerZ;
  // A negative turn runs clockwise as seen by the camera.
  const float turn = s.contains("turn") ? data::Float(s, "turn", -360) : -360.0f;
  engine::AnimationClip clip{.name = name, .loop = true, .length = period};
  // Steady speed from 0 to the turn: a period of 2 s and -360 degrees give -180 a second. The clip
  // restarts at 0, so a turn that is not a whole multiple of 360 makes a visible jump at each
  // loop.
  clip.tracks.push_back({.path = "", .property = property, .curve = engine::AnimationCurve::Linear(0, 0, period, turn)});
  spinner->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Create(
      {.name = owner + "/" + name,
       .states = {{.name = "Spin", .clip = engine::AnimationClip::Create(std::move(clip))}},
       .defaultState = "Spin"}));
}

}  // namespace thunk::scene
