/*
 * Holds one linetype record and reads, compares and writes it. Reading empties both dash lists and
 * then appends an entry per 49 or 74 group, while the other groups overwrite their field. Writing
 * joins the lists again by index, and the number of lengths decides how many pairs go out. The
 * overloads on the base type test the concrete type at run time before they use the typed
 * versions.
 */
#include "dxf/CDxfLtype.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfLtype, CDxfTabItem)

BOOL CDxfLtype::Copy(const CDxfTabItem& source)
{
    if (const auto* ltype = dynamic_cast<const CDxfLtype*>(&source)) {
        return Copy(*ltype);
    }
    // For another kind of table item only the base class copy runs, and the pattern fields here
    // keep their values.
    return CDxfTabItem::Copy(source);
}

BOOL CDxfLtype::IsDataEmpty() const
{
    // A 72 value of 0, which is also the default, makes the record empty even if it holds dashes.
    return CDxfTabItem::IsDataEmpty() || m_positionCode == 0;
}

BOOL CDxfLtype::Equals(const CDxfTabItem& other) const
{
    const auto* ltype = dynamic_cast<const CDxfLtype*>(&other);
    return ltype != nullptr && Equals(*ltype);
}

BOOL CDxfLtype::Copy(const CDxfLtype& source)
{
    *this = source;
    return 1;
}

BOOL CDxfLtype::Equals(const CDxfLtype& other) const
{
    // The list sizes are settled here, so the loops below can use one index for both objects.
    // Reals are compared exactly, without a tolerance.
    if (!CDxfTabItem::Equals(other) || m_comment != other.m_comment || m_positionCode != other.m_positionCode ||
        m_dashItemNumber != other.m_dashItemNumber || m_patternLength != other.m_patternLength ||
        m_dashLengths.GetSize() != other.m_dashLengths.GetSize() ||
        m_dashTypes.GetSize() != other.m_dashTypes.GetSize()) {
        return 0;
    }
    for (qsizetype i = 0; i < m_dashLengths.GetSize(); ++i) {
        if (m_dashLengths[i] != other.m_dashLengths[i]) {
            return 0;
        }
    }
    for (qsizetype i = 0; i < m_dashTypes.GetSize(); ++i) {
        if (m_dashTypes[i] != other.m_dashTypes[i]) {
            return 0;
        }
    }
    return 1;
}

BOOL CDxfLtype::ReadDxfData(CDxfFile* file)
{
    return ReadRecord(file);
}

void CDxfLtype::BeginOwnGroups()
{
    // ReadOwnGroup only appends, so dashes of an earlier read would otherwise stay in front of the
    // new ones.
    m_dashLengths.RemoveAll();
    m_dashTypes.RemoveAll();
}

void CDxfLtype::ReadOwnGroup(CDxfFile& file)
{
    switch (file.GetGroupCode()) {
    case 3:
        m_comment = file.GetStringValue();
        break;
    case 40:
        file.GetRealValue(m_patternLength);
        break;
    case 49: {
        double length = 0.0;
        file.GetRealValue(length);
        // An entry is added for every 49 group whatever GetRealValue returns, so list positions
        // follow the order of the groups.
        m_dashLengths.Add(length);
        break;
    }
    case 72:
        file.GetIntValue(m_positionCode);
        break;
    case 73:
        file.GetIntValue(m_dashItemNumber);
        break;
    case 74: {
        LONG type = 0;
        file.GetIntValue(type);
        m_dashTypes.Add(type);
        break;
    }
    default:
        break;
    }
}

BOOL CDxfLtype::WriteDxfData(CDxfFile* file)
{
    if (!(CDxfTabItem::WriteDxfData(file) && file->WriteString(3, m_comment) && file->WriteInt(72, m_positionCode) &&
          file->WriteInt(73, m_dashItemNumber) && file->WriteReal(40, m_patternLength))) {
        return 0;
    }
    // The loop follows the lengths held, not m_dashItemNumber. Lengths 0.5 and -0.25 without types
    // give 49 = 0.5, 74 = 0, 49 = -0.25, 74 = 0; types beyond the last length are not written.
    for (qsizetype i = 0; i < m_dashLengths.GetSize(); ++i) {
        // A file may give lengths without types (R12 has no 74 groups): a
        // missing type is written as 0, a plain dash.
        const LONG type = i < m_dashTypes.GetSize() ? m_dashTypes[i] : 0;
        if (!(file->WriteReal(49, m_dashLengths[i]) && file->WriteInt(74, type))) {
            return 0;
        }
    }
    return 1;
}

void CDxfLtype::SetDxfLtype(const QString& handle, const QString& name, LONG flags, const QString& comment,
                            LONG positionCode, LONG dashItemNumber, double patternLength,
                            const CArray<double>& dashLengths, const CArray<LONG>& dashTypes)
{
    SetDxfTableItem(handle, name, flags);
    m_keyword = QStringLiteral("LTYPE");
    m_marker2 = QStringLiteral("AcDbLinetypeTableRecord");
    m_comment = comment;
    m_positionCode = positionCode;
    m_dashItemNumber = dashItemNumber;
    m_patternLength = patternLength;
    m_dashLengths = dashLengths;
    m_dashTypes = dashTypes;
}

BOOL CDxfLtype::GetDashLength(CArray<double>& lengths) const
{
    // On 0 the caller's array keeps its old content.
    if (m_dashLengths.IsEmpty()) {
        return 0;
    }
    lengths = m_dashLengths;
    return 1;
}

BOOL CDxfLtype::GetDashType(CArray<LONG>& types) const
{
    if (m_dashTypes.IsEmpty()) {
        return 0;
    }
    types = m_dashTypes;
    return 1;
}
