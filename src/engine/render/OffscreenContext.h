#pragma once
// An OpenGL 3.3 core context with no window and no surface (EGL on Mesa's surfaceless
// platform, which falls back to its software rasteriser), for screenshots on machines
// without a screen. Rendering goes into framebuffer objects only.
#include <memory>

namespace engine {

class OffscreenContext {
 public:
  OffscreenContext();
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Creates the context and makes it current; false and an error logged on failure.
  bool Create();
  bool IsCreated() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
