#pragma once
// The names and defaults of the grid's profile sections, shared by the grid
// dialog that writes them ("適用") and the document and tools that read
// them: "Grid Style" holds the default grid ("GridView" and "XyLinked" as
// "ON"/"OFF" text, the pitches as "%.1f" text in millimetres, the division
// counts as integers); "Grid Select List" the pitch pairs "Item1",
// "Item2", ..., each "<x>,<y>" with "%.1f", up to the first absent or
// empty key.

#include <QLatin1StringView>

namespace GridStyleProfile {

inline constexpr QLatin1StringView kSection{"Grid Style"};
inline constexpr QLatin1StringView kGridView{"GridView"};
inline constexpr QLatin1StringView kPitchX{"PitchX"};
inline constexpr QLatin1StringView kPitchY{"PitchY"};
inline constexpr QLatin1StringView kXyLinked{"XyLinked"};
inline constexpr QLatin1StringView kDivideX{"DivideX"};
inline constexpr QLatin1StringView kDivideY{"DivideY"};

inline constexpr QLatin1StringView kGridViewDefault{"ON"};
inline constexpr QLatin1StringView kXyLinkedDefault{"OFF"};
inline constexpr double kPitchDefault = 1000.0;
inline constexpr int kDivideDefault = 1;

inline constexpr QLatin1StringView kSelectListSection{"Grid Select List"};
// The key of entry n (from 1) is "Item" followed by n.
inline constexpr QLatin1StringView kItemKeyPrefix{"Item"};
// The list when its first key is absent.
inline constexpr QLatin1StringView kDefaultPair{"910.0,910.0"};

}  // namespace GridStyleProfile
