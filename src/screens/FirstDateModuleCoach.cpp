// The coach: its pose, the line of each state typed into the bubble, the closing pause that
// moves the onboarding on, and the tap that cuts a line short.
#include "core/LocalizationManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/text/Utf8.h"
#include "screens/FirstDateModule.h"

namespace thunk {
namespace {

// Characters of a line, as the bubble shows them (code points).
size_t Characters(std::string_view text) {
  size_t count = 0;
  // Next moves i past one whole code point, so the loop header only counts. A two-byte letter such
  // as é adds 1, not 2.
  for (size_t i = 0; i < text.size(); ++count) engine::Utf8::Next(text, i);
  return count;
}

}  // namespace

void FirstDateModule::SetGirlPose(FirstDateGirlPose pose) {
  // The order must match FirstDateGirlPose, because the pose's number is the index. None is 4,
  // outside the array, so it hides all four and shows nothing.
  engine::GameObject* poses[] = {girlHiGo.Get(), girlYesGo.Get(), girlTalkGo.Get(), girlLookGo.Get()};
  for (engine::GameObject* object : poses)
    if (object) object->SetActive(false);
  const int index = static_cast<int>(pose);
  if (index >= 0 && index < 4 && poses[index]) poses[index]->SetActive(true);
}

// The index is the position of the line that Reaction drew, so the poses are tied to the order of
// the reaction lists in the texts asset. Positions past 3 fall back to Hi.
FirstDateGirlPose FirstDateModule::GetGirlsPoseByIndex(int index, bool success) {
  using P = FirstDateGirlPose;
  if (success) {
    if (index >= 0 && index <= 2) return P::Yes;
    return index == 3 ? P::Look : P::Hi;
  }
  if (index == 0 || index == 3) return P::Talk;
  return index == 1 || index == 2 ? P::Look : P::Hi;
}

void FirstDateModule::SetNextText() {
  struct Line {
    FirstDateState state;
    std::string FirstDateTexts::*text;
    FirstDateGirlPose pose;
    bool pause;
  };
  using S = FirstDateState;
  using P = FirstDateGirlPose;
  using T = FirstDateTexts;
  // A row with pause set moves the onboarding on by itself through TextTypeComplete. A row without
  // it stays until something else, such as a swipe, changes the state.
  static const Line lines[] = {
      {S::Greeting, &T::greetingText, P::Hi, true},
      {S::ThrowKnife, &T::throwKnifeText, P::Look, false},
      {S::PrepareComboFreeGame, &T::prepareComboFreeGame, P::Look, false},
      {S::ComboFreeGameSuccess, &T::comboFreeGameSuccess, P::Yes, true},
      {S::Congrats, &T::congrats, P::Look, true},
      {S::ShopGotNewKnife, &T::gotNewKnife, P::Yes, true},
      {S::ComboPrepareGoldRushGame, &T::prepareGoldRushGame, P::Look, false},
      {S::ComboGoldRushCongrats, &T::goldRushCongrats, P::Yes, true},
      {S::GoldRushIdea, &T::goldRushIdea, P::Look, true},
      {S::ArcadeFreeGame, &T::arcadeWelcome, P::Talk, true},
      {S::ArcadePrepare, &T::arcadePrepare, P::Yes, true},
      {S::ArcadeStartGame, &T::arcadeTryGame, P::Look, false},
      {S::ArcadeFinished, &T::arcadeFinished, P::Yes, true},
      {S::ArcadeFinishedCollect, &T::arcadeFinishedCollect, P::Talk, true},
      {S::ArcadeFinishedBye, &T::arcadeFinishedBye, P::Yes, true},
      {S::Prize, &T::prize, P::Yes, false},
      {S::DailyQuests, &T::dailyQuests, P::Look, false},
  };
  for (const Line& line : lines) {
    // A state with no row leaves both the pose and the bubble as they are.
    if (line.state != state_) continue;
    SetGirlPose(line.pose);
    TypeNewText(firstDateTexts.*line.text, line.pause);
    return;
  }
}

void FirstDateModule::TypeNewText(const std::string& key, bool needPause) {
  std::string text = LocalizationManager::GetTextByKey(key);
  if (engine::Text* bubble = bubbleText.Get()) bubble->SetText("");
  // The line still being typed is stopped first, or its task would later put its own text over the
  // new one.
  StopTask(typingTask_);
  typingTask_ = StartTask(BuildTextByTypeWritter(std::move(text), needPause));
}

engine::Task FirstDateModule::BuildTextByTypeWritter(std::string text, bool needPause) {
  co_await engine::WaitForSeconds(waitBuildTextStartPauseValue);
  if (engine::Text* bubble = bubbleText.Get()) bubble->SetText(text);
  // Only a line with a closing pause can be cut short, since a tap on it advances the state.
  allowSkip = needPause;
  // The whole text is set at once, and this wait stands for the time the letters take to appear.
  // With the default delay of 0.03 a line of 40 characters waits 1.2 seconds.
  co_await engine::WaitForSeconds(waitBuildTextPauseValue * static_cast<float>(Characters(text)));
  typingTask_ = {};
  if (needPause) pauseTask_ = StartTask(AfterTextTypePause());
}

engine::Task FirstDateModule::AfterTextTypePause() {
  co_await engine::WaitForSeconds(waitTypeTextValue);
  // The handle is cleared before the state moves, so ClosingPause is already false when the next
  // state's entry runs.
  pauseTask_ = {};
  TextTypeComplete();
}

void FirstDateModule::ButtonSkipBubble() {
  if (!allowSkip) return;
  // A tap during typing skips the closing pause as well: it goes straight to TextTypeComplete, as
  // the end of the pause would have done.
  if (typingTask_.IsRunning()) {
    StopTask(typingTask_);
    typingTask_ = {};
    TextTypeComplete();
  } else if (pauseTask_.IsRunning()) {
    StopTask(pauseTask_);
    pauseTask_ = {};
    TextTypeComplete();
  }
}

void FirstDateModule::TextTypeComplete() {
  using S = FirstDateState;
  // The step depends on the state at this moment, not on the line that was typed, so a state that
  // is not listed ignores the call.
  switch (state_) {
    case S::Greeting: MoveTo(S::AutoThrow); break;
    case S::ComboFreeGameSuccess: MoveTo(type == FirstDateType::Full ? S::Congrats : S::Skip); break;
    case S::Congrats: MoveTo(S::NewKnife); break;
    case S::ShopGotNewKnife: MoveTo(S::PlayWithNewKnife); break;
    case S::ComboGoldRushCongrats: MoveTo(S::GoldRushIdea); break;
    case S::GoldRushIdea: MoveTo(S::GoToModes); break;
    case S::ArcadeFreeGame: MoveTo(S::ArcadePrepare); break;
    case S::ArcadePrepare: MoveTo(S::ArcadeStartGame); break;
    case S::ArcadeFinished: MoveTo(S::ArcadeFinishedCollect); break;
    case S::ArcadeFinishedCollect: MoveTo(S::ArcadeFinishedBye); break;
    case S::ArcadeFinishedBye: MoveTo(S::ArcadeEnd); break;
    default: break;
  }
}

}  // namespace thunk
