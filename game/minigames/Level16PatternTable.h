#pragma once
// The jet-pack course: 53 patterns of 14 rows by 35 columns of item types (0 = empty, else
// an index of Level16ItemTypeTable), indexed [pattern][row][column], row 0 at the top of the
// screen. The patterns are flown end to end in index order; after the last comes the first
// again. The values are level design, compiled in.

#include <array>
#include <cstdint>

namespace bsk {

class Level16PatternTable {
 public:
  static constexpr int kPatterns = 53;
  static constexpr int kRows = 14;
  static constexpr int kColumns = 35;
  using Pattern = std::array<std::array<int32_t, kColumns>, kRows>;
  using Table = std::array<Pattern, kPatterns>;

  static const Table& table();
  // The item type at a place; 0 for a place outside the table.
  static int32_t at(int pattern, int row, int column);
};

}  // namespace bsk
