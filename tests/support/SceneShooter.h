#pragma once
// Draws a world's cameras off-screen through the OpenGL device at a given screen size and
// reads the frame back. Shots are also written as PNGs to the folder THUNK_SCREENSHOTS names,
// when set.
#include <string>

#include "engine/render/Image.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"

namespace test {

class SceneShooter {
 public:
  // Sets the screen, creates the context and adds the world's render system; false when
  // there is no off-screen OpenGL. Call before the scene is built.
  bool Init(engine::World& world, int width, int height, int dpi);
  // The last rendered frame; written to THUNK_SCREENSHOTS/<png> when that is set.
  bool Shoot(engine::Image& out, const std::string& png);

 private:
  engine::OffscreenContext context_;
  engine::RenderSystem* render_ = nullptr;
};

}  // namespace test
