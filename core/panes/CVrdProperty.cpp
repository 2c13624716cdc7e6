/*
 * The plain row passes its constructor arguments to the grid row and gives neutral defaults:
 * storing leaves the document unchanged, and every value counts as applicable.
 */
#include "core/panes/CVrdProperty.h"

CVrdProperty::CVrdProperty(const QString& caption, const QVariant& value, const QString& description, DWORD id)
    : PropertyGridProperty(caption, value, description, id)
{
}

void CVrdProperty::SetPropValueToDoc(CVrdDoc* document, DWORD id)
{
    (void)document;
    (void)id;
}

BOOL CVrdProperty::IsValueApplicable(const CVrdDoc* document, DWORD id) const
{
    (void)document;
    (void)id;
    return TRUE;
}
