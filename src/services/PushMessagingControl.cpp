/*
 * Starts push messaging at most once and turns incoming messages into coins. Start or the chest
 * reminder event leads to Init, after which Update polls the device each frame; a message goes
 * through OnMessageReceived to ActivateReward, which checks the amount before the game manager
 * grants it.
 */
#include "services/PushMessagingControl.h"

#include <charconv>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "platform/Platform.h"
#include "screens/FirstDateGates.h"

namespace thunk {

namespace {

// What a log line may show of a text from outside: its first 64 bytes.
std::string Cut(const std::string& text) { return text.size() > 64 ? text.substr(0, 64) + "..." : text; }

}  // namespace

void PushMessagingControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  EventManager::onGachaRemind.Add(this, &PushMessagingControl::GachaRemind);
}

void PushMessagingControl::OnDestroy() { EventManager::onGachaRemind.Remove(this, &PushMessagingControl::GachaRemind); }

void PushMessagingControl::Start() {
  // A player at or below this onboarding step is not started here and waits for the reminder
  // event.
  if (gameManager_ && gameManager_->FirstDateState() > first_date_gates::kPushAbove) Init();
}

void PushMessagingControl::Init() {
  // Both Start and each reminder event can arrive here, so the flag keeps the device from being
  // started twice.
  if (inited) return;
  inited = true;
  platform::Platform::Current().Push().Start();
}

// Takes all waiting messages in one frame, so two that arrive together are both handled at once.
void PushMessagingControl::Update() {
  if (!inited) return;
  platform::PushDevice& push = platform::Platform::Current().Push();
  if (push.PollToken()) OnTokenReceived();
  while (auto message = push.PollMessage()) OnMessageReceived(message->data);
}

void PushMessagingControl::OnTokenReceived() { engine::Log::Info("Push messaging: a registration token arrived"); }

void PushMessagingControl::OnMessageReceived(const std::map<std::string, std::string>& data) {
  auto it = data.find("Reward");
  if (it == data.end()) it = data.find("reward");
  if (it == data.end()) {
    engine::Log::Info("Push messaging: the message carries no reward value");
    return;
  }
  ActivateReward(it->second);
}

void PushMessagingControl::ActivateReward(const std::string& value) {
  int coins = 0;
  const char* end = value.data() + value.size();
  // The parser alone would accept a leading minus, so only digits are let through. "007" grants 7;
  // "", "+5", "12abc" and "99999999999", which overflows int, are refused. The range test runs
  // last, once coins is known to be parsed.
  const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
  const auto parsed = std::from_chars(value.data(), end, coins);
  if (!digits || parsed.ec != std::errc() || parsed.ptr != end || coins < 1 || coins > maxReward) {
    engine::Log::Warning("Push messaging: the reward \"" + Cut(value) + "\" is not a whole number from 1 to " +
                         std::to_string(maxReward) + "; nothing is granted");
    return;
  }
  if (gameManager_) gameManager_->CloudMessagingReward(coins);
}

}  // namespace thunk
