/*
 * Stores the dialog's texts; an empty one is stored too, so FALSE does not mean that the old text
 * was kept.
 */
#include "core/dialogs/COneElement.h"

BOOL COneElement::SetOneElTitle(const QString& title)
{
    m_title = title;
    return title.isEmpty() ? FALSE : TRUE;
}

BOOL COneElement::SetOneElDataTitle(const QString& title)
{
    m_dataTitle = title;
    return title.isEmpty() ? FALSE : TRUE;
}

BOOL COneElement::SetOneElDataUnit(const QString& unit)
{
    m_dataUnit = unit;
    return unit.isEmpty() ? FALSE : TRUE;
}
