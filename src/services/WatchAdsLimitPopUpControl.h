#pragma once
// The cool-down pop-up shown when a weapon video is refused by the portion limit: close, or
// schedule a reminder for the moment the pause ends and close.
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class GameManager;
class GuiManager;
class PushNotificationManager;

class WatchAdsLimitPopUpControl : public engine::Component {
 public:
  void Awake() override;
  void ButtonClose();
  // Schedules the reminder (not when the pause is already over), then closes.
  void ButtonRemind();

  // Set in the scene: the localization key of the reminder's text.
  std::string textId;

 private:
  GuiManager* guiManager_ = nullptr;
  GameManager* gameManager_ = nullptr;
  PushNotificationManager* pushNotificationManager_ = nullptr;
};

}  // namespace thunk
