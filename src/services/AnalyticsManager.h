#pragma once
// The attribution events. Each is handed, by its token and with its callback parameters,
// to the platform's attribution device; most carry the super properties of the player and
// the session. The advertising identifier is asked of the device and handed on when it
// answers.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class GameManager;
class CloudSaveService;
class AdsManager;

class AnalyticsManager : public engine::Component, public Singleton<AnalyticsManager> {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  void Awake() override;
  void Update() override;

  void TrackUserStatusAttribution();
  void TrackModeChangedAttribution(int modeIndex, int maxStage, int currentStage);
  void TrackSessionEndAttribution(int realSessionTime);
  // The step tutorial completed; no parameters.
  void TrackTutorialCompleteAttribution() { Send(tutorialCompleteToken, {}); }
  // A weapon opened by its price: "bought" is "gold" for coins and "add" for videos.
  void TrackKnifeOpenAttribution(const std::string& knife, bool video, float amount, const std::string& currency);
  // A daily quest "complete" or replaced ("reroll").
  void TrackQuestAttribution(int quest, const std::string& result);
  // Asks the device for the advertising identifier; onAnswer runs on the frame it arrives,
  // never when the device has none.
  void RequestAdvertisingId(std::function<void(const std::string&)> onAnswer);

  // "total_knives", "hard_balance", "session_time", "in_game_time", "ad_views",
  // "is_active_subscriber" and "cspid", appended in that order.
  void AddSuperProperties(Parameters& parameters);

  // The events' tokens, issued by the attribution service; set on the scene.
  std::string userStatusToken;
  std::string modeChangedToken;
  std::string sessionEndToken;
  std::string knifeOpenToken;
  std::string tutorialCompleteToken;
  std::string questToken;

 private:
  void Send(const std::string& token, Parameters parameters);
  GameManager* gameManager_ = nullptr;
  CloudSaveService* cloudSaveService_ = nullptr;
  AdsManager* adsManager_ = nullptr;
  std::function<void(const std::string&)> onAdvertisingId_;
};

}  // namespace thunk
