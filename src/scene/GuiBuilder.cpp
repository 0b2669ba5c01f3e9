/*
 * Builds the main GUI canvas and fills the GuiManager's fields with its windows, buttons, texts
 * and pop-ups. BuildGui first reads the tuning, since the down bar's position depends on it, then
 * adds the play, menu and side screens, the bar, the dimming layer, the pop-ups, the notice, the
 * flash and the read-outs. That sequence is also the drawing order, with later children over
 * earlier ones. Buttons are tied to the GuiManager and GameManager through BindAction and an
 * action name. The pop-ups come from the "Gui/Windows" data, where each entry names the GuiManager
 * field that will refer to its window.
 */
#include "scene/GuiBuilder.h"
#include "screens/DownBarBackdrop.h"

#include "core/hub/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "scene/AnimationData.h"
#include "scene/GuiLook.h"
#include "scene/LogoBuilder.h"
#include "scene/PlayScreenBuilder.h"
#include "scene/PopUpBuilder.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "screens/ComplexityReadout.h"
#include "screens/FpsReadout.h"
#include "screens/GuiManager.h"
#include "screens/SafeLink.h"
#include "screens/UpdateControl.h"

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;

// Same size as the parent: the anchors take its corners and nothing is added or removed. Elsewhere
// a negative sizeDelta on such anchors insets the box, as {-40, -20} does for the boss text.
const RectDef kFill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
// The down bar's height; side screens keep their bodies above it.
constexpr float kBarHeight = 200;

// Makes a canvas root under parent. A match of 0.5 weighs width and height equally when the canvas
// scales to the screen, and order places it among the other canvases.
GameObject* Canvas(engine::World& world, engine::Transform* parent, const std::string& name, int order) {
  GameObject* canvas = world.CreateGameObject(name, parent);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = order});
  return canvas;
}

// A side screen: a full-screen window with a title ribbon, a back arrow, a close cross and an
// empty body for the screen's content.
GameObject* SideScreen(ScreenBuilder& b, GameObject* parent, const std::string& name, const std::string& titleKey,
                       const std::string& icon, GuiManager& gui, GameManager& gameManager) {
  const Theme& theme = Theme::Current();
  GameObject* window = b.Box(parent, kFill, name);
  window->AddComponent<engine::UiImage>(engine::UiImageDef{.color = theme.screen});
  // The ribbon takes 220 of the 240 kept free above the body. The body also keeps the bar's height
  // plus 40 free below, so at a bar height of 200 both margins are 240 and its vertical offset is
  // 0. A bar of 300 would give a lower margin of 340 and an offset of 50.
  GameObject* ribbon = b.Box(window, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 220}},
                             "Ribbon");
  ribbon->AddComponent<engine::UiImage>(engine::UiImageDef{.color = theme.background});
  // The plate's icon has a fixed place near the left end, and the title is shifted right by 50 and
  // narrowed by 200 to stay clear of it.
  GameObject* plate = b.Box(ribbon, {.anchoredPosition = {0, -10}, .sizeDelta = {640, 140}}, "TitlePlate");
  RoundedPanel(plate, theme.ribbon, true);
  GameObject* iconObject = b.Box(plate, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {70, 0},
                                         .sizeDelta = {96, 96}},
                                 "Icon");
  iconObject->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite(icon), .color = Color::White(), .raycastTarget = false});
  UseDisplayFont(b.KeyLabel(plate, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {50, 0}, .sizeDelta = {-200, -30}},
                            "Title", titleKey, 66, engine::TextAnchor::MiddleCenter, theme.ribbonText));
  // The window's name is part of the action name: "Weapons" gives "Back.Weapons" here and
  // "Close.Weapons" for the cross. Renaming a window therefore changes which actions its buttons
  // ask for. The daily prize is the exception, where both buttons use "ButtonHome".
  BindAction(*IconButton(b, ribbon, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {90, -10},
                                     .sizeDelta = {130, 130}},
                         "Back", "back", theme.accent),
             name == "DailyPrize" ? "ButtonHome" : "Back." + name, gui, gameManager);
  BindAction(*CloseCross(b, ribbon, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .anchoredPosition = {-90, -10},
                                     .sizeDelta = {130, 130}}),
             name == "DailyPrize" ? "ButtonHome" : "Close." + name, gui, gameManager);
  // The content of the screen attaches here.
  GameObject* body = b.Box(window, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, (kBarHeight + 40 - 240) / 2},
                                    .sizeDelta = {-60, -(240 + kBarHeight + 40)}},
                           "Body");
  (void)body;
  // The animator is on the window itself, so it moves the ribbon and the body together.
  window->AddComponent<engine::Animator>()->SetController(GuiAnimation("SideScreen"));
  window->SetActive(false);
  return window;
}

// The play screen's own layer: the settings button and the read-outs; the rest of it lets
// touches through to the play surface.
GameObject* PlayWindow(ScreenBuilder& b, GameObject* parent, GuiManager& gui, GameManager& gameManager) {
  // Fills the badge, timer and boss fields of gui along the way; the window itself is returned,
  // and the caller stores it.
  const Theme& theme = Theme::Current();
  GameObject* window = b.Box(parent, kFill, "GamePlay");
  // The window has no image of its own, so only its parts can catch touches.
  BindAction(*IconButton(b, window, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {100, -110},
                                     .sizeDelta = {130, 130}},
                         "SettingsButton", "gear", theme.accent),
             "ButtonSettings", gui, gameManager);
  BuildPlayReadOuts(b, window, gui, gameManager);

  // The new-record badge, the Fight timer and boss message, hidden until asked for.
  engine::Button* badge = BigButton(b, window, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -260},
                                                .sizeDelta = {420, 120}},
                                    "NewRecordNotify", "pp_record_title", theme.coinGold);
  BindAction(*badge, "ButtonNewRecordNotify", gui, gameManager);
  gui.newRecordNotify = &badge->GetGameObject();
  // Each of these three is hidden on its own, so showing the play window does not bring them up.
  badge->GetGameObject().SetActive(false);
  GameObject* timer = b.Box(window, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -380},
                                     .sizeDelta = {300, 100}},
                            "FightTimer");
  // The text is a starting value for the layout.
  b.Label(timer, kFill, "FightTimerText", 64, engine::TextAnchor::MiddleCenter, theme.ribbonText)->SetText("0:30");
  gui.fightTimer = timer;
  timer->SetActive(false);
  GameObject* boss = b.Box(window, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -500},
                                    .sizeDelta = {700, 110}},
                           "FightBossMessage");
  RoundedPanel(boss, theme.negative, false);
  // Relies on RoundedPanel having put an image on the message's object, so it must follow that
  // call. With raycasts off, touches on the message's panel still reach play.
  boss->GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  b.KeyLabel(boss, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -20}}, "Text", "pp_boss", 54,
             engine::TextAnchor::MiddleCenter, theme.ribbonText);
  gui.fightBossMessage = boss;
  boss->SetActive(false);
  window->SetActive(false);
  return window;
}

// Builds the main menu with its logo and play button, and leaves it inactive.
GameObject* MenuWindow(ScreenBuilder& b, GameObject* parent, GuiManager& gui, GameManager& gameManager) {
  const Theme& theme = Theme::Current();
  GameObject* window = b.Panel(parent, "Menu", theme.background);
  // The logo goes in before the button, so the button draws over it where they meet.
  BuildLogo(window->GetWorld(), b, window);
  BindAction(*BigButton(b, window, {.anchoredPosition = {0, -300}, .sizeDelta = {560, 190}}, "PlayButton", "m_play",
                        theme.positive),
             "ButtonPlay", gui, gameManager);
  // Shown by the first screen change; the consent window or play comes first.
  window->SetActive(false);
  return window;
}

// One row of the down bar's table: the object's name, its icon, the text key of its caption and
// the action name passed to BindAction.
struct BarButton {
  const char* name;
  const char* icon;
  const char* caption;
  const char* action;
};

// The down bar: four buttons with an icon, a caption and (all but the bank) a new-item sign.
void DownBar(ScreenBuilder& b, GameObject* parent, GuiManager& gui, GameManager& gameManager) {
  const Theme& theme = Theme::Current();
  // The height above the screen's lower edge comes from gui.downBarBannerY, so the tuning must
  // have been read into gui before this runs.
  GameObject* bar = b.Box(parent, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                   .anchoredPosition = {0, gui.downBarBannerY}, .sizeDelta = {1040, kBarHeight}},
                          "DownButtonGroup");
  RoundedPanel(bar, theme.bar, true);
  gui.downButtonGroup = engine::RectTransform::Of(*bar);
  // The icons below start in the theme's non-active colour, and gui gets both colours for later
  // tinting.
  gui.activeColor = theme.activeColor;
  gui.nonActiveColor = theme.nonActiveColor;
  // The row order counts: the sign test and the switch below go by index, and gui.buttonsText is
  // filled in the same order. Moving a row means changing those with it.
  const BarButton buttons[] = {{"CollectButton", "knife", "sc_weapons", "ButtonWeapons"},
                               {"BagesButton", "medal", "sc_achievements", "ButtonAchivments"},
                               {"ModesButton", "modes", "sc_modes", "ButtonModes"},
                               {"MoneyShopButton", "bank", "sc_bank", "ButtonGoldenShop"}};
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -390, -130, 130 and 390. With buttons 240 wide that leaves gaps of 20,
    // and the outer edges at 510 stay inside the bar's half width of 520.
    const float x = -390.f + 260.f * static_cast<float>(i);
    GameObject* g = b.Box(bar, {.anchoredPosition = {x, 0}, .sizeDelta = {240, kBarHeight - 20}}, buttons[i].name);
    // The clear image makes the whole cell tappable, while the icon lets touches through to it.
    g->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear()});
    auto* button = g->AddComponent<engine::Button>();
    BindAction(*button, buttons[i].action, gui, gameManager);
    GameObject* icon = b.Box(g, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -64},
                                 .sizeDelta = {104, 104}},
                             "Icon");
    auto* image = icon->AddComponent<engine::UiImage>(
        engine::UiImageDef{.sprite = IconSprite(buttons[i].icon), .color = theme.nonActiveColor, .raycastTarget = false});
    engine::Text* caption = b.KeyLabel(g, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                           .anchoredPosition = {0, 8}, .sizeDelta = {-10, 56}},
                                       "Caption", buttons[i].caption, 38, engine::TextAnchor::MiddleCenter,
                                       theme.ribbonText);
    UseDisplayFont(caption);
    gui.buttonsText.emplace_back(caption);
    // Stays null for the bank, which has no sign, and the switch stores nothing for it.
    engine::Animator* sign = nullptr;
    if (i < 3) {
      GameObject* holder = b.Box(g, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {52, -22},
                                     .sizeDelta = {46, 46}},
                                 "SignHolder");
      GameObject* dot = b.Box(holder, kFill, "Sign");
      dot->AddComponent<engine::UiImage>(
          engine::UiImageDef{.sprite = IconSprite("disc"), .color = theme.sign, .raycastTarget = false});
      // The dot starts at zero scale, so it is unseen until something scales it up. The animator
      // sits on the holder above it, which keeps its full size.
      dot->GetTransform().SetLocalScale({0, 0, 1});
      sign = holder->AddComponent<engine::Animator>();
      sign->SetController(GuiAnimation("Sign"));
    }
    // The bar rule shows the buttons from onboarding state 31 on.
    g->SetActive(false);
    // Puts the button, its icon and its sign into the matching fields. The default case is the
    // bank, the last row.
    switch (i) {
      case 0:
        gui.collectButton = g, gui.weaponsButtonImage = image, gui.signWeaponsAnim = sign;
        break;
      case 1:
        gui.bagesButton = g, gui.achievementsButtonImage = image, gui.signAchivmentsAnim = sign;
        break;
      case 2:
        gui.modesButton = g, gui.modesButtonImage = image, gui.signModesAnim = sign;
        break;
      default: gui.moneyShopButton = g, gui.goldenShopButtonImage = image; break;
    }
  }
  // Comes after the loop because it copies the four button references out of gui, which are set
  // there.
  auto* backdrop = bar->AddComponent<DownBarBackdrop>();
  for (const auto& button : {gui.collectButton, gui.bagesButton, gui.modesButton, gui.moneyShopButton})
    backdrop->buttons.emplace_back(button);
  // Collects the bar's own background pieces by name and leaves out the buttons, which are
  // children of the bar too. Only direct children are looked at.
  for (engine::Transform* child : bar->GetTransform().Children())
    if (child->GetGameObject().name == "Shadow" || child->GetGameObject().name == "Face")
      backdrop->panel.emplace_back(&child->GetGameObject());
  // Run once by hand so the backdrop is brought in line with the buttons, all inactive at this
  // point, without waiting for a frame.
  backdrop->LateUpdate();
}

// The record card's own parts inside its template.
void RecordCard(ScreenBuilder& b, const PopUpParts& parts, GuiManager& gui) {
  const Theme& theme = Theme::Current();
  // The parts stack around the panel's centre: the label at 100, the number at -40 and the share
  // reward at -185.
  gui.recordText = b.Label(parts.panel, {.anchoredPosition = {0, -40}, .sizeDelta = {700, 200}}, "RecordText", 150,
                           engine::TextAnchor::MiddleCenter, theme.ribbon);
  UseDisplayFont(gui.recordText.Get());
  gui.recordText->SetText("0");
  GameObject* label = b.Box(parts.panel, {.anchoredPosition = {0, 100}, .sizeDelta = {520, 80}}, "NewRecordText");
  UseDisplayFont(b.KeyLabel(label, kFill, "Text", "pp_record_new", 50, engine::TextAnchor::MiddleCenter, theme.positive));
  gui.newRecordTextGo = label;
  GameObject* reward = b.Box(parts.panel, {.anchoredPosition = {0, -185}, .sizeDelta = {600, 80}}, "ShareReward");
  GameObject* coin = b.Box(reward, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {40, 0},
                                    .sizeDelta = {70, 70}},
                           "Coin");
  coin->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite("coin"), .color = theme.coinGold, .raycastTarget = false});
  b.KeyLabel(reward, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {40, 0}, .sizeDelta = {-100, 0}},
             "Text", "pp_share_reward", 46, engine::TextAnchor::MiddleCenter, theme.bodyText);
  gui.shareReward = reward;
  // The reward line starts hidden, whereas the new-record label keeps its active state and shows
  // with the card.
  reward->SetActive(false);
}

// Adds the waiting icon and the result text to the cloud pop-up. Both sit at the same place and
// start hidden, so they are meant to be shown one at a time.
void CloudParts(ScreenBuilder& b, const PopUpParts& parts, GuiManager& gui) {
  GameObject* loading = b.Box(parts.panel, {.anchoredPosition = {0, -120}, .sizeDelta = {110, 110}}, "CloudLoading");
  loading->AddComponent<engine::UiImage>(engine::UiImageDef{
      .sprite = IconSprite("clock"), .color = Theme::Current().accent, .raycastTarget = false});
  gui.cloudLoading = loading;
  loading->SetActive(false);
  gui.cloudResultText = b.Label(parts.panel, {.anchoredPosition = {0, -120}, .sizeDelta = {760, 90}}, "CloudResultText", 52);
  gui.cloudResultText->GetGameObject().SetActive(false);
  // The data's order decides the roles: download first, save second. With any other count both
  // fields stay as they were.
  if (parts.buttons.size() == 2) {
    gui.cloudDownloadButton = parts.buttons[0];
    gui.cloudSaveButton = parts.buttons[1];
  }
}

}  // namespace

// Expects gui to hold its default values already, since most tuning keys fall back on the field
// they are about to set.
void BuildGui(engine::World& world, engine::Transform* parent, const engine::Json& tuning, GuiManager& gui,
              GameManager& gameManager) {
  const Theme& theme = Theme::Current();
  ScreenBuilder b(world, tuning);
  // Both bar heights are read here, ahead of DownBar, which uses the banner one for its first
  // position.
  gui.downBarNoAdsY = tuning.value("downBarNoAdsY", gui.downBarNoAdsY);
  gui.downBarBannerY = tuning.value("downBarBannerY", gui.downBarBannerY);
  // The outside addresses; one that would not pass the link check is dropped at load.
  for (auto [name, url] : {std::pair{"storePageUrl", &gui.storePageUrl}, {"privacyPolicyUrl", &gui.privacyPolicyUrl},
                           {"termsOfUseUrl", &gui.termsOfUseUrl}, {"socialPageUrl", &gui.socialPageUrl},
                           {"microblogUrl", &gui.microblogUrl}, {"photoPageUrl", &gui.photoPageUrl}}) {
    *url = tuning.value(name, *url);
    // Refusal gives the reason as text, and an empty reason means the address passed. An address
    // that is empty to begin with is left alone without a warning.
    if (const std::string why = SafeLink::Refusal(*url); !url->empty() && !why.empty()) {
      engine::Log::Warning(std::string("[GuiBuilder] GuiManager.") + name + " dropped (" + why + ")");
      url->clear();
    }
  }
  gui.cloudAnswerTimeout = tuning.value("cloudAnswerTimeout", gui.cloudAnswerTimeout);

  GameObject* canvas = Canvas(world, parent, "GuiCanvas", 5);
  // One group on the canvas root covers every window and pop-up built below.
  gui.guiCanvasGroup = canvas->AddComponent<engine::CanvasGroup>();

  // The windows: one shows at a time.
  gui.gamePlay = PlayWindow(b, canvas, gui, gameManager);
  // The windows are inactive when they are returned, so none shows until a screen change.
  gui.menu = MenuWindow(b, canvas, gui, gameManager);
  gui.weapons = SideScreen(b, canvas, "Weapons", "sc_weapons", "knife", gui, gameManager);
  gui.achivments = SideScreen(b, canvas, "Achivments", "sc_achievements", "medal", gui, gameManager);
  gui.modes = SideScreen(b, canvas, "Modes", "sc_modes", "modes", gui, gameManager);
  gui.goldenShop = SideScreen(b, canvas, "GoldenShop", "sc_bank", "bank", gui, gameManager);
  gui.dailyPrize = SideScreen(b, canvas, "DailyPrize", "sc_daily", "calendar", gui, gameManager);
  // Made after the side screens, so the bar draws over them.
  DownBar(b, canvas, gui, gameManager);

  // The dimming layer, then the pop-ups over it.
  GameObject* fade = b.Box(canvas, kFill, "FadeImage");
  gui.fadeImage = fade->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::Clear(), .raycastTarget = false});
  // The dimming image starts clear and disabled, and touches pass through it.
  gui.fadeImage->SetEnabled(false);

  // Stays an empty object if the file is missing or is not an object. The loop then has nothing to
  // do, and the notice, flash and read-outs are still built.
  engine::Json windows = engine::Json::object();
  if (auto loaded = engine::Resources::LoadJson("Gui/Windows"); loaded && loaded->is_object())
    windows = std::move(*loaded);
  else
    engine::Log::Error("[GuiBuilder] Gui/Windows is missing: no pop-ups");
  for (const engine::Json& def : windows.value("popUps", engine::Json::array())) {
    // The window is built before its field is looked up. An entry with an unknown field thus still
    // has its window on the canvas, but no GuiManager field refers to it.
    PopUpParts parts = BuildPopUp(b, canvas, def, gui, gameManager);
    const std::string field = def.value("field", std::string());
    // Points at the GuiManager field whose name the entry gives, so a new pop-up needs its name
    // and field added to this table. If two entries give the same name, the later one takes the
    // field.
    engine::Ref<GameObject>* slot = nullptr;
    for (auto [name, ref] : {std::pair{"exitWindowGo", &gui.exitWindowGo}, {"popUpNoConnection", &gui.popUpNoConnection},
                             {"popUpNewVersion", &gui.popUpNewVersion}, {"newRecord", &gui.newRecord},
                             {"invitePopUp", &gui.invitePopUp}, {"popUpReviveToReward", &gui.popUpReviveToReward},
                             {"popUpWatchingVideoCD", &gui.popUpWatchingVideoCD},
                             {"popUpGameplayKnifeRewarded", &gui.popUpGameplayKnifeRewarded},
                             {"popUpPause", &gui.popUpPause}, {"getGoldPopUpGo", &gui.getGoldPopUpGo},
                             {"popUpCloudSave", &gui.popUpCloudSave}, {"popUpRestoreCloudSave", &gui.popUpRestoreCloudSave},
                             {"dailyQuestsPopUp", &gui.dailyQuestsPopUp}, {"popUpIdfa", &gui.popUpIdfa},
                             {"raceTutor", &gui.raceTutor}, {"storageAlarm", &gui.storageAlarm},
                             {"updateInfo", &gui.updateInfo}, {"disclaimer", &gui.disclaimer}})
      if (field == name) slot = ref;
    if (!slot) {
      engine::Log::Error("[GuiBuilder] pop-up " + def.value("name", std::string()) + " names no field: " + field);
      continue;
    }
    *slot = parts.window;
    // Only entries marked "back" join this list, in the order of the data.
    if (def.value("back", false)) gui.popUpWindows.emplace_back(parts.window);
    // The generic template covers what pop-ups share; these fields get extra parts or have one of
    // the template's parts stored in gui as well.
    if (field == "newRecord") RecordCard(b, parts, gui);
    if (field == "popUpCloudSave") CloudParts(b, parts, gui);
    if (field == "getGoldPopUpGo") gui.getGoldText = parts.body;
    if (field == "popUpIdfa") gui.closeIdfaButton = parts.close;
    if (field == "updateInfo") {
      auto* update = parts.window->AddComponent<UpdateControl>();
      update->guiManager = &gui;
      // The index comes from the GUI's tuning and not from the pop-up's own entry, and it keeps
      // the component's default when absent.
      update->modeIndex = tuning.value("updateInfoModeIndex", update->modeIndex);
    }
  }

  // Placed after the pop-ups so that the notice shows over them, yet before the flash, which
  // covers it.
  BuildNotice(b, canvas);

  // The white flash of record shots, over everything on this canvas.
  GameObject* flash = b.Box(canvas, kFill, "Flash");
  // Touches pass through the flash, so it does not block the screen while it plays.
  flash->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::White(), .raycastTarget = false});
  flash->AddComponent<engine::Animator>()->SetController(GuiAnimation("Flash"));
  gui.flash = flash;
  flash->SetActive(false);

  // The developer console's read-outs: small plates in the top left corner, over the heads-up.
  auto readout = [&](float y, const char* name) {
    GameObject* plate = b.Box(canvas, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .anchoredPosition = {16, y},
                                       .sizeDelta = {470, 96}},
                              name);
    plate->AddComponent<engine::UiImage>(engine::UiImageDef{
        .sprite = RoundedSprite(), .color = Color::FromBytes(0, 0, 0, 150), .raycastTarget = false,
        .type = engine::ImageType::Sliced});
    engine::Text* text = b.Label(plate, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-28, -12}}, "Text", 32,
                                 engine::TextAnchor::MiddleLeft, theme.positive);
    plate->SetActive(false);
    return std::pair{plate, text};
  };
  // The plates are 96 high, so the first spans -190 to -286 and the second, at -292, leaves a gap
  // of 6. A third would go at -394.
  auto [fps, fpsText] = readout(-190, "Fps");
  // The component sits on the plate it writes to, so it is switched on and off together with
  // gui.fpsGo.
  fps->AddComponent<FpsReadout>()->text = fpsText;
  gui.fpsGo = fps;
  auto [complexity, complexityText] = readout(-292, "Complexity");
  complexity->AddComponent<ComplexityReadout>()->text = complexityText;
  gui.complexityGo = complexity;
}

}  // namespace thunk::scene
