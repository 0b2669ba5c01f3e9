#pragma once
// Base of a weapon's special parts. A part lives on its weapon's object (or a child) and is
// active only while that weapon is the current one: it subscribes its handlers when its
// object becomes active, and on deactivation first puts itself back to rest, then
// unsubscribes. Its looped sound starts once per run and only while sound is on.
#include <optional>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"

namespace engine {
class Collider;
class GameObject;
}

namespace thunk {

class GameManager;

class WeaponPart : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  GameManager* gameManager = nullptr;
  // Set when the part's loop was started, cleared by its reset.
  bool run = false;
  std::optional<int> soundLink;

 protected:
  // Creation steps of the part, after the game manager is taken.
  virtual void Init() {}
  // Adds (on) or removes the part's bus handlers.
  virtual void Bind(bool on) = 0;
  // The part's reset, run before it unsubscribes on deactivation.
  virtual void Deactivated() {}

  // The player's settings; on when there are no records (a bare weapon in a test).
  bool SoundOn() const;
  bool MusicOn() const;
  GameMode Mode() const;

  // Starts the loop `key` when sound is on and `run` is false; keeps its link and sets run.
  void StartLoop(std::string_view key);
  // Stops the loop of soundLink, if any, and forgets the link.
  void StopLoop();

  // Adds or removes one handler of this part.
  template <class Event, class T, class Method>
  static void BindOne(Event& event, T* self, Method method, bool on) {
    if (on)
      event.Add(self, method);
    else
      event.Remove(self, method);
  }

 private:
  bool bound_ = false;
};

// Shows or hides a particle object; showing restarts its systems from the start.
void ShowParticles(engine::GameObject* object, bool show);

}  // namespace thunk
