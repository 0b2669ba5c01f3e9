/*
 * Turns a click on a rich text into an opened web page. The click position is matched to a link,
 * the link's identifier goes through SafeLink, and only an accepted address reaches the platform's
 * browser. When nothing was opened, the address is compared with the two policy addresses, which
 * the about screen can show instead.
 */
#include "screens/OpenHyperlinks.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "screens/GuiManager.h"
#include "screens/SafeLink.h"

namespace thunk {

void OpenHyperlinks::Awake() {
  text = GetComponent<engine::Text>();
  if (engine::GameObject* camera = GetWorld().FindWithTag("GuiCamera")) pCamera = camera->GetComponent<engine::Camera>();
}

void OpenHyperlinks::OnPointerClick(engine::PointerEventData& e) {
  engine::Text* label = text.Get();
  if (!label) return;
  const std::string* link = label->LinkAtScreenPoint(e.position);
  if (!link) return;
  const std::string url = *link;
  bool opened = false;
  if (const std::string why = SafeLink::Refusal(url); !why.empty()) {
    engine::Log::Warning("[OpenHyperlinks] link not opened (" + why + "): " + url.substr(0, 200));
  } else {
    // Leaving for the browser is not a pause of the game.
    GameManager* gameManager = ServiceProvider::GameManager();
    // The lock is set before the browser is asked and taken back only on failure; after a success
    // it is still set when this method returns.
    if (gameManager) gameManager->LockPause = true;
    opened = platform::Platform::Current().Browser().OpenUrl(url);
    if (!opened && gameManager) gameManager->LockPause = false;
  }
  // Both a refused address and a failed open get past this line.
  if (opened) return;
  // The policies come with the game: shown in the about screen instead.
  if (GuiManager* gui = ServiceProvider::GuiManager()) {
    if (url == gui->privacyPolicyUrl) gui->ShowAbout("privacy");
    if (url == gui->termsOfUseUrl) gui->ShowAbout("terms");
  }
}

}  // namespace thunk
