#pragma once
// What the device tells the game about itself, and the few requests it can make of it.
#include <string>

namespace engine {

class Application {
 public:
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int ScreenWidth();
  static int ScreenHeight();
  static float ScreenDpi();  // 0 when unknown
  static const std::string& SystemLanguage();  // English name, e.g. "Portuguese"
  static const std::string& Locale();          // e.g. "pt_BR"
  static bool QuitRequested();
  static void Quit();

  // Set by the host before the scene is built.
  static void SetScreen(int width, int height, float dpi);
  static void SetSystemLanguage(std::string language, std::string locale);
  static void Reset();
};

}  // namespace engine
