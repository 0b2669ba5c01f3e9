/*
 * Checks how reminders are handed to the user's systemd, mostly through a recorded command runner
 * and in the last tests with real processes. The recorder is passed in as a callable, so a test
 * can compare the exact commands and their order and choose what the state question and
 * systemd-run answer. A reminder that systemd does not take is counted by KeptInGame, and one
 * still held when the notifier is destroyed is logged as dropped.
 */
#include "platform/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/Statics.h"
#include "engine/log/Log.h"
#include "platform/CommandRunner.h"

namespace {

using thunk::platform::CommandResult;
using thunk::platform::DesktopNotifications;
using thunk::platform::LocalNotification;

// Keeps every command; a user systemd answers "running" unless told otherwise.
struct RecordingRunner {
  std::vector<std::vector<std::string>> commands;
  std::string systemState = "running\n";
  int runExit = 0;
  thunk::platform::CommandRunner Runner() {
    // The callable holds a pointer to this recorder, so the recorder must outlive the notifier
    // using it; each test declares it first for that reason.
    return [this](const std::vector<std::string>& argv) {
      commands.push_back(argv);
      // The size test must come first, because a shorter command has no third word to read.
      if (argv.size() > 2 && argv[2] == "is-system-running") return CommandResult{0, systemState};
      if (argv[0] == "systemd-run") return CommandResult{runExit, ""};
      return CommandResult{0, ""};
    };
  }
};

LocalNotification Reminder(int id, double seconds) {
  return {.id = id, .delaySeconds = seconds, .title = "Thunk", .text = "Your chest is ready!", .light = true,
          .largeIcon = "app_icon"};
}

TEST(DesktopNotificationsTest, AReminderIsAUserTimerRunningTheGamesNotifyAndCancellingStopsThemAll) {
  RecordingRunner run;
  DesktopNotifications notifications(run.Runner(), "/opt/thunk/bin/thunk", "/opt/thunk/data");
  notifications.CancelAll();
  notifications.Schedule(Reminder(1, 13 * 60));
  // The state question appears once although two calls need its answer: the first call asks and
  // the second reuses it. The id's own timer is stopped before the new one starts, which frees the
  // unit name, and 13 * 60 seconds becomes --on-active=780.
  const std::vector<std::vector<std::string>> expected = {
      {"systemctl", "--user", "is-system-running"},
      {"systemctl", "--user", "stop", "thunk-reminder-*.timer"},
      {"systemctl", "--user", "stop", "thunk-reminder-1.timer"},
      {"systemd-run", "--user", "--on-active=780", "--unit=thunk-reminder-1", "--timer-property=AccuracySec=1s",
       "--collect", "/opt/thunk/bin/thunk", "--notify", "--title", "Thunk", "--text", "Your chest is ready!", "--icon",
       "/opt/thunk/data/app_icon.png"},
  };
  EXPECT_EQ(run.commands, expected);
  EXPECT_EQ(notifications.KeptInGame(), 0u);
}

TEST(DesktopNotificationsTest, WithoutAUserSystemdTheReminderWaitsInTheGameAndIsLoggedAsDroppedAtQuit) {
  engine::Statics::ResetAll();
  engine::LogCapture log;
  // A state other than running and an empty answer must both lead to keeping the reminder in the
  // game.
  for (const char* state : {"offline\n", ""}) {
    RecordingRunner run;
    run.systemState = state;
    {
      DesktopNotifications notifications(run.Runner(), "thunk", "data");
      notifications.Schedule(Reminder(0, 1800));
      notifications.Schedule(Reminder(0, 1200));  // the same id takes the first one's place
      notifications.Schedule(Reminder(1, 60));
      EXPECT_EQ(notifications.KeptInGame(), 2u) << state;
      EXPECT_EQ(run.commands.size(), 1u) << "only the question was asked";
    }
    // The inner scope has ended, so the destructor has already logged. The count is 1 although id
    // 0 was scheduled twice, since the replaced reminder leaves no line.
    EXPECT_EQ(log.Count("Reminder 0 dropped: the game quit before it was due and no user systemd keeps it"), 1) << state;
    log.Clear();
  }
}

TEST(DesktopNotificationsTest, AFailedSystemdRunKeepsTheReminderInTheGame) {
  RecordingRunner run;
  run.runExit = 1;
  DesktopNotifications notifications(run.Runner(), "thunk", "data");
  notifications.Schedule(Reminder(0, 30));
  EXPECT_EQ(notifications.KeptInGame(), 1u);
  notifications.CancelAll();
  EXPECT_EQ(notifications.KeptInGame(), 0u);
}

// The real tools: a 2 s reminder becomes a timer of the user's systemd, when there is one.
TEST(DesktopNotificationsTest, ARealRunSchedulesATwoSecondReminder) {
  const CommandResult state = thunk::platform::RunCommand({"systemctl", "--user", "is-system-running"});
  // Cuts the trailing newline; when there is none, find answers npos and substr keeps the whole
  // text.
  const std::string answer = state.output.substr(0, state.output.find('\n'));
  if (answer != "running" && answer != "degraded")
    GTEST_SKIP() << "no user systemd here (systemctl --user is-system-running: exit " << state.exitCode << ", \""
                 << answer << "\"): reminders stay in the running game";
  DesktopNotifications notifications(thunk::platform::RunCommand, "/bin/true", "data");
  notifications.Schedule(Reminder(977, 2));
  const CommandResult timers = thunk::platform::RunCommand({"systemctl", "--user", "list-timers", "--all"});
  // The list is read while the two seconds still run, so the timer should be waiting under the
  // name built from its id.
  EXPECT_NE(timers.output.find("thunk-reminder-977.timer"), std::string::npos) << timers.output;
  notifications.CancelAll();
}

TEST(CommandRunnerTest, RunsWithoutAShellAndAnswersTheExitCodeAndOutput) {
  const CommandResult echo = thunk::platform::RunCommand({"printf", "%s|", "a b", "$HOME"});
  EXPECT_EQ(echo.exitCode, 0);
  // printf repeats its format for each argument, so two arguments give two bars. The space does
  // not split the first, and $HOME stays literal because no shell expands it.
  EXPECT_EQ(echo.output, "a b|$HOME|");
  EXPECT_EQ(thunk::platform::RunCommand({"false"}).exitCode, 1);
  EXPECT_EQ(thunk::platform::RunCommand({"no-such-program-here"}).exitCode, 127);
}

}  // namespace
