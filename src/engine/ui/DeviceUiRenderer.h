#pragma once
// Draws canvases through the render device: one pass over the screen (or a render texture)
// per canvas with an orthographic view in canvas units, one mesh per texture run, unlit and
// alpha-blended. Meshes are kept per canvas and refilled only when its batch changed.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiRenderer.h"

namespace engine {

class Material;
class Mesh;
class RenderDevice;
class RenderTexture;
class Texture;

class DeviceUiRenderer final : public UiRenderer {
 public:
  explicit DeviceUiRenderer(RenderDevice& device);
  ~DeviceUiRenderer() override;

  // Draw into a render texture instead of the screen (nullptr: the screen).
  void SetTarget(RenderTexture* target) { target_ = target; }
  // Pixels drawn into on the screen (the window's drawable); 0: the game's screen size.
  void SetViewport(int width, int height) {
    viewportW_ = width;
    viewportH_ = height;
  }
  void DrawCanvas(const Canvas& canvas, Vector2 screenSize) override;

 private:
  struct CanvasMeshes {
    long version = -1;
    std::vector<std::unique_ptr<Mesh>> meshes;
  };
  Material& MaterialFor(const Texture* texture);

  RenderDevice& device_;
  RenderTexture* target_ = nullptr;
  int viewportW_ = 0, viewportH_ = 0;
  std::unordered_map<const Canvas*, CanvasMeshes> cache_;
  std::unordered_map<const Texture*, std::shared_ptr<Material>> materials_;
};

}  // namespace engine
