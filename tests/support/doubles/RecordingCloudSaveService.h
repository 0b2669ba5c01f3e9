#pragma once
// The cloud-save client of tests: counts the inits, loads, checks and saves; sends nothing.
#include <string>

#include "services/CloudSaveService.h"

namespace test {

class RecordingCloudSaveService : public thunk::CloudSaveService {
 public:
  void Init(const std::string& login, const std::string& advertisingId) override {
    ++inits;
    initLogin = login;
    initIdfa = advertisingId;
  }
  void DownloadFromCloud() override { ++loadRequests; }
  void CheckFromCloud() override { ++checkRequests; }
  void SaveInCloud() override { ++saveRequests; }
  void SetPrimaryId(const std::string& id) { primaryId_ = id; }
  int inits = 0;
  int loadRequests = 0;
  int checkRequests = 0;
  int saveRequests = 0;
  std::string initLogin, initIdfa;
};

}  // namespace test
