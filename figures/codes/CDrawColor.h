#pragma once
// What a colour code stands for: the colour's standard name, the Japanese
// name shown to the user and its red, green and blue components. A value held
// by the code tables; two colours are the same colour when both names agree,
// whatever their components.

#include "platform/CMap.h"
#include "platform/CObject.h"

#include <QString>

class CDrawColor : public CObject {
    VRD_DECLARE_SERIAL(CDrawColor)
public:
    // --- Construction ---
    CDrawColor();
    CDrawColor(const QString& name, const QString& showName, UINT red, UINT green, UINT blue);
    CDrawColor(const CDrawColor& other);
    CDrawColor& operator=(const CDrawColor& other);

    // --- Whole record ---
    // Stores every value; TRUE when both names are non-empty.
    BOOL SetDrawColor(const QString& name, const QString& showName, UINT red, UINT green, UINT blue);
    void SetDrawColorEmpty();
    BOOL IsDrawColorEmpty() const;

    // --- Fields ---
    const QString& ColorName() const { return m_name; }
    const QString& ColorShowName() const { return m_showName; }
    UINT ColorRed() const { return m_red; }
    UINT ColorGreen() const { return m_green; }
    UINT ColorBlue() const { return m_blue; }
    // Red in the lowest byte, then green, then blue; only the low byte of
    // each component counts.
    COLORREF GetColor() const;

    // --- Changes (each refuses on an empty colour) ---
    BOOL RenameColor(const QString& name);
    BOOL RenameColorShow(const QString& showName);
    BOOL ChangeColorValue(UINT red, UINT green, UINT blue);
    BOOL ChangeColorRed(UINT red);
    BOOL ChangeColorGreen(UINT green);
    BOOL ChangeColorBlue(UINT blue);

    // --- Comparison (both names) ---
    bool operator==(const CDrawColor& other) const;
    bool operator!=(const CDrawColor& other) const { return !(*this == other); }

    void Serialize(CArchive& ar) override;

private:
    QString m_name;
    QString m_showName;
    UINT m_red = 0;
    UINT m_green = 0;
    UINT m_blue = 0;
};

// The table of colours keyed by colour code.
using CDrawColorMap = CMap<UINT, UINT, CDrawColor, const CDrawColor&>;
