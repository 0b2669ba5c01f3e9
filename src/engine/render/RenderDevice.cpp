/*
 * Holds the process-wide pointer to the active device, which is not owned here, and the
 * RenderTexture methods beside it; read-back goes through that device and fails without one.
 */
#include "engine/render/RenderDevice.h"

#include "engine/render/RenderTexture.h"

namespace engine {
namespace {
RenderDevice* active = nullptr;
}  // namespace

RenderDevice* RenderDevice::Active() { return active; }
void RenderDevice::SetActive(RenderDevice* device) { active = device; }

void RenderTexture::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  MarkChanged();
}

bool RenderTexture::ReadPixels(Image& out) const {
  out = Image{};
  RenderDevice* d = RenderDevice::Active();
  return d && d->ReadPixels(*this, out);
}

}  // namespace engine
