/*
 * Moves layer, font, element and paper settings between the caller and the converter. Each table
 * setter replaces the converter's own map and each getter replaces the caller's, both through one
 * copying template that picks the emptiness test by value type. The paper goes through the
 * header's sheet size code, which both the setter and the getter use. Paper, layers and fonts have
 * to be set before elements are converted for writing, because the coordinate, length and font
 * mappings read them.
 */
#include "jww/CWallinert.h"

#include "figures/codes/CDrawingPaper.h"

// Hand-over of tables and element maps: the destination is emptied, and
// every entry of the source whose copy is not empty is assigned to it under
// the same key, in the source's iteration order. The emptiness test runs
// on the copy because copying repairs some values.

namespace {

// One overload per value type gives the differently named emptiness tests a common name. A new
// type handed to CopyNonEmpty needs its overload here, ahead of the template.
BOOL IsEmptyValue(const CDrawLayer& v) { return v.IsDrawLayerEmpty(); }
BOOL IsEmptyValue(const CDrawFont& v) { return v.IsDrawFontEmpty(); }
BOOL IsEmptyValue(const CDotMarker& v) { return v.IsDotMarkerEmpty(); }
BOOL IsEmptyValue(const CDSline& v) { return v.IsSlineEmpty(); }
BOOL IsEmptyValue(const CDCline& v) { return v.IsClineEmpty(); }
BOOL IsEmptyValue(const CDCircle& v) { return v.IsCircleEmpty(); }
BOOL IsEmptyValue(const CDArc& v) { return v.IsArcEmpty(); }
BOOL IsEmptyValue(const CDEllipse& v) { return v.IsEllipseEmpty(); }
BOOL IsEmptyValue(const CDEllipseArc& v) { return v.IsEllipseArcEmpty(); }
BOOL IsEmptyValue(const CDSpline& v) { return v.IsSplineEmpty(); }
BOOL IsEmptyValue(const CJChar& v) { return v.IsCharEmpty(); }
BOOL IsEmptyValue(const CCompFigure& v) { return v.IsCompFigureEmpty(); }
BOOL IsEmptyValue(const CLineMeasure& v) { return v.IsLineMeasureEmpty(); }
BOOL IsEmptyValue(const CAngleMeasure& v) { return v.IsAngleMeasureEmpty(); }
BOOL IsEmptyValue(const CRadiusMeasure& v) { return v.IsRadiusMeasureEmpty(); }
BOOL IsEmptyValue(const CDiametMeasure& v) { return v.IsDiametMeasureEmpty(); }
BOOL IsEmptyValue(const CDrawerLine& v) { return v.IsDrawerLineEmpty(); }
BOOL IsEmptyValue(const CHatchPaint& v) { return v.IsHatchingPaintEmpty(); }
BOOL IsEmptyValue(const CHatchValue& v) { return v.IsHatchingValueEmpty(); }
BOOL IsEmptyValue(const CCompoundCurve& v) { return v.IsCompoundCurveEmpty(); }

// Returns FALSE when the source holds no entry.
template <class T>
BOOL CopyNonEmpty(const CMap<UINT, UINT, T, const T&>& from, CMap<UINT, UINT, T, const T&>& to)
{
    // Without this check, handing a map to itself would clear it before it is read.
    if (&from == &to) {
        return from.IsEmpty() ? FALSE : TRUE;
    }
    // Clearing comes before the test for an empty source, so an empty source also leaves the
    // destination empty.
    to.RemoveAll();
    if (from.IsEmpty()) {
        return FALSE;
    }
    from.ForEach([&to](UINT key, const T& value) {
        const T copy(value);
        if (!IsEmptyValue(copy)) {
            to[key] = copy;
        }
    });
    // TRUE tells only that the source had entries; if all copies were empty, the destination is
    // still empty.
    return TRUE;
}

}  // namespace

const QString CWallinert::kPaperName = QStringLiteral("Jw_cad 図面");

std::int32_t CWallinert::SheetSizeCode(UINT paperType, UINT orient)
{
    // JWW sheets are landscape, so an upright paper needs the next larger one: A4 upright is 297
    // mm high and gets code 3 (A3, 420 x 297), while A4 landscape gets code 4.
    const bool landscape = orient == 1;
    switch (paperType) {
    case 1:   // A1
    case 12:  // B2
        return landscape ? 1 : 0;
    case 2:   // A2
    case 13:  // B3
        return landscape ? 2 : 1;
    case 3:   // A3
    case 14:  // B4
        return landscape ? 3 : 2;
    case 4:   // A4
    case 15:  // B5
        return landscape ? 4 : 3;
    case 5:   // A5
        return 4;
    default:  // A0, free size, B0, B1 and unknown types
        return 0;
    }
}

void CWallinert::SetDrawingPaper(UINT paperType, UINT orient)
{
    // Type and orientation are kept besides the code because ConvertJwwCoordinate derives the half
    // sheet from them again; all three must change together.
    m_paperType = paperType;
    m_paperOrient = orient;
    m_header.sheetSize = SheetSizeCode(paperType, orient);
}

BOOL CWallinert::GetDrawingPaper(CDrawingPaper& paper) const
{
    const std::int32_t code = m_header.sheetSize;
    if (code < 0) {
        return FALSE;
    }
    // Code 0 and codes above 4 give paper type 0. The orientation is always landscape, so A3
    // upright, stored as code 2, comes back as A2 landscape.
    const UINT paperType = code >= 1 && code <= 4 ? static_cast<UINT>(code) : 0;
    paper.SetDrawingPaper(kPaperName, paperType, 1);
    return TRUE;
}

// Dropped empty layers matter to WriteGroupScale: it takes the lowest layer code still present in
// the group, or 100 when none is left.
void CWallinert::SetLayerTable(const CDrawLayerMap& table) { CopyNonEmpty(table, m_layers); }
void CWallinert::SetFontsTable(const CDrawFontMap& table) { CopyNonEmpty(table, m_fonts); }
BOOL CWallinert::GetLayerTable(CDrawLayerMap& table) const { return CopyNonEmpty(m_layers, table); }
BOOL CWallinert::GetFontsTable(CDrawFontMap& table) const { return CopyNonEmpty(m_fonts, table); }

// The element type alone selects the member map through MapOf, so each type needs exactly one line
// below.
#define VRD_WALLIN_HAND_OVER(T)                                                                       \
    void CWallinert::SetDrawDataTable(const ElementMap<T>& map) { CopyNonEmpty(map, MapOf<T>()); }   \
    BOOL CWallinert::GetDrawDataTable(ElementMap<T>& map) const { return CopyNonEmpty(MapOf<T>(), map); }

VRD_WALLIN_HAND_OVER(CDotMarker)
VRD_WALLIN_HAND_OVER(CDSline)
VRD_WALLIN_HAND_OVER(CDCline)
VRD_WALLIN_HAND_OVER(CDCircle)
VRD_WALLIN_HAND_OVER(CDArc)
VRD_WALLIN_HAND_OVER(CDEllipse)
VRD_WALLIN_HAND_OVER(CDEllipseArc)
VRD_WALLIN_HAND_OVER(CDSpline)
VRD_WALLIN_HAND_OVER(CJChar)
VRD_WALLIN_HAND_OVER(CCompFigure)
VRD_WALLIN_HAND_OVER(CLineMeasure)
VRD_WALLIN_HAND_OVER(CAngleMeasure)
VRD_WALLIN_HAND_OVER(CRadiusMeasure)
VRD_WALLIN_HAND_OVER(CDiametMeasure)
VRD_WALLIN_HAND_OVER(CDrawerLine)
VRD_WALLIN_HAND_OVER(CHatchPaint)
VRD_WALLIN_HAND_OVER(CHatchValue)
VRD_WALLIN_HAND_OVER(CCompoundCurve)

#undef VRD_WALLIN_HAND_OVER
