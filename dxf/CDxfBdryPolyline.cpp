/*
 * Stores the polyline of a hatch boundary as plain values, so copying is a memberwise assignment
 * and Equals compares the flags, the count and both arrays. SetBdryPolyline fills it.
 */
#include "dxf/CDxfBdryPolyline.h"

#include "dxf/DxfArrayCompare.h"

VRD_IMPLEMENT_DYNCREATE(CDxfBdryPolyline, CObject)

BOOL CDxfBdryPolyline::Copy(const CDxfBdryPolyline& source)
{
    if (&source != this) {
        *this = source;
    }
    return 1;
}

BOOL CDxfBdryPolyline::IsDataEmpty() const
{
    // A count of 4 with no vertices held is empty, and so is a count of 0 with vertices present.
    return m_vertexCount == 0 || m_vertices.IsEmpty();
}

BOOL CDxfBdryPolyline::Equals(const CDxfBdryPolyline& other) const
{
    return this == &other ||
           (m_hasBulge == other.m_hasBulge && m_closed == other.m_closed && m_vertexCount == other.m_vertexCount &&
            DxfArrayCompare::SameArrays(m_vertices, other.m_vertices) &&
            DxfArrayCompare::SameArrays(m_bulges, other.m_bulges));
}

BOOL CDxfBdryPolyline::ReadDxfData(CDxfFile* file)
{
    return file != nullptr;
}

BOOL CDxfBdryPolyline::WriteDxfData(CDxfFile* file)
{
    return 1;
}

void CDxfBdryPolyline::SetBdryPolyline(qint16 hasBulge, qint16 closed, LONG vertexCount,
                                       const CArray<CDPoint>& vertices, const CArray<double>& bulges)
{
    m_hasBulge = hasBulge;
    m_closed = closed;
    m_vertexCount = vertexCount;
    m_vertices = vertices;
    m_bulges = bulges;
}
