#pragma once
// The text table: one row per text key, cell 0 the key and cells 1..n its texts in the
// languages the "KEY" row names. Read from a comma-separated source (RFC 4180 quoting:
// cells with commas, quotes or line breaks are quoted, a quote inside is doubled).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace thunk {

struct StringArray {
  StringArray() = default;
  explicit StringArray(std::vector<std::string> cells) : data(std::move(cells)) {}
  std::string& operator[](size_t i) { return data[i]; }
  const std::string& operator[](size_t i) const { return data[i]; }

  std::vector<std::string> data;
};

class LocalizationData {
 public:
  static constexpr const char* kAssetPath = "Localization/LocalizationData";

  // Rows of the source in order; a later row with the same key replaces the earlier one
  // in the table. Blank lines are skipped.
  static LocalizationData FromCsv(std::string_view text);
  // The asset by its path; an empty table (and an error logged) when it is missing.
  static LocalizationData Load();

  // Key to row, rebuilt from _keys and _values by pairing the i-th of each.
  std::unordered_map<std::string, std::vector<std::string>> BuildTable() const;

  std::vector<std::string> _keys;
  std::vector<StringArray> _values;
};

// Splits comma-separated text into rows of cells.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

}  // namespace thunk
