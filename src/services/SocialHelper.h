#pragma once
// Links to the social pages and sharing.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class SocialHelper : public engine::Component, public Singleton<SocialHelper> {
 public:
  // The games service's leaderboard screen; nothing until the games service is in.
  virtual void ShowLeaderBoard() {}
};

}  // namespace thunk
