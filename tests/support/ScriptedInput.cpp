#include "ScriptedInput.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/storage/Preferences.h"

namespace test {

namespace {

void WritePointer(std::ostream& out, int frame, const char* type, float x, float y) {
  out << R"({"frame":)" << frame << R"(,"type":")" << type << R"(","x":)" << x << R"(,"y":)" << y << "}\n";
}

}  // namespace

void WriteTap(std::ostream& out, int frame, float x, float y) {
  WritePointer(out, frame, "down", x, y);
  WritePointer(out, frame + 2, "up", x, y);
}

void WriteSwipe(std::ostream& out, int frame, float x, float y, float dx, float dy) {
  dx *= kSwipeScale;
  dy *= kSwipeScale;
  WritePointer(out, frame, "down", x, y);
  for (int i = 1; i <= 6; ++i) WritePointer(out, frame + i, "drag", x + dx * i / 6, y - dy * i / 6);
  WritePointer(out, frame + 7, "up", x + dx, y - dy);
}

bool StoreConsent(const std::string& prefsFile, bool headlessClock) {
  engine::Preferences prefs;
  if (!prefs.Open(prefsFile)) return false;
  prefs.SetString("save7", R"({"policyAgree": true})");
  // The day's prize taken now on the clock the run uses (the headless host's fixed start, or
  // the system clock), so the run starts in play and not on the daily prize calendar. A claim
  // two days ahead of the clock would restart the calendar.
  constexpr int64_t kHeadlessStartFileTime = 134117424000000000;
  const int64_t unixSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const int64_t fileTime = headlessClock ? kHeadlessStartFileTime : (unixSeconds + 11644473600LL) * 10000000LL;
  prefs.SetString("save5", R"({"dailyPrizeLastDay": {"value": )" + std::to_string(fileTime) + "}}");
  return prefs.Save();
}

}  // namespace test
