#pragma once
// Push messaging: a message whose data carries a coin amount ("Reward", else "reward")
// grants the coins and shows the coins pop-up. It starts at launch for a player past the
// onboarding's push step, else at the first prize-chest reminder the player asks for.
#include <map>
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class GameManager;

class PushMessagingControl : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Init();
  void GachaRemind() { Init(); }
  void OnTokenReceived();
  void OnMessageReceived(const std::map<std::string, std::string>& data);
  // Grants a plain decimal amount from 1 to maxReward; anything else is refused with a warning.
  void ActivateReward(const std::string& value);
  bool Inited() const { return inited; }

  // Settings.
  int maxReward = 100000;

  bool inited = false;

 private:
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
