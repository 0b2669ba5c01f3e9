#pragma once
// Base of data the render device mirrors on the GPU (meshes, textures, render textures).
// Each has a process-unique id and a version bumped on every change, so the device uploads
// again only what changed; a destroyed resource queues its id for the device to release.
#include <cstdint>
#include <vector>

namespace engine {

class GpuResource {
 public:
  GpuResource();
  virtual ~GpuResource();
  GpuResource(const GpuResource&) = delete;
  GpuResource& operator=(const GpuResource&) = delete;

  uint32_t ResourceId() const { return id_; }
  uint32_t Version() const { return version_; }
  void MarkChanged() { ++version_; }

  // Ids of resources destroyed since the last call; the device frees their GPU objects.
  static void TakeReleased(std::vector<uint32_t>& out);
  // Destroyed ids are queued only while a GPU device mirrors resources.
  static void SetTracking(bool on);

 private:
  uint32_t id_;
  uint32_t version_ = 1;
};

}  // namespace engine
