#pragma once
// IDs of the core library's texts in the string table (platform/StringTable.h),
// registered while the library loads. Prompts take the tool's name as "%1".

#include "platform/WinTypes.h"

namespace CoreStrings {

// "[%1] 起点を指示してください。"
inline constexpr UINT kPromptStartPoint = 2100;
// "[%1] 終点を指示してください。"
inline constexpr UINT kPromptEndPoint = 2102;
// "[%1] 要素を選択してください。"
inline constexpr UINT kPromptSelectElement = 2126;
// "自動保存を行いました。"
inline constexpr UINT kAutoSaved = 2149;

}  // namespace CoreStrings
