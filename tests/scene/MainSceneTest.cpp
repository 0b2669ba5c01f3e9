#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "core/hub/ClassProvider.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "scene/Scenes.h"

namespace {

class MainSceneTest : public test::WorldTest {};

TEST_F(MainSceneTest, LoaderBringsUpTheMainSceneWithEveryServiceWired) {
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

}  // namespace
