#pragma once
// The games service's own windows, above every canvas of the game: the sign-in window
// (name, password shown as dots, a create-account switch, OK and Cancel, a message line)
// and the board window (a title, up to ten lines, the player's line and Close).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class InputField;
class Toggle;
class World;
}  // namespace engine

namespace thunk::platform {

class SignInWindow {
 public:
  static constexpr const char* kName = "SystemSignInWindow";
  using Submit = std::function<void(const std::string& name, const std::string& password, bool create)>;
  // Opens it (the open one stays); OK hands over what was typed, Cancel closes it.
  static engine::GameObject* Open(engine::World& world, Submit submit, std::function<void()> cancel);
  static bool IsOpen(engine::World& world);
  static void Close(engine::World& world);
  // The line under the fields: what went wrong, or that it is working.
  static void SetMessage(engine::World& world, std::string_view text);
  static std::string Message(engine::World& world);

  // Its parts, nullptr while it is closed (for tests and the host's taps).
  static engine::InputField* NameField(engine::World& world);
  static engine::InputField* PasswordField(engine::World& world);
  static engine::Toggle* CreateSwitch(engine::World& world);
  static engine::Button* OkButton(engine::World& world);
  static engine::Button* CancelButton(engine::World& world);
  // What the password field shows.
  static std::string PasswordShown(engine::World& world);
};

class BoardWindow {
 public:
  static constexpr const char* kName = "SystemBoardWindow";
  static constexpr int kRows = 10;
  // Opens it with the title and "Loading..." (an open one is closed first).
  static engine::GameObject* Open(engine::World& world, std::string_view title);
  static bool IsOpen(engine::World& world);
  // The rows ("rank. name  score": the score stands at the right), and the player's own line.
  static void Show(engine::World& world, const std::vector<std::string>& rows, std::string_view own);
  static void SetMessage(engine::World& world, std::string_view text);
  static std::vector<std::string> Rows(engine::World& world);
  static std::string Own(engine::World& world);
  static engine::Button* CloseButton(engine::World& world);
};

}  // namespace thunk::platform
