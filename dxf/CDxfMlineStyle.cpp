/*
 * Holds a multiline style: its general values plus elements kept in three parallel arrays for
 * offset, color and line type. AddMlineStyleElement extends the arrays together and updates the
 * stored count, and WriteDxfData relies on their equal length when it writes one group triple per
 * element. The overloads on the base type check the concrete type at run time and then use the
 * typed versions.
 */
#include "dxf/CDxfMlineStyle.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfMlineStyle, CDxfObjects)

namespace {

template <class T, class A>
bool SameElements(const CArray<T, A>& left, const CArray<T, A>& right)
{
    if (left.GetSize() != right.GetSize()) {
        return false;
    }
    for (qsizetype i = 0; i < left.GetSize(); ++i) {
        // Written with == so that an element type needs no != operator.
        if (!(left[i] == right[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

BOOL CDxfMlineStyle::Copy(const CDxfObjects& source)
{
    if (const auto* style = dynamic_cast<const CDxfMlineStyle*>(&source)) {
        return Copy(*style);
    }
    // Any other object type supplies just its base class part; the style's values and elements
    // stay as they are.
    return CDxfObjects::Copy(source);
}

BOOL CDxfMlineStyle::IsDataEmpty() const
{
    return m_name.isEmpty() || CDxfObjects::IsDataEmpty();
}

BOOL CDxfMlineStyle::Equals(const CDxfObjects& other) const
{
    const auto* style = dynamic_cast<const CDxfMlineStyle*>(&other);
    return style != nullptr && Equals(*style);
}

BOOL CDxfMlineStyle::Copy(const CDxfMlineStyle& source)
{
    *this = source;
    return 1;
}

BOOL CDxfMlineStyle::Equals(const CDxfMlineStyle& other) const
{
    return CDxfObjects::Equals(other) && m_name == other.m_name && m_flags == other.m_flags &&
           m_description == other.m_description && m_fillColor == other.m_fillColor &&
           m_startAngle == other.m_startAngle && m_endAngle == other.m_endAngle &&
           m_elementCount == other.m_elementCount && SameElements(m_offsets, other.m_offsets) &&
           SameElements(m_colors, other.m_colors) && SameElements(m_lineTypes, other.m_lineTypes);
}

void CDxfMlineStyle::SetDxfMlineStyle(const QString& handle, const QString& owner, const QString& name, LONG flags,
                                      const QString& description, LONG fillColor, double startAngle,
                                      double endAngle)
{
    // The elements are not touched here, so they may be added before or after this call.
    SetDxfObjects(handle, owner);
    m_name = name;
    m_flags = flags;
    m_description = description;
    m_fillColor = fillColor;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
}

// Returns the zero-based position of the new element: the first call on an empty style returns 0
// and sets the count to 1.
int CDxfMlineStyle::AddMlineStyleElement(double offset, LONG color, const QString& lineType)
{
    const qsizetype index = m_offsets.Add(offset);
    m_colors.Add(color);
    m_lineTypes.Add(lineType);
    m_elementCount = static_cast<LONG>(m_offsets.GetSize());
    return static_cast<int>(index);
}

BOOL CDxfMlineStyle::WriteDxfData(CDxfFile* file)
{
    // Group 62 occurs twice in the record: before 71 it is the fill color, after each 49 an
    // element's color. The order of the writes keeps them apart.
    if (!(CDxfObjects::WriteDxfData(file) && file->WriteString(2, m_name) && file->WriteInt(70, m_flags) &&
          file->WriteString(3, m_description) && file->WriteInt(62, m_fillColor) &&
          file->WriteReal(51, m_startAngle) && file->WriteReal(52, m_endAngle) &&
          file->WriteInt(71, m_elementCount))) {
        return 0;
    }
    for (qsizetype i = 0; i < m_offsets.GetSize(); ++i) {
        if (!(file->WriteReal(49, m_offsets[i]) && file->WriteInt(62, m_colors[i]) &&
              file->WriteString(6, m_lineTypes[i]))) {
            return 0;
        }
    }
    return 1;
}
