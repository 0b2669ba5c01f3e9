/*
 * Shares a rendered record picture through the desktop share device and checks what reaches the
 * disk, the clipboard, the notices and the callback. The fixture moves the home and config folders
 * into a temporary folder before Boot; a test then names a pictures folder in user-dirs.dirs,
 * renders a shot and shares it. The files are read back and compared with the texture by colour.
 * The last test checks the choice of the pictures folder alone, without a scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SceneShotFixture.h"
#include "core/hub/ServiceProvider.h"
#include "doubles/RecordingScreenShooter.h"
#include "engine/host/Clipboard.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/Paths.h"
#include "platform/DesktopShareDevice.h"
#include "screens/TextNotificationManager.h"
#include "services/ScreenShooter.h"

namespace {

namespace fs = std::filesystem;

// The record picture shared on the desktop, with HOME and the XDG folders in the test's folder.
class ShareRecordTest : public test::SceneShotTest {
 protected:
  void SetUp() override {
    SceneShotTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be noticed here
    // before anything is set up.
    if (IsSkipped()) return;
    // Copied into a string, because the pointer from getenv may no longer hold the old value after
    // the setenv below.
    oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", dir.File("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.File("home/.config").c_str(), 1);
    fs::create_directories(dir.File("home/.config"));
    // The game's own files go to a folder beside the home, so the cached Record.png and the shared
    // copy can be checked separately.
    engine::Paths::SetHome(dir.File("game"));
    Platform().Install<thunk::platform::DesktopShareDevice>();
    StoreReturningPlayer();
    Boot(3);
  }
  void TearDown() override {
    setenv("HOME", oldHome_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    engine::Paths::Reset();
    SceneShotTest::TearDown();
  }
  void PicturesAt(const std::string& value) {
    // The value is written unexpanded: a "$HOME" in it is left for the share device to resolve.
    std::ofstream(dir.File("home/.config/user-dirs.dirs")) << "# written by xdg-user-dirs-update\n"
                                                            << "XDG_PICTURES_DIR=\"" << value << "\"\n";
  }
  std::vector<fs::path> Pictures(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code a folder that does not exist yields an empty list instead of an
    // exception. The order of directory entries is unspecified, hence the sort.
    for (const auto& entry : fs::directory_iterator(folder, error)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
  thunk::ScreenShooter& Shooter() { return *thunk::ServiceProvider::ScreenShooter(); }
  // Renders the record shot as the game does for a Meditation record.
  engine::Image Shot() {
    Manager().SetNewMode(thunk::GameMode::Meditation);
    Frames(20);
    Manager().FullRecordTakeScreenshoot(77);  // places the record camera
    // The qualified name turns off virtual dispatch, so ScreenShooter's own version renders even
    // if the object is of a derived type.
    Shooter().ScreenShooter::TakeScreenshoot(false);
    engine::Image picture;
    Shooter().Picture().ReadPixels(picture);  // the first read after the boot meets the uploads' error
    EXPECT_TRUE(Shooter().Picture().ReadPixels(picture));
    EXPECT_FALSE(picture.Empty());
    return picture;
  }
  static void ExpectSamePicture(const engine::Image& file, const engine::Image& texture) {
    // A size mismatch leaves the helper here, before pixels outside the smaller picture could be
    // read.
    ASSERT_EQ(file.width, texture.width);
    ASSERT_EQ(file.height, texture.height);
    int differing = 0;
    for (int y = 0; y < file.height; ++y)
      for (int x = 0; x < file.width; ++x) {
        const engine::Color a = file.Pixel(x, y), b = texture.Pixel(x, y);
        // Alpha is not compared. Differences are summed, so two unlike pictures give one failure
        // with a number and not one for each pixel.
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differing, 0);
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const auto& n : thunk::TextNotificationManager::Instance()->m_queue) texts.push_back(n.text);
    return texts;
  }

 private:
  std::string oldHome_;
};

TEST_F(ShareRecordTest, ASharedRecordIsASquarePngInThePicturesFolderAndTheRewardComesASecondLater) {
  PicturesAt("$HOME/Shots");
  const engine::Image texture = Shot();
  int done = 0;
  bool shared = false;
  Manager().LockPause = true;  // as the card's share button sets it
  Shooter().Share("77", [&](bool ok) {
    ++done;
    shared = ok;
  });
  EXPECT_FALSE(Manager().LockPause) << "the share never left the game";
  const std::string record = dir.File("game/cache/Record.png");
  engine::Image written;
  ASSERT_TRUE(engine::Png::Read(record, written));
  EXPECT_EQ(written.width, written.height);
  ExpectSamePicture(written, texture);
  const auto files = Pictures(dir.File("home/Shots"));
  ASSERT_EQ(files.size(), 1u);
  // The name contains the time to the second, so the test needs the game's clock to stand at that
  // moment.
  EXPECT_EQ(files[0].filename(), "Thunk record 2026-03-02 12-00-00.png");
  engine::Image copy;
  ASSERT_TRUE(engine::Png::Read(files[0], copy));
  ExpectSamePicture(copy, texture);
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back(), "Picture saved: Thunk record 2026-03-02 12-00-00.png");
  EXPECT_NE(engine::Clipboard::GetText().find("77!"), std::string::npos) << engine::Clipboard::GetText();

  // Brackets the delay: nothing after 58 frames, exactly one call by frame 60. The files, the
  // notice and the clipboard were checked before these frames, so they do not wait for it.
  Frames(58);
  EXPECT_EQ(done, 0) << "not before a second has passed";
  Frames(2);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(shared);

  // A second share: a second file, and Record.png holds the new picture.
  Manager().SetNewMode(thunk::GameMode::Endless);
  Frames(20);
  Manager().ShootEndlessRecord();
  Shooter().ScreenShooter::TakeScreenshoot(false);
  engine::Image second;
  Shooter().Picture().ReadPixels(second);
  ASSERT_TRUE(Shooter().Picture().ReadPixels(second));
  // Passes no callback, so sharing has to work without one.
  Shooter().Share("12", nullptr);
  EXPECT_EQ(Pictures(dir.File("home/Shots")).size(), 2u);
  ASSERT_TRUE(engine::Png::Read(record, written));
  ExpectSamePicture(written, second);
}

TEST_F(ShareRecordTest, APicturesFolderThatCannotBeWrittenGivesNoRewardAnErrorAndTheNotice) {
  // As root every folder can be written, so the folder is one no one can make.
  const std::string folder = geteuid() == 0 ? "/proc/thunk-no-pictures" : dir.File("home/Locked");
  if (geteuid() != 0) {
    fs::create_directories(folder);
    // Without the write permission no file can be created, while read and execute still let the
    // listing at the end look inside.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  PicturesAt(folder);
  Shot();
  engine::LogCapture log;
  int done = 0;
  // Starts as true, so that only a callback that reports failure can satisfy the last check on it.
  bool shared = true;
  Shooter().Share("77", [&](bool ok) {
    ++done;
    shared = ok;
  });
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back(), "The picture could not be saved");
  // The notice is there at once, but the callback is checked only after 70 frames, past the
  // one-second delay. A failed share still calls back, once.
  Frames(70);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(shared) << "no reward";
  EXPECT_TRUE(log.ContainsPrefix("[ScreenShooter] the record was not shared: cannot copy the picture to " + folder));
  EXPECT_TRUE(Pictures(folder).empty());
}

TEST(PicturesFolderTest, FollowsUserDirsElseTheHomesPictures) {
  test::TempDir dir;
  const std::string old = std::getenv("HOME") ? std::getenv("HOME") : "";
  // The config folder is deliberately not inside the home, so the cases pass only if
  // XDG_CONFIG_HOME is followed and not a fixed path under HOME.
  setenv("HOME", dir.File("h").c_str(), 1);
  setenv("XDG_CONFIG_HOME", dir.File("c").c_str(), 1);
  EXPECT_EQ(thunk::platform::DesktopShareDevice::PicturesFolder(), dir.File("h") + "/Pictures") << "no user-dirs.dirs";
  fs::create_directories(dir.File("c"));
  // "$HOME/" names no folder below the home, and a relative path is not accepted, so both give the
  // home's Pictures.
  const struct {
    const char* line;
    std::string folder;
  } cases[] = {{"XDG_PICTURES_DIR=\"$HOME/Bilder\"", dir.File("h") + "/Bilder"},
               {"XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures"},
               {"XDG_PICTURES_DIR=\"$HOME/\"", dir.File("h") + "/Pictures"},
               {"XDG_PICTURES_DIR=\"relative\"", dir.File("h") + "/Pictures"}};
  for (const auto& c : cases) {
    // Rewrites the file for each case and puts another key first, so the reader has to pass over
    // lines that are not about pictures.
    std::ofstream(dir.File("c/user-dirs.dirs")) << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" << c.line << "\n";
    EXPECT_EQ(thunk::platform::DesktopShareDevice::PicturesFolder(), c.folder) << c.line;
  }
  setenv("HOME", old.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
