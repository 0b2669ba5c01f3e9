/*
 * Keeps a row of ready-made objects going ahead of the knife by moving them between their pools
 * and activePoolEndless. PrepareGenerator has to fill the pools first, since new platforms are
 * drawn from them. GenerateEndless adds one platform with its coin, obstacle and prop, then
 * CheckEndlessPool takes back what lies far behind and calls GenerateEndless again while the row
 * is short and platforms remain. prevPosEndless links one chunk to the next: it holds the x from
 * which the following piece is spaced.
 */
#include "modes/endless/EndlessGeneration.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "play/GamePlayModule.h"
#include "play/PlatformControl.h"
#include "play/StuffControl.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestsControl.h"
#include "services/AdsModule.h"

namespace thunk {

namespace {

constexpr float kCoinTop = 60;
constexpr float kBackgroundBehind = 150;
constexpr float kBackgroundJump = 325;
constexpr const char* kMovedPlatformTag = "EndlessMovedPlatform";

// Removes the first match and keeps the order of the rest. An object that is not in the list
// changes nothing, so callers need not check first.
bool Erase(std::vector<engine::Transform*>& list, const engine::Transform* t) {
  auto it = std::find(list.begin(), list.end(), t);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void Show(engine::Transform* t, bool active) {
  if (t) t->GetGameObject().SetActive(active);
}

// The moving part of a moving platform, else the platform itself.
engine::Transform* Holder(engine::Transform* platform) {
  if (platform->ChildCount() > 0) {
    engine::Transform* first = platform->GetChild(0);
    if (first->GetGameObject().tag == kMovedPlatformTag) return first;
  }
  return platform;
}

}  // namespace

void EndlessGeneration::Awake() { gameManager_ = ServiceProvider::GameManager(); }

float EndlessGeneration::KnifeX() const {
  GamePlayModule* play = gameManager_ ? gameManager_->gamePlayModule.Get() : nullptr;
  return play ? play->GetKnifePositionX() : 0;
}

// Every list gets room for the objects of all these containers together, because the row can hold
// platforms, props, obstacles and coins at the same time.
void EndlessGeneration::ReserveLists() {
  size_t total = endlessTv ? 2 : 0;
  for (engine::Transform* container : {endless, endlessStuff, endlessObstacles, endlessCoins, endlessNotRandom})
    if (container) total += static_cast<size_t>(container->ChildCount());
  for (auto* list : {&endlessPool, &endlessStuffPool, &endlessObstaclesPool, &endlessCoinsPool.free,
                     &endlessGoldenBagPlatforms, &activePoolEndless})
    list->reserve(total);
}

void EndlessGeneration::PrepareGenerator() {
  ++prepares;
  ReserveLists();
  const std::pair<engine::Transform*, std::vector<engine::Transform*>*> pools[] = {
      {endless, &endlessPool}, {endlessStuff, &endlessStuffPool}, {endlessObstacles, &endlessObstaclesPool}};
  // Only children switched off themselves join a pool. The search lets this run again without
  // adding an object twice, which would let it be drawn while already in the row.
  for (const auto& [container, pool] : pools)
    if (container)
      for (engine::Transform* child : container->Children())
        if (!child->GetGameObject().ActiveSelf() && std::find(pool->begin(), pool->end(), child) == pool->end())
          pool->push_back(child);
  if (endlessCoins) endlessCoinsPool.Prepare(*endlessCoins);
  poolsPrepared = true;
}

void EndlessGeneration::SetContainersActive(bool active) {
  if (endlessRootGo) endlessRootGo->SetActive(active);
  for (engine::Transform* container : {endless, endlessBg, endlessStuff, endlessObstacles, endlessCoins, endlessNotRandom})
    Show(container, active);
}

// The row and its pools stay as they are. The pending respawn makes the next generation announce
// the last landed platform again, and startX matters only while prevPosEndless is empty.
void EndlessGeneration::ResetGenerator() {
  ++resets;
  SetContainersActive(false);
  Show(endlessLight, false);
  respawnEndless = true;
  startX = -10;
}

void EndlessGeneration::GenerateStart() {
  ++starts;
  SetContainersActive(true);
  GenerateEndless();
}

void EndlessGeneration::GenerateEndless() {
  // An empty pool may fill again through recycling, in which case CheckEndlessPool calls back here
  // if the row is short. If it stays empty, the calls end there.
  if (endlessPool.empty()) {
    CheckEndlessPool();
    return;
  }
  // The size counts props, obstacles and coins as well as platforms, so a minimum of 14 means
  // fewer than 14 platforms once other objects are in the row.
  if (static_cast<int>(activePoolEndless.size()) < endlessModeMinActivePool) {
    if (genCountEndless == 0) {
      GenerateTutorialChunk();
      return;
    }
    engine::Transform* platform = nullptr;
    // With a repeat of 12 the TV is due at counts 12, 24 and so on. It is not drawn from the pool,
    // so nothing is erased there.
    if (endlessTv && endlessTVRepeat > 0 && genCountEndless % endlessTVRepeat == 0) {
      platform = endlessTv;
    } else {
      platform = endlessPool[static_cast<size_t>(draws->Range(0, static_cast<int>(endlessPool.size())))];
      Erase(endlessPool, platform);
    }
    // Added before its chunk is built, so platforms stand in the row from left to right in the
    // order they are reached. SetEndlessThrustedPlatfom counts along that order.
    activePoolEndless.push_back(platform);
    GenerateEnglessChunk(platform);
    ++genCountEndless;
    CheckEndlessPool();
    GenerateEndlessBg();
    return;
  }
  // A full row builds no chunk that could carry out the respawn, so it is done here; otherwise it
  // would stay pending until the row ran short.
  if (respawnEndless) {
    if (lastEndlessThrustedPlatform) FirstGeneration(lastEndlessThrustedPlatform);
    respawnEndless = false;
    GenerateEndlessBg();
  }
  CheckEndlessPool();
}

void EndlessGeneration::GenerateTutorialChunk() {
  for (const EndlessObject& entry : endlessTutorData.list) {
    if (!entry.obj) continue;
    engine::Transform* platform = &entry.obj->GetTransform();
    entry.obj->SetActive(true);
    PlatformControl* control = entry.obj->GetComponent<PlatformControl>();
    if (control) control->ResetAdd();
    platform->SetPosition(entry.pos);
    const float width = control ? control->width : 0;
    // The coin goes in the gap before this platform, so it is placed while prevPosEndless still
    // belongs to the previous one. The first platform has no previous one and gets no coin.
    GenerateCoin(entry.pos.x - width / 2, entry.pos.y);
    prevPosEndless = entry.pos.x + width / 2 + static_cast<float>(draws->Range(5, 10));
    SetGoldenBagPlatform(platform);
    // The first platform counts as already landed on, so the first jump is measured from it and a
    // respawn has a place to go.
    if (genCountEndless == 0) {
      FirstGeneration(platform);
      lastEndlessThrustedPlatform = platform;
      respawnEndless = false;
    } else if (respawnEndless) {
      if (lastEndlessThrustedPlatform) FirstGeneration(lastEndlessThrustedPlatform);
      respawnEndless = false;
    }
    Erase(endlessPool, platform);
    activePoolEndless.push_back(platform);
    ++genCountEndless;
  }
  for (const EndlessObject& entry : endlessTutorStuffData.list) {
    if (!entry.obj) continue;
    engine::Transform* stuff = &entry.obj->GetTransform();
    if (StuffControl* control = entry.obj->GetComponent<StuffControl>()) control->ResetAdd();
    stuff->SetPosition(entry.pos);
    Erase(endlessStuffPool, stuff);
    activePoolEndless.push_back(stuff);
    entry.obj->SetActive(true);
  }
}

// Needs prevPosEndless to be set. It already includes one drawn distance, and a second is added
// here: a right edge at 5 with a draw of 6 gives 11, then a platform 8 wide with a draw of 7 is
// centred at 22. Its left edge is 18, so the gap is 13.
float EndlessGeneration::GetSpawnEndlessX(float width) const {
  return *prevPosEndless + width / 2 + static_cast<float>(draws->Range(5, 10));
}

void EndlessGeneration::GenerateEnglessChunk(engine::Transform* platform) {
  engine::GameObject& object = platform->GetGameObject();
  object.SetActive(true);
  PlatformControl* control = object.GetComponent<PlatformControl>();
  if (control) control->ResetAdd();
  const float width = control ? control->width : 0;
  const float centre = prevPosEndless ? GetSpawnEndlessX(width) : startX;
  const std::string& tag = object.tag;
  if (tag == "EndlessTop" || tag == "EndlessMiddle")
    platform->SetPosition({centre, draws->Range(control ? control->selfDown : 0, control ? control->selfUp : 0), 0});
  else if (tag == "EndlessBottom")
    platform->SetPosition({centre, platform->Position().y, 0});
  // Read after the move above, since the coin, obstacle and prop are all placed relative to the
  // platform's new height.
  const float y = platform->Position().y;
  const float top = y + (control ? control->heightUp : 0);
  const float bottom = y - (control ? control->heightDown : 0);
  GenerateCoin(centre - width / 2, y);
  prevPosEndless = centre + width / 2 + static_cast<float>(draws->Range(5, 10));
  const bool bagPlaced = SetGoldenBagPlatform(platform);
  // A chunk that carries out a respawn gets no obstacle, and neither does one for which
  // SetGoldenBagPlatform returned true.
  if (respawnEndless) {
    if (lastEndlessThrustedPlatform) FirstGeneration(lastEndlessThrustedPlatform);
    respawnEndless = false;
  } else if (!bagPlaced && control && control->canSpawnObstacle) {
    GenerateEndlessObstacle(centre, width, y);
  }
  // Comes after prevPosEndless has moved past the platform, because a middle prop takes its place
  // from there and pushes it further on.
  GenerateEndlessStuff(tag, centre, top, bottom);
}

void EndlessGeneration::GenerateCoin(float upperX, float y) {
  if (!prevPosEndless || endlessCoinsPool.free.empty()) return;
  // Coins lie between 15 above the platform's y and 60, so a platform above 45 gets none.
  const float low = y + 15;
  if (low > kCoinTop) return;
  // At count 1 the ratio is not drawn, so the second platform gets a coin whenever one is free and
  // the height allows it.
  if (genCountEndless != 1 && static_cast<float>(draws->Range(0, 100)) > endlessCoinsRatio) return;
  engine::Transform* coin = endlessCoinsPool.Take();
  activePoolEndless.push_back(coin);
  const float x = draws->Range(*prevPosEndless + 3.5f, upperX - 3.5f);
  const float coinY = draws->Range(low, kCoinTop);
  coin->SetPosition({x, coinY, 0});
  coin->GetGameObject().SetActive(true);
}

void EndlessGeneration::GenerateEndlessObstacle(float centre, float width, float y) {
  if (endlessObstaclesPool.empty()) return;
  if (static_cast<float>(draws->Range(0, 100)) > endlessObstacleRatio) return;
  engine::Transform* obstacle =
      endlessObstaclesPool[static_cast<size_t>(draws->Range(0, static_cast<int>(endlessObstaclesPool.size())))];
  const float x = draws->Range(centre - 0.38f * width, centre + 0.38f * width);
  // A draw too near the centre gives up the obstacle instead of drawing again. On a platform 10
  // wide, x lies within 3.8 of the centre, and the middle 1.5 on each side is refused. The
  // obstacle is still in its pool at this point.
  if (centre - endlessObstacleZone < x && x < centre + endlessObstacleZone) return;
  obstacle->SetPosition({x, y, obstacle->Position().z});
  Erase(endlessObstaclesPool, obstacle);
  activePoolEndless.push_back(obstacle);
  obstacle->GetGameObject().SetActive(true);
}

void EndlessGeneration::GenerateEndlessStuff(const std::string& platformTag, float centre, float top, float bottom) {
  if (endlessStuffPool.empty()) return;
  // The prop leaves its pool only at the end, so each early return below keeps it available for a
  // later chunk.
  engine::Transform* stuff =
      endlessStuffPool[static_cast<size_t>(draws->Range(0, static_cast<int>(endlessStuffPool.size())))];
  StuffControl* control = stuff->GetGameObject().GetComponent<StuffControl>();
  if (control) control->ResetAdd();
  const float o = endlessStuffOffset;
  const float r = draws->Range(0.0f, o);
  const float width = control ? control->width : 0;
  const float up = control ? control->heightUp : 0;
  const float down = control ? control->heightDown : 0;
  const engine::Vector3 at = stuff->Position();
  const std::string& tag = stuff->GetGameObject().tag;
  if (tag == "EndlessTop") {
    // Tried above the platform first, then below. With top 50 and down 15 the lowest place is 65,
    // over the limit of 60; with bottom 40 and up 10 it then goes between 20 and 30. If that lower
    // space ends at 20 or less, there is no prop.
    float low = top + down;
    float y = 0;
    if (low < kCoinTop) {
      y = draws->Range(low, kCoinTop);
    } else {
      low = bottom - up;
      if (low <= 20) return;
      y = draws->Range(low, 20.0f);
    }
    const float x = draws->Range(centre - o, centre + o);
    stuff->SetPosition({x, y, at.z});
  } else if (tag == "EndlessMiddle") {
    // A middle prop takes its own stretch of the row, with r free on each side. From 20, with r 2
    // and width 6, it stands at 25 and prevPosEndless becomes 30.
    const float x = *prevPosEndless + r + width / 2;
    const float y = draws->Range(down, up);
    stuff->SetPosition({x, y, at.z});
    *prevPosEndless += width + 2 * r;
  } else if (tag == "EndlessBottom") {
    // A bottom prop keeps its own height, so it is refused when its top would reach above the
    // platform's underside.
    if (platformTag == "EndlessBottom" || at.y + up > bottom) return;
    stuff->SetPosition({draws->Range(centre - o, centre + o), at.y, at.z});
  }
  Erase(endlessStuffPool, stuff);
  activePoolEndless.push_back(stuff);
  stuff->GetGameObject().SetActive(true);
}

bool EndlessGeneration::SetGoldenBagPlatform(engine::Transform* platform) {
  if (genCountEndless == 0) return false;
  // With a repeat of 10 and an offset of 5, the platforms at counts 5, 15 and 25 are due. They
  // queue up while the bag is out.
  if (endlessGoldenBagRepeat > 0 && (genCountEndless + goldenBugRepeatOffset) % endlessGoldenBagRepeat == 0)
    endlessGoldenBagPlatforms.push_back(platform);
  if (!endlessGoldenBagPlatforms.empty() && !spawnedGoldenBag) {
    SpawnGoldenBag(false);
    return true;
  }
  return false;
}

void EndlessGeneration::SpawnGoldenBag(bool respawn) {
  if (respawn && endlessGoldenBagRepeat > 0) {
    // Progress beyond the repeat is kept: 12 becomes 2, and 25 becomes 15 and then 5 through the
    // remainder. The front platform, which the bag is leaving, goes from the queue with it.
    endlessThrustCountFromGoldenBag -= endlessGoldenBagRepeat;
    if (!endlessGoldenBagPlatforms.empty()) endlessGoldenBagPlatforms.erase(endlessGoldenBagPlatforms.begin());
    if (endlessThrustCountFromGoldenBag >= endlessGoldenBagRepeat)
      endlessThrustCountFromGoldenBag %= endlessGoldenBagRepeat;
  }
  if (lastEndlessThrustedPlatform) {
    // Platforms level with or behind the last landing are dropped, so the bag is not put where the
    // player has already passed.
    const float lastX = lastEndlessThrustedPlatform->Position().x;
    std::erase_if(endlessGoldenBagPlatforms, [lastX](engine::Transform* p) { return p->Position().x <= lastX; });
  }
  // When the bag has just been hit it is still shown for its animation, so this takes the other
  // branch. The cleared flag lets SetGoldenBagPlatform try again at a later chunk, once the bag is
  // hidden.
  if (!endlessGoldenBagPlatforms.empty() && endlessGoldenBag && !endlessGoldenBag->GetGameObject().ActiveSelf()) {
    engine::Transform* holder = Holder(endlessGoldenBagPlatforms.front());
    endlessGoldenBag->SetParent(holder, true);
    endlessGoldenBag->SetPosition(holder->Position());
    endlessGoldenBag->GetGameObject().SetActive(true);
    spawnedGoldenBag = true;
  } else {
    spawnedGoldenBag = false;
  }
}

void EndlessGeneration::SetEndlessThrustedPlatfom(engine::Collider* col, bool flag) {
  if (!gameManager_ || gameManager_->GetGeneratorMode() != GameMode::Endless || !col) return;
  engine::Transform* landed = &col->GetGameObject().GetTransform();
  // The row holds the whole platform, not its moving part, so the search below needs the parent.
  if (col->GetGameObject().tag == kMovedPlatformTag && landed->Parent()) landed = landed->Parent();
  if (landed == endlessTv) {
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ArcadeThrustTV();
    if (!gameManager_->IsNoAdsPurchased() && gameManager_->adsModule) gameManager_->adsModule->IsRewardedVideoLoaded();
  }
  if (!flag) return;
  // Counting starts after the last landed platform, or at the front if that has left the row. With
  // platforms A, B and C, a coin between them, and A landed last, landing on C counts 2; the coin
  // is skipped.
  auto it = std::find(activePoolEndless.begin(), activePoolEndless.end(), lastEndlessThrustedPlatform);
  it = it == activePoolEndless.end() ? activePoolEndless.begin() : it + 1;
  int count = 0;
  for (; it != activePoolEndless.end(); ++it) {
    engine::Transform* object = *it;
    if (object->Parent() == endless || object == endlessTv) ++count;
    if (object == landed) break;
  }
  endlessNextThrustRange = count;
  lastEndlessThrustedPlatform = landed;
  endlessThrustCountFromGoldenBag += count;
  levelChanged = true;
  if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->CheckEndlessThrustRange(count);
  if (count > 1)
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ArcadeRangeThrust();
}

std::vector<engine::Transform*>* EndlessGeneration::PoolOf(const engine::Transform* object) {
  const engine::Transform* parent = object->Parent();
  // Tested before the parents, so the TV never enters a pool wherever it hangs.
  if (object == endlessTv) return nullptr;
  if (parent == endless) return &endlessPool;
  if (parent == endlessStuff) return &endlessStuffPool;
  if (parent == endlessObstacles) return &endlessObstaclesPool;
  return nullptr;
}

void EndlessGeneration::CheckEndlessPool() {
  const float knifeX = KnifeX();
  for (size_t i = 0; i < activePoolEndless.size();) {
    engine::Transform* object = activePoolEndless[i];
    // With the knife at 100 and a distance of 60, objects left of 40 go back. The index stays put
    // after an erase because the next object has moved into its place.
    if (object->Position().x + static_cast<float>(endlessModeResetDistance) < knifeX) {
      activePoolEndless.erase(activePoolEndless.begin() + static_cast<std::ptrdiff_t>(i));
      if (object->Parent() == endlessCoins)
        endlessCoinsPool.Return(object);  // hidden, so it cannot be collected where it lies
      else if (auto* pool = PoolOf(object))
        pool->push_back(object);
    } else {
      ++i;
    }
  }
  if (static_cast<int>(activePoolEndless.size()) < endlessModeMinActivePool && !endlessPool.empty()) GenerateEndless();
}

void EndlessGeneration::GenerateEndlessBg() {
  const float knifeX = KnifeX();
  if (endlessBg)
    for (engine::Transform* piece : endlessBg->Children()) {
      engine::Vector3 p = piece->Position();
      // A piece jumps once per call: with the knife at 200, one at 40 moves to 365.
      if (p.x + kBackgroundBehind < knifeX) piece->SetPosition({p.x + kBackgroundJump, p.y, p.z});
    }
  Show(endlessLight, true);
}

engine::GameObject* EndlessGeneration::SpawnPlatform() const {
  return lastEndlessThrustedPlatform ? &Holder(lastEndlessThrustedPlatform)->GetGameObject() : nullptr;
}

void EndlessGeneration::FirstGeneration(engine::Transform* platform) {
  // Listeners get the moving part where there is one, the same object SpawnPlatform gives.
  EventManager::FirstGeneration(Holder(platform));
}

void EndlessGeneration::RemoveCoin(engine::Transform*& coin) {
  if (!coin) return;
  // Taken out of the row first; left there, CheckEndlessPool could return the same coin a second
  // time.
  RemoveFromList(activePoolEndless, coin);
  endlessCoinsPool.Return(coin);
}

void EndlessGeneration::TestOverlap() const {
  for (engine::Transform* object : activePoolEndless)
    if (std::find(endlessPool.begin(), endlessPool.end(), object) != endlessPool.end())
      engine::Log::Warning("overlap " + object->GetGameObject().name);
}

}  // namespace thunk
