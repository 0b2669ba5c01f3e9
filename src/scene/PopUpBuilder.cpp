/*
 * Builds pop-up windows from JSON definitions and connects their buttons to game code by name.
 * BuildPopUp lays out the panel, ribbon, texts and buttons, and passes the action names to
 * BindAction. BindAction looks a name up in one table of callbacks and attaches a ButtonAction
 * that runs the match on click. Callbacks receive the GuiManager and GameManager and find other
 * controls at click time, so those needn't exist when the window is built. The caller gets the
 * window back inactive, along with the parts it may want to fill or bind itself.
 */
#include "scene/PopUpBuilder.h"

#include <functional>
#include <map>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "progression/BankOffers.h"
#include "progression/GoldenShopControl.h"
#include "progression/PremiumRewardControl.h"
#include "progression/RewardWindow.h"
#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "scene/AnimationData.h"
#include "scene/ButtonAction.h"
#include "scene/GuiLook.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "screens/GuiManager.h"
#include "screens/PopUpWindow.h"
#include "screens/UpdateControl.h"
#include "services/GameplayKnifeRewardedControl.h"
#include "services/WatchAdsLimitPopUpControl.h"

namespace thunk::scene {
namespace {

using engine::GameObject;
using Action = std::function<void(GuiManager&, GameManager&)>;

// The table is built on the first call and then shared. Its keys are the strings definitions use,
// so renaming one breaks each definition that names it. Assigning the same key twice would
// silently keep the later entry.
const std::map<std::string, Action>& Actions() {
  static const std::map<std::string, Action> actions = [] {
    std::map<std::string, Action> a;
    // Registers a GuiManager method that takes no arguments. The helper refers to the map being
    // built, but the stored callback captures just the method pointer, so it outlives this
    // function.
    auto gui = [&a](const char* name, void (GuiManager::*method)()) {
      a[name] = [method](GuiManager& g, GameManager&) { (g.*method)(); };
    };
    gui("ButtonQuitGameYes", &GuiManager::ButtonQuitGameYes);
    gui("ButtonQuitGameNo", &GuiManager::ButtonQuitGameNo);
    gui("ButtonConnectionInfoOk", &GuiManager::ButtonConnectionInfoOk);
    gui("ButtonNewVersionClose", &GuiManager::ButtonNewVersionClose);
    gui("ButtonNewVersionYes", &GuiManager::ButtonNewVersionYes);
    gui("ButtonShareNewRecord", &GuiManager::ButtonShareNewRecord);
    gui("ButtonCloseNewRecord", &GuiManager::ButtonCloseNewRecord);
    gui("ButtonNewRecordNotify", &GuiManager::ButtonNewRecordNotify);
    gui("ButtonInviteSkip", &GuiManager::ButtonInviteSkip);
    gui("CloseWatchingVideoCD", &GuiManager::CloseWatchingVideoCD);
    gui("CloseGameplayKnifeRewarded", &GuiManager::CloseGameplayKnifeRewarded);
    gui("ButtonPauseOk", &GuiManager::ButtonPauseOk);
    gui("ButtonGetGoldOk", &GuiManager::ButtonGetGoldOk);
    gui("ButtonCloudSaveDownload", &GuiManager::ButtonCloudSaveDownload);
    gui("ButtonCloudSaveUpload", &GuiManager::ButtonCloudSaveUpload);
    gui("ButtonCloudSaveExit", &GuiManager::ButtonCloudSaveExit);
    gui("ButtonRestoreCloudSaveOk", &GuiManager::ButtonRestoreCloudSaveOk);
    gui("ButtonRestoreCloudSaveExit", &GuiManager::ButtonRestoreCloudSaveExit);
    gui("ButtonCloseDailyQuests", &GuiManager::ButtonCloseDailyQuests);
    gui("ButtonShowDailyQuests", &GuiManager::ButtonShowDailyQuests);
    gui("ButtonIdfaGrant", &GuiManager::ButtonIdfaGrant);
    gui("ButtonIdfaClose", &GuiManager::ButtonIdfaClose);
    gui("ButtonCloseStorageAlarm", &GuiManager::ButtonCloseStorageAlarm);
    gui("ButtonCloseUpdateInfo", &GuiManager::ButtonCloseUpdateInfo);
    gui("ButtonSettings", &GuiManager::ButtonSettings);
    gui("ButtonCloseSettings", &GuiManager::ButtonCloseSettings);
    gui("CancelConsent", &GuiManager::CancelConsent);
    gui("ButtonCloudSavePopUp", &GuiManager::ButtonCloudSavePopUp);
    gui("ButtonPlay", &GuiManager::ButtonPlay);
    gui("ButtonWeapons", &GuiManager::ButtonWeapons);
    gui("ButtonAchivments", &GuiManager::ButtonAchivments);
    gui("ButtonModes", &GuiManager::ButtonModes);
    gui("ButtonGoldenShop", &GuiManager::ButtonGoldenShop);
    gui("ButtonViewDailyPrize", &GuiManager::ButtonViewDailyPrize);
    gui("ButtonHome", &GuiManager::ButtonHome);
    gui("ButtonShootEndlessRecord", &GuiManager::ButtonShootEndlessRecord);
    gui("ButtonGoToPrivocy", &GuiManager::ButtonGoToPrivocy);
    gui("ButtonGoToTerms", &GuiManager::ButtonGoToTerms);
    gui("ButtonRate", &GuiManager::ButtonRate);
    gui("ButtonFaceBook", &GuiManager::ButtonFaceBook);
    gui("ButtonTwitter", &GuiManager::ButtonTwitter);
    gui("ButtonInstagram", &GuiManager::ButtonInstagram);
    gui("ButtonCloseAbout", &GuiManager::ButtonCloseAbout);
    a["ShowAbout"] = [](GuiManager& g, GameManager&) {
      g.SoundTap();
      g.ShowAbout();
    };
    // The update window is looked up on each click; if it isn't set or lacks an UpdateControl, the
    // click does nothing.
    auto update = [&a](const char* name, void (UpdateControl::*method)()) {
      a[name] = [method](GuiManager& g, GameManager&) {
        if (g.updateInfo)
          if (UpdateControl* control = g.updateInfo->GetComponent<UpdateControl>()) (control->*method)();
      };
    };
    update("Update.Close", &UpdateControl::Close);
    update("Update.StartNewMode", &UpdateControl::StartNewMode);
    a["ButtonSwitchMode.Previous"] = [](GuiManager& g, GameManager&) { g.ButtonSwitchMode(false); };
    // Mode card 4: the Endless multiplayer.
    a["ButtonSwitchMode.EndlessMultiPlayer"] = [](GuiManager& g, GameManager&) { g.ButtonSwitchMode(4); };
    // The revive buttons go to the GameManager and leave the GuiManager argument unused.
    a["Game.ButtonReviveYes"] = [](GuiManager&, GameManager& m) { m.ButtonReviveYes(); };
    a["Game.ButtonReviveNo"] = [](GuiManager&, GameManager& m) { m.ButtonReviveNo(); };
    a["Disclaimer.Close"] = [](GuiManager& g, GameManager&) { g.ButtonSetDisclaimer(false); };
    a["Premium.ButtonPremiumDailyRewardOk"] = [](GuiManager&, GameManager&) {
      if (PremiumRewardControl* premium = ServiceProvider::PremiumRewardControl()) premium->ButtonPremiumDailyRewardOk();
    };
    // The shop control is fetched from the ServiceProvider on each click, and a null result makes
    // the button do nothing.
    auto bank = [&a](const char* name, void (GoldenShopControl::*method)()) {
      a[name] = [method](GuiManager&, GameManager&) {
        if (GoldenShopControl* control = ServiceProvider::GoldenShopControl()) (control->*method)();
      };
    };
    a["Gift.ButtonGetGift"] = [](GuiManager&, GameManager&) {
      if (RewardWindow* gift = ServiceProvider::RewardWindow()) gift->ButtonGetGift();
    };
    a["Offer.Watch"] = [](GuiManager&, GameManager& m) { if (m.gameplayKnifeRewardedControl) m.gameplayKnifeRewardedControl->ButtonWatchAds(); };
    a["Offer.GoToKnife"] = [](GuiManager&, GameManager& m) { if (m.gameplayKnifeRewardedControl) m.gameplayKnifeRewardedControl->ButtonGoToKnife(); };
    a["Offer.Decline"] = [](GuiManager&, GameManager& m) { if (m.gameplayKnifeRewardedControl) m.gameplayKnifeRewardedControl->ButtonDecline(); };
    // Two things must be there at click time: the cool-down window on the GuiManager and the
    // control on that window. Without either the click is ignored.
    auto coolDown = [&a](const char* name, void (WatchAdsLimitPopUpControl::*method)()) {
      a[name] = [method](GuiManager& g, GameManager&) {
        if (!g.popUpWatchingVideoCD) return;
        if (auto* control = g.popUpWatchingVideoCD->GetComponent<WatchAdsLimitPopUpControl>()) (control->*method)();
      };
    };
    coolDown("CoolDown.Close", &WatchAdsLimitPopUpControl::ButtonClose);
    coolDown("CoolDown.Remind", &WatchAdsLimitPopUpControl::ButtonRemind);
    bank("Bank.ButtonEarnedGoldOk", &GoldenShopControl::ButtonEarnedGoldOk);
    bank("Bank.ButtonBuyGoldOk", &GoldenShopControl::ButtonBuyGoldOk);
    bank("Bank.ButtonBuyComplete", &GoldenShopControl::ButtonBuyComplete);
    // BankOffers is not reached through the ServiceProvider but as a component on the same object
    // as the GoldenShopControl, so both have to sit together for these two buttons to work.
    auto offers = [&a](const char* name, void (BankOffers::*method)()) {
      a[name] = [method](GuiManager&, GameManager&) {
        if (GoldenShopControl* control = ServiceProvider::GoldenShopControl())
          if (auto* bankOffers = control->GetGameObject().GetComponent<BankOffers>()) (bankOffers->*method)();
      };
    };
    offers("Bank.ButtonConfirmPurchase", &BankOffers::ButtonConfirm);
    offers("Bank.ButtonCancelPurchase", &BankOffers::ButtonCancel);
    // The first pair fixes the element type for the braced ones after it, so the four methods must
    // share one signature. The loop makes eight keys.
    for (auto [name, screen] : {std::pair{"Weapons", &GuiManager::ButtonCloseWeapons},
                                {"Achivments", &GuiManager::ButtonCloseAchivments},
                                {"Modes", &GuiManager::ButtonCloseModes},
                                {"GoldenShop", &GuiManager::ButtonCloseGoldenShop}}) {
      // Back and Close call the same method and differ in the flag: "Back.Weapons" runs
      // ButtonCloseWeapons(false), "Close.Weapons" runs ButtonCloseWeapons(true).
      a[std::string("Back.") + name] = [screen](GuiManager& g, GameManager&) { (g.*screen)(false); };
      a[std::string("Close.") + name] = [screen](GuiManager& g, GameManager&) { (g.*screen)(true); };
    }
    return a;
  }();
  return actions;
}

}  // namespace

// Returns false for a name that isn't in the table; the error is logged and the button stays in
// place without a listener. Nothing here removes an earlier binding, so bind a button once.
bool BindAction(engine::Button& button, const std::string& action, GuiManager& gui, GameManager& gameManager) {
  auto it = Actions().find(action);
  if (it == Actions().end()) {
    engine::Log::Error("[PopUpBuilder] unknown button action " + action);
    return false;
  }
  auto* bound = button.GetGameObject().AddComponent<ButtonAction>();
  // Takes its own copy of the callback. The managers are held as Ref and tested on each click, so
  // the call is skipped when either one isn't set.
  bound->action = [fn = it->second, g = engine::Ref<GuiManager>(&gui), m = engine::Ref<GameManager>(&gameManager)] {
    if (g && m) fn(*g, *m);
  };
  button.onClick.Add(bound, &ButtonAction::Invoke);
  return true;
}

// Fields absent from the definition take the defaults written here. Children are added in drawing
// order on the panel: ribbon, icon, body, buttons, then the cross.
PopUpParts BuildPopUp(ScreenBuilder& b, GameObject* parent, const engine::Json& def, GuiManager& gui,
                      GameManager& gameManager) {
  const Theme& theme = Theme::Current();
  PopUpParts parts;
  const std::string name = def.value("name", std::string("PopUp"));
  // Anchored to all four corners with no size of its own, so the window covers its parent whatever
  // the parent's size.
  parts.window = b.Box(parent, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, name);
  parts.window->AddComponent<PopUpWindow>();

  const auto& buttons = def.value("buttons", engine::Json::array());
  // A definition may set its own height; otherwise a panel with buttons is 140 taller to make room
  // for them.
  const float height = def.value("height", buttons.empty() ? 760.f : 900.f);
  parts.panel = b.Box(parts.window, {.anchoredPosition = {0, 40}, .sizeDelta = {900, height}}, "Panel");
  RoundedPanel(parts.panel, theme.panel, true);

  // The ribbon rides over the panel's top edge.
  GameObject* ribbon = b.Box(parts.panel, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -10},
                                           .sizeDelta = {760, 150}},
                             "Ribbon");
  RoundedPanel(ribbon, theme.ribbon, true);
  parts.title = b.KeyLabel(ribbon, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-60, -30}}, "Title",
                           def.value("title", std::string()), 68, engine::TextAnchor::MiddleCenter, theme.ribbonText);
  UseDisplayFont(parts.title);

  const std::string icon = def.value("icon", std::string());
  if (!icon.empty()) {
    GameObject* iconObject = b.Box(parts.panel, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                                 .anchoredPosition = {0, -220}, .sizeDelta = {170, 170}},
                                   "Icon");
    // The icon is decoration, so it takes no raycasts and can't catch a tap.
    iconObject->AddComponent<engine::UiImage>(
        engine::UiImageDef{.sprite = IconSprite(icon), .color = theme.accent, .raycastTarget = false});
  }

  const std::string text = def.value("text", std::string());
  // The body stretches with the panel less a fixed amount. At the default heights both cases leave
  // 340 for text: 760 - 420 without buttons, 900 - 560 with them. A custom height changes the body
  // by the same difference.
  const engine::RectDef bodyRect{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, buttons.empty() ? -60.f : 20.f},
                                 .sizeDelta = {-120, buttons.empty() ? -420.f : -560.f}};
  // A body label is made even when the definition has no text, so the owner can fill parts.body
  // later without a check.
  if (!text.empty())
    parts.body = b.KeyLabel(parts.panel, bodyRect, "Body", text, 54, engine::TextAnchor::MiddleCenter, theme.bodyText);
  else
    parts.body = b.Label(parts.panel, bodyRect, "Body", 54, engine::TextAnchor::MiddleCenter, theme.bodyText);

  const float count = static_cast<float>(buttons.size());
  int index = 0;
  for (const engine::Json& button : buttons) {
    // One button is 520 wide and centred. Two are 360 wide at -200 and 200, so they span -380 to
    // -20 and 20 to 380 with a gap of 40. The layout has just these two places, so a definition
    // should list at most two.
    const float width = count > 1 ? 360.f : 520.f;
    const float x = count > 1 ? (index == 0 ? -200.f : 200.f) : 0.f;
    const std::string style = button.value("style", std::string("accent"));
    // Any style other than "positive" or "negative" gets the accent colour.
    const engine::Color color = style == "positive" ? theme.positive : style == "negative" ? theme.negative : theme.accent;
    engine::Button* made = BigButton(b, parts.panel,
                                     {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                      .anchoredPosition = {x, 60}, .sizeDelta = {width, 160}},
                                     "Button" + std::to_string(index), button.value("label", std::string()), color);
    // "none": a button its owner binds itself.
    const std::string action = button.value("action", std::string());
    // A name that can't be bound doesn't stop the build; BindAction's result is not used here.
    if (action != "none") BindAction(*made, action, gui, gameManager);
    // Added whether bound or not, so an index into parts.buttons matches the definition's order.
    // That is how an owner finds the button it marked "none".
    parts.buttons.push_back(made);
    ++index;
  }

  // The cross is optional. Without it parts.close keeps its initial value, so owners should check
  // it before use. Its action comes from the same table as the buttons' actions.
  const std::string close = def.value("close", std::string("none"));
  if (close != "none") {
    engine::Button* cross = CloseCross(b, parts.panel, {.anchorMin = {1, 1}, .anchorMax = {1, 1},
                                                        .anchoredPosition = {-20, -20}, .sizeDelta = {130, 130}});
    BindAction(*cross, close, gui, gameManager);
    parts.close = &cross->GetGameObject();
  }

  auto* animator = parts.window->AddComponent<engine::Animator>();
  // The definition can name another controller; "PopUp" is the one used otherwise.
  animator->SetController(GuiAnimation(def.value("controller", std::string("PopUp"))));
  // Switched off last, once the children, listeners and animator are in place, so the window stays
  // hidden until its owner activates it.
  parts.window->SetActive(false);
  return parts;
}

}  // namespace thunk::scene
