/*
 * Builds the object that receives play's touches: a canvas root with one stretched child that
 * carries the detector.
 */
#include "scene/TouchSurfaceBuilder.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "play/ClickDetector.h"

namespace thunk::scene {

engine::GameObject* BuildTouchSurface(engine::World& world, engine::Transform* parent) {
  engine::GameObject* root = world.CreateGameObject("ClickDetector", parent);
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<engine::Canvas>();
  engine::GameObject* surface = world.CreateGameObject("Surface", &root->GetTransform());
  // Anchors at opposite corners with a zero size delta make the surface follow its parent's size.
  surface->AddComponent<engine::RectTransform>(
      engine::RectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
  surface->AddComponent<engine::UiImage>(engine::UiImageDef{.color = {1, 1, 1, 0}});
  surface->AddComponent<ClickDetector>();
  // Handed back switched off, so the caller has to activate it before touches register.
  root->SetActive(false);
  return root;
}

}  // namespace thunk::scene
