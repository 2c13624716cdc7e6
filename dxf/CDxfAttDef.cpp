/*
 * Passes each operation on an ATTDEF to what it inherits from CDxfEntities, adding no fields.
 */
#include "dxf/CDxfAttDef.h"

VRD_IMPLEMENT_DYNCREATE(CDxfAttDef, CDxfEntities)

BOOL CDxfAttDef::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfAttDef::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfAttDef::Copy(const CDxfAttDef& source)
{
    return CDxfEntities::Copy(source);
}

BOOL CDxfAttDef::Equals(const CDxfAttDef& other) const
{
    // With no fields of their own, two attribute definitions are equal as soon as their common
    // parts are.
    return CDxfEntities::Equals(other);
}

BOOL CDxfAttDef::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

BOOL CDxfAttDef::WriteDxfData(CDxfFile* file)
{
    return CDxfEntities::WriteDxfData(file);
}

void CDxfAttDef::SetDxfAttDef(const QString& handle, const QString& layerName)
{
    SetDxfEntities(handle, layerName);
}
