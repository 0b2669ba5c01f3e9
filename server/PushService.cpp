/*
 * Serves the push endpoints and the admin command that fills the queues they empty. Registration
 * creates a push_tokens row, QueuePush adds push_messages rows under that token, and a poll proves
 * the secret, deletes what the client acknowledges and returns the rest. The command and the
 * endpoints meet only in the database, and each does its work in one storage transaction.
 */
#include "PushService.h"

#include <httplib.h>

#include <cstdio>
#include <string_view>

#include "JsonAnswer.h"
#include "Sessions.h"

namespace thunk::server {

namespace {

// Upper-case digits are refused. RandomHex writes two digits a byte, so a 16-byte token has 32
// characters and a 32-byte secret has 64.
bool HexId(const std::string& text, size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

constexpr const char* kPushUsage =
    "usage: thunk-server push --db PATH|URL (--to TOKEN | --all) --data KEY=VALUE [--data KEY=VALUE ...]\n"
    "  queues one push message with the data for the token, or for every registered install\n";

}  // namespace

void PushService::Routes(httplib::Server& s) {
  s.Post("/push/register", [this](const httplib::Request&, httplib::Response& res) {
    const std::string token = RandomHex(16);
    const std::string secret = RandomHex(32);
    // The row holds the secret's hash, so the plain secret leaves the server only in this answer.
    // next_id starts at 1, which becomes the id of the token's first message.
    if (!storage_.Transaction([&](Sql& sql) {
          return sql
              .Change("INSERT INTO push_tokens (token, secret_hash, created, next_id) VALUES (?, ?, ?, 1)",
                      {token, Sha256Hex(secret), std::to_string(UnixNow())})
              .has_value();
        }))
      return Error(res, 503, "database unavailable");
    Json(res, 201, {{"token", token}, {"secret", secret}});
  });

  s.Post("/push/poll", [this](const httplib::Request& req, httplib::Response& res) {
    const auto body = JsonBody(req);
    const auto token = TextField(body, "token");
    const auto secret = TextField(body, "secret");
    if (!token || !secret || !HexId(*token, 32) || !HexId(*secret, 64))
      return Error(res, 401, "unknown token or wrong secret");
    std::vector<std::string> acks;
    if (body.contains("ack")) {
      if (!body["ack"].is_array() || body["ack"].size() > kPushQueueLimit) return Error(res, 400, "ack is a list of ids");
      for (const auto& id : body["ack"]) {
        if (!id.is_number_unsigned()) return Error(res, 400, "ack is a list of ids");
        acks.push_back(std::to_string(id.get<uint64_t>()));
      }
    }
    bool known = false;
    nlohmann::json messages = nlohmann::json::array();
    if (!storage_.Transaction([&](Sql& sql) {
          const auto owner = sql.Query("SELECT secret_hash FROM push_tokens WHERE token = ?", {*token});
          if (!owner) return false;
          known = !owner->empty() && owner->front()[0] == Sha256Hex(*secret);
          // Returning true with known still false ends the transaction as a success, so wrong
          // credentials come out as 401 while false stays reserved for database failures and their
          // 503.
          if (!known) return true;
          // Acknowledged rows go before the SELECT, so they aren't sent again. Ids are counted per
          // token and repeat between tokens, hence the match on both columns.
          for (const std::string& id : acks)
            if (!sql.Change("DELETE FROM push_messages WHERE token = ? AND id = ?", {*token, id})) return false;
          if (!sql.Change("DELETE FROM push_messages WHERE token = ? AND created <= ?",
                          {*token, std::to_string(UnixNow() - kPushKeepSeconds)}))
            return false;
          const auto rows = sql.Query("SELECT id, data FROM push_messages WHERE token = ? ORDER BY id", {*token});
          if (!rows) return false;
          for (const SqlRow& row : *rows) {
            // With exceptions off, unreadable text parses to a discarded value, which is no
            // object, so that row is skipped and the poll still answers.
            auto data = nlohmann::json::parse(row[1], nullptr, false);
            if (data.is_object()) messages.push_back({{"id", std::stoll(row[0])}, {"data", data}});
          }
          return true;
        }))
      return Error(res, 503, "database unavailable");
    if (!known) return Error(res, 401, "unknown token or wrong secret");
    Json(res, 200, {{"messages", messages}});
  });
}

// Handles all the chosen tokens in one transaction. A full queue is noted in result.full and the
// loop goes on, while a failed statement gives nullopt. An unknown token matches no row, leaving
// both queued and full empty.
std::optional<QueuedPush> QueuePush(Storage& storage, const std::string& to,
                                    const std::map<std::string, std::string>& data, int64_t now) {
  QueuedPush result;
  const std::string text = nlohmann::json(data).dump();
  const bool done = storage.Transaction([&](Sql& sql) {
    const auto tokens = to.empty() ? sql.Query("SELECT token, next_id FROM push_tokens ORDER BY created")
                                   : sql.Query("SELECT token, next_id FROM push_tokens WHERE token = ?", {to});
    if (!tokens) return false;
    for (const SqlRow& row : *tokens) {
      const std::string& token = row[0];
      // Expired messages go before the count so that they take up no room. With now at 1000000,
      // seven days (604800 s) back is 395200, and rows created then or earlier are deleted.
      if (!sql.Change("DELETE FROM push_messages WHERE token = ? AND created <= ?",
                      {token, std::to_string(now - kPushKeepSeconds)}))
        return false;
      const auto count = sql.Query("SELECT COUNT(*) FROM push_messages WHERE token = ?", {token});
      if (!count) return false;
      if (std::stoll(count->front()[0]) >= kPushQueueLimit) {
        result.full.push_back(token);
        continue;
      }
      // The current next_id becomes the message's id and is then raised: first 1, then 2. Deleting
      // a message doesn't free its id, so a late acknowledgement can't hit a newer one.
      if (!sql.Change("INSERT INTO push_messages (token, id, data, created) VALUES (?, ?, ?, ?)",
                      {token, row[1], text, std::to_string(now)}) ||
          !sql.Change("UPDATE push_tokens SET next_id = next_id + 1 WHERE token = ?", {token}))
        return false;
      ++result.queued;
    }
    return true;
  });
  if (!done) return std::nullopt;
  return result;
}

int RunPushCommand(int argc, char** argv) {
  std::string database, to;
  bool all = false;
  std::map<std::string, std::string> data;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kPushUsage, stdout);
      return 0;
    }
    if (arg == "--all") {
      all = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "thunk-server push: %s needs a value or is unknown\n%s", argv[i], kPushUsage);
      return 2;
    }
    const std::string value = argv[++i];
    if (arg == "--db") {
      database = value;
    } else if (arg == "--to") {
      to = value;
    } else if (arg == "--data") {
      // Splits at the first equals sign: a=b=c gives key a and value b=c, and a= gives an empty
      // value. The limit of 1024 covers key, sign and value together.
      const size_t equals = value.find('=');
      if (equals == std::string::npos || equals == 0 || value.size() > 1024) {
        std::fprintf(stderr, "thunk-server push: --data takes KEY=VALUE\n");
        return 2;
      }
      data[value.substr(0, equals)] = value.substr(equals + 1);
    } else {
      std::fprintf(stderr, "thunk-server push: unknown option %s\n%s", argv[i - 1], kPushUsage);
      return 2;
    }
  }
  // Exactly one of --all and --to must be given. QueuePush takes an empty token as all registered
  // installs, so a forgotten --to has to stop here.
  if (database.empty() || data.empty() || all == !to.empty() || (!to.empty() && !HexId(to, 32))) {
    std::fputs(kPushUsage, stderr);
    return 2;
  }
  auto storage = OpenStorage(database);
  if (!storage->Open()) return 1;
  const auto queued = QueuePush(*storage, to, data, UnixNow());
  if (!queued) {
    std::fputs("thunk-server push: the database failed; nothing was queued\n", stderr);
    return 1;
  }
  for (const std::string& token : queued->full)
    std::fprintf(stderr, "thunk-server push: %s already holds %d messages; not queued\n", token.c_str(), kPushQueueLimit);
  std::printf("queued %d message(s)\n", queued->queued);
  if (!to.empty() && queued->queued == 0 && queued->full.empty()) {
    std::fputs("thunk-server push: no such token\n", stderr);
    return 1;
  }
  return queued->full.empty() ? 0 : 1;
}

}  // namespace thunk::server
