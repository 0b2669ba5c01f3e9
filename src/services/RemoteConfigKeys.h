#pragma once
// The table of remote values (data/RemoteConfig/RemoteConfigKeys.json): each key's type,
// default and range, and for a JSON record each field's range. A fetched value is checked
// against it before it is put in force.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace thunk {

struct RemoteKey {
  enum class Type { Bool, Int, Json };
  struct Field {
    std::string name;
    int64_t min = 0, max = 0;
  };
  std::string key;
  Type type = Type::Int;
  std::string defaultText;  // as the device holds it
  int64_t min = 0, max = 0;
  std::vector<Field> fields;  // Json only
};

class RemoteConfigKeys {
 public:
  // Reads the table; a broken one logs an error and leaves the table empty.
  static RemoteConfigKeys Load();

  const std::vector<RemoteKey>& Keys() const { return keys_; }
  const RemoteKey* Find(const std::string& key) const;
  std::map<std::string, std::string> Defaults() const;
  // Empty when the text is a good value of the key; else why not.
  std::string Check(const RemoteKey& key, const std::string& text) const;

 private:
  std::vector<RemoteKey> keys_;
};

}  // namespace thunk
