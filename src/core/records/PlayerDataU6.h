#pragma once
// Player record under the key "save7": consent and the tracking-permission request.
#include "core/records/JsonDateTime.h"

namespace thunk {

struct PlayerDataU6 {
  bool policyAgree = false;
  bool idfaRequest = false;
  // Consent was withdrawn and the attribution service has not taken the forget-me request.
  bool needForgetMe = false;
  // File time 0: 1601-01-01 00:00 UTC.
  JsonDateTime date;

  bool operator==(const PlayerDataU6&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("policyAgree", s.policyAgree);
    field("idfaRequest", s.idfaRequest);
    field("date", s.date);
    field("needForgetMe", s.needForgetMe);
  }
};

}  // namespace thunk
