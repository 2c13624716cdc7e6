#include "core/frame/FrameStrings.h"

#include "platform/StringTable.h"

namespace {

// Registered while the library loads and withdrawn at unload. The status
// bar's indicator texts are the panes' first texts.
const StringTable::Registration frameStrings{
    {FrameStrings::kDocTemplate,
     u"\n新規図面\nOrvix\nOrvix Files (*.vrd)\n.vrd\nOrvix.Document\nOrvix.Document"},
    {FrameStrings::kIdleMessage, u"レディ"},
    {FrameStrings::kTitleViewBar, u"表示_標準"},
    {FrameStrings::kTitleEditBar, u"編集_標準"},
    {FrameStrings::kTitleDrawBar, u"CAD標準"},
    {FrameStrings::kTitleDataEditBar, u"データ編集"},
    {FrameStrings::kTitleTextBar, u"編集_文字"},
    {FrameStrings::kTitleSnapBar, u"設定_スナップモード"},
    {FrameStrings::kTitleCoordinateBar, u"座標バー"},
    {42148, u"STATE"},
    {42149, u"GRID"},
    {42150, u"PAPER"},
    {42151, u"SCALE"},
    {42152, u"LAYER"},
    {42153, u"DUMMY"},
};

}  // namespace
