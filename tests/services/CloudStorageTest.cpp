// The storage copy: sign-in with the games-service session, the one download, the pop-up's
// results and the hand-over to the cloud-save wrapper; the sibling sync object's decoder.
#include <gtest/gtest.h>
#include <zlib.h>

#include "CloudSaveFixture.h"
#include "core/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "platform/RecordingCloudStorageDevice.h"
#include "screens/GuiManager.h"
#include "services/CloudStorageControl.h"

namespace {

using thunk::CloudStorageControl;
using thunk::platform::Progress;
using thunk::platform::TextAnswer;

// Packs the whole text in one deflate call. That works because the output buffer is sized for the
// worst case first and cut to the bytes really written afterwards.
std::string Gzip(const std::string& text) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The storage device records sign-ins and reads, and a test answers them by number, so it decides
// in which order the storage and the save server reply.
class CloudStorageTest : public test::CloudSaveSceneTest {
 protected:
  // Installed in the constructor so that it is in place before SetUp boots the scene. The platform
  // holds the device; the pointer here is only for looking at it.
  CloudStorageTest() { storage = &Platform().Install<thunk::platform::RecordingCloudStorageDevice>(); }
  void SetUp() override {
    StoreReturningPlayer();
    Boot(3);
  }
  CloudStorageControl& Control() { return *thunk::ServiceProvider::CloudStorageControl(); }
  // The session is set before Init, which hands it to the storage sign-in. The answer can only
  // follow that request, and the two frames let the control take it in. With firstUse false and
  // allowUpload still off, a download starts.
  void SignIn(bool firstUse) {
    Control().session = "games-session-token";
    Control().Init("player-77");
    storage->AnswerSignIn({Progress::Done, engine::Json{{"userId", "player-77"}, {"displayName", "Ann"},
                                                        {"firstUse", firstUse}}.dump()});
    Frames(2);
  }
  // A missing text gives a marker instead of a null access, so the comparison fails with something
  // readable.
  std::string PopUpResult() {
    const engine::Text* text = thunk::ServiceProvider::GuiManager()->cloudResultText.Get();
    return text ? text->GetText() : "<none>";
  }
  // Comparing by text key keeps the tests independent of the wording.
  static std::string Result(const char* key) { return thunk::LocalizationManager::GetTextByKey(key); }

  thunk::platform::RecordingCloudStorageDevice* storage = nullptr;
};

TEST_F(CloudStorageTest, AnAccountsFirstUseSetsAllowUploadAndDownloadsNothing) {
  engine::LogCapture log;
  SignIn(true);
  EXPECT_EQ(storage->signIns, std::vector<std::string>{"games-session-token"});
  EXPECT_TRUE(Control().Signed());
  EXPECT_TRUE(Manager().IsCloudUserSigned);
  EXPECT_TRUE(Records().playerDataU3.allowUpload);
  EXPECT_TRUE(storage->reads.empty());
  EXPECT_EQ(engine::Preferences::Main().GetString("localUserId"), "player-77");
  // The log shows only the last four characters of the id: player-77 becomes ****r-77.
  EXPECT_TRUE(log.Contains("Create User successfully: Ann (****r-77)"));
}

// The server's UNKNOW_USER answer comes while the download is still running, so the wrapper has to
// keep checking until the copy is there.
TEST_F(CloudStorageTest, ASecondDeviceDownloadsTheCopyOnceAndTheWrapperTakesItOnUnknownUser) {
  SignIn(false);
  ASSERT_EQ(storage->reads.size(), 1u);
  EXPECT_EQ(storage->reads[0].path, "storage/users/player-77/player-77");
  // The read is capped at 1 MiB.
  EXPECT_EQ(storage->reads[0].maxBytes, 1u << 20);
  // The server does not know the player while the download runs.
  Wrapper().SetIdfa("idfa-1");
  Answer(1, Status(thunk::CloudSaveStatus::UNKNOW_USER));
  // About one second of frames: a check has passed with no copy to take, so no restore is offered
  // yet.
  Frames(59);
  EXPECT_FALSE(Manager().NeedCloudRestore);
  storage->AnswerRead(1, {Progress::Done, thunk::CloudSaveJson(CloudState(3000))});
  Frames(1);
  EXPECT_TRUE(Control().Downloaded());
  EXPECT_TRUE(Records().playerDataU3.allowUpload);
  // Long enough for one more check after the download has ended.
  Frames(60);
  EXPECT_TRUE(Manager().NeedCloudRestore) << "taken at the next check";
  ASSERT_TRUE(Wrapper().KeptCloudSave());
  EXPECT_EQ(Wrapper().KeptCloudSave()->coins, 3000);

  // The pop-up's download reports Downloaded; RestoreFromCloud writes with the restore's rules.
  thunk::ServiceProvider::GuiManager()->ButtonCloudSavePopUp();
  Control().DownloadFromCloud();
  storage->AnswerRead(2, {Progress::Done, thunk::CloudSaveJson(CloudState(3000))});
  Frames(1);
  EXPECT_EQ(PopUpResult(), Result("cs_complete"));
  Control().RestoreFromCloud();
  // The same coin rule as for a server state: the copy's 3000 plus one.
  EXPECT_EQ(Records().playerData.coins, 3001);
}

// allowUpload doubles as the mark that the first download was tried, so signing in with it set
// starts no read and the wrapper has nothing to wait for.
TEST_F(CloudStorageTest, TheWrapperGetsNothingWhenNoDownloadFinishesByTheTenthCheck) {
  Records().playerDataU3.allowUpload = true;  // the first download was tried in an earlier run
  SignIn(false);
  EXPECT_TRUE(storage->reads.empty());
  Wrapper().SetIdfa("idfa-1");
  Answer(1, Status(thunk::CloudSaveStatus::UNKNOW_USER));
  // Twelve seconds of frames, which is past the tenth check.
  Frames(59 * 12);
  EXPECT_FALSE(Manager().NeedCloudRestore);
  EXPECT_FALSE(Wrapper().KeptCloudSave());
}

// Two kinds of failure are told apart: unavailable when no copy could be fetched, error when one
// arrived but did not decode. Either way the pop-up gets a result.
TEST_F(CloudStorageTest, ThePopUpHearsUnavailableWhenNotSignedInOrTheReadFailsAndErrorForAnUnreadableCopy) {
  engine::LogCapture log;
  Control().DownloadFromCloud();
  EXPECT_EQ(PopUpResult(), Result("cs_unavailable")) << "not signed in: the spinner stops";

  SignIn(false);
  // Read 1 is the one the sign-in started by itself; read 2 below is the pop-up's.
  storage->AnswerRead(1, {Progress::Failed, "the storage answered 404"});
  Frames(1);
  EXPECT_EQ(PopUpResult(), Result("cs_unavailable"));
  EXPECT_TRUE(Records().playerDataU3.allowUpload) << "not tried again at later sign-ins";

  Control().DownloadFromCloud();
  storage->AnswerRead(2, {Progress::Done, R"({"coins":-5})"});
  Frames(1);
  EXPECT_EQ(PopUpResult(), Result("cs_error"));
  EXPECT_TRUE(log.ContainsPrefix("Failed to deserialize CloudSaveBinary. Reason: \"coins\""));
  EXPECT_FALSE(Control().Downloaded());
  const int coins = Records().playerData.coins;
  // No copy was decoded, so there is nothing to restore and the coins must stay as they are.
  Control().RestoreFromCloud();
  EXPECT_EQ(Records().playerData.coins, coins);
}

TEST_F(CloudStorageTest, TheSiblingSyncObjectIsGunzippedWithACapAndDecodedStrictlyButNeverAskedFor) {
  SignIn(false);
  // Signing in did start a read, so the loop has a path to look at.
  for (const auto& read : storage->reads) EXPECT_EQ(read.path.find("dorvexFriendsSyncData"), std::string::npos);
  EXPECT_TRUE(Control().Synced());

  std::string error;
  auto played = CloudStorageControl::DecodeFriendsSyncData(Gzip(R"({"isDorvexFriendsPlayed":true})"), &error);
  ASSERT_TRUE(played) << error;
  EXPECT_TRUE(played->isDorvexFriendsPlayed);
  // Each row names a piece of the expected reason, so input that fails for a different cause fails
  // the test. The cut at 12 bytes leaves the 10-byte gzip header and two bytes of data; the bomb
  // is 10 MiB of one letter, tiny when packed.
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } bad[] = {
      {"not gzip", R"({"isDorvexFriendsPlayed":true})", "not gzip"},
      {"cut short", Gzip(R"({"isDorvexFriendsPlayed":true})").substr(0, 12), "cut short"},
      {"a bomb past 64 KiB", Gzip("{\"x\":\"" + std::string(10 << 20, 'a') + "\"}"), "past its cap"},
      {"a wrong type", Gzip(R"({"isDorvexFriendsPlayed":1})"), "expected true or false"},
      {"not an object", Gzip("[true]"), "not a JSON object"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(CloudStorageControl::DecodeFriendsSyncData(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
