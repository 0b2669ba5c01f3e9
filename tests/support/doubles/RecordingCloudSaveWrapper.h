#pragma once
// The cloud-save state of tests: ready once created (no server answers here), and counts
// the restores applied to the records.
#include "services/CloudSaveWrapper.h"

namespace test {

class RecordingCloudSaveWrapper : public thunk::CloudSaveWrapper {
 public:
  void Awake() override {
    CloudSaveWrapper::Awake();
    SetReady(true);
  }
  void SetStateData() override { ++stateDataApplied; }
  int stateDataApplied = 0;
};

}  // namespace test
