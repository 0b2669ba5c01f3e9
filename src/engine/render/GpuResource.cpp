#include "engine/render/GpuResource.h"

namespace engine {
namespace {
uint32_t nextId = 1;
std::vector<uint32_t>& Released() {
  static std::vector<uint32_t> released;
  return released;
}
}  // namespace

GpuResource::GpuResource() : id_(nextId++) {}
GpuResource::~GpuResource() { Released().push_back(id_); }

void GpuResource::TakeReleased(std::vector<uint32_t>& out) {
  out.insert(out.end(), Released().begin(), Released().end());
  Released().clear();
}

}  // namespace engine
