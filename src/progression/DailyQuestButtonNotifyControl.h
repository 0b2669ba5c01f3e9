#pragma once
// The menu's daily-quests button: a badge with the number of the day's quests not yet
// rewarded, the "Action" nudge every repeatNotify seconds, and once, after waveNotify seconds
// past the onboarding, a "Wave" while no quest of the day is rewarded. The button shows from
// the onboarding's daily-quests step on.
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class GameObject;
class UiImage;
struct Sprite;
}  // namespace engine

namespace thunk {

class GameManager;

class DailyQuestButtonNotifyControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  void UpdateNotify();

  engine::UiImage* notifyImage = nullptr;
  std::vector<std::shared_ptr<engine::Sprite>> notifyImages;  // entry n - 1: n quests open
  float repeatNotify = 6;  // seconds
  float waveNotify = 2;    // seconds
  engine::Animator* animator = nullptr;
  engine::GameObject* body = nullptr;  // the button's face, hidden before the quests step

 private:
  engine::Task Repeat();
  engine::Task Wave();

  GameManager* gameManager_ = nullptr;
  int shownCount_ = -1;
};

}  // namespace thunk
