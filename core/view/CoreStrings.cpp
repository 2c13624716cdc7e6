#include "core/view/CoreStrings.h"

#include "platform/StringTable.h"

namespace {

// Registered while the core library loads and withdrawn at unload.
const StringTable::Registration coreStrings{
    {CoreStrings::kPromptStartPoint, u"[%1] 起点を指示してください。"},
    {CoreStrings::kPromptEndPoint, u"[%1] 終点を指示してください。"},
    {CoreStrings::kPromptSelectElement, u"[%1] 要素を選択してください。"},
    {CoreStrings::kPromptStartPointOf, u"[%1] %2の起点を指示してください。"},
    {CoreStrings::kPromptBasePoint, u"[%1] 基準点を指示してください。"},
    {CoreStrings::kPromptCentrePoint, u"[%1] 中心点を指示してください。"},
    {CoreStrings::kPromptPlacePosition, u"[%1] 配置位置を指示してください。"},
    {CoreStrings::kPromptFirstPoint, u"[%1] １点目を指示してください。"},
    {CoreStrings::kPromptLength, u"[%1] 長さを入力してください。"},
    {CoreStrings::kPromptRadius, u"[%1] 半径を入力してください。"},
    {CoreStrings::kPromptDiameter, u"[%1] 直径を入力してください。"},
    {CoreStrings::kPromptAngle, u"[%1] 角度を入力してください。"},
    {CoreStrings::kPromptDivisions, u"[%1] 分割数を入力してください。"},
    {CoreStrings::kPromptParallelSpacing, u"[%1] 平行間隔を入力してください。"},
    {CoreStrings::kPromptCorners, u"[%1] 角数を入力してください。"},
    {CoreStrings::kPromptCondition, u"[%1] %2の条件を指定してください。"},
    {CoreStrings::kPromptSplineStart, u"[%1] 起点を指示しドラッグして制御点を指示してください。"},
    {CoreStrings::kPromptText, u"[%1] 文字を入力してください。"},
    {CoreStrings::kPromptSelectLine, u"[%1] 線データを選択してください。"},
    {CoreStrings::kPromptSelectFirstLine, u"[%1] １つ目の線データを選択してください。"},
    {CoreStrings::kPromptSelectCircle, u"[%1] 円データを選択してください。"},
    {CoreStrings::kPromptSelectLineOrArc, u"[%1] 線または円弧データを選択してください。"},
    {CoreStrings::kPromptSelectElementsRightClick, u"[%1] 要素を選択してください。(選択終了：右クリック)"},
    {CoreStrings::kPromptSelectLineOf, u"[%1] %2の線データを選択してください。"},
    {CoreStrings::kPromptSelectLineOrArcOf, u"[%1] %2の線または円弧データを選択してください。"},
    {CoreStrings::kPromptMeasureKind, u"[%1] 計測種別を選択してください。"},
    {CoreStrings::kEnterNumberInRange, u"%1 は %2 数値を入力してください。"},
    {CoreStrings::kAutoSaved, u"自動保存を行いました。"},
};

}  // namespace
