#pragma once
// The profile keys of the default dimension style ("Measure Style"), as the
// dimension-style sheet writes them and the dimension tools read them.
// Lengths are paper millimetres.

#include "core/document/ProfileEntry.h"

namespace MeasureStyleKeys {

// --- The value and the arrows ---
inline constexpr ProfileInt kPlaces{"Measure Style", "Places", 3};
// 0 "mm", 1 "cm", 2 "ｍ".
inline constexpr ProfileInt kUnits{"Measure Style", "Units", 0};
// Trailing zeros of the last decimal place shown.
inline constexpr ProfileSwitch kZeroVis{"Measure Style", "ZeroVis", false};
// Thousands separated by commas.
inline constexpr ProfileSwitch kComma{"Measure Style", "Comma", false};
// 1 half up, 2 down, 3 up.
inline constexpr ProfileInt kRoundState{"Measure Style", "RoundState", 1};
inline constexpr ProfileInt kArrowType1{"Measure Style", "Artyp1", 7};
inline constexpr ProfileInt kArrowType2{"Measure Style", "Artyp2", 7};
inline constexpr ProfileDecimal kArrowMag1{"Measure Style", "Armag1", 1.0};
inline constexpr ProfileDecimal kArrowMag2{"Measure Style", "Armag2", 1.0};
inline constexpr ProfileSwitch kArrowVisible1{"Measure Style", "ArVis1", true};
inline constexpr ProfileSwitch kArrowVisible2{"Measure Style", "ArVis2", true};

// --- The value's text ---
inline constexpr ProfileDecimal kHeight{"Measure Style", "Height", 5.0};
inline constexpr ProfileDecimal kWidth{"Measure Style", "Width", 3.0};
inline constexpr ProfileDecimal kSpace{"Measure Style", "Space", 0.0};
inline constexpr ProfileSwitch kItalic{"Measure Style", "Italic", false};
inline constexpr ProfileSwitch kWeight{"Measure Style", "Weight", false};
inline constexpr ProfileText kFontFaceName{"Measure Style", "FontFaceName", "ＭＳ ゴシック"};
inline constexpr ProfileInt kFontCharset{"Measure Style", "FontCharset", 128};

// --- The extension lines ---
inline constexpr ProfileDecimal kAssistOffset{"Measure Style", "AstOffSet", 5.0};
inline constexpr ProfileDecimal kAssistOverHeight{"Measure Style", "AstOverHeight", 0.0};
inline constexpr ProfileDecimal kValueFloat{"Measure Style", "ValueFloatH", 1.0};
// Not 0: the extension line is drawn.
inline constexpr ProfileInt kShowAssistLine1{"Measure Style", "ShowAstLin1", 1};
inline constexpr ProfileInt kShowAssistLine2{"Measure Style", "ShowAstLin2", 1};

}  // namespace MeasureStyleKeys
