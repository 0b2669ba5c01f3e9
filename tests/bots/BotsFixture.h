#pragma once
// The main scene in play in the Fight mode, with the opponent's draws scripted: whole
// numbers and lags come from queues (a fixed value when a queue is empty), so a test says
// which r each choice sees and how long each lag is.
#include <deque>
#include <string>
#include <vector>

#include "../play/PlayFixture.h"
#include "engine/physics/Rigidbody.h"
#include "modes/fight/FightGeneration.h"
#include "modes/fight/FightPositionCounter.h"
#include "play/bots/BotControl.h"
#include "play/bots/BotsManager.h"
#include "play/weapons/IKnivesActions.h"

namespace test {

class ScriptedDraws : public thunk::BotsManager::Draws {
 public:
  int Range(int a, int b) override {
    ints.push_back({a, b});
    if (intQueue.empty()) return a;
    const int v = intQueue.front();
    intQueue.pop_front();
    return v;
  }
  float Range(float a, float b) override {
    reals.push_back({a, b});
    if (lagQueue.empty()) return lag;
    const float v = lagQueue.front();
    lagQueue.pop_front();
    return v;
  }
  std::deque<int> intQueue;
  std::deque<float> lagQueue;
  float lag = 0.5f;
  std::vector<std::pair<int, int>> ints;
  std::vector<std::pair<float, float>> reals;
};

// A weapon part that records the opponent's calls.
class RecordingKnivesActions : public engine::Component, public thunk::IKnivesActions {
 public:
  void OnKnifeSwiped(float& value) override { calls.push_back("swiped " + std::to_string(static_cast<int>(value))); }
  void OnGameOver(engine::Collider* col) override { calls.push_back(col ? "gameOver hit" : "gameOver empty"); }
  void OnSwitchMode(thunk::GameMode) override { calls.push_back("switchMode"); }
  void OnRestart() override { calls.push_back("restart"); }
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust) override {
    calls.push_back(std::string("thrusted ") + (pos == engine::Vector3::Zero() ? "zero " : "moved ") +
                    (newThrust ? "new" : "same"));
  }
  void OnKnifeTarget(int&) override { calls.push_back("target"); }
  std::vector<std::string> calls;
};

class BotsTest : public PlayTest {
 protected:
  // Play in Fight on `level`, the bot spawned on the start, not yet active.
  void BootIntoFight(int level = 0) {
    BootIntoPlay();
    Bots().draws = &draws;
    Fight().SetCurlevel(level);
    thunk::EventManager::SwitchMode(thunk::GameMode::Fight);
    Frames(2);
  }
  thunk::BotsManager& Bots() { return *thunk::ServiceProvider::BotsManager(); }
  thunk::FightGeneration& Fight() { return *thunk::ServiceProvider::FightGeneration(); }
  thunk::BotControl& Bot() { return *Bots().curBotControl; }
  thunk::FightPositionCounter& Counter() { return *Bots().fightPositionCounter; }
  // Curves that always (true) or never (false) replay the recording, whoever is ahead.
  void AlwaysReplay(bool on) {
    Bots().difficultyCurve = engine::AnimationCurve::Constant(0, 1, on ? 1000.0f : -1000.0f);
    Bots().losingCurve = engine::AnimationCurve::Constant(0, 1, on ? -1000.0f : 1000.0f);
  }
  engine::Collider* PlatformCollider(int i) {
    return Fight().CurrentLevel()->level->GetTransform().GetChild(0)->GetChild(i)->GetGameObject().GetComponent<engine::Collider>();
  }
  // The container's children: the start, the platforms and the goal last.
  int PlatformCount() { return Fight().CurrentLevel()->level->GetTransform().GetChild(0)->ChildCount(); }
  // Steps frames of dt until pred holds or `seconds` pass; false on time-out.
  template <class Pred>
  bool StepUntil(Pred pred, double seconds, double dt = 1.0 / 59.0) {
    for (double t = 0; t < seconds; t += dt) {
      if (pred()) return true;
      world.Step(dt);
    }
    return pred();
  }

  ScriptedDraws draws;
};

}  // namespace test
