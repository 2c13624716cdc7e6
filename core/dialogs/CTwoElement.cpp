/*
 * Stores the dialog's five texts through one helper, so that each setter answers in the same way.
 */
#include "core/dialogs/CTwoElement.h"

namespace {

// The member is overwritten even by an empty text, so FALSE means that it is now blank.
BOOL StoreText(QString& member, const QString& text)
{
    member = text;
    return text.isEmpty() ? FALSE : TRUE;
}

}  // namespace

BOOL CTwoElement::SetTwoElTitle(const QString& title)
{
    return StoreText(m_title, title);
}

BOOL CTwoElement::SetTwoElDataTitle1(const QString& title)
{
    return StoreText(m_dataTitle1, title);
}

BOOL CTwoElement::SetTwoElDataTitle2(const QString& title)
{
    return StoreText(m_dataTitle2, title);
}

BOOL CTwoElement::SetTwoElDataUnit1(const QString& unit)
{
    return StoreText(m_dataUnit1, unit);
}

BOOL CTwoElement::SetTwoElDataUnit2(const QString& unit)
{
    return StoreText(m_dataUnit2, unit);
}
