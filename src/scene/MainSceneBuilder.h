#pragma once
// Builds the main scene in code: every object and component, and every reference between
// components, with tuning values read from data/Scene/MainScene.json.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/runtime/World.h"
#include "scene/ComponentSubstitutes.h"
#include "scene/Scenes.h"

namespace thunk {
class CameraControl;
class ClassProvider;
class RecordShootCameraControl;
class ScissorsControl;
class GameManager;
class FirstDateModule;
class GamePlayModule;
class GuiManager;
class SplashScreenController;
}  // namespace thunk

namespace thunk::scene {

class MainSceneBuilder {
 public:
  // Awake order of the groups that depend on each other; everything else is 0.
  static constexpr int kModeGeneratorsOrder = -300;
  static constexpr int kGeneratorOrder = -200;
  static constexpr int kPlayerDataOrder = -100;
  static constexpr int kGameManagerOrder = -50;

  explicit MainSceneBuilder(engine::World& world, SceneOptions options = {});
  void Build();

 private:
  template <class T>
  T* Add(const std::string& root, const std::string& name) {
    engine::GameObject* object = world_.CreateGameObject(name, Root(root));
    return ComponentSubstitutes::Add<T>(*object);
  }
  // A service of the registry on its own object; the cameras come with their rigs.
  template <class T>
  T* Service(const std::string& root, const std::string& name) {
    if constexpr (std::is_same_v<T, CameraControl>)
      return BuildCamera();
    else if constexpr (std::is_same_v<T, RecordShootCameraControl>)
      return BuildRecordCamera();
    else
      return Add<T>(root, name);
  }
  CameraControl* BuildCamera();
  RecordShootCameraControl* BuildRecordCamera();
  engine::Transform* Root(const std::string& name);
  const engine::Json& Tuning(const std::string& section) const;
  engine::Json LevelData(const std::string& path) const;
  void SetAwakeOrder(ClassProvider& provider);
  void ConfigureGameManager(GameManager& gameManager);
  void ConfigureSplashScreen(SplashScreenController& splash);
  void ConfigurePlay(ClassProvider& provider, GameManager& gameManager);
  void ConfigureOnboarding(FirstDateModule& onboarding);
  void ConfigureRules(GamePlayModule& play);
  // Returns the default game-over floor.
  engine::GameObject* BuildModeLevels(ClassProvider& provider);
  void BuildSettings(GuiManager& gui, GameManager& gameManager);
  void AttachModesScreen(GuiManager& gui);
  void BuildConsent(GuiManager& gui, GameManager& gameManager);

  engine::World& world_;
  engine::Json tuning_ = engine::Json::object();
  SceneOptions options_;
  engine::Json testLevel_ = engine::Json::object();
  engine::Json particles_ = engine::Json::object();
  engine::Json platformKinds_ = engine::Json::object();
  std::vector<std::pair<std::string, engine::Transform*>> roots_;
  // The Race track's scissors, for the window that offers a cut.
  std::vector<ScissorsControl*> raceScissors_;
};

}  // namespace thunk::scene
