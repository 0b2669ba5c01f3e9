#pragma once
// The cloud-save state of tests: counts the restores applied to the records.
#include "services/CloudSaveWrapper.h"

namespace test {

class RecordingCloudSaveWrapper : public thunk::CloudSaveWrapper {
 public:
  void SetStateData() override { ++stateDataApplied; }
  int stateDataApplied = 0;
};

}  // namespace test
