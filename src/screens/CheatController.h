#pragma once
// The hidden developer console. Ten presses on the hidden element it sits on open the
// console's one-line field; the access code (checked against the salted hash of the codes
// asset) turns admin mode on for the rest of the run, and in admin mode each entered
// command code runs one test action. The typed text is never logged: a command logs its
// field name only. Only a developer build places it in the scene.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"
#include "screens/CheatsData.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace thunk {

class AdsManager;
class GameManager;
class GuiManager;
class ModesManager;
class ShopManager;

class CheatController : public engine::Component, public engine::IPointerDownHandler {
 public:
  static constexpr int kPressesToOpen = 10;
  static constexpr int kMoneyCoins = 500000;
  static constexpr double kGachaSkipSeconds = 30 * 60;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& e) override;

  // The end of an edit of the console's field, with the entered text.
  void OnEndEdit(const std::string& code);

  std::string TypeName() const override { return "CheatController"; }

  engine::Ref<engine::GameObject> cheatGo;
  engine::Ref<engine::InputField> inputField;  // the field on cheatGo, focused when it opens
  CheatsData data;

  engine::Ref<GuiManager> guiManager;
  engine::Ref<ShopManager> shopManager;
  engine::Ref<GameManager> gameManager;
  engine::Ref<ModesManager> modesManager;
  engine::Ref<AdsManager> adsManager;

  int clickCount = 0;
  bool isAdmin = false;

 private:
  void Run(std::string_view field);
  void SetRaceFinalKnife();
  // Empties the field and focuses it on a later frame, once the press that opened it is over.
  void ResetField(bool focus);

  uint64_t focusAfterFrame_ = 0;
  bool focusPending_ = false;
};

}  // namespace thunk
