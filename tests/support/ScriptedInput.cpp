#include "ScriptedInput.h"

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

bool StoreConsent(const std::string& prefsFile) {
  engine::Preferences prefs;
  if (!prefs.Open(prefsFile)) return false;
  prefs.SetString("save7", R"({"policyAgree": true})");
  return prefs.Save();
}

}  // namespace test
