#pragma once
// The connectivity probe: HEAD requests to the probe addresses in turn, through the
// platform's HTTP device, each try's time-out a step (5 s) longer than the last, until one
// answers (any HTTP status counts) or the time-out reaches the maximum (60 s, 5 s when
// fast). The answer goes to GameManager.IsInternetAvaliable; a success asks the remote
// configuration to fetch. With no address to try the answer is false at once.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace thunk {

class GameManager;
class RemoteConfigControl;

class InternetConnectionModule : public engine::Component {
 public:
  void Awake() override;
  // Nothing when the connection is already known to work or a probe runs.
  void CheckInternetAvailability(bool fast);
  bool Probing() const { return activeProbe_.IsRunning(); }

  // The probe addresses, tried in this order; set on the scene.
  std::vector<std::string> urls;
  // The time-outs in seconds: the step added for each try and the maximum, normal and fast.
  double timeoutStep = 5;
  double maxTimeout = 60;
  double fastMaxTimeout = 5;

 private:
  engine::Task Probe(bool fast);
  void Report(bool reachable);
  engine::TaskHandle activeProbe_;
  GameManager* gameManager_ = nullptr;
  RemoteConfigControl* remoteConfigControl_ = nullptr;
};

}  // namespace thunk
