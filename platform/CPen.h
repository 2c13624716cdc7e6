#pragma once
// A pen: how lines and outlines are drawn. Cosmetic pens are given in device
// pixels (width 0 or 1 is one pixel); geometric pens have a width in logical
// units, round ends and joins unless told otherwise, and may carry a user
// dash pattern in logical units. The colour can always be read back.

#include "platform/CGdiObject.h"

#include <vector>

class CPen : public CGdiObject {
public:
    // Everything a device context needs to draw with the pen.
    struct Spec {
        DWORD style = PS_SOLID;        // dash style plus end, join and type flags
        LONG width = 0;                // logical units; 0 is one device pixel
        COLORREF color = 0;
        LOGBRUSH brush;                // geometric pens: the stroke's brush
        std::vector<DWORD> dashes;     // PS_USERSTYLE: dash, gap, dash, ... in logical units
        bool extended = false;         // made with the extended form
        DWORD DashStyle() const { return style & PS_STYLE_MASK; }
        bool IsGeometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
    };

    // The limit on the number of user dash entries.
    static constexpr int kMaxUserStyles = 16;

    CPen() = default;
    CPen(int penStyle, int width, COLORREF color);

    // Creation; each returns FALSE, leaving the pen empty, when the arguments
    // do not describe a pen or the pen already exists.
    BOOL CreatePen(int penStyle, int width, COLORREF color);
    BOOL CreatePen(int penStyle, int width, const LOGBRUSH* brush, int styleCount = 0,
                   const DWORD* styles = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* logPen);
    BOOL CreateStockObject(int index);

    // Style, width and colour; FALSE when the pen is empty.
    BOOL GetLogPen(LOGPEN* logPen) const;
    // The full description; meaningful only when the pen exists.
    const Spec& GetSpec() const { return m_spec; }

private:
    void ReleaseContents() override { m_spec = Spec(); }
    Spec m_spec;
};
