/*
 * Holds the program's frame rate, screen, language and quit settings in one State behind static
 * accessors. Quit only raises a flag that QuitRequested reports. Reset, registered with Statics,
 * returns the frame rate and the quit flag to their defaults and keeps the rest.
 */
#include "engine/runtime/Application.h"

#include "engine/base/Statics.h"

namespace engine {
namespace {
struct State {
  int targetFrameRate = -1;
  int width = 1080;
  int height = 1920;
  float dpi = 420;
  std::string language = "English";
  std::string locale = "en_US";
  bool quit = false;
};
// Built on the first call, so other statics can use it during start-up whatever the initialisation
// order.
State& S() {
  static State s;
  return s;
}
const bool registered = (Statics::Register(&Application::Reset), true);
}  // namespace

int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Application::ScreenWidth() { return S().width; }
int Application::ScreenHeight() { return S().height; }
float Application::ScreenDpi() { return S().dpi; }
const std::string& Application::SystemLanguage() { return S().language; }
const std::string& Application::Locale() { return S().locale; }
bool Application::QuitRequested() { return S().quit; }
void Application::Quit() { S().quit = true; }

void Application::SetScreen(int width, int height, float dpi) {
  S().width = width;
  S().height = height;
  S().dpi = dpi;
}

void Application::SetSystemLanguage(std::string language, std::string locale) {
  S().language = std::move(language);
  S().locale = std::move(locale);
}

void Application::Reset() {
  State& s = S();
  const int w = s.width, h = s.height;
  const float dpi = s.dpi;
  const std::string lang = s.language, loc = s.locale;
  // A fresh State resets every field, so a new one that should survive must be saved above and
  // restored below.
  s = State{};
  // The device itself does not change between scenes.
  s.width = w;
  s.height = h;
  s.dpi = dpi;
  s.language = lang;
  s.locale = loc;
}

}  // namespace engine
