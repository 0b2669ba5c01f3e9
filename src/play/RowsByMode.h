#pragma once
// Tables of one row per GameMode, None's row last: the check that the rows follow the
// enumeration, and the lookup that gives None's row for a value outside it.
#include <array>
#include <cstddef>

#include "core/types/GameMode.h"

namespace thunk {

template <class Row, std::size_t N>
constexpr bool RowsFollowTheEnumeration(const std::array<Row, N>& rows) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(rows[i].mode) != i) return false;
  return true;
}

template <class Row, std::size_t N>
const Row& RowOfMode(const std::array<Row, N>& rows, GameMode mode) {
  const auto i = static_cast<std::size_t>(mode);
  return i < N ? rows[i] : rows.back();
}

}  // namespace thunk
