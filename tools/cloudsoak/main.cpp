// cloudsoak: the cloud save's reliability run against our server.
//   Load: N concurrent clients each register, save S states that carry a checksum, then load;
//   a loaded state other than the client's last acknowledged one is lost, a state whose
//   checksum does not match its fields is torn. Prints p50 and p99 of the save latency.
//   Kills: one client streams saves while the server is killed (SIGKILL) and restarted K
//   times; after each restart the stored state must be the last acknowledged one (or the
//   save in flight), and the database must open clean.
// The tool starts the server itself (on a free port, with the rate limits opened up), with
// its database in a fresh folder, or the --db given (a PostgreSQL URL for that backend).
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/records/CloudSave.h"

namespace {

struct Options {
  std::string serverBin;
  std::string db;  // empty: a SQLite file in a fresh folder
  int clients = 100;
  int saves = 50;
  int kills = 20;
};

// The server as a child process.
class Server {
 public:
  Server(const Options& o, const std::string& db) : options_(o), db_(db) {}
  ~Server() { Kill(); }
  bool Start() {
    int out[2];
    if (pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      // The server's request log would drown the report.
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      std::vector<std::string> args = {options_.serverBin, "--port", "0", "--db", db_, "--rate", "1000000",
                                       "--burst", "1000000", "--workers", "32"};
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const size_t colon = line.rfind(':');
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) return false;
    port_ = std::atoi(line.c_str() + colon + 1);
    return true;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  int Port() const { return port_; }

 private:
  const Options& options_;
  std::string db_;
  int pid_ = -1;
  int port_ = 0;
};

// A state whose fields tell who saved it and which save it was, with their checksum.
thunk::CloudSave State(int client, int sequence) {
  thunk::CloudSave s;
  s.coins = sequence;
  s.endlessTotalObjects = client;
  s.throws = static_cast<int>((static_cast<uint32_t>(client) * 2654435761u ^ static_cast<uint32_t>(sequence) * 40503u) &
                              0x7fffffff);
  s.allWeapons = {2 + sequence % 100};
  s.saveTimeString = "client " + std::to_string(client) + " save " + std::to_string(sequence);
  return s;
}
bool Whole(const thunk::CloudSave& s) {
  const thunk::CloudSave expected = State(s.endlessTotalObjects, s.coins);
  return s.throws == expected.throws && s.allWeapons == expected.allWeapons && s.saveTimeString == expected.saveTimeString;
}

struct Profile {
  std::string id, secret;
  int64_t timestamp = 0;
};

// One POST of the protocol; the answer's JSON, or nothing on a failure.
std::optional<nlohmann::json> Post(httplib::Client& http, const std::string& path, const Profile& p,
                                   const httplib::Params& extra = {}) {
  httplib::Params form = {{"id", p.id}, {"login", ""}, {"idfa", ""}, {"bundleId", "net.thunk.game"}};
  form.insert(extra.begin(), extra.end());
  httplib::Headers headers;
  if (!p.secret.empty()) headers.emplace("Authorization", "Bearer " + p.secret);
  auto res = http.Post(path, headers, form);
  if (!res || res->status != 200) return std::nullopt;
  auto json = nlohmann::json::parse(res->body, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  return json;
}

std::optional<Profile> Register(httplib::Client& http) {
  auto answer = Post(http, "/load", {});
  if (!answer || answer->value("status", -1) != 0) return std::nullopt;
  return Profile{answer->value("id", ""), answer->value("secret", ""), answer->value("timestamp", int64_t{0})};
}

enum class Saved { Yes, Denied, Failed };
Saved Save(httplib::Client& http, Profile& p, const thunk::CloudSave& state) {
  auto answer = Post(http, "/save", p, {{"state", thunk::CloudSaveJson(state)}, {"timestamp", std::to_string(p.timestamp)}});
  if (!answer) return Saved::Failed;
  if (answer->value("status", -1) == 6) return Saved::Denied;
  if (answer->value("status", -1) != 2) return Saved::Failed;
  p.timestamp = answer->value("timestamp", int64_t{0});
  return Saved::Yes;
}

// The stored state, or nothing.
std::optional<thunk::CloudSave> Load(httplib::Client& http, Profile& p) {
  auto answer = Post(http, "/load", p);
  if (!answer || answer->value("status", -1) != 1) return std::nullopt;
  p.timestamp = answer->value("timestamp", int64_t{0});
  return thunk::DecodeCloudSave(answer->value("state", ""), {});
}

double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size())))];
}

int LoadRun(const Options& o, const std::string& db) {
  Server server(o, db);
  if (!server.Start()) return std::fprintf(stderr, "cloudsoak: the server did not start\n"), 2;
  std::mutex mutex;
  std::vector<double> latencies;
  std::atomic<int> lost = 0, torn = 0, failed = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < o.clients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client http("127.0.0.1", server.Port());
      http.set_read_timeout(30, 0);
      auto profile = Register(http);
      if (!profile) return void(++failed);
      int acknowledged = 0;
      std::vector<double> mine;
      for (int s = 1; s <= o.saves; ++s) {
        const auto start = std::chrono::steady_clock::now();
        const Saved saved = Save(http, *profile, State(c, s));
        mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (saved != Saved::Yes) return void(++failed);
        acknowledged = s;
      }
      const auto loaded = Load(http, *profile);
      if (!loaded) return void(++failed);
      if (!Whole(*loaded)) ++torn;
      else if (loaded->endlessTotalObjects != c || loaded->coins != acknowledged) ++lost;
      std::lock_guard lock(mutex);
      latencies.insert(latencies.end(), mine.begin(), mine.end());
    });
  }
  for (std::thread& t : clients) t.join();
  std::printf("load: %d clients x %d saves: lost %d torn %d failed %d; save latency p50 %.2f ms p99 %.2f ms\n",
              o.clients, o.saves, lost.load(), torn.load(), failed.load(), Percentile(latencies, 0.5),
              Percentile(latencies, 0.99));
  return lost == 0 && torn == 0 && failed == 0 ? 0 : 1;
}

bool OpensClean(const std::string& db) {
  if (db.rfind("postgres", 0) == 0) return true;  // the server's own start is the check there
  sqlite3* handle = nullptr;
  bool ok = sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  sqlite3_stmt* check = nullptr;
  ok = ok && sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
       sqlite3_step(check) == SQLITE_ROW &&
       std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  sqlite3_close(handle);
  return ok;
}

int KillRun(const Options& o, const std::string& db) {
  std::mt19937 random(20240601);
  Profile profile;
  std::atomic<int> acknowledged = 0, sequence = 0;
  int faults = 0;
  for (int k = 0; k < o.kills; ++k) {
    Server server(o, db);
    if (!server.Start()) return std::fprintf(stderr, "cloudsoak: the server did not start after kill %d\n", k), 2;
    httplib::Client http("127.0.0.1", server.Port());
    http.set_read_timeout(5, 0);
    if (profile.id.empty()) {
      auto registered = Register(http);
      if (!registered) return std::fprintf(stderr, "cloudsoak: no registration\n"), 2;
      profile = *registered;
      // A first state, so every later load finds one.
      if (Save(http, profile, State(0, 1)) != Saved::Yes) return std::fprintf(stderr, "cloudsoak: no first save\n"), 2;
      acknowledged = 1;
      sequence = 1;
    } else {
      // After the restart: every acknowledged save is there; the one in flight may be too.
      const auto loaded = Load(http, profile);
      const bool kept = loaded && Whole(*loaded) && (loaded->coins == acknowledged || loaded->coins == sequence);
      if (!kept || !OpensClean(db)) {
        ++faults;
        std::printf("kill %d: stored save %d, acknowledged %d, in flight %d%s\n", k, loaded ? loaded->coins : -1,
                    acknowledged.load(), sequence.load(), OpensClean(db) ? "" : ", the database is not clean");
      }
      if (loaded) {
        acknowledged = loaded->coins;
        sequence = loaded->coins;
      }
    }
    // Saves stream from a thread while this one picks the moment of the kill.
    std::atomic<bool> stop = false;
    std::thread stream([&] {
      httplib::Client streamer("127.0.0.1", server.Port());
      streamer.set_read_timeout(5, 0);
      while (!stop) {
        sequence = acknowledged + 1;
        if (Save(streamer, profile, State(0, sequence.load())) != Saved::Yes) break;
        acknowledged = sequence.load();
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 180));
    server.Kill();
    stop = true;
    stream.join();
  }
  Server last(o, db);
  if (!last.Start()) return 2;
  httplib::Client http("127.0.0.1", last.Port());
  const auto loaded = Load(http, profile);
  if (!loaded || !Whole(*loaded) || (loaded->coins != acknowledged && loaded->coins != sequence) || !OpensClean(db))
    ++faults;
  std::printf("kills: %d kills during a stream of saves, %d saves acknowledged: %d lost or unclean\n", o.kills,
              acknowledged.load(), faults);
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--server-bin") o.serverBin = value;
    else if (arg == "--db") o.db = value;
    else if (arg == "--clients") o.clients = std::atoi(value.c_str());
    else if (arg == "--saves") o.saves = std::atoi(value.c_str());
    else if (arg == "--kills") o.kills = std::atoi(value.c_str());
    else return std::fprintf(stderr, "cloudsoak: unknown option %s\n", arg.c_str()), 2;
  }
  if (o.serverBin.empty())
    return std::fputs("usage: cloudsoak --server-bin PATH [--db URL] [--clients N] [--saves N] [--kills N]\n", stderr), 2;
  std::signal(SIGPIPE, SIG_IGN);
  const auto folder = std::filesystem::temp_directory_path() / ("cloudsoak-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string loadDb = o.db.empty() ? (folder / "load.sqlite").string() : o.db;
  const std::string killDb = o.db.empty() ? (folder / "kills.sqlite").string() : o.db;
  const int load = LoadRun(o, loadDb);
  const int kills = KillRun(o, killDb);
  std::filesystem::remove_all(folder);
  return load != 0 ? load : kills;
}
