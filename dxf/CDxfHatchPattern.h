#pragma once
// One pattern definition line of a HATCH: line angle, base point, offset to
// the next parallel line, the dash item count as given and the dash lengths
// (held only once set). Never empty. Owned by its hatch; reading and
// writing do nothing.

#include "figures/geometry/CDPoint.h"
#include "figures/geometry/CDSize.h"
#include "platform/CArray.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QtGlobal>

#include <optional>

class CDxfFile;

class CDxfHatchPattern : public CObject {
    VRD_DECLARE_DYNCREATE(CDxfHatchPattern)
public:
    CDxfHatchPattern() = default;
    CDxfHatchPattern(const CDxfHatchPattern&) = default;
    CDxfHatchPattern& operator=(const CDxfHatchPattern&) = default;

    // --- Record operations ---
    // The dash lengths are held afterwards exactly when the source holds them.
    virtual BOOL Copy(const CDxfHatchPattern& source);
    virtual BOOL IsDataEmpty() const;
    virtual BOOL Equals(const CDxfHatchPattern& other) const;
    // 0 without a stream, else 1 with no group read.
    virtual BOOL ReadDxfData(CDxfFile* file);
    // Writes nothing and returns 1.
    virtual BOOL WriteDxfData(CDxfFile* file);

    // --- Setting (no checks; the dash lengths stay) ---
    void SetHatchPattern(double angle, const CDPoint& basePoint, const CDSize& offset, qint16 dashCount);
    void SetDashLengths(const CArray<double>& lengths) { m_dashLengths = lengths; }

private:
    double m_angle = 0.0;
    CDPoint m_basePoint;
    CDSize m_offset;
    std::optional<CArray<double>> m_dashLengths;
    qint16 m_dashCount = 0;
};
