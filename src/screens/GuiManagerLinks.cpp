// The ways out of the game: the link buttons with the achievements they grant, the about
// screen that shows the credits and, when a policy page cannot be opened, the policy itself.
#include <string>

#include "core/hub/GameManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "progression/AchivmentsControl.h"
#include "screens/GuiManager.h"
#include "screens/SafeLink.h"
#include "services/SocialHelper.h"

namespace thunk {

namespace {

// Opens a checked address in the browser; false (logged) when it is refused or not opened.
bool OpenPage(const std::string& url, GameManager* gameManager) {
  if (const std::string why = SafeLink::Refusal(url); !why.empty()) {
    engine::Log::Warning("[GuiManager] link not opened (" + why + "): " + url.substr(0, 200));
    return false;
  }
  // Leaving for the browser is not a pause of the game.
  if (gameManager) gameManager->LockPause = true;
  if (platform::Platform::Current().Browser().OpenUrl(url)) return true;
  if (gameManager) gameManager->LockPause = false;
  engine::Log::Info("[GuiManager] the browser did not open " + url);
  return false;
}

}  // namespace

void GuiManager::ButtonGoToPrivocy() {
  if (!OpenPage(privacyPolicyUrl, gameManager_)) ShowAbout("privacy");
}

void GuiManager::ButtonGoToTerms() {
  if (!OpenPage(termsOfUseUrl, gameManager_)) ShowAbout("terms");
}

void GuiManager::ButtonGoToSite(const std::string& url) { OpenPage(url, gameManager_); }

// The pages that need the internet: offline the no-connection pop-up answers (with its own
// sounds), nothing is opened or granted and the pause stays unlocked.
#define THUNK_SOCIAL_BUTTON(Button, url, Grant)                                     \
  void GuiManager::Button() {                                                       \
    if (gameManager_ && !gameManager_->IsInternetAvaliable) {                       \
      SetNoConnectionPopUp();                                                       \
      return;                                                                       \
    }                                                                               \
    if (!OpenPage(url, gameManager_)) return;                                       \
    if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->Grant(); \
    SoundTap();                                                                     \
  }
THUNK_SOCIAL_BUTTON(ButtonRate, storePageUrl, Rate)
THUNK_SOCIAL_BUTTON(ButtonFaceBook, socialPageUrl, FaceBook)
THUNK_SOCIAL_BUTTON(ButtonTwitter, microblogUrl, Twitter)
THUNK_SOCIAL_BUTTON(ButtonInstagram, photoPageUrl, Instagram)
#undef THUNK_SOCIAL_BUTTON

void GuiManager::ButtonLeadersBoard() {
  SoundTap();
  if (SocialHelper* social = SocialHelper::Instance()) social->ShowLeaderBoard();
}

void GuiManager::ButtonShare() { SoundTap(); }

void GuiManager::ShowAbout(const std::string& document) {
  engine::GameObject* window = aboutWindow.Get();
  if (!window) return;
  if (engine::Text* text = aboutText.Get()) {
    auto it = aboutDocuments.find(document.empty() ? "credits" : document);
    if (it != aboutDocuments.end()) text->SetText(it->second);
  }
  // Shown again, it starts the scroll from the top.
  if (Live(window)) {
    window->SetActive(false);
    window->SetActive(true);
    return;
  }
  OpenPopUp(window);
}

void GuiManager::ButtonCloseAbout() {
  if (!Live(aboutWindow.Get())) return;
  ClosePopUp(aboutWindow.Get());
}

}  // namespace thunk
