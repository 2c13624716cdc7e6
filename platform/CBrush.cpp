/*
 * Keeps one LOGBRUSH as the brush's description and accepts a new one only while the brush is not
 * created. The solid, hatched and stock creators build a spec and pass it to CreateBrushIndirect,
 * the single place that validates it, copies it into m_spec and marks the brush created.
 */
#include "platform/CBrush.h"

CBrush::CBrush(COLORREF color)
{
    CreateSolidBrush(color);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    LOGBRUSH spec;
    spec.lbStyle = BS_SOLID;
    spec.lbColor = color;
    return CreateBrushIndirect(&spec);
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    LOGBRUSH spec;
    spec.lbStyle = BS_HATCHED;
    spec.lbColor = color;
    spec.lbHatch = hatch;
    return CreateBrushIndirect(&spec);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (IsCreated() || logBrush == nullptr) {
        return FALSE;
    }
    switch (logBrush->lbStyle) {
    case BS_SOLID:
    case BS_NULL:
        break;
    case BS_HATCHED:
        // The hatch styles form a contiguous range, so two comparisons cover them; lbHatch is not
        // looked at for the other styles.
        if (logBrush->lbHatch < HS_HORIZONTAL || logBrush->lbHatch > HS_DIAGCROSS) {
            return FALSE;
        }
        break;
    default:
        return FALSE;
    }
    m_spec = *logBrush;
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateStockObject(int index)
{
    switch (index) {
    case WHITE_BRUSH: return CreateSolidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return CreateSolidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return CreateSolidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return CreateSolidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return CreateSolidBrush(RGB(0, 0, 0));
    case NULL_BRUSH: {
        LOGBRUSH spec;
        // The colour keeps its default, since a null brush paints nothing.
        spec.lbStyle = BS_NULL;
        return CreateBrushIndirect(&spec);
    }
    default: return FALSE;
    }
}

BOOL CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
    if (!IsCreated() || logBrush == nullptr) {
        return FALSE;
    }
    *logBrush = m_spec;
    return TRUE;
}
