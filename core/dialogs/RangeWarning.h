#pragma once
// The warning a tool shows when a value typed into its dialog lies outside
// the value's range: "<field> は <range> 数値を入力してください。" in a
// warning box with OK. The tool then opens its dialog again.

#include <QString>

namespace RangeWarning {

// The range phrase ends the way the sentence needs it: "0.0 より大きな",
// "0.0 以上の", "-360.0 ～ 360.0 の", "0.0 ～ 12.500000 の範囲の".
void Show(const QString& fieldName, const QString& rangePhrase);
// "0.0 ～ <highest as %.6f> の範囲の".
QString UpTo(double highest);

}  // namespace RangeWarning
