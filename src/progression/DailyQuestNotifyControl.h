#pragma once
// The toast shown in play when a daily quest completes: slides in with "Enter", out with
// "Exit" after pauseTime seconds; a tap closes it and opens the daily-quests window. Each
// toast's wait closes only that toast, never a later one.
#include <string>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace thunk {

class GuiManager;

class DailyQuestNotifyControl : public engine::Component {
 public:
  void Awake() override;

  void ShowDailyQuestNotify(const std::string& text);
  void CloseNotify();
  void ButtonOpenDailyQuests();
  bool Active() const { return active; }

  engine::Text* notifyText = nullptr;
  float pauseTime = 3;  // seconds
  engine::Animator* animator = nullptr;
  engine::GameObject* body = nullptr;  // shown from "Enter" to the end of "Exit"
  float exitTime = 0.3f;               // seconds of the exit animation
  bool active = false;

 private:
  engine::Task Pause(int shown);
  engine::Task Hide(int shown);

  GuiManager* guiManager_ = nullptr;
  engine::TaskHandle pauseTask_, hideTask_;
  int shown_ = 0;  // toasts shown so far; a wait closes only its own
};

}  // namespace thunk
