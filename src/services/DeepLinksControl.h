#pragma once
// Incoming links. Only the install link, "thunk://install" with an optional campaign of at
// most 32 of [a-z0-9_-] ("thunk://install?campaign=spring_2"), marks that a new player is
// owed the install reward; any other link, and one over 256 characters, is logged (cut to
// 64 characters) and ignored.
#include <optional>
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class GameManager;

class DeepLinksControl : public engine::Component {
 public:
  static constexpr size_t kMaxLink = 256;
  static constexpr size_t kMaxCampaign = 32;

  void Awake() override;
  void Update() override;
  void OnIncomingLink(const std::string& link);

  // The campaign of an install link ("" for none); nothing for any other text.
  static std::optional<std::string> InstallCampaign(const std::string& link);

 private:
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
