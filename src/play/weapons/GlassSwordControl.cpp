/*
 * Swaps the drawn sword for loose shards and back again. Init collects the renderers to hide in
 * whole_ and stores each shard's transform, body and collider in three lists that share one index.
 * CrashSword and ResetSword walk those lists, and the event handlers only forward to these two.
 */
#include "play/weapons/GlassSwordControl.h"

#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace thunk {

void GlassSwordControl::Init() {
  // The whole sword: blade, hilt and their trims, everything drawn but the shards.
  std::vector<engine::MeshRenderer*> found;
  GetGameObject().GetComponentsInChildren(found, true);
  for (engine::MeshRenderer* r : found)
    if (!glassChunksTr || !r->GetTransform().IsChildOf(*glassChunksTr)) whole_.push_back(r);
  // Without shards the three lists stay empty, so a crash only hides the sword and a reset only
  // shows it.
  if (!glassChunksTr) return;
  const int n = glassChunksTr->ChildCount();
  trs.assign(static_cast<size_t>(n), nullptr);
  // The lists keep one entry per shard even where a body or collider is missing, so the indexes
  // still match; the loops below test for null for that reason.
  rigs.assign(static_cast<size_t>(n), nullptr);
  colls.assign(static_cast<size_t>(n), nullptr);
  for (int i = 0; i < n; ++i) {
    engine::Transform* shard = glassChunksTr->GetChild(i);
    trs[static_cast<size_t>(i)] = shard;
    rigs[static_cast<size_t>(i)] = shard->GetGameObject().GetComponent<engine::Rigidbody>();
    colls[static_cast<size_t>(i)] = shard->GetGameObject().GetComponent<engine::Collider>();
  }
}

void GlassSwordControl::Bind(bool on) {
  BindOne(EventManager::onGameOver, this, &GlassSwordControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &GlassSwordControl::OnSwitchMode, on);
  BindOne(EventManager::onRestart, this, &GlassSwordControl::OnRestart, on);
  BindOne(EventManager::onKnifeRevive, this, &GlassSwordControl::OnKnifeRevive, on);
}

void GlassSwordControl::ShowWhole(bool show) {
  for (engine::Renderer* r : whole_) r->SetHidden(!show);
}

void GlassSwordControl::OnGameOver(engine::Collider*) { CrashSword(); }
void GlassSwordControl::OnSwitchMode(GameMode) { ResetSword(); }
void GlassSwordControl::OnRestart() { ResetSword(); }
void GlassSwordControl::OnKnifeRevive() { ResetSword(); }

void GlassSwordControl::CrashSword() {
  ShowWhole(false);
  for (size_t i = 0; i < trs.size(); ++i) {
    // Until now the shard was held still; from here gravity moves it, and its collider lets it
    // land on things.
    if (rigs[i]) rigs[i]->SetIsKinematic(false);
    if (colls[i]) colls[i]->SetEnabled(true);
  }
  shattered_ = true;
}

void GlassSwordControl::ResetSword() {
  ShowWhole(true);
  for (size_t i = 0; i < trs.size(); ++i) {
    // Kinematic comes first, so physics no longer drives the shard while it is moved back. Its
    // place is taken to be local zero with no rotation, not a remembered pose, so shards must be
    // modelled about their parent's origin.
    if (rigs[i]) rigs[i]->SetIsKinematic(true);
    if (colls[i]) colls[i]->SetEnabled(false);
    trs[i]->SetLocalPosition(engine::Vector3::Zero());
    trs[i]->SetLocalRotation(engine::Quaternion::Identity());
  }
  shattered_ = false;
}

}  // namespace thunk
