/*
 * Drains the platform's queue of incoming links, once in Awake and then every frame, and flags the
 * install reward for links that InstallCampaign accepts.
 */
#include "services/DeepLinksControl.h"

#include <algorithm>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "platform/Platform.h"

namespace thunk {

namespace {

std::string Cut(const std::string& text) { return text.size() > 64 ? text.substr(0, 64) + "..." : text; }

}  // namespace

std::optional<std::string> DeepLinksControl::InstallCampaign(const std::string& link) {
  constexpr std::string_view kInstall = "thunk://install";
  if (link.size() > kMaxLink || link.compare(0, kInstall.size(), kInstall) != 0) return std::nullopt;
  const std::string rest = link.substr(kInstall.size());
  if (rest.empty() || rest == "/") return std::string();
  constexpr std::string_view kCampaign = "?campaign=";
  if (rest.compare(0, kCampaign.size(), kCampaign) != 0) return std::nullopt;
  const std::string campaign = rest.substr(kCampaign.size());
  const bool plain = !campaign.empty() && campaign.size() <= kMaxCampaign &&
                     std::all_of(campaign.begin(), campaign.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
                     });
  if (!plain) return std::nullopt;
  return campaign;
}

// The link the game was started with is read before any start, so a new player's start
// already knows of it.
void DeepLinksControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  Update();
}

void DeepLinksControl::Update() {
  while (auto link = platform::Platform::Current().Push().PollIncomingLink()) OnIncomingLink(*link);
}

void DeepLinksControl::OnIncomingLink(const std::string& link) {
  const auto campaign = InstallCampaign(link);
  if (!campaign) {
    engine::Log::Warning("Incoming link ignored: " + Cut(link));
    return;
  }
  // The campaign is only logged; the reward flag is the same for every install link, and a
  // repeated link just sets it again.
  engine::Log::Info("Incoming install link" + (campaign->empty() ? std::string() : " of campaign " + *campaign));
  if (gameManager_) gameManager_->NeedInstallReward = true;
}

}  // namespace thunk
