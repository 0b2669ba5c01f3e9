#pragma once
// The games service's tables (accounts, sessions, sign-in failures, boards, achievements)
// and the push messages', in SQL both backends take. Secrets are kept only as their
// hashes: passwords as Argon2id strings, session tokens and push secrets as SHA-256.
namespace thunk::server {

inline constexpr const char* kGamesSchema =
    "CREATE TABLE accounts (player TEXT PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
    " password TEXT NOT NULL, created BIGINT NOT NULL);"
    "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player TEXT NOT NULL, expires BIGINT NOT NULL);"
    "CREATE INDEX sessions_player ON sessions (player);"
    "CREATE TABLE signin_failures (subject TEXT PRIMARY KEY, failures BIGINT NOT NULL, since BIGINT NOT NULL,"
    " locked_until BIGINT NOT NULL);"
    "CREATE TABLE scores (board TEXT NOT NULL, player TEXT NOT NULL, score BIGINT NOT NULL, updated BIGINT NOT NULL,"
    " PRIMARY KEY (board, player));"
    "CREATE INDEX scores_board_score ON scores (board, score);"
    "CREATE TABLE achievements (player TEXT NOT NULL, achievement TEXT NOT NULL, unlocked BIGINT NOT NULL,"
    " PRIMARY KEY (player, achievement));"
    "CREATE TABLE push_tokens (token TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, created BIGINT NOT NULL,"
    " next_id BIGINT NOT NULL);"
    "CREATE TABLE push_messages (token TEXT NOT NULL, id BIGINT NOT NULL, data TEXT NOT NULL, created BIGINT NOT NULL,"
    " PRIMARY KEY (token, id));";

}  // namespace thunk::server
