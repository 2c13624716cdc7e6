/*
 * Checks pen arguments and keeps them as a Spec, which drawing code reads through GetSpec. Both
 * CreatePen forms run all their checks before they touch m_spec and end with MarkCreated, so a
 * refused call changes nothing. The indirect and stock creators go through the simple form, and
 * GetLogPen hands part of the same spec back.
 */
#include "platform/CPen.h"

CPen::CPen(int penStyle, int width, COLORREF color)
{
    // The result is dropped here, so bad arguments leave a pen for which IsCreated is false.
    CreatePen(penStyle, width, color);
}

BOOL CPen::CreatePen(int penStyle, int width, COLORREF color)
{
    const DWORD dash = static_cast<DWORD>(penStyle) & PS_STYLE_MASK;
    // PS_USERSTYLE lies above PS_INSIDEFRAME and is refused, as this form has no dash array to go
    // with it.
    if (IsCreated() || width < 0 || dash > PS_INSIDEFRAME) {
        return FALSE;
    }
    // The simple form keeps the style as given; its width is in logical units
    // (0 is one pixel) and wide lines get round ends and joins when drawn.
    m_spec = Spec();
    m_spec.style = dash;
    m_spec.width = width;
    m_spec.color = color;
    m_spec.brush.lbStyle = BS_SOLID;
    m_spec.brush.lbColor = color;
    MarkCreated();
    return TRUE;
}

BOOL CPen::CreatePen(int penStyle, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    const DWORD style = static_cast<DWORD>(penStyle);
    const DWORD dash = style & PS_STYLE_MASK;
    const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    if (IsCreated() || brush == nullptr || width < 0 || dash > PS_USERSTYLE) {
        return FALSE;
    }
    if (brush->lbStyle != BS_SOLID && !(geometric && brush->lbStyle == BS_HATCHED)) {
        return FALSE;
    }
    // Cosmetic pens are one pixel wide and have no ends or joins to choose.
    if (!geometric && (width != 1 || (style & (PS_ENDCAP_MASK | PS_JOIN_MASK)) != 0)) {
        return FALSE;
    }
    std::vector<DWORD> dashes;
    if (dash == PS_USERSTYLE) {
        if (styleCount <= 0 || styleCount > kMaxUserStyles || styles == nullptr) {
            return FALSE;
        }
        dashes.assign(styles, styles + styleCount);
        DWORD total = 0;
        for (DWORD entry : dashes) {
            // Compares before adding so that the sum cannot wrap: at a total of 0x7FFFFFF0 an
            // entry of 0xF still fits and 0x10 is refused.
            if (entry > 0x7FFFFFFFu - total) {
                return FALSE;
            }
            total += entry;
        }
        if (total == 0) {
            return FALSE;
        }
    } else if (styleCount != 0 || styles != nullptr) {
        return FALSE;
    }
    m_spec = Spec();
    m_spec.style = style;
    m_spec.width = width;
    m_spec.color = brush->lbColor;
    m_spec.brush = *brush;
    m_spec.dashes = std::move(dashes);
    m_spec.extended = true;
    MarkCreated();
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen)
{
    if (logPen == nullptr) {
        return FALSE;
    }
    return CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

BOOL CPen::CreateStockObject(int index)
{
    switch (index) {
    case WHITE_PEN: return CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN: return CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN: return CreatePen(PS_NULL, 0, RGB(0, 0, 0));
    default: return FALSE;
    }
}

BOOL CPen::GetLogPen(LOGPEN* logPen) const
{
    if (!IsCreated() || logPen == nullptr) {
        return FALSE;
    }
    // A pen of the extended form also reports its type, end and join flags here, which
    // CreatePenIndirect would mask off again.
    logPen->lopnStyle = m_spec.style;
    logPen->lopnWidth = CPoint(m_spec.width, 0);
    logPen->lopnColor = m_spec.color;
    return TRUE;
}
