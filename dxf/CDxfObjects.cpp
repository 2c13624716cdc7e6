/*
 * Holds and writes the fields shared by OBJECTS-section records. A derived class passes its type
 * and marker to the protected constructor, then fills handle and owner through SetDxfObjects
 * before WriteDxfData emits them. Derived writers add their own groups after this common part.
 */
#include "dxf/CDxfObjects.h"

#include "dxf/CDxfFile.h"

VRD_IMPLEMENT_DYNCREATE(CDxfObjects, CObject)

CDxfObjects::CDxfObjects(const char* objectType, const char* marker)
    : m_objectType(QString::fromLatin1(objectType)), m_marker(QString::fromLatin1(marker))
{
}

// Copies the four common fields, type and marker included; data added by a derived class needs
// that class's own Copy.
BOOL CDxfObjects::Copy(const CDxfObjects& source)
{
    m_objectType = source.m_objectType;
    m_handle = source.m_handle;
    m_owner = source.m_owner;
    m_marker = source.m_marker;
    return 1;
}

BOOL CDxfObjects::IsDataEmpty() const
{
    return m_objectType.isEmpty();
}

BOOL CDxfObjects::Equals(const CDxfObjects& other) const
{
    return this == &other || (m_objectType == other.m_objectType && m_handle == other.m_handle &&
                              m_owner == other.m_owner && m_marker == other.m_marker);
}

BOOL CDxfObjects::ReadDxfData(CDxfFile* file)
{
    return 1;
}

BOOL CDxfObjects::WriteDxfData(CDxfFile* file)
{
    // Writing stops at the first failed group and returns 0; groups already written stay in the
    // file.
    if (file == nullptr) {
        return 0;
    }
    if (!(file->WriteString(0, m_objectType) && file->WriteString(5, m_handle))) {
        return 0;
    }
    // The 102 pair brackets this 330, which keeps the reactor handle distinct from the owner 330
    // that follows.
    if (!m_owner.isEmpty() &&
        !(file->WriteString(102, QStringLiteral("{ACAD_REACTORS")) && file->WriteString(330, m_owner) &&
          file->WriteString(102, QStringLiteral("}")))) {
        return 0;
    }
    // The owner proper follows the reactors: readers take the owner from
    // this group (ezdxf's audit repairs every object without it); "0" for
    // the root dictionary, which nothing owns.
    return file->WriteString(330, m_owner.isEmpty() ? QStringLiteral("0") : m_owner) &&
           file->WriteString(100, m_marker);
}

void CDxfObjects::SetDxfObjects(const QString& handle, const QString& owner)
{
    m_handle = handle;
    m_owner = owner;
}
