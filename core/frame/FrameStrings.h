#pragma once
// IDs of the texts of the drawing window, tool bars and status bar in the
// string table (platform/StringTable.h), registered while the library loads.

#include "platform/WinTypes.h"

namespace FrameStrings {

// The drawing document string: "\n新規図面\nOrvix\nOrvix Files (*.vrd)\n.vrd\n..."
inline constexpr UINT kDocTemplate = 2016;
// The in-place container resource of the drawing template.
inline constexpr UINT kContainerResource = 2146;
// The framework's idle message "レディ".
inline constexpr UINT kIdleMessage = 57345;

// Tool-bar titles.
inline constexpr UINT kTitleViewBar = 2069;      // "表示_標準"
inline constexpr UINT kTitleEditBar = 2046;      // "編集_標準"
inline constexpr UINT kTitleDrawBar = 2033;      // "CAD標準"
inline constexpr UINT kTitleDataEditBar = 2048;  // "データ編集"
inline constexpr UINT kTitleTextBar = 2017;      // "編集_文字"
inline constexpr UINT kTitleSnapBar = 2070;      // "設定_スナップモード"
inline constexpr UINT kTitleCoordinateBar = 2148;  // "座標バー"

}  // namespace FrameStrings
