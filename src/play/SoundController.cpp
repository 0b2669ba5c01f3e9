/*
 * Turns game events and direct calls into sounds, in two strands. For weapon sounds, a weapon
 * change sets curSound, and swipe, hit and game-over events look up that family's keys and play
 * them. For music, each loop is known by its optional link, and whether a link is held helps
 * decide which theme gives way or returns; needPlayGuitarTheme carries a guitar wish across a
 * golden rush. Awake subscribes and finds the game manager, then Start reads the sound and music
 * settings.
 */
#include "play/SoundController.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/types/GameState.h"
#include "core/hub/ServiceProvider.h"
#include "core/SoundManager.h"
#include "core/records/PlayerDataU1.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "play/GamePlayModule.h"
#include "play/ModeTable.h"

namespace thunk {
namespace {

using W = WeaponsSound;

// By weapon number - 1; every weapon not listed is Light.
constexpr std::array<WeaponsSound, SoundController::kWeaponCount> MakeFamilies() {
  std::array<WeaponsSound, SoundController::kWeaponCount> f{};
  for (auto& x : f) x = W::Light;
  struct Entry {
    int number;
    WeaponsSound family;
  };
  constexpr Entry kListed[] = {
      {3, W::Middle},    {7, W::Middle},        {9, W::Middle},    {10, W::Heavy},     {11, W::Axe},
      {12, W::Middle},   {20, W::Middle},       {21, W::Heavy},    {24, W::Middle},    {25, W::Hot},
      {26, W::Heavy},    {27, W::Axe},          {28, W::Axe},      {29, W::CS},        {30, W::Axe},
      {32, W::Middle},   {33, W::Middle},       {34, W::Heavy},    {35, W::Middle},    {36, W::Heavy},
      {37, W::Homa},     {38, W::Mine},         {39, W::DF},       {40, W::Frozen},    {41, W::Wolf},
      {42, W::DarkSide}, {43, W::LightSide},    {44, W::Frodo},    {45, W::Wolve},     {46, W::Wand},
      {47, W::Riki},     {48, W::Saw},          {57, W::Middle},   {60, W::Utility},   {61, W::Katana},
      {62, W::Ak},       {63, W::Iceaxe},       {64, W::Flamethrower}, {65, W::Tukan}, {66, W::Guitar},
      {67, W::Axe},      {70, W::Heavy},        {71, W::Middle},   {73, W::Snowman},   {74, W::Tree},
      {76, W::Middle},   {81, W::Heavy},        {86, W::Heavy},    {87, W::Middle},    {90, W::Middle},
      {93, W::Middle},   {94, W::Heavy},        {98, W::Glass},    {100, W::Middle},   {102, W::Destiny},
      {106, W::Middle},  {107, W::Skull},       {108, W::Power},   {110, W::Heavy},    {111, W::Middle},
      {113, W::Scythe},  {114, W::Shuriken},    {116, W::Axe},     {124, W::Middle},   {126, W::QG},
  };
  // The index is number - 1: weapon 3 fills f[2] with Middle. As the table is built at compile
  // time, a listed number outside 1..126 fails the build.
  for (const Entry& e : kListed) f[static_cast<size_t>(e.number - 1)] = e.family;
  return f;
}
constexpr auto kFamilies = MakeFamilies();

// Swipe, second swipe, stick, after-hit, fail, fail on grass; in family order.
constexpr SoundController::FamilyKeys kKeys[] = {
    {"lightUp", "", "lightHit", "", "lightFail", "lightFailGrass"},
    {"midUp", "", "midHit", "", "midFail", "midFailGrass"},
    {"heavyUp", "", "heavyHit", "", "heavyFail", "heavyFailGrass"},
    {"axeUp", "", "axeHit", "", "axeFail", "axeFailGrass"},
    {"csUp", "", "csHit", "", "csFail", "csFailGrass"},
    {"dfUp", "", "dfHit", "", "dfFail", "dfFailGrass"},
    {"homaUp", "", "homaHit", "", "homaFail", "homaFailGrass"},
    {"hotUp", "", "hotHit", "", "hotFail", "hotFailGrass"},
    {"mineUp", "", "mineHit", "", "mineFail", "mineFailGrass"},
    {"frozenUp", "", "frozenHit", "frozenAfterHit", "frozenFail", "frozenFail"},
    {"wolfUp", "", "wolfHit", "", "wolfFail", "dfFailGrass"},
    {"darkSideUp", "", "darkSideHit", "", "darkSideFail", "darkSideFail"},
    {"lightSideUp", "", "lightSideHit", "", "lightSideFail", "lightSideFail"},
    {"frodoUp", "", "frodoHit", "frodoAfterHit", "frodoFail", "frodoFailGrass"},
    {"wolveUp", "", "wolveHit", "", "wolveFail", "wolveFailGrass"},
    {"wandUp", "", "wandHit", "", "wandFail", "wandFailGrass"},
    {"rikiUp", "", "rikiHit", "rikiAfterHit", "rikiFail", "rikiFailGrass"},
    {"sawUp", "", "sawHit", "", "sawFail", "sawFailGrass"},
    {"katanaUp", "", "katanaHit", "", "katanaFail", "katanaFailGrass"},
    {"akUp", "", "akHit", "", "akFail", "akFailGrass"},
    {"iceaxeUp", "", "iceaxeHit", "", "iceaxeFail", "iceaxeFailGrass"},
    {"flamethrowerUp", "", "flamethrowerHit", "", "flamethrowerFail", "flamethrowerFailGrass"},
    {"tukanUp", "", "tukanHit", "", "tukanFail", "tukanFailGrass"},
    {"guitarUp", "", "guitarHit", "", "guitarFail", "guitarFailGrass"},
    {"lightUp", "", "utilityHit", "", "utilityFail", "utilityFailGrass"},
    {"heavyUp", "", "destinyHit", "", "heavyFail", "heavyFailGrass"},
    {"midUp", "", "glassHit", "", "glassFail", "midFailGrass"},
    {"midUp", "", "midHit", "", "snowmanFail", "midFailGrass"},
    {"midUp", "", "treeHit", "", "treeFail", "midFailGrass"},
    {"scytheUp", "", "scytheHit", "", "scytheFail", "midFailGrass"},
    {"skullUp", "", "skullHit", "", "skullFail", "midFailGrass"},
    {"powerUp", "", "powerHit", "", "powerFail", "lightFailGrass"},
    {"suriRot", "suriUp", "lightHit", "", "lightFail", "lightFailGrass"},
    {"perfUp", "", "perfHit", "", "perfFail", "sawFailGrass"},
    {"qgUp", "", "qgHit", "", "midFail", "midFailGrass"},
};
// Guards the row count but not the order: a family's enum value is its row index, so a new row has
// to sit where its enumerator does.
static_assert(std::size(kKeys) == 35);

void PlayKey(std::string_view key) {
  if (!key.empty()) SoundManager::Play(key);
}

// A family's sounds load when its weapon is taken, not on the frame of a swipe or a landing.
void PreloadFamily(WeaponsSound family) {
  if (const SoundController::FamilyKeys* keys = SoundController::Keys(family))
    for (std::string_view key : {keys->swipe, keys->swipeSecond, keys->stick, keys->afterHit, keys->fail, keys->failGrass})
      SoundManager::Preload(key);
}

}  // namespace

WeaponsSound SoundController::FamilyOfWeapon(int number) {
  return number >= 1 && number <= kWeaponCount ? kFamilies[static_cast<size_t>(number - 1)] : W::Light;
}

const SoundController::FamilyKeys* SoundController::Keys(WeaponsSound family) {
  const int i = static_cast<int>(family);
  return i >= 0 && i < static_cast<int>(std::size(kKeys)) ? &kKeys[i] : nullptr;
}

void SoundController::Awake() {
  Subscribe(true);
  // May be null, so each later use tests it first.
  gameManager = ServiceProvider::GameManager();
}

void SoundController::OnDestroy() { Subscribe(false); }

// Both branches must list the same event and handler pairs; one left out of the second would stay
// registered after OnDestroy.
void SoundController::Subscribe(bool on) {
  if (on) {
    EventManager::onMenu.Add(this, &SoundController::OnMenu);
    EventManager::onKnifeSwiped.Add(this, &SoundController::OnKnifeSwiped);
    EventManager::onKnifeThrusted.Add(this, &SoundController::OnKnifeThrusted);
    EventManager::onKnifeTarget.Add(this, &SoundController::OnKnifeTarget);
    EventManager::onGameOver.Add(this, &SoundController::OnGameOver);
    EventManager::onChangeWeapon.Add(this, &SoundController::OnChangeWeapon);
  } else {
    EventManager::onMenu.Remove(this, &SoundController::OnMenu);
    EventManager::onKnifeSwiped.Remove(this, &SoundController::OnKnifeSwiped);
    EventManager::onKnifeThrusted.Remove(this, &SoundController::OnKnifeThrusted);
    EventManager::onKnifeTarget.Remove(this, &SoundController::OnKnifeTarget);
    EventManager::onGameOver.Remove(this, &SoundController::OnGameOver);
    EventManager::onChangeWeapon.Remove(this, &SoundController::OnChangeWeapon);
  }
}

void SoundController::Start() {
  // Without player records both settings count as on.
  const bool hasRecords = gameManager && gameManager->pdCollector;
  const bool sound = hasRecords ? gameManager->DataU1().sound : true;
  const bool music = hasRecords ? gameManager->DataU1().music : true;
  playAmbient = sound;
  playMainTheme = music;
  SoundManager::SetSound(sound);
  SoundManager::Init(10);
  PreloadFamily(curSound);
  if (playMainTheme) PlayMainTheme(true, false);
}

// Reads the record afresh on each call, so a changed setting counts at once; playMainTheme, filled
// by Start, stands in while there are no records.
bool SoundController::MusicOn() const {
  return gameManager && gameManager->pdCollector ? gameManager->DataU1().music : playMainTheme;
}

bool SoundController::InGoldenRush() const {
  return gameManager && gameManager->gamePlayModule && gameManager->gamePlayModule->InZenCombo;
}

// Callers pass links that may be empty. The link is emptied at once even when fade is set, so the
// theme counts as stopped right away.
void SoundController::Release(std::optional<int>& link, bool fade) {
  SoundManager::Stop(link, fade);
  link.reset();
}

// Does not ask MusicOn; its callers in this class settle that first. A start while the link is
// held does nothing, so the running loop goes on rather than beginning anew.
void SoundController::PlayMainTheme(bool play, bool fade) {
  if (play) {
    if (!mainThemeLink) mainThemeLink = SoundManager::PlayLooped("mainTheme", std::nullopt, fade);
  } else {
    Release(mainThemeLink, fade);
  }
}

void SoundController::PlayGoldenRushTheme(bool play, bool fade) {
  // With music off nothing changes here, stops included; SwapGameMusic(false) is what empties the
  // links.
  if (!MusicOn()) return;
  if (play) {
    // The guitar stops and stays wanted; neither it nor the main theme plays under the rush.
    if (needPlayGuitarTheme) Release(guitarThemeLink);
    PlayMainTheme(false, false);
    SoundManager::Play("goldenRushStart");
    Release(goldenRushThemeLink);  // a second start replaces the loop instead of orphaning it
    goldenRushThemeLink = SoundManager::PlayLooped("goldenRushTheme", std::nullopt, fade);
  } else {
    // Emptied first because PlayGuitarTheme returns early while this link is held; in the other
    // order the guitar would not come back.
    Release(goldenRushThemeLink, fade);
    if (needPlayGuitarTheme) PlayGuitarTheme(true, false, true);
    else PlayMainTheme(true, true);
  }
}

// The save argument works in opposite ways: on a start true sets needPlayGuitarTheme, on a stop
// true clears it and false sets it. A wish set under a golden rush is acted on when
// PlayGoldenRushTheme stops. The fade argument has no effect.
void SoundController::PlayGuitarTheme(bool play, bool /*fade*/, bool save) {
  // A stop forgets (or keeps) the wish even with music off, so a reset never leaves it for
  // later weapons.
  if (!play) needPlayGuitarTheme = !save;
  if (!MusicOn()) return;
  if (play) {
    needPlayGuitarTheme = save;
    // One music loop at a time: under a golden rush the guitar waits for its end.
    if (goldenRushThemeLink) return;
    PlayMainTheme(false, false);
    Release(guitarThemeLink);
    guitarThemeLink = SoundManager::PlayLooped("guitarTheme");
  } else {
    Release(guitarThemeLink);
    // Under a golden rush the main theme stays silent; the stop of the rush brings back a theme.
    if (!goldenRushThemeLink) PlayMainTheme(true, false);
  }
}

// Swaps the main theme for the fight loop and back, ignoring the fade argument: the main theme
// stops without a fade and returns with one.
void SoundController::PlayFightTheme(bool play, bool /*fade*/) {
  if (!MusicOn()) return;
  if (play) {
    PlayMainTheme(false, false);
    Release(fightModeThemeLink);
    fightModeThemeLink = SoundManager::PlayLooped("fightModeTheme");
  } else {
    Release(fightModeThemeLink);
    PlayMainTheme(true, true);
  }
}

// Switching off drops the three other loops, then the main theme without a fade. Switching on
// starts just the main theme, with a fade, whichever loop ran before; needPlayGuitarTheme is left
// as it was.
void SoundController::SwapGameMusic(bool value) {
  if (!value) {
    Release(fightModeThemeLink);
    Release(guitarThemeLink);
    Release(goldenRushThemeLink);
  }
  PlayMainTheme(value, value);
}

// Passing false starts nothing by itself: ambience returns with the next SwitchSoundMode.
void SoundController::StopAmbientSounds(bool value) {
  if (value) Release(ambienceLink);
  playAmbient = !value;
}

void SoundController::SwitchSoundMode(GameMode mode) {
  if (!playAmbient) return;
  // Released before the key is looked at, so a mode without ambience still ends the loop of the
  // previous one.
  Release(ambienceLink);
  const char* key = ModeRowOf(mode).ambience;
  if (key) ambienceLink = SoundManager::PlayLooped(key);
}

void SoundController::DisableAmbientSound() { Release(ambienceLink); }

void SoundController::ChangeWeapon(int index) {
  // The second test wins over the first: Perf lasts only when the weapon count lies outside
  // 1..126, for example with count 127 and index 127. Any other index outside the range keeps the
  // previous family.
  if (gameManager && index == gameManager->GetAllWeaponsCount()) curSound = WeaponsSound::Perf;
  if (index >= 1 && index <= kWeaponCount) curSound = FamilyOfWeapon(index);
  PreloadFamily(curSound);
}

void SoundController::PlayKnifeSwipedSound(WeaponsSound weaponsSound) {
  if (gameManager && gameManager->GameState() == GameState::GameOver) return;
  if (const FamilyKeys* keys = Keys(weaponsSound)) {
    PlayKey(keys->swipe);
    // Plays on top of the first layer; only the suriRot row has a key here, so for other families
    // this call is silent.
    PlayKey(keys->swipeSecond);
  }
  if (InGoldenRush()) SoundManager::Play("goldenRushUp");
}

void SoundController::PlayKnifeThrustedSound(WeaponsSound weaponsSound) {
  if (const FamilyKeys* keys = Keys(weaponsSound)) {
    // The key is tested first, so families without an after-hit sound draw no random number and
    // leave the generator's sequence alone. When the draw is 0 the extra sound joins the stick
    // sound and does not replace it.
    if (!keys->afterHit.empty() && engine::Random::Main().Range(0, 5) == 0) PlayKey(keys->afterHit);
    PlayKey(keys->stick);
  }
  if (InGoldenRush()) SoundManager::Play("goldenRushHit");
}

// Matches by identity against grassColliders; a null collider gives the plain fail sound.
void SoundController::KnifeFailSound(engine::Collider* col) {
  bool grass = false;
  for (const auto& c : grassColliders)
    if (col && c.Get() == col) grass = true;
  PlayKnifeFailSound(curSound, grass);
}

void SoundController::PlayKnifeFailSound(WeaponsSound weaponsSound, bool grassFall) {
  if (const FamilyKeys* keys = Keys(weaponsSound)) PlayKey(grassFall ? keys->failGrass : keys->fail);
}

// Leaves playAmbient as it is, so the next SwitchSoundMode can start ambience again.
void SoundController::OnMenu() { DisableAmbientSound(); }
void SoundController::OnKnifeSwiped(float&) { PlayKnifeSwipedSound(curSound); }
void SoundController::OnKnifeThrusted(engine::Vector3, bool) { PlayKnifeThrustedSound(curSound); }
void SoundController::OnKnifeTarget(int&) { PlayKnifeThrustedSound(curSound); }
void SoundController::OnGameOver(engine::Collider* col) { KnifeFailSound(col); }
// The event counts weapons from 0 and ChangeWeapon from 1: index 2 becomes weapon 3, read from
// kFamilies[2], which is Middle.
void SoundController::OnChangeWeapon(int index, CoinsRatio, Weight) { ChangeWeapon(index + 1); }

}  // namespace thunk
