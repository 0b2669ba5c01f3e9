#pragma once
// Counts friend invites on the invite window: each one turns a lock image into an open one
// and the count text reads "n/2"; the second unlocks the Fight mode. The count is not saved
// and stops at 2.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;

class InviteControl : public engine::Component {
 public:
  std::string TypeName() const override { return "InviteControl"; }
  void Awake() override;

  void Invite(const std::string& link) { (void)link; }
  void IncreaseCount();
  int InviteCount() const { return inviteCount_; }

  engine::Ref<engine::Text> countText;
  std::vector<engine::Ref<engine::GameObject>> locked;
  std::vector<engine::Ref<engine::GameObject>> unlocked;

 private:
  GameManager* gameManager_ = nullptr;
  int inviteCount_ = 0;
};

}  // namespace thunk
