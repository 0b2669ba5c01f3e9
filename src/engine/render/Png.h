#pragma once
// PNG files through libpng: 8-bit RGBA (or RGB without the alpha) written and read back.
#include <string>

#include "engine/render/Image.h"

namespace engine {

class Png {
 public:
  // Replaces the file; false and an error logged on failure. With keepAlpha false the file is
  // 24-bit RGB.
  static bool Write(const std::string& path, const Image& image, bool keepAlpha = false);
  // Reads any 8-bit PNG into RGBA; false and an error logged when it is not a valid PNG.
  static bool Read(const std::string& path, Image& out);
};

}  // namespace engine
