/*
 * Reads, writes, copies and compares the record that opens a block. Reading takes the keyword from
 * the group at hand, lets CDxfBlocks read the common part, then collects this record's own groups
 * until a group 0 appears. Writing puts the common part first and stops at the first failed write.
 * The overloads taking a CDxfBlocks look for a CDxfBgnBlk behind the reference and pass it to the
 * typed ones.
 */
#include "dxf/CDxfBgnBlk.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfBgnBlk, CDxfBlocks)

BOOL CDxfBgnBlk::Copy(const CDxfBlocks& source)
{
    if (const auto* block = dynamic_cast<const CDxfBgnBlk*>(&source)) {
        return Copy(*block);
    }
    // A source of another block class can give only its common part; the name, flags, base point
    // and path here stay unchanged.
    return CDxfBlocks::Copy(source);
}

BOOL CDxfBgnBlk::IsDataEmpty() const
{
    return CDxfBlocks::IsDataEmpty() || m_blockName.isEmpty() || m_secondName.isEmpty();
}

BOOL CDxfBgnBlk::Equals(const CDxfBlocks& other) const
{
    const auto* block = dynamic_cast<const CDxfBgnBlk*>(&other);
    return block != nullptr && Equals(*block);
}

BOOL CDxfBgnBlk::Copy(const CDxfBgnBlk& source)
{
    *this = source;
    return 1;
}

BOOL CDxfBgnBlk::Equals(const CDxfBgnBlk& other) const
{
    return CDxfBlocks::Equals(other) && m_blockName == other.m_blockName && m_flags == other.m_flags &&
           m_basePoint == other.m_basePoint && m_secondName == other.m_secondName && m_xrefPath == other.m_xrefPath;
}

BOOL CDxfBgnBlk::ReadDxfData(CDxfFile* file)
{
    if (file == nullptr) {
        return 0;
    }
    // The keyword must be taken before the base class reads on, while its group is still the
    // current one.
    m_keyword = file->GetStringValue();
    if (!CDxfBlocks::ReadDxfData(file)) {
        return 0;
    }
    // The loop tests the current group before reading another, so the group at which the common
    // part ended is not skipped.
    do {
        double value = 0.0;
        switch (file->GetGroupCode()) {
        case 0:
            // Group 0 opens the next record. It is left as the current group, for the caller to go
            // on from.
            return 1;
        case 1:
            m_xrefPath = file->GetStringValue();
            break;
        case 2:
            m_blockName = file->GetStringValue();
            break;
        case 3:
            m_secondName = file->GetStringValue();
            break;
        case 10:
            // A value that cannot be read as a real leaves the coordinate as it was.
            if (file->GetRealValue(value)) {
                m_basePoint.SetX(value);
            }
            break;
        case 20:
            if (file->GetRealValue(value)) {
                m_basePoint.SetY(value);
            }
            break;
        case 30:
            if (file->GetRealValue(value)) {
                m_basePoint.SetZ(value);
            }
            break;
        case 70:
            file->GetIntValue(m_flags);
            break;
        default:
            break;
        }
    } while (file->ReadGroup());
    // Reached when no further group can be read before a group 0; the fields taken so far keep
    // their new values.
    file->ReportReadError(CDxfFile::kAbortText);
    return 0;
}

BOOL CDxfBgnBlk::WriteDxfData(CDxfFile* file)
{
    return CDxfBlocks::WriteDxfData(file) && file->WriteString(2, m_blockName) && file->WriteInt(70, m_flags) &&
           file->WriteReal(10, m_basePoint.X()) && file->WriteReal(20, m_basePoint.Y()) &&
           file->WriteReal(30, m_basePoint.Z()) && file->WriteString(3, m_secondName) &&
           file->WriteString(1, m_xrefPath);
}

void CDxfBgnBlk::SetDxfBgnBlk(const QString& handle, const QString& layerName, const QString& blockName,
                              const CTriDPoint& basePoint, LONG flags, const QString& xrefPath)
{
    SetDxfBlocks(handle, layerName);
    m_keyword = QStringLiteral("BLOCK");
    m_marker2 = QStringLiteral("AcDbBlockBegin");
    m_blockName = blockName;
    m_flags = flags;
    m_basePoint = basePoint;
    // The second name repeats the block name; left empty, it would make IsDataEmpty report the
    // record as empty.
    m_secondName = blockName;
    m_xrefPath = xrefPath;
}
