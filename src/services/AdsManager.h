#pragma once
// The ad service: banner, interstitial and rewarded video.
#include "engine/scene/Component.h"

namespace thunk {

class AdsManager : public engine::Component {
 public:
};

}  // namespace thunk
