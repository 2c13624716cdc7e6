/*
 * Holds the values of one text style as plain members, with defaults that make a new object usable
 * before anything is read or set. Callers fill it through ReadDxfData or SetDxfStyle and read it
 * through the getters.
 */
#pragma once
// A STYLE table record: the common part plus the text style's heights,
// width factor, oblique angle, generation flags and font files.

#include "dxf/CDxfTabItem.h"

class CDxfStyle : public CDxfTabItem {
    VRD_DECLARE_DYNCREATE(CDxfStyle)
public:
    // The keyword and second subclass marker are fixed here because SetDxfStyle sets neither;
    // without them the written record would have no type.
    CDxfStyle() : CDxfTabItem("STYLE", "AcDbTextStyleTableRecord") {}

    // --- Record operations ---
    BOOL Copy(const CDxfTabItem& source) override;
    BOOL Equals(const CDxfTabItem& other) const override;
    BOOL ReadDxfData(CDxfFile* file) override;
    BOOL WriteDxfData(CDxfFile* file) override;
    // A new virtual, not an override: the static type of the argument selects it, while the base
    // overload tests the type at run time.
    virtual BOOL Copy(const CDxfStyle& source);
    virtual BOOL Equals(const CDxfStyle& other) const;
    // Equals gives a BOOL, so the comparison with 0 turns it into a bool.
    bool operator==(const CDxfStyle& other) const { return Equals(other) != 0; }
    bool operator!=(const CDxfStyle& other) const { return Equals(other) == 0; }

    // --- Values ---
    void SetDxfStyle(const QString& handle, const QString& name, LONG flags, double fixedHeight, double widthFactor,
                     double obliqueAngle, LONG generationFlags, double lastHeight, const QString& firstFont,
                     const QString& secondFont);
    double GetFixCharHeight() const { return m_fixedHeight; }
    double GetWidthCoefficient() const { return m_widthFactor; }
    double GetSlantAngle() const { return m_obliqueAngle; }
    LONG GetCharCreateFlag() const { return m_generationFlags; }
    double GetLastUseHeight() const { return m_lastHeight; }
    // Returns a reference to the member, so a later read or set changes what the caller sees; copy
    // it to keep the old name.
    const QString& GetFirstFont() const { return m_firstFont; }
    const QString& GetSecondFont() const { return m_secondFont; }

protected:
    void ReadOwnGroup(CDxfFile& file) override;

private:
    double m_fixedHeight = 0.0;    // 40
    // Starts at 1.0, the factor that leaves the character width unchanged.
    double m_widthFactor = 1.0;    // 41
    double m_obliqueAngle = 0.0;   // 50, degrees
    LONG m_generationFlags = 0;    // 71
    double m_lastHeight = 0.0;     // 42
    QString m_firstFont;           // 3
    QString m_secondFont;          // 4
};
