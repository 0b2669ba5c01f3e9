#pragma once
// The read-only copy of the progress in backend storage. Until the storage copy is in, every
// transfer answers Unavailable at once to the screen controller's cloud save pop-up.
#include "engine/object/Component.h"

namespace thunk {

class CloudStorageControl : public engine::Component {
 public:
  virtual void SaveInCloud();
  virtual void DownloadFromCloud();
};

}  // namespace thunk
