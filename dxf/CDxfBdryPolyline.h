#pragma once
// The polyline form of a HATCH boundary path: has-bulge and closed flags,
// the vertex count as given, the vertices and the bulges. The count sizes
// nothing. Empty when the count is 0 or no vertex is held. Owned by its
// boundary path; reading and writing do nothing.

#include "figures/geometry/CDPoint.h"
#include "platform/CArray.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QtGlobal>

class CDxfFile;

class CDxfBdryPolyline : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfBdryPolyline)
public:
    CDxfBdryPolyline() = default;
    CDxfBdryPolyline(const CDxfBdryPolyline&) = default;
    CDxfBdryPolyline& operator=(const CDxfBdryPolyline&) = default;

    // --- Record operations ---
    virtual BOOL Copy(const CDxfBdryPolyline& source);
    virtual BOOL IsDataEmpty() const;
    virtual BOOL Equals(const CDxfBdryPolyline& other) const;
    // 0 without a stream, else 1 with no group read.
    virtual BOOL ReadDxfData(CDxfFile* file);
    // Writes nothing and returns 1.
    virtual BOOL WriteDxfData(CDxfFile* file);

    // --- Setting (no checks) ---
    void SetBdryPolyline(qint16 hasBulge, qint16 closed, LONG vertexCount, const CArray<CDPoint>& vertices,
                         const CArray<double>& bulges);

private:
    qint16 m_hasBulge = 0;
    qint16 m_closed = 0;
    LONG m_vertexCount = 0;
    CArray<CDPoint> m_vertices;
    CArray<double> m_bulges;
};
