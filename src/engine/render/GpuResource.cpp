#include "engine/render/GpuResource.h"

namespace engine {
namespace {
uint32_t nextId = 1;
bool tracking = false;
std::vector<uint32_t>& Released() {
  // Never destroyed: resources held by other statics are released at exit too.
  static auto* released = new std::vector<uint32_t>;
  return *released;
}
}  // namespace

GpuResource::GpuResource() : id_(nextId++) {}
GpuResource::~GpuResource() {
  if (tracking) Released().push_back(id_);
}

void GpuResource::SetTracking(bool on) {
  tracking = on;
  if (!on) Released().clear();
}

void GpuResource::TakeReleased(std::vector<uint32_t>& out) {
  out.insert(out.end(), Released().begin(), Released().end());
  Released().clear();
}

}  // namespace engine
