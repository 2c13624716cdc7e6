#pragma once
// An MLINESTYLE object: the common part plus the style's name, flags,
// description, fill colour, angles and its line elements (offset, colour,
// line type each); the element count always equals the number of elements.

#include "dxf/CDxfObjects.h"

#include "platform/CArray.h"

class CDxfMlineStyle : public CDxfObjects {
    VRD_DECLARE_DYNCREATE(CDxfMlineStyle)
public:
    CDxfMlineStyle() : CDxfObjects("MLINESTYLE", "AcDbMlineStyle") {}

    // --- Record operations ---
    BOOL Copy(const CDxfObjects& source) override;
    BOOL IsDataEmpty() const override;
    BOOL Equals(const CDxfObjects& other) const override;
    BOOL WriteDxfData(CDxfFile* file) override;
    virtual BOOL Copy(const CDxfMlineStyle& source);
    virtual BOOL Equals(const CDxfMlineStyle& other) const;
    bool operator==(const CDxfMlineStyle& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfMlineStyle& other) const { return Equals(other) == 0; }

    // --- Values ---
    void SetDxfMlineStyle(const QString& handle, const QString& owner, const QString& name, LONG flags,
                          const QString& description, LONG fillColor, double startAngle, double endAngle);
    // Appends one element and returns its index.
    int AddMlineStyleElement(double offset, LONG color, const QString& lineType);
    const QString& GetStyleName() const { return m_name; }
    LONG GetElementCount() const { return m_elementCount; }

private:
    QString m_name;              // 2
    LONG m_flags = 0;            // 70
    QString m_description;       // 3
    LONG m_fillColor = 256;      // 62
    double m_startAngle = 90.0;  // 51, degrees
    double m_endAngle = 90.0;    // 52, degrees
    LONG m_elementCount = 0;     // 71
    CArray<double> m_offsets;    // 49 per element
    CArray<LONG> m_colors;       // 62 per element
    CArray<QString> m_lineTypes; // 6 per element
};
