/*
 * Schedules reminders by one of two routes. When a user systemd answers, Schedule hands the
 * reminder to systemd-run as a transient timer; otherwise, or when that command fails, Keep stores
 * it in kept_ with a due time, and Pump, which has to be called regularly, shows it once that time
 * has passed. The two routes can be in use in the same run, so CancelAll clears both.
 */
#include "platform/DesktopNotifications.h"

#include <algorithm>
#include <cmath>

#include "engine/host/DesktopNotification.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"

namespace thunk::platform {

DesktopNotifications::DesktopNotifications(CommandRunner runner, std::string binary, std::string dataFolder)
    : runner_(std::move(runner)), binary_(std::move(binary)), dataFolder_(std::move(dataFolder)) {}

DesktopNotifications::~DesktopNotifications() {
  for (const Kept& kept : kept_)
    engine::Log::Warning("Reminder " + std::to_string(kept.notification.id) +
                         " dropped: the game quit before it was due and no user systemd keeps it");
}

bool DesktopNotifications::HasUserSystemd() {
  if (systemd_ < 0) {
    const CommandResult state = runner_({"systemctl", "--user", "is-system-running"});
    // The printed word decides, not the exit code, because is-system-running also exits non-zero
    // for usable states such as "degraded". If systemctl cannot be started the output is empty and
    // the answer is no.
    const std::string answer = state.output.substr(0, state.output.find('\n'));
    systemd_ = answer == "running" || answer == "degraded" || answer == "starting" || answer == "initializing";
    if (!systemd_) engine::Log::Info("Reminders stay in the running game: no user systemd answers");
  }
  return systemd_ == 1;
}

void DesktopNotifications::Schedule(const LocalNotification& n) {
  // Rounded up to whole seconds and at least 1: 2.3 becomes 3, and 0 or a negative delay becomes
  // 1.
  const long seconds = std::max(1L, std::lround(std::ceil(n.delaySeconds)));
  if (HasUserSystemd()) {
    const std::string unit = UnitName(n.id);
    // A reminder with this id still pending makes way for the new one.
    runner_({"systemctl", "--user", "stop", unit + ".timer"});
    // No shell parses these arguments, so title and text need no quoting. AccuracySec narrows
    // systemd's default leeway of a minute, and --collect unloads the unit even after a failure,
    // so its name can be used again.
    std::vector<std::string> command = {"systemd-run", "--user", "--on-active=" + std::to_string(seconds),
                                        "--unit=" + unit, "--timer-property=AccuracySec=1s", "--collect",
                                        binary_, "--notify", "--title", n.title, "--text", n.text};
    if (!n.largeIcon.empty()) command.insert(command.end(), {"--icon", dataFolder_ + "/" + n.largeIcon + ".png"});
    const CommandResult result = runner_(command);
    if (result.exitCode == 0) {
      engine::Log::Info("Reminder " + std::to_string(n.id) + " set for " + std::to_string(seconds) + " s as " + unit);
      return;
    }
    engine::Log::Warning("systemd-run failed (" + std::to_string(result.exitCode) +
                         "); the reminder stays in the running game");
  }
  Keep(n);
}

void DesktopNotifications::Keep(const LocalNotification& n) {
  // One entry per id: a newer reminder replaces the kept one.
  std::erase_if(kept_, [&](const Kept& k) { return k.notification.id == n.id; });
  kept_.push_back({n, engine::Time::UnscaledTime() + n.delaySeconds});
  engine::Log::Info("Reminder " + std::to_string(n.id) + " kept in the game for " +
                    std::to_string(std::lround(n.delaySeconds)) + " s");
}

void DesktopNotifications::CancelAll() {
  kept_.clear();
  // systemctl itself expands the pattern, as no shell is involved.
  if (HasUserSystemd()) runner_({"systemctl", "--user", "stop", "thunk-reminder-*.timer"});
}

void DesktopNotifications::Pump() {
  if (kept_.empty()) return;
  const double now = engine::Time::UnscaledTime();
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    const LocalNotification& n = it->notification;
    std::string error;
    const std::string icon = n.largeIcon.empty() ? std::string() : dataFolder_ + "/" + n.largeIcon + ".png";
    if (engine::ShowDesktopNotification(n.title, n.text, icon, error))
      engine::Log::Info("Reminder " + std::to_string(n.id) + " shown");
    else
      engine::Log::Warning("Reminder " + std::to_string(n.id) + " not shown: " + error);
    // Erased whether or not it could be shown, so a failure is not tried again. This comes after
    // the logging because n refers into the erased element.
    it = kept_.erase(it);
  }
}

}  // namespace thunk::platform
