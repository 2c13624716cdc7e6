#pragma once
// The profile keys of the options sheet's pages and of their readers: the
// point marker ("DotMarker Style"), the snap modes ("SnapModeProperty"),
// auto-save ("AutoSave"), the selectable element kinds ("SelectElementType")
// and the default pen ("PenDefaultStyle"), each with its form and default.

#include "core/document/ProfileEntry.h"

#include <array>

namespace OptionProfileKeys {

// Marker shape 1 to 7 (asterisk, circle, dot, plus, square, triangle, cross).
inline constexpr ProfileInt kDotMarkerCode{"DotMarker Style", "DotMarkerCode", 1};
inline constexpr ProfileDecimal kDotMarkerScale{"DotMarker Style", "DotMarkerScale", 1.0};

// Snapping on its own while no grid is in force; 1 or 0.
inline constexpr ProfileInt kSnapState{"SnapModeProperty", "SnapState", 1};
// The nine snap kinds in point-type order 1 to 9; 1 or 0 each.
inline constexpr int kSnapKindCount = 9;
inline constexpr std::array<ProfileInt, kSnapKindCount> kSnapKinds{{
    {"SnapModeProperty", "SnapDot", 0},
    {"SnapModeProperty", "SnapTip", 0},
    {"SnapModeProperty", "SnapMiddle", 0},
    {"SnapModeProperty", "SnapCenter", 0},
    {"SnapModeProperty", "SnapQuart", 0},
    {"SnapModeProperty", "SnapIntersect", 0},
    {"SnapModeProperty", "SnapTangent", 0},
    {"SnapModeProperty", "SnapOnline", 0},
    {"SnapModeProperty", "SnapPerpendic", 0},
}};

// Backups written while 1; the interval in minutes.
inline constexpr ProfileInt kSaveState{"AutoSave", "SaveState", 1};
inline constexpr ProfileInt kIntervalTime{"AutoSave", "IntervalTime", 1};

// Whether the selection tool picks lines, texts and the other kinds; 1 or 0.
inline constexpr ProfileInt kLineSelect{"SelectElementType", "LineSelect", 1};
inline constexpr ProfileInt kStringSelect{"SelectElementType", "StringSelect", 1};
inline constexpr ProfileInt kOtherSelect{"SelectElementType", "OtherSelect", 1};

// Codes of the process-wide tables that new elements start with.
inline constexpr ProfileInt kPenColor{"PenDefaultStyle", "PenColor", 1};
inline constexpr ProfileInt kPenType{"PenDefaultStyle", "PenType", 1};
inline constexpr ProfileInt kPenWidth{"PenDefaultStyle", "PenWidth", 1};
// 14 is the arrow code of "no arrow".
inline constexpr ProfileInt kStartArrow{"PenDefaultStyle", "StartArrow", 14};
inline constexpr ProfileInt kEndArrow{"PenDefaultStyle", "EndArrow", 14};
// The scale of arrow marks at both ends.
inline constexpr ProfileDecimal kArrowMag{"PenDefaultStyle", "ArrowMag", 50.0};
// Every line one pixel wide on screen while not 0.
inline constexpr ProfileInt kAlwaysOnePixel{"PenDefaultStyle", "AlwaysOnePixel", 0};

}  // namespace OptionProfileKeys
