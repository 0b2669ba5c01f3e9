/*
 * Checks how shared objects are found. Singleton searches the world for a component, holds on to
 * what it finds and creates one on a persistent object if there is none, while ServiceProvider
 * hands out the references set on the scene's ClassProvider. The tests build just the objects they
 * need in the world and then ask.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "core/hub/ClassProvider.h"
#include "core/hub/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "screens/GuiManager.h"

namespace {

using thunk::ClassProvider;
using thunk::LocalizationManager;
using thunk::ServiceProvider;
using thunk::Singleton;

class RegistryTest : public test::WorldTest {};

TEST_F(RegistryTest, TwoInstancesLogOneErrorAndTheFirstStaysInUse) {
  auto* first = world.CreateGameObject("L1")->AddComponent<LocalizationManager>();
  world.CreateGameObject("L2")->AddComponent<LocalizationManager>();
  // The capture starts once both objects exist, so the error comes from the first lookup. The
  // second lookup uses the held instance and logs nothing more.
  engine::LogCapture log;
  EXPECT_EQ(Singleton<LocalizationManager>::Instance(), first);
  EXPECT_EQ(Singleton<LocalizationManager>::Instance(), first);
  EXPECT_EQ(log.Count("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                      "Reopening the scene might fix it. [ LocalizationManager ]"),
            1);
}

TEST_F(RegistryTest, MissingInstanceIsCreatedOnAPersistentObject) {
  world.RegisterScene(0, "A", [](engine::World&) {});
  world.RegisterScene(1, "B", [](engine::World&) {});
  world.LoadScene(0);
  LocalizationManager* made = Singleton<LocalizationManager>::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject().name, "(singleton) LocalizationManager");
  // Scene B is empty, so the same pointer can come back only if the object survived the change of
  // scene.
  world.LoadScene(1);
  EXPECT_EQ(Singleton<LocalizationManager>::Instance(), made);
  EXPECT_NE(world.Find("(singleton) LocalizationManager"), nullptr);
}

TEST_F(RegistryTest, DestroyedHeldInstanceIsSearchedAgain) {
  auto* first = world.CreateGameObject("L1")->AddComponent<LocalizationManager>();
  EXPECT_EQ(Singleton<LocalizationManager>::Instance(), first);
  world.Destroy(&first->GetGameObject());
  auto* second = world.CreateGameObject("L2")->AddComponent<LocalizationManager>();
  // A frame passes so that the destroyed instance is gone before the lookup, which then has to
  // search again and finds L2.
  Frames(1);
  EXPECT_EQ(Singleton<LocalizationManager>::Instance(), second);
}

TEST_F(RegistryTest, FirstAccessorCallInitsProviderAndReturnsSceneReference) {
  auto* provider = world.CreateGameObject("ClassProvider")->AddComponent<ClassProvider>();
  // Inactive, so the controller does not take its services before the test asks.
  engine::GameObject* guiObject = world.CreateGameObject("Gui");
  guiObject->SetActive(false);
  auto* gui = guiObject->AddComponent<thunk::GuiManager>();
  provider->guiManager = gui;
  // The provider sets itself up on the first accessor call and not when it is added, so the
  // reference assigned in between is the one handed out.
  EXPECT_FALSE(provider->inited);
  EXPECT_EQ(ServiceProvider::GuiManager(), gui);
  EXPECT_TRUE(provider->inited);
  // An unset reference comes back as null and nothing is created for it, unlike with Singleton, so
  // callers must be ready for null.
  EXPECT_EQ(ServiceProvider::GameManager(), nullptr) << "left empty in the scene";
}

TEST_F(RegistryTest, SceneWithoutProviderGetsAnEmptyOne) {
  EXPECT_EQ(ServiceProvider::GameManager(), nullptr);
  EXPECT_NE(world.Find("(singleton) ClassProvider"), nullptr);
}

TEST_F(RegistryTest, EmptyReferencesAreReportedOnceEach) {
  auto* provider = world.CreateGameObject("ClassProvider")->AddComponent<ClassProvider>();
  provider->gameManager = world.CreateGameObject("GM")->AddComponent<thunk::GameManager>();
  engine::LogCapture log;
  // The count covers what is left after gameManager was set, and each log line names the empty
  // field.
  EXPECT_EQ(provider->ReportEmptyReferences(), 34);
  EXPECT_TRUE(log.Contains("[ClassProvider] reference not set in the scene: guiManager"));
  EXPECT_FALSE(log.Contains("[ClassProvider] reference not set in the scene: gameManager"));
}

}  // namespace
