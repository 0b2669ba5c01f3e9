#pragma once
// The promotional clip of the sibling colouring app, played in place of one rewarded ad
// while that app is not installed. The clip pays the replaced video's reward only once it
// has played to its end, on the frame after the player closes it; closed early, it pays
// nothing. The sound, the main theme and the ambience are put back as they were.
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class FrameSequencePlayer;
class GameObject;
}  // namespace engine

namespace thunk {

class AdsManager;
class SoundController;

class RewardedCrossPromoControl : public engine::Component {
 public:
  void Start() override;
  // Pays a clip played to its end and closed.
  void Update() override;

  // True while the colouring app is not installed.
  bool IsNeedCrossPromo() const;
  // Plays the clip; `callback` is the replaced video's reward.
  void ShowCrossPromoRewardedVideo(std::function<void()> callback);
  // Opens the campaign's link; after the clip's end it also closes it.
  void ButtonPlay();
  void ButtonClose();
  // false: sound, main theme and ambience off (what was on is remembered); true: back as
  // they were.
  void SwapSounds(bool value);
  const std::string& GetAppLink() const { return trackerLink; }

  // Set in the scene.
  engine::Ref<engine::GameObject> videoGo;
  engine::Ref<engine::GameObject> bunnerGo;
  engine::Ref<engine::FrameSequencePlayer> videoPlayer;
  // Settings: the colouring app's desktop-entry id, the campaign's link and its impression
  // address (empty: no impression is sent).
  std::string colouringAppId;
  std::string trackerLink;
  std::string impressionUrl;

  std::function<void()> callback;
  bool isPlayed = false;
  engine::Ref<SoundController> soundController;
  engine::Ref<AdsManager> adsManager;

 private:
  engine::Task Playback();
  engine::Task SendImpression();

  struct Sounds {
    bool sound = false, mainTheme = false, ambienceAllowed = false, ambience = false;
  };
  std::optional<Sounds> before_;
  bool rewardDue_ = false;
};

}  // namespace thunk
