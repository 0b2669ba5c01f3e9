#pragma once
// An off-screen target a camera can render into (colour plus depth), read back as an image.
#include "engine/render/GpuResource.h"
#include "engine/render/Image.h"

namespace engine {

class RenderTexture : public GpuResource {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  void Resize(int width, int height);

  // The last rendered pixels, rows from the top. False (and the image left empty) when no
  // device has rendered into it, as in a headless run.
  bool ReadPixels(Image& out) const;
  // Renders count since creation (explicit renders and camera frames).
  int RenderCount() const { return renderCount_; }
  void CountRender() { ++renderCount_; }

 private:
  int width_;
  int height_;
  int renderCount_ = 0;
};

}  // namespace engine
