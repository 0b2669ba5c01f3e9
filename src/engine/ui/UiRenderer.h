#pragma once
// Where canvases are drawn each frame, in sorting order. The window host plugs in the render
// device's drawer; headless runs keep the null one, which only counts what it was given.
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

class UiRenderer {
 public:
  virtual ~UiRenderer() = default;
  // One layer's batched mesh (Canvas::Vertices and Batches, in canvas units) onto a screen of
  // screenSize pixels. The canvas's BatchRebuildCount tells when the mesh changed.
  virtual void DrawCanvas(const Canvas& canvas, Vector2 screenSize) = 0;
};

class NullUiRenderer final : public UiRenderer {
 public:
  void DrawCanvas(const Canvas& canvas, Vector2 screenSize) override;
  long canvases = 0;
  long vertexCount = 0;
  long batchCount = 0;
};

}  // namespace engine
