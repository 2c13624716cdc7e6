#pragma once
// A TEXT entity: one line of text with its insertion and alignment points,
// height, rotation, width factor, slant, style and justification.

#include "dxf/CDxfEntities.h"

class CDxfText : public CDxfEntities {
    VRD_DECLARE_DYNCREATE(CDxfText)
public:
    CDxfText() : CDxfEntities("TEXT", "AcDbText") {}

    // --- Record operations ---
    BOOL Copy(const CDxfEntities& source) override;
    // Also empty when the value (1) is empty.
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfEntities& other) const override;
    // Rotation and slant within 0.0001 of 0 are stored as 0.
    BOOL ReadDxfData(CDxfFile* file) override;
    // Common part, 39, 10, 20, 30, 40, 1, 50, 41, 51, 7, 71, 72, 11, 21, 31, 100, 73.
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfText& source);
    virtual BOOL Equals(const CDxfText& other) const;

    // --- Setting and checked changes (1 stored, 0 refused) ---
    // The value loses every CR and LF; blanks at its ends stay.
    void SetDxfText(const QString& handle, const QString& layerName, const CTriDPoint& textPoint, double height,
                    const QString& value);
    BOOL ChangeThickness(double thickness);
    // Stored, then one step of 360 towards [0, 360).
    void ChangeRotAngle(double degrees);
    void ChangeSlant(double degrees);
    BOOL ChangeScaleX(double scale);
    BOOL ChangeStyleName(const QString& name);
    // 0, 2 (mirrored in X), 4 (upside down) or 6 (both).
    BOOL ChangeCharFlag(LONG flag);
    // 0 .. 5.
    BOOL ChangeHorizonPos(LONG position);
    // 0 .. 3.
    BOOL ChangeVerticalPos(LONG position);
    void ChangePositionPoint(const CTriDPoint& point);

    // --- Values ---
    double GetThickness() const { return m_thickness; }
    const CTriDPoint& GetTextPoint() const { return m_textPoint; }
    double GetHeight() const { return m_height; }
    const QString& GetValue() const { return m_value; }
    double GetRotAngle() const { return m_rotAngle; }
    double GetScaleX() const { return m_scaleX; }
    double GetSlant() const { return m_slant; }
    const QString& GetStyleName() const { return m_styleName.Text(); }
    LONG GetCharFlag() const { return m_charFlag; }
    LONG GetHorizonPos() const { return m_horizonPos; }
    const CTriDPoint& GetPositionPoint() const { return m_positionPoint; }
    // Whether the file gave the second alignment point (group 11).
    bool HasPositionPoint() const { return m_hasPositionPoint; }
    const QString& GetSubClassMarker3() const { return m_marker3.Text(); }
    LONG GetVerticalPos() const { return m_verticalPos; }

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    double m_thickness = 0.0;      // 39
    CTriDPoint m_textPoint;        // 10, 20, 30
    double m_height = 1.0;         // 40
    QString m_value;               // 1
    double m_rotAngle = 0.0;       // 50, degrees
    double m_scaleX = 1.0;         // 41
    double m_slant = 0.0;          // 51, degrees
    DxfSharedText m_styleName = DxfSharedText::FromLiteral("STANDARD");  // 7
    LONG m_charFlag = 0;           // 71
    LONG m_horizonPos = 0;         // 72
    CTriDPoint m_positionPoint;    // 11, 21, 31
    bool m_hasPositionPoint = false;
    DxfSharedText m_marker3 = DxfSharedText::FromLiteral("AcDbText");  // the 100 before 73
    LONG m_verticalPos = 0;        // 73
};
