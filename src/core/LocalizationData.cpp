/*
 * Turns the text table's CSV into parallel lists of keys and rows, and those into a map for
 * lookup. Load reads the asset, FromCsv parses it and merges repeated keys, and BuildTable pairs
 * key i with row i.
 */
#include "core/LocalizationData.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {

// Commas and line breaks inside quotes belong to the cell, and a doubled quote stands for one:
// a,"b ""c""" gives the cells a and b "c".
std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  bool rowHasContent = false;
  auto endRow = [&] {
    // Blank lines give no row, but a line holding just "" gives one empty cell, thanks to
    // rowHasContent.
    if (rowHasContent || !cell.empty() || !row.empty()) {
      row.push_back(std::move(cell));
      rows.push_back(std::move(row));
    }
    // Moved-from strings and vectors have no certain content, so both are cleared before reuse.
    row.clear();
    cell.clear();
    rowHasContent = false;
  };
  size_t i = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // byte-order mark
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
      rowHasContent = true;
    } else if (c == ',') {
      row.push_back(std::move(cell));
      cell.clear();
      rowHasContent = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
    } else {
      cell += c;
    }
  }
  // Closes a last line that has no line break.
  endRow();
  return rows;
}

LocalizationData LocalizationData::FromCsv(std::string_view text) {
  LocalizationData data;
  std::unordered_map<std::string, size_t> index;
  for (auto& cells : ParseCsv(text)) {
    if (cells.empty()) continue;
    std::string key = cells.front();
    if (auto it = index.find(key); it != index.end()) {
      // A repeated key keeps its first position but takes the later row. The row still includes
      // the key as its first cell.
      data._values[it->second] = StringArray(std::move(cells));
      continue;
    }
    index.emplace(key, data._keys.size());
    data._keys.push_back(std::move(key));
    data._values.emplace_back(std::move(cells));
  }
  return data;
}

LocalizationData LocalizationData::Load() {
  auto text = engine::Resources::LoadText(kAssetPath);
  if (!text) {
    engine::Log::Error(std::string("Text table not found: ") + kAssetPath);
    return {};
  }
  return FromCsv(*text);
}

std::unordered_map<std::string, std::vector<std::string>> LocalizationData::BuildTable() const {
  std::unordered_map<std::string, std::vector<std::string>> table;
  // Entries without a partner in the other list are left out.
  const size_t n = std::min(_keys.size(), _values.size());
  table.reserve(n);
  for (size_t i = 0; i < n; ++i) table[_keys[i]] = _values[i].data;
  return table;
}

}  // namespace thunk
