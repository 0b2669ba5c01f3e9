/*
 * Runs the game's sign-in, leaderboards and achievements from the stored session to the windows
 * the player taps. Tests about accounts and refusals use a real server process, whose answers take
 * some frames, so they wait with FramesUntil. Tests about what exactly is sent install a recording
 * device instead and give each answer by hand. In both kinds the stored records and the session
 * must be written before the boot, because the automatic sign-in at the start depends on them. The
 * skip flag in the save4 record links the runs: a failed start sets it, and a later launch then
 * does not try.
 */
#include <gtest/gtest.h>

#include "GamesFixture.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/GamesServiceWindows.h"
#include "platform/RecordingGamesServiceDevice.h"
#include "screens/GuiManager.h"
#include "services/CloudStorageControl.h"
#include "services/SocialHelper.h"

namespace {

using thunk::platform::BoardWindow;
using thunk::platform::GamesSession;
using thunk::platform::SignInWindow;

class GamesServiceTest : public test::GamesSceneTest {
 protected:
  bool Skip() { return Manager().pdCollector->playerDataU3.skipSocialAuthenticate; }
  // Adds fields to the stored main record.
  void StoreBests(const engine::Json& bests) {
    // Reads the record back and changes just the given fields, so what StoreReturningPlayer wrote
    // is kept. It therefore has to run after StoreReturningPlayer, and before the boot.
    engine::Json record = StoredRecord("save1");
    for (const auto& [key, value] : bests.items()) record[key] = value;
    StoreRecord("save1", record);
  }
  // A launch whose automatic sign-in fails: the flag is set and saved, the session dropped.
  void ExpectAFailedStart() {
    // Capturing starts before the boot, since the sign-in begins there and its log line could
    // otherwise be missed.
    engine::LogCapture log;
    BootAt();
    // A failed ASSERT returns from this helper alone; the calling test would go on.
    ASSERT_GT(FramesUntil([&] { return log.Contains("Authentication: False"); }), 0);
    EXPECT_TRUE(Skip());
    EXPECT_FALSE(GamesSession::Load()) << "a refused session is dropped";
    // The flag is first checked in memory; saving here lets the next line check that it also
    // reaches the stored record.
    Manager().pdCollector->SavePlayerData();
    EXPECT_EQ(StoredRecord("save4").value("skipSocialAuthenticate", false), true);
  }
  // Looks for the text anywhere inside a line, so a secret in the middle of a longer message is
  // found too.
  bool LogHas(const engine::LogCapture& log, const std::string& part) {
    for (const auto& line : log.Lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(GamesServiceTest, AStoredSessionSignsInAtStartAndHandsTheIdToTheCloudComponents) {
  const auto account = CreateAccount("Alice");
  StoreReturningPlayer();
  StoreSession(account);
  engine::LogCapture log;
  BootAt();
  ASSERT_GT(FramesUntil([&] { return log.Contains("Authentication: True"); }), 0);
  const std::string player = account["player"];
  EXPECT_TRUE(games.SignedIn());
  EXPECT_EQ(thunk::ServiceProvider::CloudStorageControl()->UserId(), player);
  EXPECT_EQ(engine::Preferences::Main().GetString("LoginId"), player);
  // The log shows four stars and then the id from its 29th character on, in place of the whole id.
  EXPECT_TRUE(log.Contains("User signed in ****" + player.substr(28)));
  EXPECT_FALSE(Skip());
  for (const std::string& secret : {account["token"].get<std::string>(), player})
    EXPECT_FALSE(LogHas(log, secret)) << "the log shows neither the token nor the whole id";
}

TEST_F(GamesServiceTest, ARefusedSessionSetsTheSkipFlagAndIsDropped) {
  StoreReturningPlayer();
  auto account = CreateAccount("Dave");
  // Name, player and expiry stay as the server gave them, so the token alone is the reason for the
  // refusal.
  account["token"] = std::string(64, 'b');  // not the server's
  StoreSession(account);
  ExpectAFailedStart();
}

TEST_F(GamesServiceTest, NoStoredSessionIsAFailedSignIn) {
  StoreReturningPlayer();
  ExpectAFailedStart();
}

TEST_F(GamesServiceTest, WithTheSkipFlagStoredTheNextLaunchDoesNotTry) {
  // Takes the place of the server's device before the boot, so that an automatic sign-in would be
  // counted in signIns.
  auto& recording = Platform().Install<thunk::platform::RecordingGamesServiceDevice>();
  StoreReturningPlayer();
  StoreRecord("save4", {{"skipSocialAuthenticate", true}});
  BootAt(5);
  EXPECT_EQ(recording.signIns, 0);
}

TEST_F(GamesServiceTest, TheLeaderboardButtonSignedOutOpensTheSignInWindowAndThenTheBoard) {
  StoreReturningPlayer();
  // With the flag stored, the launch makes no attempt of its own, and the button's sign-in is the
  // first one of this run.
  StoreRecord("save4", {{"skipSocialAuthenticate", true}});
  StoreBests({{"meditationMaxThrust", 77}});
  CreateAccount("Bob_2", "bobs password");
  BootAt();
  engine::LogCapture log;
  Manager().guiManager->ButtonLeadersBoard();
  Frames(2);
  ASSERT_TRUE(SignInWindow::IsOpen(world));
  EXPECT_TRUE(Manager().LockPause);

  // A wrong password keeps the window open with the reason.
  SignInWindow::NameField(world)->SetText("Bob_2");
  SignInWindow::PasswordField(world)->SetText("not his password");
  // One star is shown for each of the 16 characters of "not his password".
  EXPECT_EQ(SignInWindow::PasswordShown(world), "****************");
  Tap(SignInWindow::OkButton(world)->GetGameObject());
  ASSERT_GT(FramesUntil([&] { return SignInWindow::Message(world) == "Wrong name or password."; }), 0)
      << SignInWindow::Message(world);
  EXPECT_TRUE(SignInWindow::IsOpen(world));

  SignInWindow::PasswordField(world)->SetText("bobs password");
  Tap(SignInWindow::OkButton(world)->GetGameObject());
  // The board window can be open before its text has arrived, so the wait also needs a filled line
  // for the player's own result.
  ASSERT_GT(FramesUntil([&] { return BoardWindow::IsOpen(world) && !BoardWindow::Own(world).empty(); }), 0);
  EXPECT_FALSE(SignInWindow::IsOpen(world));
  EXPECT_FALSE(Manager().LockPause) << "the window closed: the next pause counts";
  EXPECT_FALSE(Skip());
  EXPECT_TRUE(log.Contains("Authentication: True"));
  EXPECT_TRUE(BoardWindow::Rows(world).empty())
      << "the best was not reported while signed out, so it reaches the board the next time";
  EXPECT_EQ(BoardWindow::Own(world), "You have no score on this board yet.");
  ASSERT_TRUE(GamesSession::Load());
  EXPECT_EQ(thunk::ServiceProvider::CloudStorageControl()->UserId(), GamesSession::Load()->player);

  // Signed in now: the button reports the best and shows the board at once.
  Tap(BoardWindow::CloseButton(world)->GetGameObject());
  // The first press came while signed out and reported nothing. This one sends the 77 and then
  // waits for both the row and the report's log line, as they come from separate answers.
  Manager().guiManager->ButtonLeadersBoard();
  ASSERT_GT(FramesUntil([&] { return !BoardWindow::Rows(world).empty() && log.ContainsPrefix("Report score 77"); }), 0);
  EXPECT_EQ(BoardWindow::Rows(world), (std::vector<std::string>{"1. Bob_2  77"}));
  EXPECT_EQ(BoardWindow::Own(world), "You: #1 of 1, best 77");
  EXPECT_TRUE(log.Contains("Report score 77 result: True"));
}

TEST_F(GamesServiceTest, CancellingTheSignInLeavesThePauseLockClearAndCreatingAnAccountSignsIn) {
  StoreReturningPlayer();
  BootAt();
  // Lets the automatic sign-in at the start come to its end first, so that the button does not
  // meet one still pending. The result is not checked, as this is preparation.
  FramesUntil([&] { return games.PollSignIn().progress != thunk::platform::Progress::Pending; });
  Manager().guiManager->ButtonLeadersBoard();
  Frames(2);
  ASSERT_TRUE(SignInWindow::IsOpen(world));
  Tap(SignInWindow::CancelButton(world)->GetGameObject());
  Frames(2);
  EXPECT_FALSE(SignInWindow::IsOpen(world));
  EXPECT_FALSE(BoardWindow::IsOpen(world));
  EXPECT_FALSE(Manager().LockPause);

  // The cross-promotion card's sign-in: a new account, the board, but no hand-over this run.
  thunk::SocialHelper::Instance()->NeedAuthenticate();
  Frames(2);
  SignInWindow::NameField(world)->SetText("carol-3");
  SignInWindow::PasswordField(world)->SetText("carols password");
  // Turns the same window from signing in to creating an account; the OK button then sends the
  // name and password as a new account.
  Tap(SignInWindow::CreateSwitch(world)->GetGameObject());
  EXPECT_TRUE(SignInWindow::CreateSwitch(world)->IsOn());
  Tap(SignInWindow::OkButton(world)->GetGameObject());
  ASSERT_GT(FramesUntil([&] { return BoardWindow::IsOpen(world); }), 0) << SignInWindow::Message(world);
  EXPECT_TRUE(games.SignedIn());
  EXPECT_EQ(GamesSession::Load()->name, "carol-3");
  // Unlike the sign-in through the leaderboard button, this one leaves the cloud component without
  // an id, although games.SignedIn() is true.
  EXPECT_EQ(thunk::ServiceProvider::CloudStorageControl()->UserId(), "");
  EXPECT_FALSE(Manager().LockPause);
}

TEST_F(GamesServiceTest, TheBestsGoToTheirBoardsOnlyWhileSignedIn) {
  auto& recording = Platform().Install<thunk::platform::RecordingGamesServiceDevice>();
  StoreReturningPlayer();
  // Chosen to cover rounding and an empty best: 12.9 is sent as 12, and the 0 is not sent at all.
  StoreBests({{"treesMaxHeight", 12.9}, {"endlessTotalObjects", 0}, {"meditationMaxThrust", 31}, {"targetMaxCombo", 4}});
  BootAt();
  // Ends the automatic sign-in with a failure, which leaves the game signed out for the first
  // push.
  recording.AnswerSignIn({thunk::platform::Progress::Failed, "no"});
  Frames(2);
  thunk::SocialHelper& social = *thunk::SocialHelper::Instance();
  social.PushLeadersBoards();
  EXPECT_TRUE(recording.scores.empty()) << "nothing is queued while signed out";

  recording.SetSignedIn("0123456789abcdef0123456789abcdef");
  engine::LogCapture log;
  social.ShowLeaderBoard();
  using Score = std::pair<std::string, int64_t>;
  // Three scores, not six: the push made while signed out was dropped rather than kept for later.
  EXPECT_EQ(recording.scores, (std::vector<Score>{{"trees", 12}, {"meditation", 31}, {"target", 4}}));
  EXPECT_EQ(recording.shownLeaderboards.size(), 1u);
  // Reports are numbered from 1 in the order sent, so 1 is the trees score of 12 and 2 the
  // meditation score of 31. Number 3, the target score, stays unanswered and must not log a
  // result.
  recording.AnswerReport(1, thunk::platform::Progress::Done);
  recording.AnswerReport(2, thunk::platform::Progress::Failed);
  Frames(1);
  EXPECT_TRUE(log.Contains("Report score 12 result: True"));
  EXPECT_TRUE(log.Contains("Report score 31 result: False"));
  EXPECT_FALSE(log.ContainsPrefix("Report score 4 result")) << "its answer has not come";
}

}  // namespace

namespace {

// Built on the plain scene fixture, as the recording device gives the answers and no server
// process is needed.
class GamesAchievementsTest : public test::GameSceneTest {};

TEST_F(GamesAchievementsTest, UnlocksOnlyAKnownAchievementNotYetCompleted) {
  auto& recording = Platform().Install<thunk::platform::RecordingGamesServiceDevice>();
  StoreReturningPlayer();
  Boot(2);
  thunk::SocialHelper& social = *thunk::SocialHelper::Instance();
  social.LoadAchievements();
  // One achievement is already completed and one stands at 40 percent; the frame that follows lets
  // the game take over the list.
  recording.AnswerAchievements({{"first_throw", true, 100}, {"collector", false, 40}});
  engine::LogCapture log;
  Frames(1);
  ASSERT_EQ(social.GetAchievements().size(), 2u);
  social.UnlockAchievement("missing");
  EXPECT_TRUE(log.Contains("Failed to find achievement with id: missing"));
  social.UnlockAchievement("first_throw");
  EXPECT_TRUE(recording.reported.empty()) << "already completed";
  social.UnlockAchievement("collector");
  ASSERT_EQ(recording.reported.size(), 1u);
  EXPECT_EQ(recording.reported[0], (std::pair<std::string, double>{"collector", 100}));
  // The local copy shows 100 percent as soon as the report is sent, before its answer comes.
  EXPECT_EQ(social.FindAchievement("collector")->percentCompleted, 100);
  // The collector's report is number 1, because the unknown and the completed achievement sent
  // none.
  recording.AnswerReport(1, thunk::platform::Progress::Done);
  Frames(1);
  EXPECT_TRUE(log.Contains("achievement collector report status: True"));
  // Logging out sets the same flag as a failed start, so once it is saved the next launch does not
  // sign in by itself.
  social.LogOut();
  EXPECT_TRUE(Manager().pdCollector->playerDataU3.skipSocialAuthenticate);
}

}  // namespace
