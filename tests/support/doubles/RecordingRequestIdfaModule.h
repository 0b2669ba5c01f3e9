#pragma once
// The tracking-permission request of tests: counts the checks.
#include "services/RequestIdfaModule.h"

namespace test {

class RecordingRequestIdfaModule : public thunk::RequestIdfaModule {
 public:
  void CheckNeedRequestIdfa() override { ++checks; }
  int checks = 0;
};

}  // namespace test
