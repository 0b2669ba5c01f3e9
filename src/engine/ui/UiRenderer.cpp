/*
 * Adds each drawn canvas's vertex and batch counts to running totals, which are not reset here.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/ui/Canvas.h"

namespace engine {

void NullUiRenderer::DrawCanvas(const Canvas& canvas, Vector2) {
  ++canvases;
  vertexCount += static_cast<long>(canvas.Vertices().size());
  batchCount += static_cast<long>(canvas.Batches().size());
}

}  // namespace engine
