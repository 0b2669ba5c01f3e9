#pragma once
// The cloud save's tables, in SQL both backends take. A profile's secrets are kept only as
// their hashes; a login's link is its "login" (empty: none), and a profile that lost a
// conflict keeps its row with the time it was unlinked.
namespace thunk::server {

inline constexpr const char* kCloudSchema =
    "CREATE TABLE cloud_profiles (id TEXT PRIMARY KEY, state TEXT NOT NULL, timestamp BIGINT NOT NULL,"
    " login TEXT NOT NULL, created BIGINT NOT NULL, unlinked BIGINT NOT NULL);"
    "CREATE INDEX cloud_profiles_login ON cloud_profiles (login);"
    "CREATE TABLE cloud_secrets (hash TEXT PRIMARY KEY, profile TEXT NOT NULL, created BIGINT NOT NULL);"
    "CREATE INDEX cloud_secrets_profile ON cloud_secrets (profile);"
    "CREATE TABLE cloud_patches (id TEXT PRIMARY KEY, profile TEXT NOT NULL, patch TEXT NOT NULL,"
    " created BIGINT NOT NULL, confirmed BIGINT NOT NULL);"
    "CREATE INDEX cloud_patches_profile ON cloud_patches (profile, confirmed);"
    "CREATE TABLE storage_copies (account TEXT NOT NULL, name TEXT NOT NULL, data TEXT NOT NULL,"
    " updated BIGINT NOT NULL, PRIMARY KEY (account, name));";

}  // namespace thunk::server
