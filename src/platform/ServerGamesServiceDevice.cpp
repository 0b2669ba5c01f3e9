/*
 * Runs a games service over HTTP: sign-in, scores, achievements and the windows that show them. A
 * request becomes an entry in calls_ under an id of its own; Pump, which must be called again and
 * again, polls the HTTP device, settles the finished calls and passes them to Answered, which acts
 * by kind. PollReport and PollAchievements read only that stored state, so an HTTP answer shows
 * after a Pump. session_ holds the token sent with requests, signIn_ the outcome of the current
 * sign-in.
 */
#include "platform/ServerGamesServiceDevice.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "platform/GamesServiceWindows.h"
#include "platform/Platform.h"

namespace thunk::platform {

namespace {

using nlohmann::json;

json Body(const HttpAnswer& answer) {
  if (answer.state != HttpAnswer::State::Answered) return json();
  // Parsing is told not to throw; bad text gives a discarded value, which is no object and so ends
  // as null, like a body such as [1].
  auto body = json::parse(answer.body, nullptr, false);
  return body.is_object() ? body : json();
}

// A 500 with {"error": "busy"} gives "the server answered 500: busy"; without a text under "error"
// the message ends after the number.
std::string Reason(const HttpAnswer& answer) {
  switch (answer.state) {
    case HttpAnswer::State::Answered: {
      const json body = Body(answer);
      const auto error = body.is_object() ? body.find("error") : body.end();
      return "the server answered " + std::to_string(answer.status) +
             (error != body.end() && error->is_string() ? ": " + error->get<std::string>() : "");
    }
    case HttpAnswer::State::TimedOut: return "the server did not answer in time";
    case HttpAnswer::State::TooLarge: return "the server's answer is too large";
    default: return "no connection to the server";
  }
}

// What the sign-in window says to an answer that did not sign in.
std::string WindowMessage(const HttpAnswer& answer, bool create) {
  if (answer.state != HttpAnswer::State::Answered) return "No connection to the server. Try again later.";
  switch (answer.status) {
    case 401: return "Wrong name or password.";
    case 409: return "That name is taken. Pick another one.";
    case 429: return "Too many failed sign-ins. Try again in 15 minutes.";
    case 400:
      return create ? "Names are 3 to 20 letters, digits, _ or -; passwords at least 8 characters."
                    : "Enter your name and password.";
    default: return "The server cannot sign you in now. Try again later.";
  }
}

std::string BoardTitle(const std::string& board) {
  std::string title = board;
  // The cast matters: toupper is undefined for a negative char. "weekly" becomes "Weekly".
  if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  return title;
}

}  // namespace

// platform_ must still be alive here. http is 0 for calls already settled or never sent, which
// have nothing to forget.
ServerGamesServiceDevice::~ServerGamesServiceDevice() {
  for (auto& [id, call] : calls_)
    if (call.http) platform_.Http().Forget(call.http);
}

// Returns the call's own id, not the HTTP request's, so a caller gets one even when nothing can be
// sent.
int ServerGamesServiceDevice::Send(Kind kind, HttpRequest request, bool withSession) {
  const int id = ++lastCall_;
  Call& call = calls_[id];
  call.kind = kind;
  if (platform_.online.server.empty()) {
    call.progress = Progress::Failed;
    // Pump skips calls without an HTTP request, so Answered would not run for this one and the
    // sign-in would stay Pending.
    if (kind == Kind::Session || kind == Kind::SignIn) FailSignIn("no server is set");
    return id;
  }
  request.headers.emplace_back("X-Bundle-Id", platform_.online.bundleId);
  if (withSession && session_) request.headers.emplace_back("Authorization", "Bearer " + session_->token);
  request.timeoutMs = 15000;
  request.maxBodyBytes = 64 * 1024;
  call.http = platform_.Http().Send(request);
  return id;
}

void ServerGamesServiceDevice::SignIn(bool interactive) {
  // One sign-in at a time: a call made while one is Pending is ignored, whether interactive or
  // not.
  if (signIn_.progress == Progress::Pending) return;
  // Must come before the failures below, as FailSignIn changes a Pending sign-in only.
  signIn_ = {Progress::Pending, ""};
  if (interactive) {
    engine::World* world = engine::World::Current();
    if (!world) return FailSignIn("no window can be opened");
    // Nothing is sent yet: the request goes out from Submit, once the player has filled in the
    // window.
    SignInWindow::Open(
        *world, [this](const std::string& name, const std::string& password, bool create) { Submit(name, password, create); },
        [this] { Cancel(); });
    return;
  }
  session_ = GamesSession::Load();
  if (!session_) return FailSignIn("no stored session");
  // session_ is set just above, so the stored token goes along for the server to check.
  Send(Kind::Session, {.method = HttpRequest::Method::Get, .url = platform_.online.Endpoint("/games/session")}, true);
}

void ServerGamesServiceDevice::Submit(const std::string& name, const std::string& password, bool create) {
  for (const auto& [id, call] : calls_)
    if (call.kind == Kind::SignIn && call.progress == Progress::Pending) return;  // one at a time
  if (engine::World* world = engine::World::Current()) SignInWindow::SetMessage(*world, "Signing in...");
  const int id = Send(Kind::SignIn,
                      {.method = HttpRequest::Method::PostJson,
                       .url = platform_.online.Endpoint(create ? "/games/account" : "/games/signin"),
                       .json = json{{"name", name}, {"password", password}}.dump()},
                      false);
  // Kept until the answer comes, because a 400 is worded differently for a new account and for a
  // sign-in.
  creating_[id] = create;
}

void ServerGamesServiceDevice::Cancel() { FailSignIn("the sign-in was cancelled"); }

void ServerGamesServiceDevice::FailSignIn(const std::string& reason) {
  // The first outcome stands: a cancel that comes after Done or Failed changes nothing.
  if (signIn_.progress == Progress::Pending) signIn_ = {Progress::Failed, reason};
}

void ServerGamesServiceDevice::SignedInAs(const HttpAnswer& answer) {
  const json body = Body(answer);
  // Player and token are required as texts. A missing key yields null from value(), which fails
  // the type test without throwing.
  if (!body.is_object() || !body.value("player", json()).is_string() || !body.value("token", json()).is_string()) {
    engine::Log::Error("Games service: the sign-in answer does not read");
    return FailSignIn("the server's answer does not read");
  }
  // Name and expires may be missing or of another type; they then become "" and 0.
  GamesSession session{.player = body["player"].get<std::string>(),
                       .name = body.value("name", json()).is_string() ? body["name"].get<std::string>() : "",
                       .token = body["token"].get<std::string>(),
                       .expires = body.value("expires", json()).is_number_integer() ? body["expires"].get<int64_t>() : 0};
  // Stored so that a later sign-in without a window can load it.
  session.Store();
  session_ = session;
  signIn_ = {Progress::Done, session.player};
}

int ServerGamesServiceDevice::ReportScore(const std::string& leaderboard, int64_t score) {
  return Send(Kind::Score,
              {.method = HttpRequest::Method::PostJson,
               .url = platform_.online.Endpoint("/games/score"),
               .json = json{{"board", leaderboard}, {"score", score}}.dump()},
              true);
}

int ServerGamesServiceDevice::ReportAchievement(const std::string& achievement, double percentCompleted) {
  // The server keeps completed achievements only.
  if (percentCompleted < 100) {
    // Nothing is sent, yet the report gets an id that PollReport can answer: 99.5 percent is
    // Failed at once, 100 goes to the server.
    const int id = ++lastCall_;
    calls_[id] = {Kind::Achievement, 0, Progress::Failed};
    return id;
  }
  return Send(Kind::Achievement,
              {.method = HttpRequest::Method::PostJson,
               .url = platform_.online.Endpoint("/games/achievements"),
               .json = json{{"id", achievement}}.dump()},
              true);
}

Progress ServerGamesServiceDevice::PollReport(int report) {
  const auto it = calls_.find(report);
  if (it == calls_.end()) return Progress::Failed;
  const Progress progress = it->second.progress;
  // A final outcome is told once: the entry goes, so a second poll of the same id gives Failed, as
  // for an unknown id.
  if (progress != Progress::Pending) calls_.erase(it);
  return progress;
}

void ServerGamesServiceDevice::LoadAchievements() {
  // Only the latest load is polled; its id replaces the former one.
  achievementsCall_ =
      Send(Kind::Achievements, {.method = HttpRequest::Method::Get, .url = platform_.online.Endpoint("/games/achievements")},
           true);
}

Progress ServerGamesServiceDevice::PollAchievements(std::vector<GameAchievement>& out) {
  const auto it = calls_.find(achievementsCall_);
  if (it == calls_.end()) return Progress::Failed;
  // Unlike a report, the entry stays, so a finished load can be polled again. The caller's list is
  // left alone unless the load is Done.
  if (it->second.progress == Progress::Done) out = achievements_;
  return it->second.progress;
}

void ServerGamesServiceDevice::ShowLeaderboard(const std::string& leaderboard) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  // The window opens at once with its title; the rows follow when Pump has sent the request and
  // its answer is in.
  BoardWindow::Open(*world, BoardTitle(leaderboard));
  // Asked once the scores reported before it are in, so the board shows them.
  pendingBoard_ = leaderboard;
}

void ServerGamesServiceDevice::ShowAchievements() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  BoardWindow::Open(*world, "Achievements");
  // A kind of its own, so the answer fills the window and leaves achievements_ and the polled load
  // untouched.
  Send(Kind::AchievementScreen,
       {.method = HttpRequest::Method::Get, .url = platform_.online.Endpoint("/games/achievements")}, true);
}

void ServerGamesServiceDevice::Pump() {
  // Runs before the polling below, so a score settled in this pump lets the board go out in the
  // next one. A failed score no longer holds it back either.
  if (pendingBoard_ && std::none_of(calls_.begin(), calls_.end(), [](const auto& entry) {
        return entry.second.kind == Kind::Score && entry.second.progress == Progress::Pending;
      })) {
    Send(Kind::Board,
         {.method = HttpRequest::Method::Get,
          .url = platform_.online.Endpoint("/games/leaderboard?board=" + FormEncode({{"", *pendingBoard_}}).substr(1))},
         true);
    pendingBoard_.reset();
  }
  for (auto& [id, call] : calls_) {
    if (call.progress != Progress::Pending || !call.http) continue;
    const HttpAnswer answer = platform_.Http().Poll(call.http);
    if (answer.state == HttpAnswer::State::Pending) continue;
    platform_.Http().Forget(call.http);
    // Marks the call as having no request, so neither the next pump nor the destructor uses the
    // forgotten id.
    call.http = 0;
    // The whole 2xx range succeeds: 204 / 100 is 2, while 302 / 100 is 3 and fails.
    call.progress = answer.state == HttpAnswer::State::Answered && answer.status / 100 == 2 ? Progress::Done
                                                                                             : Progress::Failed;
    // Progress is set first because Answered reads it, and may turn Done into Failed.
    Answered(id, call, answer);
  }
  // Sign-in calls are read here only.
  std::erase_if(calls_, [](const auto& entry) {
    return entry.second.progress != Progress::Pending &&
           (entry.second.kind == Kind::Session || entry.second.kind == Kind::SignIn ||
            entry.second.kind == Kind::Board || entry.second.kind == Kind::AchievementScreen);
  });
}

void ServerGamesServiceDevice::Answered(int id, Call& call, const HttpAnswer& answer) {
  engine::World* world = engine::World::Current();
  const bool done = call.progress == Progress::Done;
  // A 401 to a window sign-in means a wrong name or password and says nothing about the session
  // held, so that kind is left out.
  if (answer.state == HttpAnswer::State::Answered && answer.status == 401 && call.kind != Kind::SignIn && session_) {
    // The server no longer knows the session: forget it.
    GamesSession::Clear();
    session_.reset();
  }
  switch (call.kind) {
    case Kind::Session:
      if (done) {
        // The player comes from the session that was sent; the answer's body is not read.
        signIn_ = {Progress::Done, session_ ? session_->player : std::string()};
      } else {
        // Any other failure, such as a timeout, drops only the copy in memory; the stored session
        // stays for a later try.
        if (answer.state != HttpAnswer::State::Answered || answer.status != 401) session_.reset();
        FailSignIn(answer.state == HttpAnswer::State::Answered && answer.status == 401 ? "the stored session was refused"
                                                                                        : Reason(answer));
      }
      break;
    case Kind::SignIn: {
      const bool create = creating_[id];
      creating_.erase(id);
      if (done) {
        SignedInAs(answer);
        if (world) SignInWindow::Close(*world);
        if (signIn_.progress != Progress::Done && world) SignInWindow::SetMessage(*world, "The server's answer does not read.");
      } else if (world) {
        // signIn_ stays Pending and the window stays open, so the player can correct the entry and
        // submit again.
        SignInWindow::SetMessage(*world, WindowMessage(answer, create));
      }
      break;
    }
    case Kind::Achievements: {
      achievements_.clear();
      const json body = Body(answer);
      if (done && body.value("achievements", json()).is_array()) {
        // Entries that are not texts are skipped; a listed id counts as completed, hence true and
        // 100.
        for (const json& achievement : body["achievements"])
          if (achievement.is_string()) achievements_.push_back({achievement.get<std::string>(), true, 100});
      } else {
        // A 2xx answer without the list, such as {}, is no success, so the Done set by Pump is
        // taken back.
        call.progress = Progress::Failed;
      }
      break;
    }
    case Kind::Board: {
      if (!world) break;
      const json body = Body(answer);
      if (!done || !body.value("top", json()).is_array()) {
        BoardWindow::SetMessage(*world, answer.status == 401 ? "Sign in to see the board." : "The board cannot be loaded now.");
        break;
      }
      std::vector<std::string> rows;
      // {"rank": 1, "name": "kit", "score": 250} becomes "1. kit  250"; missing fields show as 0
      // or an empty name.
      for (const json& row : body["top"])
        if (row.is_object())
          rows.push_back(std::to_string(row.value("rank", 0)) + ". " + row.value("name", std::string()) + "  " +
                         std::to_string(row.value("score", int64_t{0})));
      // Rank 12, players 340 and score 900 give "You: #12 of 340, best 900". A rank that is
      // missing or null means the player has no score here.
      const std::string own = body.value("rank", json()).is_number_integer()
                                  ? "You: #" + std::to_string(body["rank"].get<int64_t>()) + " of " +
                                        std::to_string(body.value("players", 0)) + ", best " +
                                        std::to_string(body.value("score", int64_t{0}))
                                  : "You have no score on this board yet.";
      BoardWindow::Show(*world, rows, own);
      break;
    }
    case Kind::AchievementScreen: {
      if (!world) break;
      const json body = Body(answer);
      if (!done || !body.value("achievements", json()).is_array()) {
        BoardWindow::SetMessage(*world, "The achievements cannot be loaded now.");
        break;
      }
      std::vector<std::string> rows;
      for (const json& achievement : body["achievements"])
        if (achievement.is_string() && rows.size() < BoardWindow::kRows) rows.push_back(achievement.get<std::string>());
      // The count is that of the whole list, so it can exceed the rows shown, which stop at kRows.
      BoardWindow::Show(*world, rows, std::to_string(body["achievements"].size()) + " unlocked");
      break;
    }
    // Nothing to do: the progress set by Pump is the whole result, and PollReport hands it out.
    case Kind::Score:
    case Kind::Achievement: break;
  }
}

}  // namespace thunk::platform
