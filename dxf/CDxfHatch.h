#pragma once
// A HATCH entity as far as the import needs it: the scalar groups (pattern,
// fill, style, gradient, counts), the elevation point and, in file order,
// every 10/20 pair after the elevation (boundary points, then seed points).
// Boundary paths and pattern lines are not built from the file: their
// lists stay empty after a read, and the hatch owns whatever they hold. The
// counts are kept as read and size nothing. Keyword and marker come from the
// file. Read only.

#include "dxf/CDxfBdryPath.h"
#include "dxf/CDxfEntities.h"
#include "dxf/CDxfHatchPattern.h"
#include "dxf/OwnedList.h"

#include "figures/geometry/CDPoint.h"
#include "platform/CArray.h"

class CDxfHatch : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfHatch)
public:
    CDxfHatch() = default;
    // Copies every field: each boundary path and pattern line is copied too.
    CDxfHatch(const CDxfHatch&) = default;
    CDxfHatch& operator=(const CDxfHatch&) = default;

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Writes nothing and returns 1.
    BOOL WriteDxfData(CDxfFile* file) override;
    // The common part only.
    virtual BOOL Copy(const CDxfHatch& source);
    virtual BOOL Equals(const CDxfHatch& other) const;

    // --- Values read (for reports and tests; the import does not convert hatches) ---
    const QString& GetPatternName() const { return m_patternName; }
    const CTriDPoint& GetElevationPoint() const { return m_elevation; }
    const CArray<CDPoint>& GetPoints() const { return m_points; }
    qint16 GetSolidFillFlag() const { return m_solidFill; }
    LONG GetBoundaryPathCount() const { return m_boundaryPathCount; }
    double GetLast11Value() const { return m_last11; }
    qint16 GetLast73Value() const { return m_last73; }
    const OwnedList<CDxfBdryPath>& GetBoundaryPaths() const { return m_paths; }
    const OwnedList<CDxfHatchPattern>& GetPatternLines() const { return m_patternLines; }

protected:
    void BeginOwnGroups() override;
    void ReadOwnGroup(CDxfFile& file) override;

    // Delete every boundary path, respectively every pattern line.
    void EmptyPathList() { m_paths.RemoveAll(); }
    void EmptyPatternList() { m_patternLines.RemoveAll(); }

    OwnedList<CDxfBdryPath> m_paths;
    OwnedList<CDxfHatchPattern> m_patternLines;

private:
    qint16 m_solidFill = 0;            // 70
    qint16 m_patternFillColor = 0;     // 63
    qint16 m_associativity = 0;        // 71
    qint16 m_hatchStyle = 0;           // 75
    qint16 m_patternType = 0;          // 76
    qint16 m_last73 = 0;               // every 73
    qint16 m_patternDouble = 0;        // 77
    qint16 m_patternLineCount = 0;     // 78
    LONG m_boundaryPathCount = 0;      // 91
    LONG m_seedPointCount = 0;         // 98
    LONG m_degenerateCount = 0;        // 99
    LONG m_gradientFlag = 0;           // 450
    LONG m_gradientReserved = 0;       // 451
    LONG m_gradientColors = 0;         // 452
    LONG m_gradientColorCount = 0;     // 453
    double m_patternAngle = 0.0;       // 52
    double m_patternScale = 0.0;       // 41
    double m_pixelSize = 0.0;          // 47
    double m_last11 = 0.0;             // every 11
    double m_gradientAngle = 0.0;      // 460
    double m_gradientShift = 0.0;      // 461
    double m_colorTint = 0.0;          // 462
    double m_gradientReservedReal = 0.0; // 463
    CTriDPoint m_elevation;            // 10, 20, 30 up to the first 30
    QString m_patternName;             // 2
    QString m_gradientName;            // 470
    CArray<CDPoint> m_points;          // 10, 20 after the first 30
    bool m_elevationOpen = true;       // while reading
    CDPoint m_pendingPoint;            // while reading
};
