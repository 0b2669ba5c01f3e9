/*
 * Counts invites, updates the window's lock images and text to match, and switches on the Fight
 * mode through the game manager at the second one.
 */
#include "services/InviteControl.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace thunk {

namespace {
constexpr int kInvitesToUnlock = 2;
}

void InviteControl::Awake() { gameManager_ = ServiceProvider::GameManager(); }

// Counting may come before the window was ever shown, so before Awake.

void InviteControl::IncreaseCount() {
  if (inviteCount_ >= kInvitesToUnlock) return;
  const size_t i = static_cast<size_t>(inviteCount_);
  // The count before this invite is the image index, so the first invite flips element 0. A short
  // list or an empty slot skips the image but the invite still counts.
  if (i < locked.size() && locked[i]) locked[i]->SetActive(false);
  if (i < unlocked.size() && unlocked[i]) unlocked[i]->SetActive(true);
  ++inviteCount_;
  if (countText) countText->SetText(std::to_string(inviteCount_) + "/2");
  if (!gameManager_) gameManager_ = ServiceProvider::GameManager();
  if (inviteCount_ == kInvitesToUnlock && gameManager_) gameManager_->ActivateFightMode();
}

}  // namespace thunk
