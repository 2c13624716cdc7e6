#pragma once
// A DIMENSION entity: the block that draws it, its kind, definition points,
// measurement, text and angles, with up to four subclass markers. Keyword
// and markers come from the file. Read only: writes nothing; the import
// draws a dimension through its block.

#include "dxf/CDxfEntities.h"

class CDxfDimension : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfDimension)
public:
    CDxfDimension() = default;

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the block name is empty or the type is negative.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    // Writes nothing and returns 1.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfDimension& source);
    virtual BOOL Equals(const CDxfDimension& other) const;

    // Does nothing at all: dimensions are exported as blocks.
    void SetDxfDimension(const QString& first, const QString& second, const QString& third) {}

    // --- Values ---
    LONG GetVersionNumber() const { return m_versionNumber; }
    const QString& GetBlockName() const { return m_blockName; }
    const CTriDPoint& GetDefinitionPoint() const { return m_definitionPoint; }
    const CTriDPoint& GetMiddlePtDimText() const { return m_textMiddle; }
    LONG GetDimensionType() const { return m_dimensionType; }
    LONG GetAttachmentPoint() const { return m_attachmentPoint; }
    LONG GetDimTxtLnSpaceStyle() const { return m_lineSpacingStyle; }
    double GetDimTxtLnSpaceFactor() const { return m_lineSpacingFactor; }
    double GetActualMeasurement() const { return m_measurement; }
    const QString& GetDimTxtEntered() const { return m_textEntered; }
    double GetRotationAngleDimTxt() const { return m_textRotation; }
    double GetHorizontalDirect() const { return m_horizontalDirection; }
    const QString& GetStyleName() const { return m_styleName; }
    const QString& GetSubClassMarker3() const { return m_marker3; }
    const CTriDPoint& GetInsertPointClones() const { return m_clonesInsertPoint; }
    const CTriDPoint& GetDefPointLineAngl1() const { return m_linearPoint1; }
    const CTriDPoint& GetDefPointLineAngl2() const { return m_linearPoint2; }
    const CTriDPoint& GetDefPointDiamRad() const { return m_diameterPoint; }
    const CTriDPoint& GetDefPointDimArc() const { return m_arcPoint; }
    double GetAngleOfDimension() const { return m_dimensionAngle; }
    double GetAngleExtensionLines() const { return m_extensionAngle; }
    const QString& GetSubClassMarker4() const { return m_marker4; }
    double GetLeaderLength() const { return m_leaderLength; }

protected:
    void BeginOwnGroups() override;
    void ReadOwnGroup(CDxfFile& file) override;

private:
    LONG m_versionNumber = 0;          // 280
    QString m_blockName;               // 2
    CTriDPoint m_definitionPoint;      // 10, 20, 30
    CTriDPoint m_textMiddle;           // 11, 21, 31
    LONG m_dimensionType = -1;         // 70
    LONG m_attachmentPoint = 0;        // 71
    LONG m_lineSpacingStyle = 0;       // 72
    double m_lineSpacingFactor = 0.0;  // 41
    double m_measurement = 0.0;        // 42
    QString m_textEntered;             // 1
    double m_textRotation = 0.0;       // 53
    double m_horizontalDirection = 0.0; // 51
    QString m_styleName;               // 3
    QString m_marker3;                 // first 100 after the common part
    CTriDPoint m_clonesInsertPoint;    // 12, 22, 32
    CTriDPoint m_linearPoint1;         // 13, 23, 33
    CTriDPoint m_linearPoint2;         // 14, 24, 34
    CTriDPoint m_diameterPoint;        // 15, 25, 35
    CTriDPoint m_arcPoint;             // 16, 26, 36
    double m_dimensionAngle = 0.0;     // 50
    double m_extensionAngle = 0.0;     // 52
    QString m_marker4;                 // later 100 groups
    double m_leaderLength = 0.0;       // 40
};
