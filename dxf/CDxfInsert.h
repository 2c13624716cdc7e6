/*
 * Holds what places one block in a drawing, with member initialisers that double as the values
 * assumed for groups absent from a file. The overrides taking CDxfEntities serve callers that hold
 * the base type, while the overloads taking CDxfInsert do the member-wise work.
 */
#pragma once
// An INSERT entity (block reference): block name, insertion point, scales,
// rotation, the column/row array and whether ATTRIB records follow.

#include "dxf/CDxfEntities.h"

class CDxfInsert : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfInsert)
public:
    // The record name and the subclass marker that identify this entity in a DXF file.
    CDxfInsert() : CDxfEntities("INSERT", "AcDbBlockReference") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the block name is empty.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, [66], 2, 10, 20, 30, [41], [42], [43], [50], [70], [71],
    // [44], [45], [210, 220, 230]; optional groups only off their defaults.
    BOOL WriteDxfData(CDxfFile* file) override;
    // Takes over the common part as well; copying an object onto itself is harmless and also
    // returns 1.
    virtual BOOL Copy(const CDxfInsert& source);
    virtual BOOL Equals(const CDxfInsert& other) const;

    // --- Values ---
    void SetDxfInsert(const QString& handle, const QString& layerName, const QString& blockName,
                      const CTriDPoint& insertPoint, LONG attributesFollow, double xScale, double yScale,
                      double zScale, double rotationAngle, LONG columnCount, LONG rowCount, double columnSpacing,
                      double rowSpacing);
    // True for exactly 1. Other non-zero values are kept and written but do not count here.
    bool IsAttributesFollow() const { return m_attributesFollow == 1; }
    const QString& GetBlockName() const { return m_blockName; }
    const CTriDPoint& GetInsertPoint() const { return m_insertPoint; }
    double GetXScale() const { return m_xScale; }
    double GetYScale() const { return m_yScale; }
    double GetZScale() const { return m_zScale; }
    double GetRotationAngle() const { return m_rotationAngle; }
    LONG GetColumnCount() const { return m_columnCount; }
    LONG GetRowCount() const { return m_rowCount; }
    double GetColumnSpacing() const { return m_columnSpacing; }
    double GetRowSpacing() const { return m_rowSpacing; }

protected:
    // Handles the one group that is current in the file and does not advance to the next.
    void ReadOwnGroup(CDxfFile& file) override;

private:
    LONG m_attributesFollow = 0;   // 66
    QString m_blockName;           // 2
    CTriDPoint m_insertPoint;      // 10, 20, 30
    // Must stay equal to the usual value in WriteDxfData, which omits the group at that value; the
    // same holds for the members below.
    double m_xScale = 1.0;         // 41
    double m_yScale = 1.0;         // 42
    double m_zScale = 1.0;         // 43
    double m_rotationAngle = 0.0;  // 50, degrees
    // One column and one row mean a single block, so the spacings then separate nothing.
    LONG m_columnCount = 1;        // 70
    LONG m_rowCount = 1;           // 71
    double m_columnSpacing = 0.0;  // 44
    double m_rowSpacing = 0.0;     // 45
};
