#pragma once
// Takes the record screenshot for sharing.
#include <functional>
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class ScreenShooter : public engine::Component {
 public:
  // Renders the record camera into the record image; after a short wait when pause is set.
  // Nothing renders it until the record camera is built.
  virtual void TakeScreenshoot(bool /*pause*/) {}
  // Offers the record picture with a text to the share sheet; done tells whether it was
  // shared. Until the share sheet is wired it reports at once that nothing was shared.
  virtual void Share(const std::string& /*text*/, std::function<void(bool)> done) {
    if (done) done(false);
  }
};

}  // namespace thunk
