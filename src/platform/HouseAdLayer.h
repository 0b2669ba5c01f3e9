#pragma once
// The house service's full-screen ad: a canvas above every other that takes all input, with
// the ad's picture (or its clip), the headline, an "AD" badge, the countdown and the close
// button. The service moves it on with real time while the scene is suspended.
#include <memory>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class FrameSequencePlayer;
struct FrameSequence;
class GameObject;
struct Sprite;
class Text;
class UiImage;
class World;
}  // namespace engine

namespace thunk::platform {

class HouseAdsDevice;
struct HouseAd;

class HouseAdLayer : public engine::Component {
 public:
  static constexpr const char* kName = "HouseAdLayer";
  std::string TypeName() const override { return "HouseAdLayer"; }

  // Opens the layer; an interstitial counts `closeAfter` seconds down before its close button
  // shows, a rewarded ad counts its clip's length down with the close button from the start.
  static HouseAdLayer* Open(engine::World& world, HouseAdsDevice& device, const HouseAd& ad,
                            std::shared_ptr<engine::Sprite> picture, std::shared_ptr<const engine::FrameSequence> clip,
                            double closeAfter);

  // Real seconds on screen.
  void Advance(double dt);
  // The buttons.
  void Close();
  void Click();

  bool Rewarded() const { return rewarded_; }
  double Remaining() const { return remaining_; }

  engine::Ref<engine::UiImage> picture;
  engine::Ref<engine::Text> headline;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::GameObject> countdownGo;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::UiImage> progress;
  engine::Ref<engine::FrameSequencePlayer> player;
  HouseAdsDevice* device = nullptr;

 private:
  void ShowCount();

  bool rewarded_ = false;
  bool done_ = false;  // the countdown has run out
  double length_ = 0;
  double remaining_ = 0;
  int shownSeconds_ = -1;
};

// The banner: three strips at the bottom centre, one after another.
class HouseBanner : public engine::Component {
 public:
  static constexpr const char* kName = "HouseBanner";
  std::string TypeName() const override { return "HouseBanner"; }
  void Click();

  engine::Ref<engine::UiImage> strip;
  engine::Ref<engine::Text> text;
  HouseAdsDevice* device = nullptr;
  int shown = 0;
  double shownFor = 0;
};

}  // namespace thunk::platform
