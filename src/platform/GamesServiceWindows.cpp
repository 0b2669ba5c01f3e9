/*
 * Builds the sign-in and board windows out of engine UI objects and lets callers work them through
 * static functions. The window classes hold no state of their own: a window is a canvas found in
 * the world by its kName, and a parts component on that canvas keeps its fields, labels and
 * callbacks. Open makes the canvas, adds the parts and binds the buttons to them; later calls look
 * the parts up again and do nothing, or return an empty value, while the window is closed. OK by
 * itself leaves the sign-in window up, so the receiver of the text reports through SetMessage and
 * ends with Close.
 */
#include "platform/GamesServiceWindows.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "platform/SystemWindow.h"

namespace thunk::platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

// Upper limits for typing only. The minimum lengths stand in the captions and are not checked
// here, so Submit can receive short or empty text.
constexpr int kNameLimit = 20;
constexpr int kPasswordLimit = 128;
const Color kWindowColor(0.93f, 0.93f, 0.95f, 0.98f);
const Color kFieldColor(1, 1, 1, 1);

GameObject* Window(engine::World& world, GameObject* canvas, engine::Vector2 size) {
  GameObject* window = SystemBox(world, canvas, {.sizeDelta = size}, "Window");
  window->AddComponent<engine::UiImage>(engine::UiImageDef{.color = kWindowColor});
  return window;
}

// A strip hung from the parent's top edge: `top` is the distance down to the strip's upper edge,
// negated because y grows upwards, and the width is the parent's less `inset`. In the 880-wide
// sign-in window Row(220, 60) is 800 wide and runs from 220 to 280 below the top.
engine::RectDef Row(float top, float height, float inset = 80) {
  return {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -top},
          .sizeDelta = {-inset, height}};
}

// A caption over a white field; the field's own text shows what is typed.
engine::InputField* Field(engine::World& world, GameObject* window, float top, const char* name, const char* caption,
                          int limit, engine::Text** shown) {
  // A field takes 174 units of height: 60 for the caption, a gap of 4 and 110 for the box. The
  // name field at 220 therefore ends at 394, clear of the password caption at 420; moving one
  // field means checking the next.
  SystemLabel(world, window, Row(top, 60), (std::string(name) + "Caption").c_str(), caption, 38, kSystemGrey,
              TextAnchor::MiddleLeft);
  GameObject* box = SystemBox(world, window, Row(top + 64, 110), name);
  box->AddComponent<engine::UiImage>(engine::UiImageDef{.color = kFieldColor});
  engine::Text* text = SystemLabel(world, box, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -20}},
                                   "Text", "", 46, kSystemInk, TextAnchor::MiddleLeft);
  // Handed out for the password field, whose text has to be hidden and covered; the name field
  // passes nullptr.
  if (shown) *shown = text;
  return box->AddComponent<engine::InputField>(engine::InputFieldDef{.textComponent = text, .characterLimit = limit});
}

// State and handlers of one open sign-in window. It sits on the canvas itself, so destroying its
// GameObject takes the whole window down.
class SignInParts final : public engine::Component {
 public:
  std::string TypeName() const override { return "SignInWindowParts"; }
  // Passes on the current texts and the switch as they are. The window stays, so the player can
  // correct an entry and press OK again, which calls `submit` again.
  void Ok() {
    if (submit) submit(name->GetText(), password->GetText(), create->IsOn());
  }
  void Cancel() {
    // Moved to a local first, because destroying the canvas takes this component and its `cancel`
    // member with it. After Destroy nothing but the local is used.
    auto cancelled = std::move(cancel);
    GetGameObject().GetWorld().Destroy(&GetGameObject());
    if (cancelled) cancelled();
  }
  // The password field shows a dot a character.
  void Mask(const std::string& typed) {
    // Counts UTF-8 characters rather than bytes: continuation bytes have 10 as their top two bits
    // and are skipped. "né1" is the four bytes 6E C3 A9 31 and gives three marks.
    size_t count = 0;
    for (unsigned char c : typed) count += (c & 0xC0) != 0x80;
    dots->SetText(std::string(count, '*'));
  }
  void Switched(bool on) { check->SetActive(on); }

  SignInWindow::Submit submit;
  std::function<void()> cancel;
  engine::Ref<engine::InputField> name, password;
  engine::Ref<engine::Toggle> create;
  engine::Ref<engine::Button> ok, cancelButton;
  engine::Ref<engine::Text> message, dots;
  engine::Ref<GameObject> check;
};

// State of one open board window, on its canvas like SignInParts. Closing it calls nobody back.
class BoardParts final : public engine::Component {
 public:
  std::string TypeName() const override { return "BoardWindowParts"; }
  void Close() { GetGameObject().GetWorld().Destroy(&GetGameObject()); }
  // Parallel lists: the same index in both is one line of the board, its left and right part.
  std::vector<engine::Ref<engine::Text>> rows, scores;
  engine::Ref<engine::Text> own, message;
  engine::Ref<engine::Button> close;
};

// Looks the window up afresh on each call, so no pointer is kept that a closed window could leave
// dangling. Gives nullptr when there is no canvas of that name or it lacks the parts.
template <class Parts>
Parts* Find(engine::World& world, const char* name) {
  GameObject* canvas = world.Find(name);
  return canvas ? canvas->GetComponent<Parts>() : nullptr;
}

}  // namespace

GameObject* SignInWindow::Open(engine::World& world, Submit submit, std::function<void()> cancel) {
  // An open window keeps its typed text and message; just the callbacks are swapped, so OK and
  // Cancel now answer the latest caller. The earlier caller's `cancel` is dropped without being
  // called.
  if (GameObject* open = world.Find(kName)) {
    SignInParts* parts = open->GetComponent<SignInParts>();
    parts->submit = std::move(submit);
    parts->cancel = std::move(cancel);
    return open;
  }
  GameObject* canvas = SystemCanvas(world, kName);
  auto* parts = canvas->AddComponent<SignInParts>();
  parts->submit = std::move(submit);
  parts->cancel = std::move(cancel);
  GameObject* window = Window(world, canvas, {880, 1060});
  SystemLabel(world, window, Row(40, 90), "Title", "Sign in to Thunk", 54, kSystemInk);
  SystemLabel(world, window, Row(130, 60), "Subtitle", "Your scores and progress go with your account.", 34,
              kSystemGrey);
  parts->name = Field(world, window, 220, "Name", "Name (3 to 20 letters, digits, _ or -)", kNameLimit, nullptr);
  engine::Text* typed = nullptr;
  parts->password = Field(world, window, 420, "Password", "Password (at least 8 characters)", kPasswordLimit, &typed);
  // The typed text stays in the field; the dots are drawn over it.
  typed->SetColor(Color(0, 0, 0, 0));
  // A child of the typed text that fills it, so the marks stand exactly where the hidden letters
  // are.
  parts->dots = SystemLabel(world, &typed->GetGameObject(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                            "Dots", "", 46, kSystemInk, TextAnchor::MiddleLeft);
  // Each change redraws the marks from the whole text, so deleting and pasting need no handling of
  // their own.
  parts->password->onValueChanged.Add(parts, &SignInParts::Mask);

  GameObject* row = SystemBox(world, window, Row(640, 110), "CreateAccount");
  // The clear image gives the row a surface for touches, while the box and the checkmark below opt
  // out of them; a tap on the box thus reaches the toggle on the row.
  row->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color(0, 0, 0, 0)});
  parts->create = row->AddComponent<engine::Toggle>();
  GameObject* box = SystemBox(world, row, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                           .sizeDelta = {80, 80}},
                              "CheckBox");
  box->AddComponent<engine::UiImage>(engine::UiImageDef{.color = kFieldColor, .raycastTarget = false});
  parts->check = SystemBox(world, box, {.sizeDelta = {52, 52}}, "Checkmark");
  parts->check->AddComponent<engine::UiImage>(engine::UiImageDef{.color = kSystemBlue, .raycastTarget = false});
  // Hidden by hand at the start, since Switched runs when the value changes and not when the
  // window opens.
  parts->check->SetActive(false);
  SystemLabel(world, row, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {60, 0}, .sizeDelta = {-120, 0}},
              "Label", "Create a new account", 42, kSystemInk, TextAnchor::MiddleLeft);
  parts->create->onValueChanged.Add(parts, &SignInParts::Switched);

  parts->message = SystemLabel(world, window, Row(770, 110), "Message", "", 36, Color(0.8f, 0.1f, 0.1f, 1));
  // The two buttons share the bottom edge, half the width each. The -2 makes each 438 wide in a
  // window of 880 and leaves a thin line between them.
  const engine::RectDef cancelRect = {.anchorMin = {0, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                      .sizeDelta = {-2, 150}};
  const engine::RectDef okRect = {.anchorMin = {0.5f, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {-2, 150}};
  parts->cancelButton = SystemButton(world, window, cancelRect, "Cancel", "Cancel", false);
  parts->ok = SystemButton(world, window, okRect, "Ok", "OK", true);
  parts->cancelButton->onClick.Add(parts, &SignInParts::Cancel);
  parts->ok->onClick.Add(parts, &SignInParts::Ok);
  return canvas;
}

bool SignInWindow::IsOpen(engine::World& world) { return Find<SignInParts>(world, kName) != nullptr; }

void SignInWindow::Close(engine::World& world) {
  if (SignInParts* parts = Find<SignInParts>(world, kName)) world.Destroy(&parts->GetGameObject());
}

void SignInWindow::SetMessage(engine::World& world, std::string_view text) {
  // Quietly does nothing once the window is gone, so an answer that comes after Cancel can still
  // be reported here.
  if (SignInParts* parts = Find<SignInParts>(world, kName)) parts->message->SetText(text);
}

// Empty both when the window is closed and when it has no message; IsOpen tells the two apart.
std::string SignInWindow::Message(engine::World& world) {
  SignInParts* parts = Find<SignInParts>(world, kName);
  return parts ? parts->message->GetText() : std::string();
}

engine::InputField* SignInWindow::NameField(engine::World& world) {
  SignInParts* parts = Find<SignInParts>(world, kName);
  return parts ? parts->name.Get() : nullptr;
}

engine::InputField* SignInWindow::PasswordField(engine::World& world) {
  SignInParts* parts = Find<SignInParts>(world, kName);
  return parts ? parts->password.Get() : nullptr;
}

engine::Toggle* SignInWindow::CreateSwitch(engine::World& world) {
  SignInParts* parts = Find<SignInParts>(world, kName);
  return parts ? parts->create.Get() : nullptr;
}

engine::Button* SignInWindow::OkButton(engine::World& world) {
  SignInParts* parts = Find<SignInParts>(world, kName);
  return parts ? parts->ok.Get() : nullptr;
}

engine::Button* SignInWindow::CancelButton(engine::World& world) {
  SignInParts* parts = Find<SignInParts>(world, kName);
  return parts ? parts->cancelButton.Get() : nullptr;
}

// Returns the row of marks and not the password: "abc" typed gives "***".
std::string SignInWindow::PasswordShown(engine::World& world) {
  SignInParts* parts = Find<SignInParts>(world, kName);
  return parts ? parts->dots->GetText() : std::string();
}

GameObject* BoardWindow::Open(engine::World& world, std::string_view title) {
  // Unlike the sign-in window, an open board is replaced, so rows of the previous leaderboard
  // cannot remain under the new title.
  if (BoardParts* open = Find<BoardParts>(world, kName)) world.Destroy(&open->GetGameObject());
  GameObject* canvas = SystemCanvas(world, kName);
  auto* parts = canvas->AddComponent<BoardParts>();
  GameObject* window = Window(world, canvas, {900, 1400});
  SystemLabel(world, window, Row(40, 100), "Title", title, 58, kSystemInk);
  for (int i = 0; i < kRows; ++i) {
    const std::string name = "Row" + std::to_string(i);
    // Name and score are two labels on the same strip, one aligned left and one right. Lines are
    // 80 high at steps of 88, so the tenth runs from 962 to 1042 and stays above the player's own
    // line at 1070; a larger kRows would need a new layout.
    parts->rows.emplace_back(SystemLabel(world, window, Row(170 + 88.0f * i, 80), name.c_str(), "", 42, kSystemInk,
                                         TextAnchor::MiddleLeft));
    parts->scores.emplace_back(SystemLabel(world, window, Row(170 + 88.0f * i, 80), (name + "Score").c_str(), "", 42,
                                           kSystemInk, TextAnchor::MiddleRight));
  }
  parts->own = SystemLabel(world, window, Row(1070, 90), "Own", "", 44, kSystemBlue, TextAnchor::MiddleLeft);
  // Lies across the middle of the rows, which is why Show empties it as soon as there are rows to
  // see.
  parts->message = SystemLabel(world, window, Row(500, 120), "Message", "Loading...", 42, kSystemGrey);
  parts->close = SystemButton(world, window, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {-2, 150}},
                              "Close", "Close", true);
  parts->close->onClick.Add(parts, &BoardParts::Close);
  return canvas;
}

bool BoardWindow::IsOpen(engine::World& world) { return Find<BoardParts>(world, kName) != nullptr; }

void BoardWindow::Show(engine::World& world, const std::vector<std::string>& rows, std::string_view own) {
  BoardParts* parts = Find<BoardParts>(world, kName);
  if (!parts) return;
  // "rank. name  score": the score goes to the right edge.
  for (size_t i = 0; i < parts->rows.size(); ++i) {
    // Goes through the labels, not the input: lines past kRows are left out, and labels without a
    // line are emptied so that nothing stays from an earlier Show.
    const std::string row = i < rows.size() ? rows[i] : std::string();
    // Searches from the end because a name may itself hold two spaces. "3. Ann  1200" splits into
    // "3. Ann" and "1200"; a line without a double space goes whole to the left and its score
    // stays empty.
    const size_t gap = row.rfind("  ");
    parts->rows[i]->SetText(gap == std::string::npos ? row : row.substr(0, gap));
    parts->scores[i]->SetText(gap == std::string::npos ? std::string() : row.substr(gap + 2));
  }
  parts->own->SetText(own);
  parts->message->SetText(rows.empty() ? "No scores yet." : "");
}

void BoardWindow::SetMessage(engine::World& world, std::string_view text) {
  if (BoardParts* parts = Find<BoardParts>(world, kName)) parts->message->SetText(text);
}

// Reads the labels back and joins them with the two spaces Show split at, so "3. Ann" and "1200"
// give "3. Ann  1200" again. Unused lines are skipped, and a closed window gives an empty list.
std::vector<std::string> BoardWindow::Rows(engine::World& world) {
  std::vector<std::string> rows;
  if (BoardParts* parts = Find<BoardParts>(world, kName))
    for (size_t i = 0; i < parts->rows.size(); ++i)
      if (!parts->rows[i]->GetText().empty())
        rows.push_back(parts->rows[i]->GetText() +
                       (parts->scores[i]->GetText().empty() ? "" : "  " + parts->scores[i]->GetText()));
  return rows;
}

std::string BoardWindow::Own(engine::World& world) {
  BoardParts* parts = Find<BoardParts>(world, kName);
  return parts ? parts->own->GetText() : std::string();
}

engine::Button* BoardWindow::CloseButton(engine::World& world) {
  BoardParts* parts = Find<BoardParts>(world, kName);
  return parts ? parts->close.Get() : nullptr;
}

}  // namespace thunk::platform
