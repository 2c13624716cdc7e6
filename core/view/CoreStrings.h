#pragma once
// IDs of the core library's texts in the string table (platform/StringTable.h),
// registered while the library loads. Prompts take the tool's name as "%1"
// and a sub-step text as "%2".

#include "platform/WinTypes.h"

namespace CoreStrings {

// "[%1] 起点を指示してください。"
inline constexpr UINT kPromptStartPoint = 2100;
// "[%1] 終点を指示してください。"
inline constexpr UINT kPromptEndPoint = 2102;
// "[%1] 要素を選択してください。"
inline constexpr UINT kPromptSelectElement = 2126;
// "[%1] %2の起点を指示してください。"
inline constexpr UINT kPromptStartPointOf = 2101;
// "[%1] 基準点を指示してください。"
inline constexpr UINT kPromptBasePoint = 2104;
// "[%1] 中心点を指示してください。"
inline constexpr UINT kPromptCentrePoint = 2108;
// "[%1] 配置位置を指示してください。"
inline constexpr UINT kPromptPlacePosition = 2109;
// "[%1] １点目を指示してください。"
inline constexpr UINT kPromptFirstPoint = 2112;
// "[%1] 長さを入力してください。"
inline constexpr UINT kPromptLength = 2115;
// "[%1] 半径を入力してください。"
inline constexpr UINT kPromptRadius = 2116;
// "[%1] 直径を入力してください。"
inline constexpr UINT kPromptDiameter = 2117;
// "[%1] 角度を入力してください。"
inline constexpr UINT kPromptAngle = 2118;
// "[%1] 分割数を入力してください。"
inline constexpr UINT kPromptDivisions = 2119;
// "[%1] 平行間隔を入力してください。"
inline constexpr UINT kPromptParallelSpacing = 2120;
// "[%1] 角数を入力してください。"
inline constexpr UINT kPromptCorners = 2121;
// "[%1] %2の条件を指定してください。"
inline constexpr UINT kPromptCondition = 2128;
// "[%1] 起点を指示しドラッグして制御点を指示してください。"
inline constexpr UINT kPromptSplineStart = 2129;
// "[%1] 文字を入力してください。"
inline constexpr UINT kPromptText = 2131;
// "[%1] 線データを選択してください。"
inline constexpr UINT kPromptSelectLine = 2132;
// "[%1] １つ目の線データを選択してください。"
inline constexpr UINT kPromptSelectFirstLine = 2133;
// "[%1] 円データを選択してください。"
inline constexpr UINT kPromptSelectCircle = 2135;
// "[%1] 線または円弧データを選択してください。"
inline constexpr UINT kPromptSelectLineOrArc = 2138;
// "[%1] 要素を選択してください。(選択終了：右クリック)"
inline constexpr UINT kPromptSelectElementsRightClick = 2139;
// "[%1] %2の線データを選択してください。"
inline constexpr UINT kPromptSelectLineOf = 2142;
// "[%1] %2の線または円弧データを選択してください。"
inline constexpr UINT kPromptSelectLineOrArcOf = 2145;
// "[%1] 計測種別を選択してください。"
inline constexpr UINT kPromptMeasureKind = 2151;
// "[%1] %2の終点を指示してください。"
inline constexpr UINT kPromptEndPointOf = 2103;
// "[%1] 中間点を指示してください。(終了：Space または ダブルクリック)"
inline constexpr UINT kPromptMiddlePointOrFinish = 2105;
// "[%1] 移動先を指示してください。"
inline constexpr UINT kPromptDestination = 2106;
// "[%1] 通過点を指示してください。"
inline constexpr UINT kPromptPassPoint = 2107;
// "[%1] 表示位置を指示してください。"
inline constexpr UINT kPromptShowPosition = 2110;
// "[%1] 描画位置を指示してください。"
inline constexpr UINT kPromptDrawPosition = 2111;
// "[%1] ２点目を指示してください。"
inline constexpr UINT kPromptSecondPoint = 2113;
// "[%1] ３点目を指示してください。"
inline constexpr UINT kPromptThirdPoint = 2114;
// "[%1] Ｘ軸半径を入力してください。"
inline constexpr UINT kPromptRadiusX = 2122;
// "[%1] Ｙ軸半径を入力してください。"
inline constexpr UINT kPromptRadiusY = 2123;
// "[%1] 回転角を入力してください。"
inline constexpr UINT kPromptRotation = 2124;
// "[%1] 方向を指示してください。"
inline constexpr UINT kPromptDirection = 2125;
// "[%1] 頂点を指示してください。"
inline constexpr UINT kPromptVertex = 2127;
// "[%1] 中間点を指示しドラッグして制御点を指示してください。(終了：Space または ダブルクリック)"
inline constexpr UINT kPromptSplineMiddle = 2130;
// "[%1] ２つ目の線データを選択してください。"
inline constexpr UINT kPromptSelectSecondLine = 2134;
// "[%1] １つ目の円データを選択してください。"
inline constexpr UINT kPromptSelectFirstCircle = 2136;
// "[%1] ２つ目の円データを選択してください。"
inline constexpr UINT kPromptSelectSecondCircle = 2137;
// "[%1] %2がよろしいですか？(決定：クリック，キャンセル：右クリック)"
inline constexpr UINT kPromptConfirm = 2140;
// "[%1] 分割方法を選択してください。(確定：クリック，切り替え：Space)"
inline constexpr UINT kPromptDivideMethod = 2141;
// "[%1] %2の円データを選択してください。"
inline constexpr UINT kPromptSelectCircleOf = 2143;
// "[%1] %2の円弧データを選択してください。"
inline constexpr UINT kPromptSelectArcOf = 2144;
// "[%1] 方向を指示してください。(ダブルクリックで同一長)"
inline constexpr UINT kPromptDirectionSameLength = 2150;
// "[%1] 中間点を指示してください。(終了：Space または ダブルクリック) -累積距離は [%2] mmです。-"
inline constexpr UINT kPromptMiddlePointDistance = 2152;
// "%1 は %2 数値を入力してください。"
inline constexpr UINT kEnterNumberInRange = 2015;
// "自動保存を行いました。"
inline constexpr UINT kAutoSaved = 2149;

}  // namespace CoreStrings
