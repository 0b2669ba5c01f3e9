#pragma once
// Loader of the per-weapon throw settings, a development aid that stays off unless the scene
// turns it on ("enabled"). When on, it fills the shared settings from the text resource
// "KnifesParametrs" at creation and from the development server's
// "/Knifes/KnifesParametrs.txt" at creation and on every return to the menu. Play never reads
// the settings: they are landing data for the tuning tools.
#include <string>

#include "engine/object/Component.h"
#include "play/KnifeParametrs.h"

namespace thunk {

class KnifesJsonParametrs : public engine::Component {
 public:
  static constexpr const char* kServerPath = "/Knifes/KnifesParametrs.txt";

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "KnifesJsonParametrs"; }

  // The first entry of that name, else an empty record.
  static KnifeParametrs Get(const std::string& name);
  static KnifesJson& Params();

  // Set in the scene.
  bool enabled = false;
  std::string serverAddress;  // the development server, e.g. "http://localhost:8080"

  bool Loading() const { return download_.IsRunning(); }

 private:
  void OnMenu();
  void LoadFromServer();
  engine::Task Download();

  engine::TaskHandle download_;
  bool subscribed_ = false;
};

}  // namespace thunk
