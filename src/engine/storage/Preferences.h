#pragma once
// The player's key-value store of strings, kept in one SQLite file. Changes are buffered
// in memory and reads see them at once; Save() commits every buffered change in one
// transaction, so after a crash the file holds either all of a save or none of it. Changes
// never saved are lost. While no file is open the store keeps values in memory only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  Preferences();
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The store the game uses; Statics::ResetAll closes it.
  static Preferences& Main();

  // Opens (or creates) the file and loads its saved values, dropping whatever was buffered.
  // A file that is not a readable database is moved aside to "<path>.corrupt" and the store
  // starts empty. False (and an error logged) when the file cannot be opened at all.
  bool Open(const std::string& path);
  // Closes the file without saving and empties the store.
  void Close();
  bool IsOpen() const;

  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetString(std::string_view key, std::string_view value);
  // fallback when the key is absent or its value is not a whole number.
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every buffered change in one transaction; false (and an error logged) on
  // failure or when no file is open, with the buffered changes kept.
  bool Save();
  // Readies the buffers a later save of key with a text of up to `bytes` uses (its change
  // entry and its saved text), so that save allocates nothing; stores nothing.
  void Reserve(std::string_view key, size_t bytes);

  // Test seam: the next Save ends the process with _exit(86) once it has made k row writes
  // inside its transaction (before the commit); a save with fewer writes commits as usual.
  // -1 turns it off.
  static void SetCrashAfterWritesForTest(int k);

 private:
  struct Database;
  using Values = std::map<std::string, std::string, std::less<>>;
  // A key's change since the last save. Entries stay after a save (as None) with the text
  // the key held before, so a key saved again and again reuses its node and buffers.
  struct Change {
    enum class Kind : uint8_t { None, Set, Delete };
    Kind kind = Kind::None;
    std::string value;
  };

  const std::string* Find(std::string_view key) const;
  Change& Changed(std::string_view key, Change::Kind kind);

  std::unique_ptr<Database> db_;
  std::string path_;
  Values saved_;                                                  // as committed to the file
  std::map<std::string, Change, std::less<>> pending_;
  Values spare_;  // reserved nodes for keys not yet saved, moved into saved_ by their first save
  int changes_ = 0;  // entries of pending_ that are not None
  bool pendingDeleteAll_ = false;
};

}  // namespace engine
