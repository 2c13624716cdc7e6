/*
 * Picks the user's message by testing the exception's dynamic type, CException first, then
 * std::bad_alloc, and falls back to otherCause or CException's default text.
 */
#include "platform/ErrorMessage.h"

#include "platform/CException.h"

#include <new>

QString ErrorMessageOf(const std::exception& error, const QString& otherCause)
{
    if (const auto* own = dynamic_cast<const CException*>(&error)) {
        return own->GetErrorMessage();
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return QStringLiteral("メモリが足りないため、処理を中止しました。");
    }
    return otherCause.isEmpty() ? CException().GetErrorMessage() : otherCause;
}
