/*
 * Builds and shows the out-of-range warning for a dialog field; UpTo supplies the phrase for
 * ranges that start at 0.0, to be passed on to Show.
 */
#include "core/dialogs/RangeWarning.h"

#include "core/view/CoreStrings.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"

void RangeWarning::Show(const QString& fieldName, const QString& rangePhrase)
{
    Messages::ShowMessage(StringTable::Format(CoreStrings::kEnterNumberInRange, fieldName, rangePhrase),
                          Messages::Icon::Warning, Messages::Buttons::Ok);
}

QString RangeWarning::UpTo(double highest)
{
    return QStringLiteral("0.0 ～ ") + Numbers::FormatDouble(highest, "%.6f") + QStringLiteral(" の範囲の");
}
