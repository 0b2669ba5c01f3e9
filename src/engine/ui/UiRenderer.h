#pragma once
// Where canvases send their batched meshes each frame. The window host plugs in the OpenGL
// renderer; headless runs keep the null one, which only counts what it was given.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class UiRenderer {
 public:
  virtual ~UiRenderer() = default;
  // One canvas, in sorting order. Vertices are in canvas units; scale maps them to pixels
  // (lower-left origin) of a screen of screenSize pixels. Valid for the call only.
  virtual void DrawCanvas(const std::vector<UIVertex>& vertices, const std::vector<UiDrawBatch>& batches,
                          float scale, Vector2 screenSize) = 0;
};

class NullUiRenderer final : public UiRenderer {
 public:
  void DrawCanvas(const std::vector<UIVertex>& vertices, const std::vector<UiDrawBatch>& batches, float,
                  Vector2) override {
    ++canvases;
    vertexCount += static_cast<long>(vertices.size());
    batchCount += static_cast<long>(batches.size());
  }
  long canvases = 0;
  long vertexCount = 0;
  long batchCount = 0;
};

}  // namespace engine
