#pragma once
// The premium daily reward: the notice of a day's coins while premium is active. The game
// manager decides that a reward is due and opens the notice; the day is stamped, and the
// coins paid, only at the notice's OK, so quitting with the notice open keeps the day due.
#include "engine/object/Component.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;
class GuiManager;

class PremiumRewardControl : public engine::Component {
 public:
  void Awake() override;
  std::string TypeName() const override { return "PremiumRewardControl"; }

  // Writes the amount line, dims the screen and shows the notice.
  virtual void SetPremiumDailyRewardNotify();
  // The notice's OK: pays the coins, stamps the day, saves and closes the notice.
  virtual void ButtonPremiumDailyRewardOk();
  // The notice is open and not closing.
  virtual bool NoticeShown() const;

  engine::Ref<engine::Text> premiumDailyRewardCoinsText;
  engine::Ref<engine::GameObject> premiumDailyRewardPopUp;
  int premiumDailyReardCount = 300;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GuiManager> guiManager;
};

}  // namespace thunk
