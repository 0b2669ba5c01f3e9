#pragma once
// A 2D texture: an image the device uploads, sampled with bilinear or nearest filtering. An
// alpha texture samples as white with the image's alpha.
#include <memory>
#include <string>

#include "engine/render/GpuResource.h"
#include "engine/render/Image.h"

namespace engine {

class RenderTexture;

enum class TextureFilter { Bilinear, Point };
enum class TextureWrap { Clamp, Repeat };

class Texture : public GpuResource {
 public:
  Texture() = default;
  Texture(int width, int height, const Color& fill = Color::White());
  // Clear; an alpha texture starts holding no rows (Image grows it).
  Texture(int width, int height, PixelFormat format);

  Image image;
  // When set, drawing samples this render texture's last frame instead of image (a camera's
  // picture shown by the interface).
  const RenderTexture* source = nullptr;
  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  std::string name;

  int Width() const { return image.width; }
  int Height() const { return image.height; }
  // Schedules an upload after the pixels were edited.
  void Apply() { MarkChanged(); }
};

}  // namespace engine
