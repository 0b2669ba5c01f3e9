/*
 * Assembles the HTTP server: Bind reads the remote values, registers the routes and opens the
 * socket, and Listen then serves on it, so Bind has to succeed first. A request passes the rate
 * limit and the app check before its handler runs. The event handlers use the storage directly,
 * while the games, cloud and push services add their own routes. Handlers run on worker threads
 * and share storage_ and remoteValues_; the latter is written only in Bind.
 */
#include "Server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CloudService.h"
#include "GamesService.h"
#include "PushService.h"
#include "JsonAnswer.h"
#include "RateLimiter.h"
#include "ServerLog.h"

namespace thunk::server {

namespace {

// UTC keeps the day independent of the host's time zone. gmtime_r fills a local struct, which
// matters because several workers may call this at once.
std::string UtcDay() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
  return day;
}

// The lines of a JSON-lines body; each must be an object. Empty when the body is bad.
std::optional<std::vector<std::string>> EventLines(const std::string& body) {
  std::vector<std::string> lines;
  std::istringstream in(body);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    // One bad line refuses the whole body, so none of it reaches the storage. Blank lines were
    // skipped above, so an empty body yields an empty list and not nullopt.
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    lines.push_back(line);
  }
  return lines;
}

// The endpoints only the allowed apps may call.
bool AppEndpoint(const std::string& path) {
  // rfind at position 0 is a prefix test: /events also covers /events/forget, while /healthcheck/
  // matches no prefix and needs no bundle header.
  for (const char* prefix : {"/config", "/events", "/games/", "/push/"})
    if (path.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

bool ValidInstallId(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

Server::Server(ServerOptions options, std::unique_ptr<Storage> storage)
    : options_(std::move(options)), storage_(std::move(storage)) {
  // Both kinds of server sit behind the base type. A certificate or key that can't be loaded shows
  // up in Bind, through is_valid.
  if (!options_.cert.empty())
    http_ = std::make_unique<httplib::SSLServer>(options_.cert.c_str(), options_.key.c_str());
  else
    http_ = std::make_unique<httplib::Server>();
}

Server::~Server() = default;

void Server::Routes() {
  httplib::Server& s = *http_;
  const int workers = options_.workers;
  s.new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<size_t>(workers)); };
  s.set_payload_max_length(kMaxBody);
  s.set_read_timeout(10, 0);
  s.set_write_timeout(10, 0);
  s.set_keep_alive_max_count(100);
  s.set_keep_alive_timeout(2);
  // Kept so Bind can widen the accept queue the library opens with room for 5.
  s.set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    listenSocket_ = sock;
  });

  // The handler is stored as a std::function and has to be copyable, which a RateLimiter with its
  // mutex is not. Capturing shared pointers solves that and keeps both objects alive after Routes
  // returns.
  auto limiter = std::make_shared<RateLimiter>(options_.ratePerSecond, options_.rateBurst);
  auto allowed = std::make_shared<std::vector<std::string>>(options_.bundleIds);
  s.set_pre_routing_handler([limiter, allowed](const httplib::Request& req, httplib::Response& res) {
    // The limiter comes first, so requests refused for their bundle id use up the address's tokens
    // too.
    if (!limiter->Allow(req.remote_addr)) {
      Error(res, 429, "too many requests");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (AppEndpoint(req.path)) {
      const std::string bundle = req.get_header_value("X-Bundle-Id");
      if (std::find(allowed->begin(), allowed->end(), bundle) == allowed->end()) {
        Error(res, 403, "app not allowed");
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Method, path and status only: never a body, a header or a query.
  s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    LogLine(req.method + " " + req.path + " " + std::to_string(res.status));
  });

  s.Get("/healthcheck/", [this](const httplib::Request&, httplib::Response& res) {
    if (storage_->Ping())
      res.set_content("ok\n", "text/plain");
    else {
      res.status = 503;
      res.set_content("database unavailable\n", "text/plain");
    }
  });
  s.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(remoteValues_, "application/json");
  });
  s.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string install = req.get_header_value("X-Install-Id");
    if (!ValidInstallId(install)) return Error(res, 400, "bad install id");
    const auto lines = EventLines(req.body);
    if (!lines) return Error(res, 400, "every line must be a JSON object");
    const auto stored = storage_->AddEvents(install, UtcDay(), *lines, options_.eventsPerDay);
    if (!stored) return Error(res, 503, "database unavailable");
    Json(res, 200, {{"stored", stored->stored}, {"dropped", stored->dropped}});
  });
  s.Post("/events/forget", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string install = req.get_header_value("X-Install-Id");
    if (!ValidInstallId(install)) return Error(res, 400, "bad install id");
    const auto deleted = storage_->ForgetInstall(install);
    if (!deleted) return Error(res, 503, "database unavailable");
    Json(res, 200, {{"deleted", *deleted}});
  });
  games_ = std::make_unique<GamesService>(*storage_, options_);
  games_->Routes(s);
  cloud_ = std::make_unique<CloudService>(*storage_, options_);
  cloud_->Routes(s);
  // The push handlers capture the service's this pointer, so the object has to live in a member
  // for as long as the server may serve.
  push_ = std::make_unique<PushService>(*storage_);
  push_->Routes(s);
}

int Server::Bind() {
  if (!http_->is_valid()) {
    LogLine("cannot load the TLS certificate or key");
    return -1;
  }
  if (!options_.remoteValues.empty()) {
    std::error_code error;
    const auto size = std::filesystem::file_size(options_.remoteValues, error);
    std::ifstream in(options_.remoteValues, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    // A configured file that can't be used stops the start, so the server doesn't quietly answer
    // with the default empty object.
    if (error || !in || size > kMaxBody || parsed.is_discarded() || !parsed.is_object()) {
      LogLine("the remote values file is missing, larger than 64 KiB or not a JSON object: " + options_.remoteValues);
      return -1;
    }
    // Serialised once here, so GET /config sends this string without reading the file; a changed
    // file takes effect at the next start.
    remoteValues_ = parsed.dump();
  }
  // Has to come before the bind: it installs the socket options callback, which runs while the
  // socket is being made and records listenSocket_ for the second listen below.
  Routes();
  int port = options_.port;
  // With port 0 the system chooses, and bind_to_any_port returns the number that Bind passes on.
  // Failure of either call ends up as -1.
  if (port == 0) {
    port = http_->bind_to_any_port(options_.address.c_str());
  } else if (!http_->bind_to_port(options_.address.c_str(), port)) {
    port = -1;
  }
  if (port < 0) {
    LogLine("cannot listen on " + options_.address + ":" + std::to_string(options_.port));
    return -1;
  }
  // A burst of new connections overflowed 5 places: the dropped ones came back a second
  // later or failed. Listening again on a listening socket only resizes its queue.
  if (listenSocket_ >= 0 && ::listen(listenSocket_, SOMAXCONN) != 0) LogLine("cannot widen the accept queue");
  return port;
}

// Blocks its thread on the socket Bind opened, so Stop has to be called from another one.
bool Server::Listen() { return http_->listen_after_bind(); }
void Server::Stop() { http_->stop(); }

}  // namespace thunk::server
