/*
 * Builds the full-screen ad, runs its countdown and passes the player's actions to the
 * HouseAdsDevice. Open lays out the picture, headline, link, countdown and close button and sets
 * the time to count; Advance then moves the clip and the countdown by the time it is given. A
 * rewarded ad can be closed from the start and reports its reward when the time is up, while
 * another ad shows its close button only then. The layer never removes itself: Close and Click
 * just tell the device.
 */
#include "platform/HouseAdLayer.h"

#include <cmath>
#include <cstdio>

#include "engine/object/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FrameSequencePlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/HouseAdsDevice.h"
#include "platform/SystemWindow.h"

namespace thunk::platform {

namespace {

using engine::Color;
using engine::GameObject;

const engine::RectDef kFill = {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

// The scaler weighs screen width and height equally, and `order` places the canvas among the
// others.
GameObject* Canvas(engine::World& world, const char* name, int order) {
  GameObject* canvas = world.CreateGameObject(name);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = order});
  return canvas;
}

// The host part of a link ("thunk-game.example"), shown under the headline.
std::string LinkHost(const std::string& link) {
  std::string host = link;
  if (auto at = host.find("://"); at != std::string::npos) host = host.substr(at + 3);
  if (auto slash = host.find('/'); slash != std::string::npos) host = host.substr(0, slash);
  return host;
}

}  // namespace

HouseAdLayer* HouseAdLayer::Open(engine::World& world, HouseAdsDevice& device, const HouseAd& ad,
                                 std::shared_ptr<engine::Sprite> picture, std::shared_ptr<const engine::FrameSequence> clip,
                                 double closeAfter) {
  GameObject* canvas = Canvas(world, kName, HouseAdsDevice::kSortingOrder);
  auto* layer = canvas->AddComponent<HouseAdLayer>();
  // Only the address is kept, so the device has to outlive the layer or clear this pointer; the
  // handlers check it for null.
  layer->device = &device;
  layer->rewarded_ = ad.format == AdFormat::Rewarded;
  // The same countdown serves both formats: for a rewarded ad it is the time to the reward, for
  // another the time until it may be closed.
  layer->length_ = layer->rewarded_ ? ad.seconds : closeAfter;
  layer->remaining_ = layer->length_;

  // The backdrop takes every touch the ad's own controls do not.
  GameObject* backdrop = SystemBox(world, canvas, kFill, "Backdrop");
  backdrop->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color(0.03f, 0.04f, 0.07f, 1)});

  // The picture fills the screen's width at its own 9:16 and takes the player to the link.
  GameObject* pictureGo = SystemBox(world, canvas, kFill, "Picture");
  layer->picture = pictureGo->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = std::move(picture)});
  auto* link = pictureGo->AddComponent<engine::Button>();
  link->onClick.Add(layer, &HouseAdLayer::Click);
  // Without a clip the still picture stays. With one, the frames are drawn onto that same image,
  // so the link button on it goes on working.
  if (clip) {
    auto* player = pictureGo->AddComponent<engine::FrameSequencePlayer>();
    // The layer's Advance steps the clip, which keeps it on the same clock as the countdown; it
    // loops because the ad can stay up longer than the clip runs.
    player->manual = true;
    player->loop = true;
    player->target = layer->picture;
    player->SetSequence(std::move(clip));
    player->Play();
    layer->player = player;
  }

  // The headline on a dark band over the picture's foot.
  GameObject* band = SystemBox(world, canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 330}},
                               "HeadlineBand");
  // The band takes no touches itself; the link box on it does, and leads to the same Click as the
  // picture.
  band->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color(0.02f, 0.02f, 0.05f, 0.78f), .raycastTarget = false});
  layer->headline = SystemLabel(world, band, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                              .anchoredPosition = {0, -36}, .sizeDelta = {-120, 170}},
                                "Headline", ad.headline, 70, Color::White());
  GameObject* cta = SystemBox(world, band, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                            .anchoredPosition = {0, 44}, .sizeDelta = {620, 86}},
                              "Link");
  cta->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::FromBytes(255, 196, 40, 255)});
  cta->AddComponent<engine::Button>()->onClick.Add(layer, &HouseAdLayer::Click);
  SystemLabel(world, cta, kFill, "Host", "\xE2\x96\xB6  " + LinkHost(ad.link), 40, Color::FromBytes(30, 24, 8, 255));

  // The badge, the countdown and the close button along the top.
  GameObject* badge = SystemBox(world, canvas, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                .anchoredPosition = {36, -36}, .sizeDelta = {96, 58}},
                                "Badge");
  badge->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::FromBytes(255, 196, 40, 255), .raycastTarget = false});
  SystemLabel(world, badge, kFill, "Text", "AD", 36, Color::FromBytes(30, 24, 8, 255));

  const engine::RectDef corner = {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                  .anchoredPosition = {-36, -36}, .sizeDelta = {130, 130}};
  // A rewarded ad shows countdown and close button together, so the countdown moves left: the
  // button covers 36 to 166 from the right edge, and the countdown starts at 190, a gap of 24.
  // Otherwise both use one corner, as the button appears when the countdown goes.
  const engine::RectDef countCorner = layer->rewarded_
                                          ? engine::RectDef{.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                                            .anchoredPosition = {-190, -36}, .sizeDelta = {130, 130}}
                                          : corner;
  GameObject* count = SystemBox(world, canvas, countCorner, "Countdown");
  count->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color(0, 0, 0, 0.6f), .raycastTarget = false});
  layer->countdown = SystemLabel(world, count, kFill, "Seconds", "", 64, Color::White());
  layer->countdownGo = count;

  GameObject* close = SystemBox(world, canvas, corner, "CloseButton");
  close->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color(0, 0, 0, 0.6f)});
  layer->closeButton = close->AddComponent<engine::Button>();
  layer->closeButton->onClick.Add(layer, &HouseAdLayer::Close);
  SystemLabel(world, close, kFill, "Cross", "\xE2\x9C\x95", 72, Color::White());
  // Closing a rewarded ad early is allowed; the reward is reported from Advance alone, when the
  // time has run out.
  close->SetActive(layer->rewarded_);

  if (layer->rewarded_) {
    GameObject* bar = SystemBox(world, canvas, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 12}},
                                "Progress");
    layer->progress = bar->AddComponent<engine::UiImage>(engine::UiImageDef{
        .color = Color::FromBytes(255, 196, 40, 255), .raycastTarget = false, .type = engine::ImageType::Filled, .fillAmount = 0});
  }
  // Shows the full time at once, before the first Advance.
  layer->ShowCount();
  return layer;
}

void HouseAdLayer::ShowCount() {
  // Rounds up, so 4.2 seconds left shows 5 and 0 appears only at the end. The 1e-9 absorbs
  // rounding errors from adding up frames: 3.0000000001 shows 3, not 4.
  const int seconds = static_cast<int>(std::ceil(remaining_ - 1e-9));
  // Called every Advance, but the label is set only when the whole second changes.
  if (seconds == shownSeconds_ || !countdown) return;
  shownSeconds_ = seconds;
  char text[16];
  std::snprintf(text, sizeof text, "%d", seconds);
  countdown->SetText(text);
}

void HouseAdLayer::Advance(double dt) {
  // Comes before the done_ test so that the clip keeps playing after the countdown has ended.
  if (player) player->Advance(dt);
  if (done_) return;
  // Held at zero when a long frame overshoots, which keeps the bar at or below full. With a length
  // of 15 and 6 left the bar stands at 0.6; a length of 0 skips the division and ends on the first
  // call.
  remaining_ = std::max(0.0, remaining_ - dt);
  if (progress && length_ > 0) progress->SetFillAmount(static_cast<float>(1 - remaining_ / length_));
  ShowCount();
  if (remaining_ > 0) return;
  // Set before the device is told, so the end is handled once and a reward is reported a single
  // time.
  done_ = true;
  if (countdownGo) countdownGo->SetActive(false);
  if (rewarded_) {
    if (device) device->LayerRewarded();
  } else if (closeButton) {
    closeButton->GetGameObject().SetActive(true);
  }
}

// The device decides what happens to the layer; nothing is destroyed here.
void HouseAdLayer::Close() {
  if (device) device->LayerClosed();
}

// Shared by the picture and the link box. The countdown is left alone, and repeated taps are each
// reported.
void HouseAdLayer::Click() {
  if (device) device->LayerClicked();
}

// The banner has no countdown or closing here; a tap goes to a device call of its own, apart from
// the full-screen ad's.
void HouseBanner::Click() {
  if (device) device->BannerClicked();
}

}  // namespace thunk::platform
