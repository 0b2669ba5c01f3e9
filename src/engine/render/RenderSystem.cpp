/*
 * Draws a frame by running each enabled camera of one world, in depth order, through the graphics
 * device. For each camera DrawCamera sets up the viewport and light, CollectVisible fills and
 * sorts the draw lists, an optional shadow pass comes next, and then the main pass. The lists are
 * members reused by every camera, so they hold only the latest one's items. Screenshots follow the
 * same path, with the screen redirected into a texture. A null device stands in when there is no
 * GPU, so device_ is never null.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowMap.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"

namespace engine {

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderDevice> device)
    : world_(world), device_(device ? std::move(device) : std::make_unique<NullRenderDevice>()) {
  RenderDevice::SetActive(device_.get());
  draws_.reserve(256);
  blended_.reserve(256);
}

RenderSystem::~RenderSystem() {
  // Another render system may have made its own device active since, and that one must stay.
  if (RenderDevice::Active() == device_.get()) RenderDevice::SetActive(nullptr);
}

void RenderSystem::ShutdownDevice() {
  // The order matters: the capture texture goes while the device that rendered it still exists,
  // and the active pointer is cleared before the device is destroyed, so it never dangles.
  captureTarget_.reset();
  if (RenderDevice::Active() == device_.get()) RenderDevice::SetActive(nullptr);
  device_ = std::make_unique<NullRenderDevice>();
  RenderDevice::SetActive(device_.get());
}

// A size of zero or less makes rendering fall back to the application's screen size, separately
// for width and height.
void RenderSystem::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

void RenderSystem::Render() {
  if (!autoRender_ || device_->IsNull()) return;
  RenderScreen(nullptr);
}

void RenderSystem::RenderScreen(RenderTexture* redirect) {
  // The frame's count is a difference of two readings: 120 now and 150 at the end means 30 draws.
  const int startDraws = device_->DrawCalls();
  const int w = redirect ? redirect->Width() : (screenWidth_ > 0 ? screenWidth_ : Application::ScreenWidth());
  const int h = redirect ? redirect->Height() : (screenHeight_ > 0 ? screenHeight_ : Application::ScreenHeight());
  cameras_.clear();
  for (Camera* c : Camera::All())
    if (&c->GetWorld() == &world_ && c->IsActiveAndEnabled()) cameras_.push_back(c);
  // Insertion sort by depth: stable, and no allocation.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j) std::swap(cameras_[j - 1], cameras_[j]);

  bool screenCamera = false;
  for (Camera* c : cameras_) screenCamera |= c->TargetTexture() == nullptr;
  if (!screenCamera) {
    // Nothing draws to the screen: fill it so stale pixels never show.
    if (!warnedNoCamera_) Log::Warning("RenderSystem: no camera renders to the screen");
    // Set once and not cleared here, so a scene without a screen camera logs one line rather than
    // one per frame.
    warnedNoCamera_ = true;
    RenderPass pass;
    pass.target = redirect;
    pass.targetWidth = pass.viewportWidth = w;
    pass.targetHeight = pass.viewportHeight = h;
    pass.clear = RenderSettings::Main().noCameraColor;
    // A pass with no draws still clears colour and depth, which is all that is needed here.
    device_->BeginPass(pass, CameraView{}, PassLighting{});
    device_->EndPass();
  }
  // Only cameras without a texture of their own follow the redirect. A texture camera with a lower
  // depth runs first, so later cameras can show its fresh result.
  for (Camera* c : cameras_) {
    if (c->TargetTexture()) DrawCamera(*c, c->TargetTexture(), c->TargetTexture()->Width(), c->TargetTexture()->Height());
    else DrawCamera(*c, redirect, w, h);
  }
  // Runs after all the cameras and outside any pass, so whatever it draws lands on top.
  if (overlay_) overlay_(redirect, w, h);
  lastFrameDraws_ = device_->DrawCalls() - startDraws;
}

void RenderSystem::RenderCamera(Camera& camera) {
  // Without a GPU the texture still counts a render, so code that watches the count also works in
  // headless runs.
  if (device_->IsNull()) {
    if (camera.TargetTexture()) camera.TargetTexture()->CountRender();
    return;
  }
  const int w = camera.TargetTexture() ? camera.TargetTexture()->Width()
                                       : (screenWidth_ > 0 ? screenWidth_ : Application::ScreenWidth());
  const int h = camera.TargetTexture() ? camera.TargetTexture()->Height()
                                       : (screenHeight_ > 0 ? screenHeight_ : Application::ScreenHeight());
  DrawCamera(camera, camera.TargetTexture(), w, h);
}

void RenderSystem::CollectVisible(const Camera& camera) {
  draws_.clear();
  blended_.clear();
  const CameraView view = camera.View();
  for (Renderer* r : Renderer::All()) {
    if (&r->GetWorld() != &world_ || !r->IsVisible()) continue;
    const int layer = r->GetGameObject().layer;
    // A mask of binary 101 shows layers 0 and 2 but not 1. Layers outside 0..31 have no bit and
    // are drawn regardless; the range test also keeps the shift defined.
    if (layer >= 0 && layer < 32 && !(camera.cullingMask & (1u << layer))) continue;
    r->CollectDraws(view, draws_);
  }
  // Blended draws go aside, keeping their order.
  size_t kept = 0;
  // Compacts the list in place, since kept never passes the item being read. Opaque A, blended B,
  // opaque C leaves A, C here and puts B in blended_.
  for (const DrawItem& d : draws_) {
    if (d.material->Transparent()) blended_.push_back(d);
    else draws_[kept++] = d;
  }
  draws_.resize(kept);
  // Ties keep collection order (std::sort with the sequence as the last key: no allocation).
  for (size_t i = 0; i < draws_.size(); ++i) draws_[i].sequence = static_cast<uint32_t>(i);
  for (size_t i = 0; i < blended_.size(); ++i) blended_[i].sequence = static_cast<uint32_t>(i);
  // Within a queue the nearest comes first, so the depth test can reject hidden pixels behind it.
  std::sort(draws_.begin(), draws_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->RenderQueue() != b.material->RenderQueue()) return a.material->RenderQueue() < b.material->RenderQueue();
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.sequence < b.sequence;
  });
  // Blending depends on what is already drawn, so the far items come first here. Queue and sorting
  // order outrank distance: an item of order 1 covers one of order 0 even when it is farther away.
  std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->RenderQueue() != b.material->RenderQueue()) return a.material->RenderQueue() < b.material->RenderQueue();
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });
}

void RenderSystem::DrawCamera(Camera& camera, RenderTexture* target, int targetW, int targetH) {
  RenderPass pass;
  pass.target = target;
  pass.targetWidth = targetW;
  pass.targetHeight = targetH;
  pass.viewportX = static_cast<int>(std::lround(camera.rect.x * static_cast<float>(targetW)));
  pass.viewportY = static_cast<int>(std::lround(camera.rect.y * static_cast<float>(targetH)));
  // At least one pixel, so an empty rect still gives a valid viewport: a width of 0.25 on a 1280
  // pixel target gives 320, and 0 gives 1.
  pass.viewportWidth = std::max(1, static_cast<int>(std::lround(camera.rect.width * static_cast<float>(targetW))));
  pass.viewportHeight = std::max(1, static_cast<int>(std::lround(camera.rect.height * static_cast<float>(targetH))));
  // SolidColor clears colour and depth, Nothing keeps both, and any other mode clears the depth
  // alone.
  pass.clearColor = camera.clearFlags == CameraClearFlags::SolidColor;
  pass.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
  pass.clear = camera.backgroundColor;

  PassLighting lighting;
  lighting.ambient = RenderSettings::Main().ambientLight;
  bool lightFound = false;
  // With no main light, or a disabled one, the light colour stays black, which means unlit, and no
  // shadow pass runs.
  if (Light* light = Light::MainOf(world_); light && light->IsActiveAndEnabled()) {
    lightFound = true;
    lighting.lightDirection = light->GetTransform().Forward();
    // Intensity is folded into the colour without clamping, so 0.8 at intensity 2 becomes 1.6.
    lighting.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                           light->color.b * light->intensity, 1};
  }
  // Has to come before the shadow pass, which takes its casters from draws_. A layer hidden from
  // this camera therefore casts no shadow in its view either.
  CollectVisible(camera);
  const CameraView view = camera.View();
  if (lightFound && device_->SupportsShadows() &&
      ShadowMap::LightViewProjection(view, camera.nearClipPlane, camera.farClipPlane,
                                     RenderSettings::Main().shadowDistance, lighting.lightDirection,
                                     lighting.shadowMatrix)) {
    // Lit opaque surfaces cast; the sky, backdrops and blended draws do not.
    device_->BeginShadowPass(lighting.shadowMatrix);
    for (const DrawItem& d : draws_)
      if (d.material->Lit()) device_->DrawShadowCaster(d);
    device_->EndShadowPass();
    // Set only once the map has been drawn. If the device lacks shadows or no light matrix can be
    // made, the main pass runs without them.
    lighting.shadows = true;
    lighting.shadowDistance = RenderSettings::Main().shadowDistance;
  }
  // The shadow pass has ended by now, as the main pass samples its map. Opaque items fill the
  // depth buffer before the blended ones are laid over them.
  device_->BeginPass(pass, view, lighting);
  for (const DrawItem& d : draws_) device_->Draw(d);
  for (const DrawItem& d : blended_) device_->Draw(d);
  device_->EndPass();
  if (target) target->CountRender();
}

bool RenderSystem::CaptureScreen(Image& out) {
  out = Image{};
  if (device_->IsNull()) {
    Log::Error("RenderSystem: no graphics device to capture the screen with");
    return false;
  }
  const int w = screenWidth_ > 0 ? screenWidth_ : Application::ScreenWidth();
  const int h = screenHeight_ > 0 ? screenHeight_ : Application::ScreenHeight();
  // The texture is kept between captures and resized only when the screen size has changed.
  if (!captureTarget_) captureTarget_ = std::make_unique<RenderTexture>(w, h);
  else if (captureTarget_->Width() != w || captureTarget_->Height() != h) captureTarget_->Resize(w, h);
  // Renders a new frame rather than copying the last one, so this works with automatic rendering
  // switched off.
  RenderScreen(captureTarget_.get());
  if (!device_->ReadPixels(*captureTarget_, out)) {
    Log::Error("RenderSystem: cannot read the rendered screen back");
    return false;
  }
  return true;
}

bool RenderSystem::Screenshot(const std::string& path) {
  Image image;
  if (!CaptureScreen(image)) return false;
  // Written without alpha, as the default of Write asks. Both steps log their own errors, so a
  // failure just returns.
  if (!Png::Write(path, image)) return false;
  Log::Info("RenderSystem: screenshot " + std::to_string(image.width) + "x" + std::to_string(image.height) + " written to " + path);
  return true;
}

}  // namespace engine
