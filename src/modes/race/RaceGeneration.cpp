/*
 * Builds an endless row of platforms ahead of the weapon and recycles what falls behind.
 * GenerateRace adds one platform with its coin and scenery, then CheckRacePool returns old pieces
 * to their pools and calls GenerateRace again while the row is short. prevPosRace carries the
 * right-hand edge from one piece to the next, and activePoolRace holds the pieces in the order
 * they were added. PrepareGenerator must fill the pools before the first start, as nothing is
 * built from an empty platform pool.
 */
#include "modes/race/RaceGeneration.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"
#include "play/GamePlayModule.h"
#include "play/PlatformControl.h"
#include "play/StuffControl.h"
#include "progression/DailyQuestsControl.h"
#include "services/AdsModule.h"

namespace thunk {

namespace {

constexpr float kCoinTop = 60;
constexpr const char* kMovedPlatformTag = "RaceMovedPlatform";

// Erasing keeps the order of the rest, which the count of passed platforms depends on.
bool Erase(std::vector<engine::Transform*>& list, const engine::Transform* t) {
  auto it = std::find(list.begin(), list.end(), t);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool Contains(const std::vector<engine::Transform*>& list, const engine::Transform* t) {
  return std::find(list.begin(), list.end(), t) != list.end();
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

void RaceGeneration::Awake() { gameManager_ = ServiceProvider::GameManager(); }

float RaceGeneration::KnifeX() const {
  GamePlayModule* play = gameManager_ ? gameManager_->gamePlayModule.Get() : nullptr;
  return play ? play->GetKnifePositionX() : 0;
}

void RaceGeneration::ReserveLists() {
  // Each list gets room for all the containers' children and two more, so moving pieces between
  // lists need not reallocate.
  size_t total = 2;
  for (engine::Transform* container : {race, raceStuff, raceObstacles, raceCoins})
    if (container) total += static_cast<size_t>(container->ChildCount());
  for (auto* list : {&racePool, &raceStuffPool, &raceObstaclesPool, &raceCoinsPool.free, &activePoolRace})
    list->reserve(total);
}

void RaceGeneration::PrepareGenerator() {
  ++prepares;
  ReserveLists();
  const std::pair<engine::Transform*, std::vector<engine::Transform*>*> pools[] = {
      {race, &racePool}, {raceStuff, &raceStuffPool}, {raceObstacles, &raceObstaclesPool}};
  // Takes hidden children that are not yet listed, so a repeated call adds no duplicates and
  // leaves visible pieces alone.
  for (const auto& [container, pool] : pools)
    if (container)
      for (engine::Transform* child : container->Children())
        if (!child->GetGameObject().ActiveSelf() && !Contains(*pool, child)) pool->push_back(child);
  if (raceCoins) raceCoinsPool.Prepare(*raceCoins);
  poolsPrepared = true;
}

void RaceGeneration::SetContainersActive(bool active) {
  if (raceRootGo) raceRootGo->SetActive(active);
  for (engine::Transform* container : {race, raceBg, raceStuff, raceObstacles, raceNotRandom, raceCoins})
    Show(container, active);
}

// The row, its edge and the last platform landed on are kept. With respawnRace set, the next start
// puts the weapon back on that platform and does not begin a new row.
void RaceGeneration::ResetGenerator() {
  ++resets;
  SetContainersActive(false);
  Show(raceLight, false);
  Show(raceAmbient, false);
  respawnRace = true;
  x = 0;
}

void RaceGeneration::GenerateStart() {
  ++starts;
  SetContainersActive(true);
  GenerateRace();
}

void RaceGeneration::SetAmbientColor() { engine::RenderSettings::Main().ambientLight = raceColor; }

// Adds at most one platform itself; the rest come from CheckRacePool calling back. That loop ends
// when the row reaches its minimum size or the platform pool runs dry.
void RaceGeneration::GenerateRace() {
  if (racePool.empty()) {
    CheckRacePool();
    return;
  }
  if (static_cast<float>(activePoolRace.size()) < raceModeMinActivePool) {
    engine::Transform* platform = nullptr;
    // The first piece is the target if there is one. With a repeat of 5, pieces 5, 10 and 15 are
    // the fixed one, and the test for a repeat above 0 also guards the division.
    if (genCountRace == 0 && raceTarget) {
      platform = raceTarget;
    } else if (raceTv && raceTVRepeat > 0 && genCountRace % raceTVRepeat == 0) {
      platform = raceTv;
    } else {
      platform = racePool[static_cast<size_t>(draws->Range(0, static_cast<int>(racePool.size())))];
      // Leaves the pool at once, so it cannot be drawn again while it stands in the row.
      Erase(racePool, platform);
    }
    // A fixed piece due again while still in the row moves on; it is never in the row twice.
    if (IsFixed(platform)) Erase(activePoolRace, platform);
    activePoolRace.push_back(platform);
    GenerateRaceChunk(platform);
    // Raised after the chunk is built, because the chunk and its scenery recognise the first piece
    // by a count of 0.
    ++genCountRace;
    CheckRacePool();
    GenerateRaceBg();
    return;
  }
  // The row is already long enough, as after a reset: the weapon is put back without adding a
  // platform.
  if (respawnRace) {
    if (lastRaceThrustedPlatform) FirstGeneration(lastRaceThrustedPlatform);
    respawnRace = false;
    GenerateRaceBg();
  }
  CheckRacePool();
}

void RaceGeneration::GenerateRaceChunk(engine::Transform* platform) {
  engine::GameObject& object = platform->GetGameObject();
  object.SetActive(true);
  PlatformControl* control = object.GetComponent<PlatformControl>();
  if (control) control->ResetAdd();
  const float width = control ? control->width : 0;
  const std::optional<float> edgeBefore = prevPosRace;
  // With the edge at 20, a width of 10 and a draw of 6, the centre is 20 + 5 + 6 = 31. A second
  // draw of 7 below then moves the edge to 31 + 5 + 7 = 43. The very first piece has no edge and
  // stands at x.
  const float centre = prevPosRace ? *prevPosRace + width / 2 + static_cast<float>(draws->Range(5, 10)) : x;
  const std::string& tag = object.tag;
  if (tag == "RaceTop" || tag == "RaceMiddle")
    platform->SetPosition({centre, draws->Range(control ? control->selfDown : 0, control ? control->selfUp : 0), 0});
  else if (tag == "RaceBottom")
    platform->SetPosition({centre, platform->Position().y, 0});
  // Must come before the edge moves on, as the coin belongs in the gap left of this platform.
  GenerateCoin(edgeBefore, centre - width / 2, platform->Position().y);
  prevPosRace = centre + width / 2 + static_cast<float>(draws->Range(5, 10));
  // The weapon starts on the first piece, which also becomes the point that the next landing is
  // counted from.
  if (genCountRace == 0) {
    FirstGeneration(platform);
    respawnRace = false;
    lastRaceThrustedPlatform = platform;
  } else if (respawnRace) {
    if (lastRaceThrustedPlatform) FirstGeneration(lastRaceThrustedPlatform);
    respawnRace = false;
  }
  GenerateRaceStuff(centre);
}

void RaceGeneration::GenerateCoin(std::optional<float> edge, float upperX, float y) {
  // The first platform has no gap before it, so it gets no coin.
  if (!edge || raceCoinsPool.free.empty()) return;
  const float low = y + 15;
  // A platform at y = 45 can still have a coin at exactly 60; a higher one gets none.
  if (low > kCoinTop) return;
  // The ratio works as a percentage: at 30, a draw of 31 or more means no coin.
  if (static_cast<float>(draws->Range(0, 100)) > raceCoinsRatio) return;
  engine::Transform* coin = raceCoinsPool.Take();
  activePoolRace.push_back(coin);
  const float coinX = draws->Range(*edge + 3.5f, upperX - 3.5f);
  const float coinY = draws->Range(low, kCoinTop);
  coin->SetPosition({coinX, coinY, 0});
  coin->GetGameObject().SetActive(true);
}

void RaceGeneration::GenerateRaceStuff(float centre) {
  // No scenery beside the first platform.
  if (raceStuffPool.empty() || genCountRace == 0) return;
  engine::Transform* stuff = raceStuffPool[static_cast<size_t>(draws->Range(0, static_cast<int>(raceStuffPool.size())))];
  StuffControl* control = stuff->GetGameObject().GetComponent<StuffControl>();
  if (control) control->ResetAdd();
  const float o = raceStuffOffset;
  const float r = draws->Range(0.0f, o);
  const float width = control ? control->width : 0;
  const engine::Vector3 at = stuff->Position();
  const std::string& tag = stuff->GetGameObject().tag;
  if (tag == "RaceMiddle" && prevPosRace) {
    // This kind takes up room in the row. With the edge at 43, a width of 6 and r = 2, it stands
    // at 48 and moves the edge to 53, so the next platform starts beyond it.
    stuff->SetPosition({*prevPosRace + width / 2 + r, control ? control->heightDown : at.y, at.z});
    *prevPosRace += width + 2 * r;
  } else if (tag == "RaceBottom") {
    // This kind stands near the platform's centre and leaves the edge where it was.
    stuff->SetPosition({draws->Range(centre - o, centre + o), at.y, at.z});
  }
  Erase(raceStuffPool, stuff);
  activePoolRace.push_back(stuff);
  stuff->GetGameObject().SetActive(true);
}

// The parent container tells which pool a piece came from. Fixed pieces have no pool and get null,
// as does anything with another parent; the caller deals with coins itself.
std::vector<engine::Transform*>* RaceGeneration::PoolOf(const engine::Transform* object) {
  if (IsFixed(object)) return nullptr;
  const engine::Transform* parent = object->Parent();
  if (parent == race) return &racePool;
  if (parent == raceStuff) return &raceStuffPool;
  if (parent == raceObstacles) return &raceObstaclesPool;
  return nullptr;
}

void RaceGeneration::CheckRacePool() {
  const float knifeX = KnifeX();
  for (size_t i = 0; i < activePoolRace.size();) {
    engine::Transform* object = activePoolRace[i];
    // With a reset distance of 50 and the weapon at x = 100, pieces left of 50 are taken out.
    if (object->Position().x + raceModeResetDistance < knifeX) {
      // The index stays put after an erase, since the next piece has moved into this place.
      activePoolRace.erase(activePoolRace.begin() + static_cast<std::ptrdiff_t>(i));
      if (object->Parent() == raceCoins)
        raceCoinsPool.Return(object);  // hidden, so it cannot be collected where it lies
      else if (auto* pool = PoolOf(object); pool && !Contains(*pool, object))
        pool->push_back(object);
    } else {
      ++i;
    }
  }
  // A full row or an empty platform pool stops the calls between this method and GenerateRace.
  if (static_cast<float>(activePoolRace.size()) < raceModeMinActivePool && !racePool.empty()) GenerateRace();
}

void RaceGeneration::GenerateRaceBg() {
  const float knifeX = KnifeX();
  if (raceBg) {
    // Four pieces spaced 100 apart jump by 400, so the one at 0 lands just after the one at 300
    // and the background goes on without a gap.
    const float jump = raceBgOffset * static_cast<float>(raceBg->ChildCount());
    for (engine::Transform* piece : raceBg->Children()) {
      const engine::Vector3 p = piece->Position();
      if (p.x + raceBgResetDistance < knifeX) piece->SetPosition({p.x + jump, p.y, p.z});
    }
  }
  Show(raceLight, true);
  Show(raceAmbient, true);
}

void RaceGeneration::SetRaceThrustedPlatfom(engine::Collider* col, bool flag) {
  if (!gameManager_ || gameManager_->GetGeneratorMode() != GameMode::Race || !col) return;
  // The collider sits on a child of the platform. On a moving platform that parent is the moving
  // part, so one more step up reaches the piece listed in the row.
  engine::Transform* landed = col->GetGameObject().GetTransform().Parent();
  if (!landed) return;
  if (landed->GetGameObject().tag == kMovedPlatformTag && landed->Parent()) landed = landed->Parent();
  if (landed == raceTv) {
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->RaceLives();
    // The daily quest is told of every landing here, but lives are refilled only with the purchase
    // or when a video is loaded.
    const bool refill =
        gameManager_->IsNoAdsPurchased() || (gameManager_->adsModule && gameManager_->adsModule->IsRewardedVideoLoaded());
    if (refill && gameManager_->gamePlayModule) gameManager_->gamePlayModule->SetLives();
  }
  // Without the flag the landing can still refill lives, but it does not count as progress along
  // the row.
  if (!flag) return;
  // Counting begins just after the previous platform, or at the front of the row if that one has
  // been recycled. For the row A, coin, B, scenery, C, a throw from A to C gives 2: one for B, one
  // for C.
  auto it = std::find(activePoolRace.begin(), activePoolRace.end(), lastRaceThrustedPlatform);
  it = it == activePoolRace.end() ? activePoolRace.begin() : it + 1;
  int count = 0;
  for (; it != activePoolRace.end(); ++it) {
    engine::Transform* object = *it;
    if (object == landed) {
      ++count;
      break;
    }
    if (object->Parent() == race || object == raceTv) ++count;
  }
  raceNextThrustRange = count;
  lastRaceThrustedPlatform = landed;
  levelChanged = true;
}

// Puts the weapon back on the last platform landed on and clears the pending request, so the next
// generation does not place it a second time.
void RaceGeneration::RespawnRace() {
  ++respawns;
  if (lastRaceThrustedPlatform) FirstGeneration(lastRaceThrustedPlatform);
  respawnRace = false;
}

engine::GameObject* RaceGeneration::SpawnPlatform() const {
  // Gives the moving part where there is one, the same object that FirstGeneration announces.
  return lastRaceThrustedPlatform ? &Holder(lastRaceThrustedPlatform)->GetGameObject() : nullptr;
}

void RaceGeneration::FirstGeneration(engine::Transform* platform) { EventManager::FirstGeneration(Holder(platform)); }

void RaceGeneration::RemoveCoin(engine::Transform*& coin) {
  if (!coin) return;
  // Taken out of the row before it returns to the free coins, so CheckRacePool does not return it
  // again later.
  RemoveFromList(activePoolRace, coin);
  raceCoinsPool.Return(coin);
}

// Logs platforms that are in the row and in the pool at once; such a piece could be drawn and
// moved while still in use.
void RaceGeneration::TestOverlap() const {
  for (engine::Transform* object : activePoolRace)
    if (Contains(racePool, object)) engine::Log::Warning("overlap " + object->GetGameObject().name);
}

}  // namespace thunk
