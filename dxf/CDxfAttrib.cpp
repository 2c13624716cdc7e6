/*
 * Handles an ATTRIB purely through what it inherits from CDxfEntities.
 */
#include "dxf/CDxfAttrib.h"

VRD_IMPLEMENT_DYNCREATE(CDxfAttrib, CDxfEntities)

BOOL CDxfAttrib::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfAttrib::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfAttrib::Copy(const CDxfAttrib& source)
{
    // Only the common part exists to copy; a field added to this class must be copied here and
    // compared in Equals.
    return CDxfEntities::Copy(source);
}

BOOL CDxfAttrib::Equals(const CDxfAttrib& other) const
{
    return CDxfEntities::Equals(other);
}

BOOL CDxfAttrib::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

BOOL CDxfAttrib::WriteDxfData(CDxfFile* file)
{
    return CDxfEntities::WriteDxfData(file);
}

void CDxfAttrib::SetDxfAttrib(const QString& handle, const QString& layerName)
{
    SetDxfEntities(handle, layerName);
}
