/*
 * Keeps the program-wide list of enabled renderers and the rule for material 0, which is either
 * shared or this renderer's own. Each renderer remembers its slot, so leaving the list needs no
 * search. Colour writes go through MaterialInstance, so a shared material is copied before it is
 * tinted.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Statics.h"

namespace engine {
namespace {
std::vector<Renderer*>& List() {
  // Never destroyed: resources held by other statics are released at exit too.
  static auto* list = new std::vector<Renderer*>;
  return *list;
}
}  // namespace

Renderer::~Renderer() {
  if (listIndex_ >= 0) Renderer::OnDisable();
}

const std::vector<Renderer*>& Renderer::All() { return List(); }

void Renderer::OnEnable() {
  if (listIndex_ >= 0) return;
  listIndex_ = static_cast<int>(List().size());
  List().push_back(this);
}

void Renderer::OnDisable() {
  if (listIndex_ < 0) return;
  // The last entry fills the freed slot. When that entry is this renderer itself, the two writes
  // change nothing, so listIndex_ is cleared only afterwards.
  auto& list = List();
  Renderer* last = list.back();
  list[static_cast<size_t>(listIndex_)] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = -1;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) materials_.push_back(std::move(m));
  else materials_[0] = std::move(m);
  ownsInstance_ = false;
}

Material& Renderer::MaterialInstance() {
  if (materials_.empty() || !materials_[0]) {
    // SetSharedMaterial clears ownsInstance_, hence the flag is set after both branches; a fresh
    // default needs no clone.
    SetSharedMaterial(Material::Create({}));
  } else if (!ownsInstance_) {
    materials_[0] = materials_[0]->Clone();
  }
  ownsInstance_ = true;
  return *materials_[0];
}

Color Renderer::GetColor() const { return materials_.empty() || !materials_[0] ? Color::White() : materials_[0]->GetColor(); }

void Renderer::SetColor(const Color& c) { MaterialInstance().SetColor(c); }

}  // namespace engine
