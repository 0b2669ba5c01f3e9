#pragma once
// The cloud-save client of tests: counts the check and save requests.
#include "services/CloudSaveService.h"

namespace test {

class RecordingCloudSaveService : public thunk::CloudSaveService {
 public:
  void CheckFromCloud() override { ++checkRequests; }
  void SaveInCloud() override { ++saveRequests; }
  int checkRequests = 0;
  int saveRequests = 0;
};

}  // namespace test
