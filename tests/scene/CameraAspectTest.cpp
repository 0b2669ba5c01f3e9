// The camera's sizes for the screen's aspect, read from the dump of the game binary run
// headless at each screen size (blends in single precision).
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <ostream>
#include <string>

#include "GameBinaryFixture.h"
#include "engine/json/Json.h"

namespace {

struct AspectCase {
  const char* size;
  std::array<float, 6> sizes;  // mediation, endless, race, trees, target, boom
  friend std::ostream& operator<<(std::ostream& out, const AspectCase& c) { return out << c.size; }
};

class CameraAspect : public test::GameBinaryTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CameraAspect, TheDumpShowsTheSizesOfTheScreensAspect) {
  StoreRecords({{"save7", R"({"policyAgree": true})"}});
  std::ofstream(dir.File("input.jsonl")).flush();
  ASSERT_EQ(Run(5, std::string("--size ") + GetParam().size), 0);
  const engine::Json camera = Dump().value("camera", engine::Json::object());
  const char* names[] = {"mediationSize", "endlessSize", "raceSize", "treesSize", "targetSize", "boomSize"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(camera.value(names[i], -1.0f), GetParam().sizes[i]) << names[i];
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraAspect,
    ::testing::Values(AspectCase{"1080x1920", {37, 48, 65, 46, 82, 90}}, AspectCase{"1440x1920", {32, 43, 63, 41, 77, 85}},
                      // The lower band: Boom takes the floor of its blend, the others the ceiling.
                      AspectCase{"1000x2000", {40, 51, 68, 50, 90, 97}}, AspectCase{"1080x2340", {43, 53, 70, 54, 97, 103}},
                      AspectCase{"1200x1920", {35, 46, 64, 44, 80, 88}}),
    [](const auto& info) { return std::string(info.param.size).replace(4, 1, "by"); });

}  // namespace
