#include "core/view/CoreStrings.h"

#include "platform/StringTable.h"

namespace {

// Registered while the core library loads and withdrawn at unload.
const StringTable::Registration coreStrings{
    {CoreStrings::kPromptStartPoint, u"[%1] 起点を指示してください。"},
    {CoreStrings::kPromptEndPoint, u"[%1] 終点を指示してください。"},
    {CoreStrings::kPromptSelectElement, u"[%1] 要素を選択してください。"},
    {CoreStrings::kAutoSaved, u"自動保存を行いました。"},
};

}  // namespace
