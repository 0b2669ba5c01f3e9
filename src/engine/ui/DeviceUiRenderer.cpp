/*
 * Draws a canvas as one render pass with a mesh and a material per batch. Meshes are cached per
 * canvas and refilled when the canvas's rebuild count moves on, while materials are cached per
 * texture and shared between canvases. The projection works in canvas units, so vertices go to the
 * device without being scaled to pixels.
 */
#include "engine/ui/DeviceUiRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"

namespace engine {

DeviceUiRenderer::DeviceUiRenderer(RenderDevice& device) : device_(device) {}
DeviceUiRenderer::~DeviceUiRenderer() = default;

// A null texture is a valid key too and gets its own untextured material.
Material& DeviceUiRenderer::MaterialFor(const Texture* texture) {
  auto it = materials_.find(texture);
  if (it != materials_.end()) return *it->second;
  MaterialDef def;
  def.name = "Interface";
  // The material only borrows the texture: the sprite or font owns it.
  def.texture = std::shared_ptr<Texture>(std::shared_ptr<Texture>(), const_cast<Texture*>(texture));
  def.lit = false;
  def.blend = BlendMode::Alpha;
  def.doubleSided = true;
  auto m = Material::Create(std::move(def));
  if (texture && texture->source) m->SetRenderTexture(texture->source);
  // Taken before the move empties m; the object itself stays alive through the shared pointer in
  // the map.
  Material& ref = *m;
  materials_.emplace(texture, std::move(m));
  return ref;
}

void DeviceUiRenderer::DrawCanvas(const Canvas& canvas, Vector2 screenSize) {
  CanvasMeshes& cm = cache_[&canvas];
  const std::vector<UiDrawBatch>& batches = canvas.Batches();
  // The cached version starts at -1 and the canvas counter at 0, so the first draw always passes
  // through here.
  if (cm.version != canvas.BatchRebuildCount()) {
    cm.version = canvas.BatchRebuildCount();
    while (cm.meshes.size() < batches.size()) cm.meshes.push_back(std::make_unique<Mesh>());
    const std::vector<UIVertex>& v = canvas.Vertices();
    for (size_t b = 0; b < batches.size(); ++b) {
      Mesh& m = *cm.meshes[b];
      m.Clear();
      for (uint32_t i = 0; i < batches[b].count; ++i) {
        // Batch vertices are cut out of the shared list from first onward, while indices restart
        // at 0 for each mesh. The list is already expanded, so the indices simply count up.
        const UIVertex& u = v[batches[b].first + i];
        m.positions.push_back({u.position.x, u.position.y, 0});
        m.uvs.push_back(u.uv);
        m.colors.push_back(u.color);
        m.indices.push_back(i);
      }
      m.Changed();
    }
  }
  // A render texture's size wins over the viewport, which wins over the game's screen size.
  const int w = target_ ? target_->Width() : viewportW_ > 0 ? viewportW_ : static_cast<int>(screenSize.x);
  const int h = target_ ? target_->Height() : viewportH_ > 0 ? viewportH_ : static_cast<int>(screenSize.y);
  const float scale = canvas.ScaleFactor() > 0 ? canvas.ScaleFactor() : 1.f;
  RenderPass pass;
  pass.target = target_;
  pass.targetWidth = w;
  pass.targetHeight = h;
  pass.viewportWidth = w;
  pass.viewportHeight = h;
  // Colour is kept so the canvas lands on top of what is already drawn; depth is cleared so
  // earlier depth values can't hide it.
  pass.clearColor = false;
  pass.clearDepth = true;
  CameraView view;
  // The canvas covers the game's screen, whatever the pixels it is drawn into.
  view.projection = Matrix4x4::Orthographic(0, screenSize.x / scale, 0, screenSize.y / scale, -1, 1);
  view.viewProjection = view.projection;
  view.forward = {0, 0, 1};
  view.up = {0, 1, 0};
  view.right = {1, 0, 0};
  view.orthographic = true;
  device_.BeginPass(pass, view, PassLighting{});
  // Loops over the batches and not the cached meshes, since the mesh list never shrinks and may
  // hold leftovers from a larger canvas.
  for (size_t b = 0; b < batches.size(); ++b) {
    DrawItem item;
    item.mesh = cm.meshes[b].get();
    item.material = &MaterialFor(batches[b].texture);
    item.sortingOrder = canvas.SortingOrder();
    device_.Draw(item);
  }
  device_.EndPass();
  if (target_) target_->CountRender();
}

}  // namespace engine
