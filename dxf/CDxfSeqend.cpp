/*
 * Passes reading, copying and comparison of the closing record to the common entity code, as it
 * has no fields of its own.
 */
#include "dxf/CDxfSeqend.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfSeqend, CDxfEntities)

BOOL CDxfSeqend::Copy(const CDxfEntities& source)
{
    return CopyAs(*this, source);
}

BOOL CDxfSeqend::Equals(const CDxfEntities& other) const
{
    return EqualsAs(*this, other);
}

BOOL CDxfSeqend::Copy(const CDxfSeqend& source)
{
    return CDxfEntities::Copy(source);
}

BOOL CDxfSeqend::Equals(const CDxfSeqend& other) const
{
    return CDxfEntities::Equals(other);
}

BOOL CDxfSeqend::ReadDxfData(CDxfFile* file)
{
    return ReadEntity(file);
}

// Reports success without touching the file, so a null file is harmless here.
BOOL CDxfSeqend::WriteDxfData(CDxfFile* file)
{
    return 1;
}
