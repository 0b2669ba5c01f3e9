/*
 * Applies one block of scene settings to three receivers: the platform's online settings, the
 * connection probe and the analytics tokens, and builds the invite marks of the invite window.
 * ConfigureOnline settles the server first, because the probe's fallback address is made from it.
 * The configuring functions write straight into objects owned elsewhere and keep nothing
 * themselves. BuildInviteProgress works on a window that must already exist and hands its new
 * objects to an InviteControl.
 */
#include "scene/OnlineBuilder.h"

#include "engine/json/Json.h"
#include "platform/Platform.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "scene/GuiLook.h"
#include "scene/ScreenBuilder.h"
#include "screens/GuiManager.h"
#include "services/InviteControl.h"
#include "services/AnalyticsManager.h"
#include "services/InternetConnectionModule.h"

namespace thunk::scene {

void ConfigureOnline(const engine::Json& tuning, InternetConnectionModule& probe) {
  platform::OnlineSettings& online = platform::Platform::Current().online;
  // A server that is already set wins; the data only fills an empty one.
  if (online.server.empty()) online.server = tuning.value("server", std::string());
  // Address and port are taken together: when a time server is already set, the data's port is not
  // read either, so one source's host is never paired with the other's port.
  if (online.timeServer.empty()) {
    online.timeServer = tuning.value("timeServer", std::string());
    online.timePort = tuning.value("timePort", online.timePort);
  }
  // Here the data wins, and the current value stays only when the key is absent.
  online.bundleId = tuning.value("bundleId", online.bundleId);
  online.pushPollSeconds = tuning.value("pushPollSeconds", online.pushPollSeconds);

  // By default the probe asks only our server's health check; no server, no address.
  probe.urls.clear();
  for (const auto& url : tuning.value("probeUrls", engine::Json::array()))
    if (url.is_string() && !url.get<std::string>().empty()) probe.urls.push_back(url.get<std::string>());
  // Relies on the server chosen above, so this has to stay after that step. With neither usable
  // addresses nor a server the list ends up empty.
  if (probe.urls.empty() && !online.server.empty()) probe.urls.push_back(online.Endpoint("/healthcheck/"));
  probe.timeoutStep = tuning.value("probeTimeoutStep", probe.timeoutStep);
  probe.maxTimeout = tuning.value("probeMaxTimeout", probe.maxTimeout);
  probe.fastMaxTimeout = tuning.value("probeFastMaxTimeout", probe.fastMaxTimeout);
}

void ConfigureAttribution(const engine::Json& tuning, AnalyticsManager& a) {
  const std::pair<const char*, std::string*> tokens[] = {
      {"adViewToken", &a.adViewToken},
      {"firstSessionVideoTargetToken", &a.firstSessionVideoTargetToken},
      {"rewardedVideoWatchedToken", &a.rewardedVideoWatchedToken},
      {"predictedVideoTargetToken", &a.predictedVideoTargetToken},
      {"tutorialCompleteToken", &a.tutorialCompleteToken},
      {"userStatusToken", &a.userStatusToken},
      {"modeChangedToken", &a.modeChangedToken},
      {"knifeOpenToken", &a.knifeOpenToken},
      {"questToken", &a.questToken},
      {"sessionEndToken", &a.sessionEndToken},
      {"chestsToken", &a.chestsToken},
  };
  for (const auto& [name, field] : tokens) {
    const auto it = tuning.find(name);
    // A missing key or a value of another type becomes an empty string and goes through the same
    // check as a written token.
    const std::string token = it != tuning.end() && it->is_string() ? it->get<std::string>() : std::string();
    if (!AnalyticsManager::ValidToken(token)) {
      engine::Log::Error(std::string("[AnalyticsManager] the token ") + name +
                         " is not six lower-case letters or digits; its event is not sent");
      continue;
    }
    *field = token;
  }
  a.debug = tuning.value("debug", false);
}

void BuildInviteProgress(engine::World& world, GuiManager& gui) {
  engine::GameObject* window = gui.invitePopUp.Get();
  if (!window) return;
  // The pop-up's panel is its first child with a box; the marks sit low on it.
  engine::GameObject* panel = window;
  // If no child has a box, the window itself serves as the panel.
  for (engine::Transform* child : window->GetTransform().Children())
    if (engine::RectTransform::Of(child->GetGameObject())) {
      panel = &child->GetGameObject();
      break;
    }
  ScreenBuilder b(world, engine::Json::object());
  engine::GameObject* row = b.Box(panel, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                          .anchoredPosition = {0, 250}, .sizeDelta = {480, 130}},
                                  "InviteProgress");
  auto* control = row->AddComponent<InviteControl>();
  for (int i = 0; i < 2; ++i) {
    // The slots sit at x 65 and 215, which leaves 40 between marks 110 wide. The count starts at
    // 320 and its 160 end at 480, the row's full width.
    const engine::RectDef slot = {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {65.0f + 150 * i, 0},
                                  .sizeDelta = {110, 110}};
    engine::GameObject* locked = b.Box(row, slot, "Locked" + std::to_string(i + 1));
    locked->AddComponent<engine::UiImage>(
        engine::UiImageDef{.sprite = IconSprite("lock"), .color = look::kTrackOff, .raycastTarget = false});
    // Shares the slot of the locked mark, so showing one and hiding the other swaps the picture in
    // place. The same index in both lists means the same invite.
    engine::GameObject* open = b.Box(row, slot, "Unlocked" + std::to_string(i + 1));
    open->AddComponent<engine::UiImage>(
        engine::UiImageDef{.sprite = IconSprite("star"), .color = look::kAccent, .raycastTarget = false});
    open->SetActive(false);
    control->locked.emplace_back(locked);
    control->unlocked.emplace_back(open);
  }
  engine::Text* count = b.Label(row, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                      .anchoredPosition = {320, 0}, .sizeDelta = {160, 110}},
                                "InviteCount", 64, engine::TextAnchor::MiddleLeft, look::kAccent);
  count->SetText("0/2");
  control->countText = count;
}

}  // namespace thunk::scene
