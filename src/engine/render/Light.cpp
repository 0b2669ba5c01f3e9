#include "engine/render/Light.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Light*>& List() {
  // Never destroyed: resources held by other statics are released at exit too.
  static auto* list = new std::vector<Light*>;
  return *list;
}
}  // namespace

void Light::OnEnable() {
  if (!listed_) List().push_back(this);
  listed_ = true;
}

void Light::OnDisable() {
  if (listed_) std::erase(List(), this);
  listed_ = false;
}

Light::~Light() { Light::OnDisable(); }

Light* Light::MainOf(const World& world) {
  for (Light* l : List())
    if (&l->GetWorld() == &world) return l;
  return nullptr;
}

}  // namespace engine
