#pragma once
// The tracking-permission request: by the remote "RequestIdfaType", nothing (0), the game's
// own explanation window and then the system prompt (1), or the system prompt at once (2).
// Each answer of the prompt sends its analytics events; an authorized one has the game
// manager read the advertising id again.
#include "engine/object/Component.h"

namespace thunk {

enum class RequestIdfaType { None = 0, First = 1, Second = 2 };

class GameManager;
class GuiManager;

class RequestIdfaModule : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  // The onboarding asks as its down bar appears.
  void ShowIdfaPopup(RequestIdfaType type);
  // The explanation window's grant and close buttons.
  virtual void IdfaGrant();
  virtual void IdfaClose();
  // Hands the request to the system prompt and lets the onboarding go on at once.
  void RequestTrackingAuthorization();
  // Lets the onboarding leave its first state (ContinueCameraMoveDown); counts the calls.
  void ContinueProcess();
  // Called by the splash screen as it ends; asks nothing.
  virtual void CheckNeedRequestIdfa() {}

  RequestIdfaType requestType = RequestIdfaType::None;
  int continues = 0;

 private:
  void Answered(bool authorized);
  GameManager* gameManager_ = nullptr;
  GuiManager* guiManager_ = nullptr;
  bool waiting_ = false;
};

}  // namespace thunk
