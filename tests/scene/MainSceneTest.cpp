/*
 * Loads scene 0 in a test world, steps frames until the loader has given way to the main scene,
 * and checks the services found there. One test watches the log and the scene names; the other
 * compares the scene's ClassProvider with the ServiceProvider accessors, entry by entry.
 */
#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "core/hub/ClassProvider.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "scene/Scenes.h"

namespace {

class MainSceneTest : public test::WorldTest {};

TEST_F(MainSceneTest, LoaderBringsUpTheMainSceneWithEveryServiceWired) {
  // Has to be in place before the scenes load, so that messages logged while they are built are
  // counted too.
  engine::LogCapture log;
  thunk::scene::RegisterScenes(world);
  world.LoadScene(0);
  EXPECT_EQ(world.ActiveSceneName(), "Loader");
  Frames(3);
  EXPECT_EQ(world.ActiveSceneName(), "Main");
  EXPECT_EQ(log.CountPrefix("[ClassProvider] reference not set"), 0);
  EXPECT_EQ(log.CountPrefix("[Singleton]"), 0);
  ASSERT_NE(thunk::ServiceProvider::GameManager(), nullptr);
  EXPECT_NE(thunk::ServiceProvider::GameManager()->pdCollector.Get(), nullptr);
  EXPECT_EQ(world.Find("(singleton) ClassProvider"), nullptr) << "the scene's own provider is used";
  Frames(300);  // a few seconds of the whole scene
  EXPECT_EQ(world.ActiveSceneName(), "Main");
}

// Each line of the service list gets its own object in the scene, handed out by its accessor.
TEST_F(MainSceneTest, EveryServiceOfTheListIsBuiltAndHandedOut) {
  thunk::scene::RegisterScenes(world);
  world.LoadScene(0);
  Frames(3);
  ASSERT_EQ(world.ActiveSceneName(), "Main");
  const thunk::ClassProvider* provider = world.FindObjectOfType<thunk::ClassProvider>();
  ASSERT_NE(provider, nullptr);
  std::set<const void*> objects;
  int services = 0;
// Expanded once per entry of THUNK_SERVICES, so a service added to the list is checked with no
// change here.
#define CHECK_SERVICE(Type, field, folder)                                   \
  ++services;                                                                \
  EXPECT_NE(provider->field.Get(), nullptr) << #field;                      \
  EXPECT_EQ(thunk::ServiceProvider::Type(), provider->field.Get()) << #Type; \
  objects.insert(provider->field.Get());
  THUNK_SERVICES(CHECK_SERVICE)
#undef CHECK_SERVICE
  EXPECT_EQ(static_cast<int>(objects.size()), services) << "two services share an object";
}

}  // namespace
