#pragma once
// Local notifications of the hosts. A reminder is a systemd user timer that runs
// `thunk --notify ...` when due, so it fires after the game has quit:
//   systemd-run --user --on-active=SECONDS --unit=thunk-reminder-ID --collect BINARY --notify
//       --title TITLE --text TEXT --icon FILE
// Cancelling all stops the game's reminder timers. Without a user systemd the reminder is
// kept in the running game and shown through the notification service when due; one still
// pending at quit is logged as dropped. The system tools run through the given runner.
#include <string>
#include <vector>

#include "platform/CommandRunner.h"
#include "platform/LocalNotificationsDevice.h"

namespace thunk::platform {

class DesktopNotifications final : public LocalNotificationsDevice {
 public:
  // `binary`: the game's program; `dataFolder`: where the large icons are ("<name>.png").
  DesktopNotifications(CommandRunner runner, std::string binary, std::string dataFolder);
  ~DesktopNotifications() override;

  void Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  void Pump() override;

  // Whether a user systemd answers (asked once).
  bool HasUserSystemd();
  static std::string UnitName(int32_t id) { return "thunk-reminder-" + std::to_string(id); }
  size_t KeptInGame() const { return kept_.size(); }

 private:
  struct Kept {
    LocalNotification notification;
    double due = 0;
  };
  void Keep(const LocalNotification& notification);

  CommandRunner runner_;
  std::string binary_, dataFolder_;
  int systemd_ = -1;  // unknown, 0 or 1
  std::vector<Kept> kept_;
};

}  // namespace thunk::platform
